#include "analysis/TargetSeries.h"

#include <cmath>

namespace analysis {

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
