#ifndef NYQUIST_H
#define NYQUIST_H

// The highest tone a sample rate carries.

#include <QString>

/// Whether a tone of hz can be played or rendered at rate samples per second: only below half
/// the rate, the Nyquist frequency, do the samples hold that tone. At or above it they hold
/// another, lower one, its alias at |hz − k·rate|: 12000 Hz sampled at 22050 Hz sounds as
/// 10050 Hz. NaN is not below.
bool belowNyquist(double hz, int rate);

/// The refusal of a tone of hz at rate, in French: the frequency, the rate, and the limit
/// (half the rate) that the frequency must stay under.
QString tooHighForRate(double hz, int rate);

#endif
