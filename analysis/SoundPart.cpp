/*
 * Turns a sound into a dB level per frame of kFrame samples, then finds from those levels where a
 * struck note begins and how long its decay lasts. attack scans for the first frame within 20 dB
 * of the loudest. peak searches a short stretch of frames from the attack onward. decayPart starts
 * at the peak and drops the quiet frames at the end. Every position returned is a frame start,
 * except an end clipped to the sound's length.
 */
#include "analysis/SoundPart.h"

#include <algorithm>
#include <cmath>

namespace analysis {

// A negative n becomes 0, which leaves the envelope with no frames.
Envelope::Envelope(const double *samples, long n, double rate)
    : m_n(std::max(0L, n))
    , m_rate(rate)
{
    for (long start = 0; start < m_n; start += kFrame) {
        const long end = std::min(m_n, start + kFrame);
        double power = 0;
        for (long i = start; i < end; ++i)
            power += samples[i] * samples[i];
        // The last frame may be short and is averaged over its own length: 600 samples give frames
        // of 256, 256 and 88.
        power /= double(end - start);
        // The 1e-30 floor makes silence −300 dB rather than the log of zero.
        m_levels.push_back(10.0 * std::log10(std::max(power, 1e-30)));
    }
}

long Envelope::attack() const
{
    if (m_levels.empty())
        return 0;
    const double top = *std::max_element(m_levels.begin(), m_levels.end());
    for (std::size_t f = 0; f < m_levels.size(); ++f)
        if (m_levels[f] >= top - 20.0)
            return long(f) * kFrame;
    return 0;
}

long Envelope::peak() const
{
    if (m_levels.empty())
        return 0;
    const std::size_t first = std::size_t(attack() / kFrame);
    // The search covers the attack frame plus 50 ms of frames. At 48 000 Hz, 0.05·48000/256 =
    // 9.375 rounds up to 10, giving 11 frames.
    const std::size_t last =
        std::min(m_levels.size(), first + 1 + std::size_t(std::ceil(0.05 * m_rate / kFrame)));
    const auto top = std::max_element(m_levels.begin() + long(first), m_levels.begin() + long(last));
    return long(top - m_levels.begin()) * kFrame;
}

SoundPart Envelope::decayPart(double dropDb) const
{
    SoundPart part;
    part.begin = peak();
    part.end = m_n;
    if (m_levels.empty())
        return part;
    const std::size_t from = std::size_t(part.begin / kFrame);
    const double top = m_levels[from];
    // The floor: the quietest tenth of the frames after the peak.
    std::vector<double> after(m_levels.begin() + long(from), m_levels.end());
    std::sort(after.begin(), after.end());
    // after is never empty, since from is less than the number of frames.
    const double floor = after[after.size() / 10];
    const double threshold = std::max(top - dropDb, floor + 6.0);
    std::size_t last = m_levels.size();
    // The peak's frame is never dropped, so the part is at least one frame long.
    while (last > from + 1 && m_levels[last - 1] < threshold)
        --last;
    part.end = std::min(m_n, long(last) * kFrame);
    return part;
}

} // namespace analysis
