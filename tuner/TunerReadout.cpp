/*
 * Turns a detected pitch into what the tuner shows: the cents and octaves from a target, with its
 * needle value and label, the nearest degree of an interval list, and the resolution and
 * detectable range of each pitch method from its rate and window size.
 */
#include "tuner/TunerReadout.h"

#include "intervals/ListInterv.h"
#include "intervals/NearestDegree.h"
#include "pitch/Pitch.h"
#include "tuner/PitchMethod.h"
#include "tuner/PreciseDetector.h"

#include <cmath>
#include <limits>

TargetDeviation TargetDeviation::between(float detected, float target)
{
    TargetDeviation d;
    const float c = pitch::centsOfRatioF(detected / target);
    // No pitch, or a target that is no frequency: no deviation to show.
    if (!(detected > 0.0f) || !(target > 0.0f) || !std::isfinite(c))
        return d;
    d.valid = true;
    d.cents = c;
    const float o = c / 1200.0f;
    // Rounds half up to the nearest octave: 600 cents gives 1 octave and a remainder of −600, and
    // −650 gives −1 and 550.
    d.octaves = int(std::floor(o + 0.5f));
    d.remainder = c - 1200.0f * float(d.octaves);
    return d;
}

int TargetDeviation::needle(float scale) const
{
    return int(std::floor(scale * cents + 0.5f));
}

QString TargetDeviation::text() const
{
    // What rounds to 0.0 is in tune and has no sign, as an exact 0 ("-0.0" read as flat).
    QString digits = QString::number(double(remainder), 'f', 1);
    // Remainders under 0.05 either way print as "0.0" or "-0.0"; both count as in tune, so neither
    // shows a sign.
    const bool inTune = digits == QLatin1String("0.0") || digits == QLatin1String("-0.0");
    if (inTune)
        digits = QStringLiteral("0.0");
    return QString::number(octaves) + QStringLiteral(" oct") +
           (remainder > 0 && !inTune ? QStringLiteral("+") : QString()) + digits;
}

ListTarget ListTarget::nearest(const ListInterv &list, float tonic, float detected)
{
    ListTarget target;
    const NearestDegree nearest = NearestDegree::find(list, tonic, detected);
    if (nearest.index < 0)
        return target;
    const Interval &degree = list.liste.at(nearest.index);
    target.name = degree.desc.isEmpty() ? QString::number(double(degree.cent), 'g', 6) : degree.desc;
    target.frequency = float(nearest.frequency);
    return target;
}

float tunerResolution(int method, int rate, int points, float target)
{
    const float none = std::numeric_limits<float>::quiet_NaN();
    switch (method) {
    case PitchMethod::Autocorrelation:
        if (rate <= 0)
            return none;
        // At 44100 Hz and a 440 Hz target the ratio is about 1.00998, near 17.2 cents.
        return pitch::centsOfRatioByLnF(target / float(rate) + 1.0f);
    case PitchMethod::Cepstrum:
    case PitchMethod::Hps:
        if (rate <= 0 || points <= 0)
            return none;
        // The result is in Hz per bin, not cents: 44100 Hz over 4096 points gives about 10.8.
        return float(rate) / float(points);
    case PitchMethod::Precise:
        // Without a rate nothing is read, so no step is shown either.
        return rate > 0 ? 0.1f : none;
    default:
        return 0.0f;
    }
}

bool detectableRange(int method, int rate, int points, double *lowest, double *highest)
{
    // Returns before touching the outputs, so they are written only when the result is true.
    if (rate <= 0 || points <= 0)
        return false;
    const bool periods = method == PitchMethod::Precise;
    *lowest = periods ? PreciseDetector::lowestFrequency(points, rate) : double(rate) / points;
    *highest = periods ? PreciseDetector::highestFrequency(points, rate) : rate * 0.5;
    return true;
}
