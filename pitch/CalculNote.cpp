/*
 * Converts between notes and frequencies against an A4 reference, and spells the nearest tempered
 * semitone of a frequency as a note and alteration. CFreqref scales the A4 value it is given by
 * ratios for the note, the alteration, the octave and the correction. Freq2NoteOctCor gets the
 * semitone from CFreqNoteOctCor, then spells it through the same table that orthographe reads.
 */
#include "pitch/CalculNote.h"

#include "pitch/Pitch.h"

namespace {

// Ratio of each natural note to La of the same octave, 2^(k/12) rounded to float.
const float kRatioNote[7] = {0.5946035385f, 0.6674199104f, 0.7491535544f, 0.7937005162f,
                             0.8908987045f, 1.0f, 1.1224620342f};

// Indexed by semitone from Do, each entry gives note 1 … 7 and alteration 0 flat, 1 natural, 2
// sharp, so entry 3, {3, 0}, is Mi flat.
const Orthographe kOrthographe[12] = {
    {1, 1}, {1, 2}, {2, 1}, {3, 0}, {3, 1}, {4, 1}, {4, 2}, {5, 1}, {6, 0}, {6, 1}, {7, 0}, {7, 1},
};

} // namespace

void CFreqref(int note, int octave, float alterCents, float corrCents, double *freq)
{
    const float r = (note >= 1 && note <= 7) ? kRatioNote[note - 1] : 1.0f;
    const float a = pitch::ratioOfCentsF(alterCents);
    // The octave is counted from 4, the octave of the A4 reference.
    const double o = pitch::ratioOfOctaves(octave - 4);
    const double c = pitch::ratioOfCentsByPow(corrCents);
    *freq = c * (a * r * o) * *freq;
}

int CFreqNoteOctCor(double freq, int *semitone, int *octave, float *cents, float la4)
{
    const pitch::TemperedNote note = pitch::nearestTemperedNote(freq, la4);
    *semitone = note.pitchClass;
    *octave = note.octave;
    *cents = note.cents;
    return note.pitchClass;
}

int Freq2NoteOctCor(float freq, int *note, int *alteration, int *octave, float *cents, float la4)
{
    *note = 0;
    *alteration = 0;
    *octave = 0;
    *cents = 0;
    int s = 0;
    CFreqNoteOctCor(freq, &s, octave, cents, la4);
    // A frequency without a note gives s = −1, which leaves note and alteration at the 0 set
    // above.
    if (s >= 0 && s < 12) {
        *note = kOrthographe[s].note;
        *alteration = kOrthographe[s].alteration;
    }
    return s;
}

Orthographe orthographe(int semitone)
{
    if (semitone < 0 || semitone >= 12)
        return {0, 0};
    return kOrthographe[semitone];
}
