#ifndef PITCHMETHOD_H
#define PITCHMETHOD_H

// The tuner's pitch methods. The code is the index of the tuner's method combo and
// Analyseur::methode; any other code detects nothing.

namespace PitchMethod {
enum Code : int {
    Autocorrelation = 0, ///< "Autocorrélation": the time-domain method (Detecteur::autocorrelation)
    Cepstrum = 1,        ///< "Cepstre" (Detecteur::analyseSceptre)
    Hps = 2,             ///< "HPS": the harmonic product spectrum (Detecteur::analyseHPS)
    Precise = 3,         ///< "Précise": PreciseDetector
};

/// Whether the "Fenêtre" (the spectrum's window) changes what method code finds: only the
/// spectral methods weigh their samples by it.
inline bool usesWindow(int code)
{
    return code == Cepstrum || code == Hps;
}
}

#endif
