#ifndef ANALYSIS_CENTS_H
#define ANALYSIS_CENTS_H

// The one place of the analysis that turns ratios into cents and back, until the program's pitch
// vocabulary takes it over.

#include <cmath>
#include <limits>

namespace analysis {

/// The size of the interval from reference to frequency, in cents (1200 to the octave); NaN when
/// either is not a positive number.
inline double centsFrom(double reference, double frequency)
{
    if (!(reference > 0.0) || !(frequency > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    return 1200.0 * std::log2(frequency / reference);
}

/// The frequency ratio of an interval of the given cents.
inline double ratioOfCents(double cents)
{
    return std::exp2(cents / 1200.0);
}

} // namespace analysis

#endif
