/*
 * Reads a part's spectrum once as per-bin dB levels and then serves its drawing: columnPeaks
 * reduces the bins to one highest level per column over 0 … topHz, and drawnTop chooses that top
 * from the frequencies shown, capped at the last bin.
 */
#include "analysis/PartSpectrum.h"

#include "analysis/SpectrumPeaks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis {

PartSpectrum PartSpectrum::of(const double *samples, long n, double rate, SoundPart part)
{
    part = part.within(n);
    // The spectrum the partials are read from, drawn down to what a double holds.
    SpectrumLevels levels = spectrumLevels(samples + part.begin, part.length(), rate, 300.0);
    PartSpectrum spectrum;
    spectrum.binHz = levels.binHz;
    spectrum.levelsDb = std::move(levels.levelsDb);
    return spectrum;
}

std::vector<double> PartSpectrum::columnPeaks(int columns, double topHz) const
{
    const double none = -std::numeric_limits<double>::infinity();
    std::vector<double> peaks(std::size_t(std::max(columns, 0)), none);
    // Zero bin width, an empty spectrum or a non-positive top leaves every column at −infinity.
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
        // A band narrower than a bin gives first == end: with binHz 10 and a band of 4 to 6 Hz,
        // both are 1, so the 5 Hz centre rounds to bin 1.
        if (end <= first) {
            first = long(std::lround((low + high) / 2 / binHz));
            end = first + 1;
        }
        // Columns past the last bin stay at −infinity.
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
    // A highest frequency of 1000 Hz gives 1100 Hz; with no finite frequency, 200 Hz.
    const double wanted = std::max(200.0, 1.1 * highest);
    return nyquist > 0 ? std::min(wanted, nyquist) : wanted;
}

} // namespace analysis
