#ifndef ANALYSIS_PARTIALANALYSIS_H
#define ANALYSIS_PARTIALANALYSIS_H

#include "analysis/SoundPart.h"
#include "analysis/TargetSeries.h"
#include "base/FileResult.h"

#include <QCoreApplication>
#include <QString>

#include <limits>
#include <vector>

namespace analysis {

constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();

/// One partial of a sound, as the "Partiels" table shows it.
struct Partial
{
    int number = 0;         ///< k, from 1
    double frequency = 0;   ///< Hz (the stronger component of a beating pair)
    double levelDb = 0;     ///< at the start of the part, dB below the strongest partial
    double amplitude = 0;   ///< at the start of the part, full scale 1
    double frequencyDeviation = 0; ///< Hz, its standard deviation in the noise
    double centsHarmonic = kNotMeasured; ///< from k·fundamental
    double centsStiff = kNotMeasured;    ///< from the fitted stiff string's k-th partial
    double centsTarget = kNotMeasured;   ///< from the chosen target series (deviationsFrom)
    double damping = kNotMeasured;       ///< α, s⁻¹; NaN when the partial does not decay measurably
    double decayDbPerSecond() const { return damping * 20.0 / 2.302585092994046; }
    double t60() const { return 6.907755278982137 / damping; } ///< s, the time to fall by 60 dB
    /// A beating pair: the weaker component's frequency, Hz, and the beat rate |f₂ − f₁|; NaN when
    /// the partial is one component.
    double secondFrequency = kNotMeasured;
    double beat = kNotMeasured;
};

/// What the analysis of the partials of a part of a sound finds.
struct PartialReport
{
    double fundamental = 0; ///< Hz, partial 1 as measured (or as the fit puts it when it is missing); 0: none found
    std::vector<Partial> partials; ///< by increasing number
    /// The stiff string f_k = k·f0·√(1 + B·k²) fitted to the partials by weighted least squares
    /// (weights from each frequency's deviation); NaN with fewer than three partials, and for a
    /// strike (PeakTracking), whose modes' ranks are no harmonic numbers.
    double stiffF0 = kNotMeasured;
    double b = kNotMeasured;
    double bDeviation = kNotMeasured; ///< standard deviation of B
};

/// The partials of a sound (a string's, a bar's, a reed's) and what the "Partiels" window
/// derives from them: the deviations from the harmonic series, from a stiff string and from a
/// target series, the inharmonicity B, the decays and the beats.
///
/// Where each partial is comes from the peaks of the spectrum; what it is comes from a
/// high-resolution estimate (ESPRIT with ESTER, see ExponentialFitter) on the narrow band around
/// it, brought down to a few hundred samples: a frequency to within its Cramér–Rao bound, a decay
/// rate, and two components where there are two (two strings of a unison, two reeds), however
/// close, where an FFT would need 1/Δf seconds to tell them apart.
class PartialAnalysis
{
    Q_DECLARE_TR_FUNCTIONS(PartialAnalysis)

public:
    enum Tracking {
        /// Partial k near k·f0·√(1 + B·k²), B refitted as they are found: strings, reeds, voices.
        StiffStringTracking,
        /// The modes of a strike (ModalAnalysis), from the lowest up, wherever they lie: bars, bells,
        /// plates.
        PeakTracking,
    };

    Tracking tracking = StiffStringTracking;
    int maxPartials = 32;
    double floorDb = 60.0;       ///< partials down to this far below the strongest
    /// Hz, a hint for a string's fundamental (the tuner's reading); 0: found from the spectrum. A
    /// strike's reference is its lowest mode within 30 dB of its strongest.
    double expectedFundamental = 0;
    /// A strike's modes with ModalAnalysis::secondLook (the weak ones that die fast beside strong
    /// ones), as a file's; the live view does without, twice as fast.
    bool secondLook = true;

    /// The partials of the part of the n samples (at rate Hz, full scale ±1); the report is empty
    /// (fundamental 0) when no partial stands out.
    PartialReport analyse(const double *samples, long n, double rate, SoundPart part) const;
    PartialReport analyse(const float *samples, long n, double rate, SoundPart part) const;

    /// The default part: from the attack's peak to where the sound has fallen by 40 dB.
    static SoundPart defaultPart(const double *samples, long n, double rate);

    /// Fills centsTarget of each partial from the series (cheap: the window calls it whenever
    /// the series is changed): partial k from the k-th harmonic or the stiff string's, a given
    /// list's ratios from the strongest partial near each (TargetSeries::heldTo), none for the
    /// others.
    static void deviationsFrom(PartialReport &report, const TargetSeries &series);

    /// The table as CSV (RFC 4180: commas, a point for decimals), a header line then one line per
    /// partial, empty fields for what is not measured.
    static QByteArray csv(const PartialReport &report);
    /// csv() written to path through SafeFile: the old file stays whole when the write fails, and
    /// the failure's reason is the system's (the window's box says what was not written).
    static FileResult<> writeCsv(const QString &path, const PartialReport &report);
};

} // namespace analysis

#endif
