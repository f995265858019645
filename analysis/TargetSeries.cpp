#include "analysis/TargetSeries.h"

#include <algorithm>
#include <cmath>

namespace analysis {

TargetSeries TargetSeries::ofModes(std::vector<double> modes)
{
    modes.erase(std::remove_if(modes.begin(), modes.end(), [](double r) { return !(r > 0) || !std::isfinite(r); }),
                modes.end());
    std::sort(modes.begin(), modes.end());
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
        return std::isfinite(b) ? k * std::sqrt((1.0 + b * k * k) / (1.0 + b)) : k;
    case Ratios:
        return k <= int(ratios.size()) ? ratios[std::size_t(k - 1)] : 0.0;
    }
    return 0.0;
}

} // namespace analysis
