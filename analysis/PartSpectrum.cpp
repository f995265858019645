#include "analysis/PartSpectrum.h"

#include "fft/RealFft.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis {

namespace {

constexpr double kPi = 3.141592653589793;

long powerOfTwoAtLeast(long n)
{
    long length = 1;
    while (length < n)
        length *= 2;
    return length;
}

} // namespace

PartSpectrum PartSpectrum::of(const double *samples, long n, double rate, SoundPart part)
{
    PartSpectrum spectrum;
    part = part.within(n);
    const long count = std::min(part.length(), kMaxLength);
    if (count < 2 || rate <= 0)
        return spectrum;
    const long length = powerOfTwoAtLeast(count);
    std::vector<double> windowed(std::size_t(length), 0.0);
    for (long i = 0; i < count; ++i)
        windowed[std::size_t(i)] = samples[part.begin + i] * 0.5 * (1.0 - std::cos(2.0 * kPi * double(i) / double(count - 1)));
    std::vector<double> f(static_cast<std::size_t>(length));
    fft::RealFft<double>(length).forward(f.data(), windowed.data());

    spectrum.binHz = rate / double(length);
    spectrum.levelsDb.resize(std::size_t(length / 2 + 1));
    double top = 0;
    for (long k = 0; k <= length / 2; ++k) {
        const double re = f[std::size_t(k)];
        const double im = (k == 0 || k == length / 2) ? 0.0 : f[std::size_t(length / 2 + k)];
        const double power = re * re + im * im;
        spectrum.levelsDb[std::size_t(k)] = power;
        top = std::max(top, power);
    }
    for (double &level : spectrum.levelsDb)
        level = top > 0 ? 10.0 * std::log10(std::max(level / top, 1e-30)) : -300.0;
    return spectrum;
}

std::vector<double> PartSpectrum::columnPeaks(int columns, double topHz) const
{
    const double none = -std::numeric_limits<double>::infinity();
    std::vector<double> peaks(std::size_t(std::max(columns, 0)), none);
    if (levelsDb.empty() || binHz <= 0 || topHz <= 0)
        return peaks;
    const long last = long(levelsDb.size()) - 1;
    const double band = topHz / double(columns);
    for (int c = 0; c < columns; ++c) {
        const double low = c * band;
        const double high = low + band;
        // The bins in [low, high), or the one nearest the centre when none falls in it.
        long first = long(std::ceil(low / binHz));
        long end = long(std::ceil(high / binHz));
        if (end <= first) {
            first = long(std::lround((low + high) / 2 / binHz));
            end = first + 1;
        }
        for (long k = first; k < end && k <= last; ++k)
            peaks[std::size_t(c)] = std::max(peaks[std::size_t(c)], levelsDb[std::size_t(k)]);
    }
    return peaks;
}

double PartSpectrum::drawnTop(const std::vector<double> &frequencies) const
{
    double highest = 0;
    for (double f : frequencies)
        if (std::isfinite(f))
            highest = std::max(highest, f);
    const double nyquist = levelsDb.empty() ? 0.0 : binHz * double(levelsDb.size() - 1);
    const double wanted = std::max(200.0, 1.1 * highest);
    return nyquist > 0 ? std::min(wanted, nyquist) : wanted;
}

} // namespace analysis
