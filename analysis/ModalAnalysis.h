#ifndef ANALYSIS_MODALANALYSIS_H
#define ANALYSIS_MODALANALYSIS_H

#include "analysis/PartialAnalysis.h"
#include "analysis/SoundPart.h"

#include <vector>

namespace analysis {

/// One vibration mode measured in a recording, as a row of the model editor's table.
struct MeasuredMode
{
    double frequency = 0;          ///< Hz
    double ratio = 0;              ///< to the lowest mode: the table's "Fréquence"
    double damping = 0;            ///< α, s⁻¹: the table's "Amort." (the file's `amort`)
    /// A ≥ 0 at the start of the part, full scale 1, with the sign of its sine component there.
    double amplitude = 0;
    double levelDb = 0;            ///< |A| in dB below the strongest mode
    /// The table's "Poids" (the file's `poids`): the weight that makes the program's modal bank
    /// (Modmod, whose mode i sounds with an amplitude ∝ poids²/ratio) ring this mode at |A|
    /// beside the others: ±√(|A|·ratio), the largest ±1, the sign of A.
    double poids = 0;
    double frequencyDeviation = 0; ///< Hz, standard deviation in the noise
    double dampingDeviation = 0;   ///< s⁻¹
    double centsTarget = kNotMeasured; ///< from the target ratio it is held to (deviationsFrom)
    double phase = 0;              ///< radians, of A·e^(−αt)·cos(2πft + phase)
    double t60() const { return 6.907755278982137 / damping; } ///< s
};

/// The model editor's damping law fitted to the modes: α = external + hysteresis·f + internal·f²,
/// f the mode's frequency in Hz, as the modal bank applies it at synthesis when "Coeff. Amort" is
/// checked (Modmod::calcAmort), so that the model keeps its damping at any pitch.
struct DampingLawFit
{
    bool ok = false;
    double external = 0;   ///< s⁻¹
    double hysteresis = 0; ///< s⁻¹ per Hz
    double internal = 0;   ///< s⁻¹ per Hz²
    double residual = 0;   ///< s⁻¹, root mean square of the measured dampings less the law's
    double rate(double frequency) const { return external + (hysteresis + internal * frequency) * frequency; }
};

struct ModalReport
{
    double fundamental = 0;          ///< Hz, the lowest mode; 0: no mode found
    std::vector<MeasuredMode> modes; ///< by increasing frequency
    DampingLawFit law;
};

/// A modal model from a recorded strike: the damped sinusoids of the sound, each a mode of the
/// struck structure, with its frequency, damping rate and weight.
///
/// The spectrum is cut into bands around its peaks (those of the whole part, and those of its
/// first moments, where a mode that dies away fast stands out), each brought down to a few
/// hundred samples (BandSignals) at a rate that follows how long the band rings, and the damped
/// sinusoids of each band are estimated by ESPRIT with the model order chosen by ESTER
/// (ExponentialFitter). A component seen at the edge of a band is looked at on a band of its own;
/// each mode is then measured again on a band centred on it and shaped for its decay, and modes
/// found in two bands are kept once. The FFT-peak approach, whose damping is π times
/// the peak's −3 dB width, cannot see a damping below the window's resolution, nor two modes
/// closer than it.
class ModalAnalysis
{
public:
    int modesWanted = 0;  ///< the strongest modesWanted; 0: every mode found ("auto")
    double floorDb = 60;  ///< modes down to this far below the strongest
    /// A second look at what the modes found leave, for the weak modes that die away fast beside
    /// strong ones. It finds a third of a rich strike's modes, and takes half the time; the live
    /// view, which shows a strike's 32 strongest partials several times a second, does without.
    bool secondLook = true;
    /// The lowest mode, the model's reference, is at most this far below the strongest: a fainter
    /// one under it is no mode of the structure but what the strike's transient or the noise leave
    /// at the bottom of the spectrum (29 Hz under a recorded marimba's C4; 34 Hz and more, 40 dB
    /// down, under a glockenspiel's C5 that stands 26 dB down), and would make every ratio of the
    /// model wrong; it is left out.
    static constexpr double kReferenceDb = 30;
    /// And it rings: its quality factor Q = πf/α is at least this. A mallet's thump under a
    /// recorded xylophone's C5 (34, 47 and 87 Hz, 25 dB down, Q 2 to 4) dies within a cycle or two;
    /// a bar's modes ring for tens of cycles or more.
    static constexpr double kLeastQ = 5;

    ModalReport analyse(const double *samples, long n, double rate, SoundPart part) const;
    ModalReport analyse(const float *samples, long n, double rate, SoundPart part) const;

    /// The default part: from the attack's peak to where the sound has fallen by 60 dB.
    static SoundPart defaultPart(const double *samples, long n, double rate);

    /// The damping law by least squares on the modes' dampings (each weighted by the inverse of
    /// its variance, at least 2 % of itself), the three coefficients at least 0 as the editor
    /// takes them; not ok with no mode.
    static DampingLawFit fitDampingLaw(const std::vector<MeasuredMode> &modes);

    /// The model played by the program's modal bank (Modmod) at the sound's pitch: the bank built
    /// for the modes (ratios to the fundamental, dampings) and started from the state that rings
    /// each at its measured amplitude and phase, n samples at rate from the start of the part.
    /// Modes at or above 0.48·rate are left out, as the bank leaves them.
    static std::vector<double> resynthesise(const ModalReport &report, int rate, long n);

    /// How far the resynthesis lies below the original: −10·log10(Σ(x − y)²/Σx²) over n samples,
    /// dB (positive: the residual is quieter).
    static double residualDb(const double *original, const double *resynthesis, long n);

    /// Fills centsTarget of each mode from the ratio·fundamental it is held to (a tuned bar's
    /// 1 : 4 : 10, the structure's physical ratios; TargetSeries::heldTo: the strongest mode near
    /// each ratio); NaN for a mode no ratio holds.
    static void deviationsFrom(ModalReport &report, const std::vector<double> &ratios);
};

} // namespace analysis

#endif
