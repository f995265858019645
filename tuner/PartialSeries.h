#ifndef PARTIALSERIES_H
#define PARTIALSERIES_H

#include "tuner/SpectralPeaks.h"

#include <vector>

/// The partials of a spectrum read as the harmonic series of one fundamental f0: partial h at
///   f_h = h·f0·√(1 + B·h²),
/// the series of a stiff string of inharmonicity B (Fletcher, "Normal vibration frequencies of a
/// stiff piano string", JASA 36(1), 1964); B = 0 for a wind, a voice or a bowed string.
struct SeriesFit
{
    double frequency = 0.0;     ///< f0, Hz; the first partial lies at f0·√(1 + B)
    double inharmonicity = 0.0; ///< B
    double unexplained = 1.0;   ///< share, 0 … 1, of the peaks' summed amplitude that no harmonic explains
    int highestHarmonic = 0;    ///< the highest harmonic number a peak stands for
};

/// Decides the fundamental of a sound from the peaks of its spectrum: the common period of the
/// partials present, so that a weak fundamental whose partials 3 and 5 are there reads the
/// fundamental (a plucked string's low E, 20 to 30 dB below its second partial), a dominant third
/// partial does not read as the note, and a missing fundamental reads right.
///
/// A candidate f0 explains a peak when the peak lies within a quarter of f0 of a harmonic (fully
/// within a tenth); f0 and B are then fitted to the explained peaks by weighted least squares on
/// (f_h/h)² = f0² + f0²·B·h², over harmonics 1 … 8 first, then twice as many each time, so that
/// a stiff string's higher partials, sharper and sharper, are followed. The weights are the peaks'
/// amplitudes, so that a weak partial, a partial pulled by a sideband or a peak of noise cannot
/// drag the fundamental.
///
/// decide() weighs the candidates f_c·m and f_c/m (m up to 4 and 6) around the period found in the
/// samples: the highest that leaves at most kLooseShare more of the peaks unexplained than the
/// best is kept (an octave above the truth leaves the odd partials, a share far above that), then
/// its subharmonics g = f/m are tried: g replaces f when it explains more and its new harmonics
/// (those that are not multiples of m) stand out like partials of the sound, not like stray
/// peaks: within kSubharmonicLevel dB of the harmonics of f beside them, in at least half of its
/// first new harmonics (soft: ±5 dB). This is the subharmonic-to-harmonic ratio of Sun ("Pitch
/// determination and voice quality analysis using subharmonic-to-harmonic ratio", ICASSP 2002)
/// taken harmonic by harmonic: a flute's breath, whose noise between the harmonics lies 30 dB
/// below them, keeps its octave; a string whose odd partials are 20 dB down goes one down.
class PartialSeries
{
public:
    static constexpr double kLooseShare = 0.15;
    static constexpr double kMostUnexplained = 0.5; ///< beyond this for every candidate, no decision
    static constexpr double kSubharmonicLevel = -25.0; ///< dB, relative to the neighbouring harmonics
    static constexpr double kTop = 6.0;                ///< peaks up to kTop·f_c decide
    static constexpr double kLeastSpacing = 3.0;       ///< bins between harmonics, at least
    static constexpr double kLeastInharmonicity = -1e-4;
    static constexpr double kMostInharmonicity = 0.01;

    /// The fundamental of the peaks, from the candidate f_c (Hz) found by the period: see above.
    /// Only candidates within lowest … highest Hz, whose harmonics lie kLeastSpacing bins of
    /// binWidth Hz apart or more, are weighed. frequency 0 (the period decides) when the candidate
    /// cannot be weighed, or every candidate leaves more than kMostUnexplained of the peaks.
    static SeriesFit decide(const std::vector<SpectralPeak> &peaks, double candidate, double binWidth,
                            double lowest, double highest);

    /// f0 and B fitted from f (Hz) and inharmonicity to the peaks up to top Hz, and what they
    /// leave unexplained.
    static SeriesFit explain(const std::vector<SpectralPeak> &peaks, double f, double top,
                             double inharmonicity = 0.0);

    /// How far the harmonics of fit that are not multiples of m (the first ones, up to 4·m and
    /// top Hz) stand out like partials, 0 … 1 (see above).
    static double subharmonicEvidence(const std::vector<SpectralPeak> &peaks, const SeriesFit &fit, int m,
                                      double top, double binWidth);
};

#endif
