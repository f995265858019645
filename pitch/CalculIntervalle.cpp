#include "pitch/CalculIntervalle.h"

#include "pitch/Pitch.h"

#include <climits>
#include <cstdlib>
#include <cmath>

double centsParUnite(int unite)
{
    switch (unite) {
    case 1:
        return kCentsParSavart;
    case 2:
        return kCentsParComma;
    default:
        return 1.0;
    }
}

float unitsToCents(float value, int unite)
{
    return float(value * centsParUnite(unite));
}

double centsToUnits(float cents, int unite)
{
    return cents / centsParUnite(unite);
}

float ratioInUnits(float r, int unite)
{
    switch (unite) {
    case 1:
        return std::log(r) * 1000.0f / std::log(10.0f);
    case 2:
        return float(pitch::centsOfRatioByLnF(r) / kCentsParComma);
    default:
        return pitch::centsOfRatioByLnF(r);
    }
}

FractionText readFraction(const QString &text, double *ratio)
{
    const int bar = text.indexOf(QLatin1Char('/'));
    const QString p = bar < 0 ? text : text.left(bar);
    const QString q = bar < 0 ? QStringLiteral("1") : text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    bool pNumber = false;
    bool qNumber = false;
    const int numerator = p.toInt(&pNumber);
    const int denominator = q.toInt(&qNumber);
    if (!pNumber || !qNumber)
        return FractionText::Incomplete;
    if (denominator == 0)
        return FractionText::ZeroDenominator;
    if (numerator == 0)
        return FractionText::ZeroNumerator;
    *ratio = double(numerator) / denominator;
    return FractionText::Ratio;
}

bool parseFraction(const QString &text, double *ratio)
{
    return readFraction(text, ratio) == FractionText::Ratio;
}

namespace {

/// The continued-fraction expansion of x with its terms computed in Real, as decim2Frac states
/// it. True when it ended on a convergent within tolerance of x (or on x itself); false when it
/// stopped before: a term past the int range or below 1 (roundings), a convergent past ±largest
/// (the previous one kept), or too many terms. *n/*d is the last convergent kept.
template <typename Real>
bool expandFraction(float x, float tolerance, int largest, int *n, int *d)
{
    *n = 1;
    *d = 0;
    // A float is a dyadic rational: its exact expansion ends within a few dozen terms.
    const int kMaxTermes = 64;
    const Real xr = x;
    long long p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    for (int terme = 0; terme < kMaxTermes; ++terme) {
        const Real reste = Real(q1) * xr - Real(p1);
        if (reste == 0) // the current convergent is x itself, or its roundings make it look so
            return std::fabs(float(p1) / float(q1) - x) <= tolerance;
        const Real a = std::floor((Real(p0) - Real(q0) * xr) / reste);
        if (!std::isfinite(a) || std::fabs(a) >= Real(INT_MAX) || (terme > 0 && a < 1))
            return false;
        const long long p = (long long)a * p1 + p0;
        const long long q = (long long)a * q1 + q0;
        if (q == 0 || std::llabs(p) > largest || std::llabs(q) > largest)
            return false;
        *n = int(p);
        *d = int(q);
        p0 = p1;
        q0 = q1;
        p1 = p;
        q1 = q;
        if (std::fabs(float(p) / float(q) - x) <= tolerance)
            return true;
    }
    return false;
}

} // namespace

void decim2Frac(float x, int *n, int *d, int prec, int largest)
{
    *n = 1;
    *d = 0;
    if (!std::isfinite(x))
        return;
    if (std::fabs(x) >= float(largest)) {
        *n = x > 0 ? largest : -largest;
        *d = 1;
        return;
    }
    const float tolerance = std::pow(10.0f, -float(prec));
    // The terms in single precision, as the decimal field holds x: their roundings are part of
    // what the field shows (1.026 reads 513/500, where the exact expansion of the float gives
    // 434/423). Where the roundings break the expansion before it comes within the tolerance (a
    // remainder that loses its sign, a term below 1), the exact expansion, in double, is taken.
    if (!expandFraction<float>(x, tolerance, largest, n, d))
        expandFraction<double>(x, tolerance, largest, n, d);
}
