/*
 * Gives the ratios a sound's partials should have under each series kind, and matches measured
 * components to a Ratios series. ofModes cleans and scales a model's modes before building a
 * Ratios series. heldTo gives each ratio, in the series' own order, the strongest still-free
 * component within its log-frequency reach, and centsFromHeld turns that matching into cent
 * deviations.
 */
#include "analysis/TargetSeries.h"

#include "pitch/Pitch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis {

TargetSeries TargetSeries::ofModes(std::vector<double> modes)
{
    // The !(r > 0) test also drops NaN; infinities go too.
    modes.erase(std::remove_if(modes.begin(), modes.end(), [](double r) { return !(r > 0) || !std::isfinite(r); }),
                modes.end());
    std::sort(modes.begin(), modes.end());
    // With no positive mode the 1.0 divides nothing and the result is an empty Ratios series.
    const double lowest = modes.empty() ? 1.0 : modes.front();
    for (double &r : modes)
        r /= lowest;
    return of(std::move(modes));
}

double TargetSeries::ratio(int k, double b) const
{
    if (k < 1)
        return 0.0;
    switch (kind) {
    case Harmonic:
        return k;
    case StiffString:
        // For example b = 0.001, k = 2 gives 2·√(1.004/1.001) ≈ 2.003; a non-finite b falls back
        // to the harmonic k.
        return std::isfinite(b) ? k * std::sqrt((1.0 + b * k * k) / (1.0 + b)) : k;
    case Ratios:
        return k <= int(ratios.size()) ? ratios[std::size_t(k - 1)] : 0.0;
    }
    return 0.0;
}

std::vector<double> TargetSeries::centsFromHeld(const std::vector<double> &frequencies,
                                                const std::vector<double> &amplitudes, double fundamental) const
{
    const std::vector<int> held = heldTo(frequencies, amplitudes, fundamental);
    std::vector<double> cents(frequencies.size(), std::numeric_limits<double>::quiet_NaN());
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        if (held[i] >= 0)
            cents[i] = pitch::centsBetween(ratios[std::size_t(held[i])] * fundamental, frequencies[i]);
    return cents;
}

std::vector<int> TargetSeries::heldTo(const std::vector<double> &frequencies, const std::vector<double> &amplitudes,
                                      double fundamental) const
{
    std::vector<int> held(frequencies.size(), -1);
    std::vector<double> sorted(ratios);
    std::sort(sorted.begin(), sorted.end());
    const double halfOctave = std::sqrt(2.0);
    // Ratios claim in list order, and a component once taken is skipped by every later ratio.
    for (std::size_t j = 0; j < ratios.size(); ++j) {
        const double r = ratios[j];
        if (!(r > 0) || !(fundamental > 0))
            continue;
        // The reach of r: halfway to its neighbours in the sorted series, at most half an octave.
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), r);
        double low = r / halfOctave, high = r * halfOctave;
        if (at != sorted.begin())
            low = std::max(low, std::sqrt(r * *(at - 1)));
        if (at + 1 < sorted.end())
            high = std::min(high, std::sqrt(r * *(at + 1)));
        int best = -1;
        for (std::size_t i = 0; i < frequencies.size(); ++i) {
            const double ratio = frequencies[i] / fundamental;
            // Strict > keeps the earlier component on equal amplitudes.
            if (held[i] < 0 && ratio >= low && ratio < high && (best < 0 || amplitudes[i] > amplitudes[std::size_t(best)]))
                best = int(i);
        }
        if (best >= 0)
            held[std::size_t(best)] = int(j);
    }
    return held;
}

} // namespace analysis
