#ifndef MIDIPITCH_H
#define MIDIPITCH_H

// The pitch formulas the MIDI files need, kept in this one place until the program has a single
// pitch vocabulary to take them from: MIDI note numbers, where note 69 is A4 at 440 Hz and 12 notes
// make an octave of equal temperament (note 0 is 8.1758 Hz, note 60 middle C at 261.626 Hz), and
// sizes in cents (1200 an octave).

#include <cmath>

namespace midipitch {

/// The MIDI note number of a frequency, fractional: 69 at 440 Hz, +1 per equal-tempered semitone.
inline double noteOfFrequency(double hz)
{
    return 69.0 + 12.0 * std::log2(hz / 440.0);
}

/// The frequency of a MIDI note number, Hz (the inverse of noteOfFrequency).
inline double frequencyOfNote(double note)
{
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

/// The frequency ratio of a size in cents.
inline double ratioOfCents(double cents)
{
    return std::exp2(cents / 1200.0);
}

} // namespace midipitch

#endif
