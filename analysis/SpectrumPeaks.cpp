#include "analysis/SpectrumPeaks.h"

#include "fft/ComplexFft.h"
#include "fft/RealFft.h"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

/// Where the power falls to half the peak's between bins k and k ± 1, …, in bins from k.
double halfPowerOffset(const std::vector<double> &power, long k, int direction, double half)
{
    long j = k;
    const long last = long(power.size()) - 1;
    while (j + direction >= 0 && j + direction <= last && power[std::size_t(j + direction)] > half)
        j += direction;
    if (j + direction < 0 || j + direction > last)
        return double(j - k);
    const double a = power[std::size_t(j)], b = power[std::size_t(j + direction)];
    const double t = a > b ? (a - half) / (a - b) : 0.0;
    return double(j - k) + direction * t;
}

/// The power in bins 0 … length/2 of n samples under a Hann window, padded with zeros to length
/// (a power of two ≥ n).
std::vector<double> hannPower(const double *samples, long n, long length)
{
    std::vector<double> x(static_cast<std::size_t>(length), 0.0), f(static_cast<std::size_t>(length));
    for (long i = 0; i < n; ++i)
        x[std::size_t(i)] = samples[i] * (0.5 - 0.5 * std::cos(2 * M_PI * (i + 0.5) / double(n)));
    fft::RealFft<double>(length).forward(f.data(), x.data());
    const long half = length / 2;
    std::vector<double> power(std::size_t(half + 1));
    power[0] = f[0] * f[0];
    power[std::size_t(half)] = f[std::size_t(half)] * f[std::size_t(half)];
    for (long k = 1; k < half; ++k)
        power[std::size_t(k)] = f[std::size_t(k)] * f[std::size_t(k)] + f[std::size_t(half + k)] * f[std::size_t(half + k)];
    return power;
}

/// The shortest start of a part whose spectrum strikePeaks looks at, s.
constexpr double kShortestLook = 0.05;
/// Within this many bins of a short window's peak lie its side lobes, kSideLobeDb below it at
/// least (Hann's first is 31 dB down, and they fall to −70 dB within ten bins); a peak within
/// kKnownBins of one already found is that one.
constexpr double kSideLobeBins = 10.0;
constexpr double kSideLobeDb = 30.0;
constexpr double kKnownBins = 2.0;
/// How far below its strongest peak a short look at the start of a strike is read: what dies away
/// fast and matters to the sound stands out there.
constexpr double kShortLookDb = 50.0;
constexpr double kHannWidthBins = 1.44; ///< Hann's width at −3 dB

} // namespace

std::vector<SpectrumPeak> spectrumPeaks(const double *samples, long n, double rate, double floorDb)
{
    std::vector<SpectrumPeak> peaks;
    if (n < 4 || !(rate > 0))
        return peaks;
    const long length = fft::powerOfTwoAtLeast(n);
    const long half = length / 2;
    const std::vector<double> power = hannPower(samples, n, length);

    const double top = *std::max_element(power.begin(), power.end());
    if (!(top > 0))
        return peaks;
    // Peaks of the noise are left out: a peak stands 10 dB above the median of the spectrum,
    // which is the noise's level wherever partials are few.
    std::vector<double> sorted(power);
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const double noise = sorted[sorted.size() / 2];
    const double floor = std::max(top * std::pow(10.0, -floorDb / 10.0), 10.0 * noise);
    const double binHz = rate / double(length);
    for (long k = 2; k < half - 1; ++k) {
        const double p = power[std::size_t(k)];
        if (p < floor || p <= power[std::size_t(k - 1)] || p < power[std::size_t(k + 1)])
            continue;
        const double a = std::log(std::max(power[std::size_t(k - 1)], 1e-300));
        const double b = std::log(p);
        const double c = std::log(std::max(power[std::size_t(k + 1)], 1e-300));
        const double denominator = a - 2 * b + c;
        const double delta = denominator < 0 ? std::clamp(0.5 * (a - c) / denominator, -0.5, 0.5) : 0.0;
        SpectrumPeak peak;
        peak.frequency = (double(k) + delta) * binHz;
        const double logTop = b - 0.25 * (a - c) * delta;
        peak.magnitude = std::exp(0.5 * logTop);
        const double halfPower = 0.5 * std::exp(logTop);
        peak.width = (halfPowerOffset(power, k, +1, halfPower) - halfPowerOffset(power, k, -1, halfPower)) * binHz;
        peaks.push_back(peak);
    }
    std::sort(peaks.begin(), peaks.end(),
              [](const SpectrumPeak &x, const SpectrumPeak &y) { return x.magnitude > y.magnitude; });
    for (SpectrumPeak &p : peaks)
        p.levelDb = 20.0 * std::log10(p.magnitude / peaks.front().magnitude);
    return peaks;
}

std::vector<SpectrumPeak> strikePeaks(const double *x, long n, double rate, double floorDb)
{
    std::vector<SpectrumPeak> peaks = spectrumPeaks(x, n, rate, floorDb);
    for (long length = n / 4; length >= long(kShortestLook * rate); length /= 4) {
        const double bin = rate / double(length);
        const std::vector<SpectrumPeak> look = spectrumPeaks(x, length, rate, kShortLookDb);
        for (SpectrumPeak p : look) {
            const bool known = std::any_of(peaks.begin(), peaks.end(), [&](const SpectrumPeak &q) {
                return std::fabs(q.frequency - p.frequency) < std::max(q.width, kKnownBins * bin);
            });
            const bool sideLobe = std::any_of(look.begin(), look.end(), [&](const SpectrumPeak &q) {
                return q.levelDb >= p.levelDb + kSideLobeDb && std::fabs(q.frequency - p.frequency) < kSideLobeBins * bin;
            });
            if (known || sideLobe)
                continue;
            // Its width as the whole part's window would show it: the short window's own width
            // (Hann's, 1.44 bins at −3 dB) taken off, the whole part's put on.
            p.width = std::max(p.width - kHannWidthBins * bin, 0.0) + rate / double(n);
            peaks.push_back(p);
        }
    }
    return peaks;
}


SpectrumLevels spectrumLevels(const double *samples, long n, double rate, double floorDb)
{
    SpectrumLevels spectrum;
    n = std::min(n, kMaxDrawn);
    if (n < 4 || !(rate > 0))
        return spectrum;
    const long length = fft::powerOfTwoAtLeast(n);
    const std::vector<double> power = hannPower(samples, n, length);
    const double top = *std::max_element(power.begin(), power.end());
    if (!(top > 0))
        return spectrum;
    spectrum.binHz = rate / double(length);
    spectrum.levelsDb.reserve(power.size());
    for (double p : power)
        spectrum.levelsDb.push_back(std::max(-floorDb, 10 * std::log10(std::max(p / top, 1e-300))));
    return spectrum;
}

} // namespace analysis
