#ifndef CALCULINTERVALLE_H
#define CALCULINTERVALLE_H

// Interval sizes: cents (1200 per octave), savarts (1000·log10 of the ratio) and commas (the
// Pythagorean comma, 1200·log2(531441/524288) cents), and the fraction of a ratio.

constexpr double kCentsParSavart = 3.986313713864742;
constexpr double kCentsParComma = 23.46001038464901;

#include <QString>

#include <climits>

/// Cents in one unit of the units combo: 0 cents, 1 savarts, 2 commas (any other index: cents).
double centsParUnite(int unite);

/// A size in the unit of the units combo, in cents (single precision, as the field holds it).
float unitsToCents(float value, int unite);

/// A size in cents in the unit of the units combo.
double centsToUnits(float cents, int unite);

/// A ratio in the unit of the units combo, in single precision as the combo's change shows it:
/// pitch::centsOfRatioByLnF(r) cents, ln r·1000/ln 10 savarts, those cents/23.46001038464901
/// commas. (Sizes in cents and ratios convert through the pitch vocabulary, pitch/Pitch.h.)
float ratioInUnits(float r, int unite);

/// What the fraction field holds: a ratio, a fraction still being typed, or one that is no ratio.
enum class FractionText { Ratio, Incomplete, ZeroNumerator, ZeroDenominator };

/// Reads the fraction field "p/q" (p before the first "/", q after the last one; without "/" the
/// whole text is p and q is 1). Ratio, with *ratio = p/q, when both are decimal integers other
/// than 0; otherwise *ratio is left alone: Incomplete when a part is empty or not a decimal
/// integer, ZeroDenominator when q is 0 (whatever p), ZeroNumerator when p is 0.
FractionText readFraction(const QString &text, double *ratio);

/// readFraction() gave a ratio.
bool parseFraction(const QString &text, double *ratio);

/// Continued-fraction approximation n/d of x: the first convergent within 10^(−prec) of x, the
/// terms and the distance computed in single precision as the fields hold floats. 1.5 gives 3/2,
/// 1.059463 gives 196/185, 1.026 gives 513/500. Where the float roundings break the expansion
/// before it comes within 10^(−prec), the terms are computed again in double.
/// Terminates for every input and never overflows: the expansion stops at an exact convergent, at
/// the first convergent whose terms would pass ±largest (keeping the previous one: the fraction
/// field shows six digits a term), or after a bounded number of steps. Values beyond ±largest
/// saturate to ±largest/1; NaN and the infinities give 1/0.
void decim2Frac(float x, int *n, int *d, int prec, int largest = INT_MAX);

#endif
