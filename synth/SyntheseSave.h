#ifndef SYNTHESESAVE_H
#define SYNTHESESAVE_H

// The tones of the main window rendered to WAV files (synth/WavFile): the periodic waveforms, and
// the modal sound unless it saturates.

#include "synth/PeakVerdict.h"

class Modmod;
class QString;

/// Renders round(duree·freqEch) samples of the periodic waveform forme (0 … 4) at freq Hz and
/// writes them to fichier with the comment "Fondamental Frequency : <freq> Wave Shape <forme>".
/// The sine is the undamped resonator's ring (peak 32500·θ/sin θ, θ = 2π·freq/freqEch,
/// saturated to the 16-bit range); the other shapes are fileValue of their phase. Another
/// code writes silence. Returns true when the file was written; otherwise *erreur, when given,
/// receives the system's description of the failure.
bool syntheseSave(float freq, float duree, int forme, float freqEch, const QString *fichier,
                  QString *erreur = nullptr);

/// Renders the modal sound of modele struck at fundamental freq (Hz), round(freqEch·duree)
/// samples, with gain 25000·10^(volumeDb/20), and writes it to fichier with the comment
/// "Frequence Fondamentale : <freq>" unless it saturates.
/// The peak is measured over the first ⌈1.5·freqEch/freq⌉ samples (one and a half periods of
/// the fundamental, at most 32767 samples) and returned, in 16-bit sample units before
/// truncation; above kSaturationPeak nothing is written. Samples after that window are not
/// measured and saturate to the 16-bit range.
/// Leaves modele normalised, rung and with its resonators built for freq (see Modmod).
/// *ecrit, when given, is set to true only when the file was written; when a file that was to be
/// written was not, *erreur, when given, receives the system's description of the failure.
float syntheseSave(float freq, float duree, Modmod *modele, float freqEch, const QString *fichier,
                   int volumeDb, bool *ecrit = nullptr, QString *erreur = nullptr);

#endif
