#ifndef TUNERREADOUT_H
#define TUNERREADOUT_H

// What the tuner window shows of a reading, computed without the window: the deviation from the
// target on the needle and in its label, the degree of an interval list a pitch is tuned to, and
// the resolution and range of the method chosen.

#include <QString>

class ListInterv;

/// How far a detected pitch lies from the target, in single precision as the window shows it.
struct TargetDeviation
{
    bool valid = false;  ///< a pitch and a target, both positive, and a finite deviation
    float cents = 0;     ///< 1200·log2(detected/target)
    int octaves = 0;     ///< the nearest whole number of octaves, halves up
    float remainder = 0; ///< cents − 1200·octaves: the cents from the target's note in that octave

    /// The deviation of detected Hz from target Hz.
    static TargetDeviation between(float detected, float target);

    /// The needle shows it: in the target's octave and within ±50 cents.
    bool onNeedle() const { return valid && octaves == 0 && cents >= -50.0f && cents <= 50.0f; }
    /// The needle's value: the cents, or their tenths with scale 10, rounded half up.
    int needle(float scale) const;
    /// The label: the octaves, " oct", then the cents left with one decimal, "+" before a
    /// positive one: "0 oct+3.9", "-1 oct-12.0", "2 oct0.0"; less than 0.05 in either way is
    /// "0.0", without a sign.
    QString text() const;
};

/// The degree of an interval list a pitch is tuned to ("Cible : liste d'intervalles"): the
/// list's degree nearest to it in any octave, the list played on a tonic (NearestDegree).
struct ListTarget
{
    QString name;        ///< the degree's description, or its cents (6 digits) when it has none
    float frequency = 0; ///< Hz; 0, with no name, when there is no degree

    /// The target of detected Hz in list on tonic Hz.
    static ListTarget nearest(const ListInterv &list, float tonic, float detected);
};

/// The resolution of a method (PitchMethod::Code) at rate Hz and points samples, for the
/// resolution label: for the autocorrelation, the cents between adjacent lags at the target
/// frequency, 1200·log2(1 + target/rate) (pitch::centsOfRatioByLnF); for the cepstrum and the
/// harmonic spectrum, the Hz of a bin, rate/points; 0.1 for "Précise" (its readings' step); 0
/// for another code. NaN when there is none to show: no rate (no input), or no points for the
/// spectra.
float tunerResolution(int method, int rate, int points, float target);

/// The frequencies a method can detect at rate Hz and points samples, Hz, for the range label:
/// rate/points … rate/2, or for "Précise" the periods it searches
/// (PreciseDetector::lowestFrequency … highestFrequency). False without a rate or points.
bool detectableRange(int method, int rate, int points, double *lowest, double *highest);

#endif
