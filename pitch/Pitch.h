#ifndef PITCH_H
#define PITCH_H

// The pitch vocabulary: every conversion between a ratio and its size in cents, between a
// frequency and its tempered note, and the range of frequencies the program sounds. No other
// file writes 1200·log2 r or 2^(c/1200): they call these.
//
// Evaluations. The main window shows single-precision results to 6 significant digits and the
// tests pin them, and two spellings of one formula can differ in their last bit (log2 r against
// ln r / ln 2, exp2 against pow, float against double). So where callers have always computed a
// conversion one way, that way is kept here under its own name, with the callers it serves; new
// code takes the plain forms, centsOfRatio() and ratioOfCents().

namespace pitch {

/// Cents in an octave.
constexpr double kCentsPerOctave = 1200;

// ---- Cents ⇄ ratio

/// The size of a ratio in cents, 1200·log2 r, in double precision. 1 gives 0, 2 gives 1200,
/// 3/2 gives 701.955…; 0 gives −∞, a negative ratio or NaN gives NaN. The interval list reader,
/// the temperament chart and the tuner's nearest degree compute so.
double centsOfRatio(double ratio);

/// The size in cents of the ratio numerator/denominator from its terms, each term's logarithm
/// taken apart: 1200·(log2 n − log2 d). The Scala files' ratios (terms up to 2^31 − 1) are
/// computed so, and their cents compared so on export. Terms > 0.
double centsOfTerms(double numerator, double denominator);

/// The size in cents of a number of octaves, 1200·octaves: the cents of a ratio whose base-2
/// logarithm is taken apart, such as a Scala ratio whose terms are too long for a double, the
/// logarithm of each read from its digits. centsOfOctaves(log2 n − log2 d) is centsOfTerms(n, d).
double centsOfOctaves(double octaves);
/// The interval from the frequency reference to the frequency, in cents: centsOfRatio(frequency
/// / reference), but NaN (no interval, "not measured") when either is not a positive finite
/// number, where the ratio would give ±∞ or a size of nothing: 0 Hz, a negative or infinite
/// frequency, NaN. The analysis of a recording compares its partials and modes so with the
/// frequencies they should have, some of which it could not measure.
double centsBetween(double reference, double frequency);

/// 1200·ln r / ln 2 in double precision: the note of a frequency (CalculNote), the cents of a
/// fraction typed in the main window (CalculIntervalle) and the model chart's abscissae compute
/// so. Within an ulp of centsOfRatio().
double centsOfRatioByLn(double ratio);

/// 1200·log2 r in single precision: the tuner's deviation from its target.
float centsOfRatioF(float ratio);

/// 1200·ln r / ln 2 in single precision, the logarithms in float: the main window's units field
/// and the tuner's resolution.
float centsOfRatioByLnF(float ratio);

/// A ratio in octaves, log2 r, in double precision (the precise detector's half-semitone check).
double octavesOfRatio(double ratio);

/// The ratio of a size in cents, 2^(c/1200), in double precision as exp2 gives it: the Scala
/// files, the temperament chart, the tuner's nearest degree.
double ratioOfCents(double cents);

/// 2^(c/1200) in double precision as pow gives it: Frequency 1 moved by the correction dial and
/// the correction of a note (CalculNote).
double ratioOfCentsByPow(double cents);

/// 2^(c/1200) in single precision (powf): the decimal ratio of a size typed in cents, a new
/// interval of the list, a note's alteration.
float ratioOfCentsF(float cents);

/// 2^(octaves + c/1200) in single precision, the exponent summed in float: the frequency of a
/// melody's note over its reference.
float ratioOfOctavesAndCents(int octaves, float cents);

/// 2^octaves, exactly: a frequency moved by whole octaves.
double ratioOfOctaves(int octaves);

// ---- Frequencies and tempered notes

/// The A4 the program starts with, Hz.
constexpr double kConcertA = 440;
/// The MIDI note of A4.
constexpr int kMidiA4 = 69;

/// The equal-tempered frequency of MIDI note n (60 is C4, 69 is A4) against A4 = a4 Hz:
/// a4·2^((n − 69)/12). Note 0 is C−1, 8.1758 Hz at 440 Hz; note 60 is C4, 261.6256 Hz.
double midiNoteFrequency(double note, double a4 = kConcertA);

/// The MIDI note, fractional, whose tempered frequency is hz: 69 + 12·log2(hz/a4). 440 Hz gives
/// 69, 450 Hz 69.389…; hz ≤ 0 or NaN gives NaN or −∞.
double midiNoteOfFrequency(double hz, double a4 = kConcertA);

/// The tempered frequency of pitch class 0 … 11 (0 C … 9 A … 11 B) in scientific octave octave
/// (A4 is the reference): midiNoteFrequency(12·(octave + 1) + pitchClass, a4).
double temperedFrequency(int pitchClass, int octave, double a4 = kConcertA);

/// The equal-tempered note nearest a frequency.
struct TemperedNote
{
    int pitchClass = -1; ///< 0 C … 11 B; −1 when the frequency is no pitch
    int octave = 4;      ///< scientific octave number (A4 is 440 Hz at the usual reference)
    float cents = 0;     ///< deviation from the tempered note, [−50, +50)
};

/// The pitch class, octave and deviation of a frequency against A4 = a4 Hz. A frequency exactly
/// half way between two semitones goes to the upper one with −50 cents. A frequency (or a
/// reference) that is not a positive finite number has no note: pitch class −1, octave 4,
/// deviation 0. The cents above C4 are centsOfRatioByLn(hz / (2^(−9/12)·a4)), the octave and
/// the semitone rounded half up in double precision, the deviation then rounded to float: the
/// main window shows it to 4 digits.
TemperedNote nearestTemperedNote(double hz, double a4);

// ---- The tones the program sounds

/// The frequencies the program plays, saves through the interval list or shows as Frequency 2,
/// Hz: 10 … 15000.
constexpr double kLowestTone = 10;
constexpr double kHighestTone = 15000;

/// 10 ≤ hz ≤ 15000; false for NaN.
inline bool inToneRange(double hz)
{
    return hz >= kLowestTone && hz <= kHighestTone;
}

/// hz < 10 or hz > 15000: the frequencies refused with a message. NaN is neither in the range
/// nor outside it.
inline bool outsideToneRange(double hz)
{
    return hz < kLowestTone || hz > kHighestTone;
}

/// What Frequency 1 takes as a frequency to compute from: above 10 Hz and up to 15000 Hz (10 Hz
/// itself is shown without a complaint but not computed from); false for NaN.
inline bool takesAsFrequency1(double hz)
{
    return hz > kLowestTone && hz <= kHighestTone;
}

} // namespace pitch

#endif
