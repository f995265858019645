/*
 * Holds the conversion bodies behind Pitch.h, each a one-line formula; the near-duplicates differ
 * only in how the logarithm or power is spelled. nearestTemperedNote measures cents above C4, then
 * takes off whole octaves and then semitones, each rounded half up.
 */
#include "pitch/Pitch.h"

#include <cmath>

namespace pitch {

namespace {

// 2^(−9/12): C4 against A4.
const double kC4OverA4 = 0.5946035575013605;

} // namespace

double centsOfRatio(double ratio)
{
    return 1200.0 * std::log2(ratio);
}

double centsBetween(double reference, double frequency)
{
    // Rejects 0, negative values, infinities and NaN before they reach the ratio.
    const auto positive = [](double hz) { return hz > 0.0 && std::isfinite(hz); };
    if (!positive(reference) || !positive(frequency))
        return std::nan("");
    return centsOfRatio(frequency / reference);
}

double centsOfTerms(double numerator, double denominator)
{
    return 1200.0 * (std::log2(numerator) - std::log2(denominator));
}

double centsOfOctaves(double octaves)
{
    return kCentsPerOctave * octaves;
}

double centsOfRatioByLn(double ratio)
{
    return 1200.0 * std::log(ratio) / std::log(2.0);
}

float centsOfRatioF(float ratio)
{
    return 1200.0f * std::log2(ratio);
}

float centsOfRatioByLnF(float ratio)
{
    return 1200.0f * std::log(ratio) / std::log(2.0f);
}

double octavesOfRatio(double ratio)
{
    return std::log2(ratio);
}

double ratioOfCents(double cents)
{
    return std::exp2(cents / 1200.0);
}

double ratioOfCentsByPow(double cents)
{
    return std::pow(2.0, cents / 1200.0);
}

float ratioOfCentsF(float cents)
{
    return std::pow(2.0f, cents / 1200.0f);
}

float ratioOfOctavesAndCents(int octaves, float cents)
{
    return std::pow(2.0f, float(octaves) + cents / 1200.0f);
}

double ratioOfOctaves(int octaves)
{
    return std::pow(2.0, octaves);
}

double midiNoteFrequency(double note, double a4)
{
    return a4 * std::exp2((note - kMidiA4) / 12.0);
}

double midiNoteOfFrequency(double hz, double a4)
{
    return kMidiA4 + 12.0 * std::log2(hz / a4);
}

double temperedFrequency(int pitchClass, int octave, double a4)
{
    // Octave 4 maps to MIDI 60, so pitch class 9 in octave 4 gives note 69, which is a4 itself.
    return midiNoteFrequency(12.0 * (octave + 1) + pitchClass, a4);
}

TemperedNote nearestTemperedNote(double hz, double a4)
{
    TemperedNote note;
    // At 440 Hz with a4 = 440, the ratio is 2^(9/12), so x is 900 cents.
    double x = centsOfRatioByLn(hz / (kC4OverA4 * a4)); // cents above C4
    // Zero, negative, infinite or NaN input (or reference): no note. Rounding such an x to an int
    // would be undefined.
    if (!(hz > 0) || !std::isfinite(x))
        return note;

    // 900/1200 + 0.5 = 1.25, so n = 1: the octave becomes 5 and x becomes −300, within [−600,
    // 600).
    const double n = std::floor(x / 1200.0 + 0.5); // half up, also below zero
    note.octave = 4 + static_cast<int>(n);
    x -= 1200.0 * n;

    // −300/100 + 0.5 = −2.5 floors to −3, which leaves 0 cents. The negative s then moves up 12 to
    // 9 and the octave drops to 4, giving A4.
    int s = static_cast<int>(std::floor(x / 100.0 + 0.5));
    note.cents = static_cast<float>(x) - 100.0f * s;
    if (s < 0) {
        s += 12;
        note.octave -= 1;
    }
    note.pitchClass = s;
    return note;
}

} // namespace pitch
