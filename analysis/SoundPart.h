#ifndef ANALYSIS_SOUNDPART_H
#define ANALYSIS_SOUNDPART_H

#include <vector>

namespace analysis {

/// A part of a sound, in samples: [begin, end).
struct SoundPart
{
    long begin = 0;
    long end = 0;
    long length() const { return end - begin; }
    /// The part kept within a sound of n samples: begin in 0 … n, end in begin … n.
    SoundPart within(long n) const
    {
        const long last = n > 0 ? n : 0;
        const long b = begin < 0 ? 0 : (begin > last ? last : begin);
        const long e = end < b ? b : (end > last ? last : end);
        return {b, e};
    }
};

/// The envelope of a sound in short frames and where a struck or plucked note lies in it: its
/// attack (where the level first comes within 20 dB of its peak), its peak (where the free decay
/// the analyses model begins) and where it has fallen by a given drop.
class Envelope
{
public:
    static constexpr int kFrame = 256; ///< samples of a frame

    Envelope(const double *samples, long n, double rate);

    /// The level of each frame, dB (full scale 0 dB), the mean square of its samples.
    const std::vector<double> &levels() const { return m_levels; }

    /// The first sample of the frame where the sound first comes within 20 dB of its loudest
    /// frame; 0 for silence.
    long attack() const;
    /// The first sample of the loudest frame at or after the attack, at most 50 ms after it: the
    /// start of the free decay.
    long peak() const;
    /// From the peak to the end of the last frame before the level falls dropDb below the peak's
    /// for good — or, when the noise floor (the quietest frames) is within dropDb of the peak, to
    /// where the level comes within 6 dB of that floor; the whole sound when it never falls.
    SoundPart decayPart(double dropDb) const;

private:
    long m_n;
    double m_rate;
    std::vector<double> m_levels;
};

} // namespace analysis

#endif
