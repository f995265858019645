#ifndef ANALYSIS_SPECTRUMPEAKS_H
#define ANALYSIS_SPECTRUMPEAKS_H

#include <vector>

namespace analysis {

/// A peak of a magnitude spectrum.
struct SpectrumPeak
{
    double frequency = 0; ///< Hz, by a parabola through the log magnitudes of the top bin and its neighbours
    double levelDb = 0;   ///< dB below the strongest peak (0 for it)
    double magnitude = 0; ///< the parabola's top, linear
    /// Hz, the width of the peak at half its power (−3 dB), interpolated between bins; for an
    /// exponentially damped sinusoid much longer than the window, damping α = π·width.
    double width = 0;
};

/// The peaks of the spectrum of n samples at rate Hz under a Hann window, padded with zeros to
/// the least power of two ≥ n: local maxima of the magnitude within floorDb of the strongest and
/// 10 dB above the median of the spectrum (the noise), by decreasing magnitude. The usual way to read partials off a spectrum; the analysis uses it to
/// find where to look, and the benchmarks as the plain approach beside it.
std::vector<SpectrumPeak> spectrumPeaks(const double *samples, long n, double rate, double floorDb);

/// The peaks of a struck sound's spectrum: those of spectrumPeaks over the whole part, then those
/// of its first quarter, sixteenth, … down to 50 ms, that lie far from every peak before. A Hann
/// window over the whole part weighs its middle, where a mode that dies away fast has long gone;
/// the first moments show it (a kalimba's 7.7 kHz mode, 40 dB down, had no peak of its own). A
/// short window's peak 30 dB or more under another within ten of its bins is that one's side lobe
/// (Hann's fall to −70 dB within ten bins), not a mode. A peak of a short window has the width the
/// whole part's would give it.
std::vector<SpectrumPeak> strikePeaks(const double *samples, long n, double rate, double floorDb);

/// The magnitude spectrum of a sound for drawing: bin k at k·binHz, from 0 to rate/2, in dB below
/// its strongest bin (0 for it, at most floorDb below).
struct SpectrumLevels
{
    double binHz = 0;
    std::vector<double> levelsDb;
};

/// The spectrum of the first kMaxDrawn samples at most of n at rate Hz under a Hann window,
/// padded with zeros to the least power of two; empty for fewer than 4 samples or silence.
SpectrumLevels spectrumLevels(const double *samples, long n, double rate, double floorDb);
constexpr long kMaxDrawn = 1L << 18;

} // namespace analysis

#endif
