#include "analysis/PartialAnalysis.h"

#include "analysis/BandEstimate.h"
#include "analysis/ModalAnalysis.h"
#include "analysis/SpectrumPeaks.h"
#include "base/SafeFile.h"
#include "pitch/Pitch.h"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

/// The least band rate of a partial, Hz: a beating pair up to 12 Hz apart stays in its flat part.
constexpr double kLeastBandRate = 60.0;
/// Samples wanted in a band over the partial's life: enough for the estimate, few enough for its cost.
constexpr double kBandSamples = 300.0;
/// The least number of a band's samples over which a partial falls by 1/e.
constexpr double kSamplesPerDecay = 16.0;
/// How far a component's energy stands above its band's noise to be a partial: where the peaks
/// guide, far enough that no peak of the noise passes; where the string placed by three partials
/// or more predicts one, less, since the noise would have to fall where the string says.
constexpr double kSignalToNoise = 30.0;
constexpr double kPlacedSignalToNoise = 10.0;

struct StiffFit
{
    bool ok = false;
    double f0 = 0;
    double b = 0;
    double bDeviation = 0;
};

/// f_k = k·f0·√(1 + B·k²) fitted by weighted least squares on (f_k/k)² = f0² + f0²B·k², each
/// partial weighted by the inverse variance of (f_k/k)², the variances scaled up by the misfit
/// when the partials stray from the model more than their deviations say.
StiffFit fitStiffString(const std::vector<Partial> &partials)
{
    StiffFit fit;
    double s0 = 0, s1 = 0, s2 = 0, t0 = 0, t1 = 0;
    int count = 0;
    for (const Partial &p : partials) {
        const double k2 = double(p.number) * p.number;
        const double y = (p.frequency / p.number) * (p.frequency / p.number);
        const double sf = std::max(p.frequencyDeviation, 1e-7 * p.frequency);
        const double sy = 2.0 * (p.frequency / p.number) * sf / p.number;
        const double w = 1.0 / (sy * sy);
        s0 += w, s1 += w * k2, s2 += w * k2 * k2, t0 += w * y, t1 += w * k2 * y;
        ++count;
    }
    const double det = s0 * s2 - s1 * s1;
    if (count < 3 || !(det > 0))
        return fit;
    const double a = (s2 * t0 - s1 * t1) / det;
    const double c = (s0 * t1 - s1 * t0) / det;
    if (!(a > 0))
        return fit;
    double chi2 = 0;
    for (const Partial &p : partials) {
        const double k2 = double(p.number) * p.number;
        const double y = (p.frequency / p.number) * (p.frequency / p.number);
        const double sf = std::max(p.frequencyDeviation, 1e-7 * p.frequency);
        const double sy = 2.0 * (p.frequency / p.number) * sf / p.number;
        chi2 += (y - a - c * k2) * (y - a - c * k2) / (sy * sy);
    }
    const double scale = std::max(1.0, chi2 / (count - 2));
    const double varA = scale * s2 / det, varC = scale * s0 / det, covAC = -scale * s1 / det;
    fit.ok = true;
    fit.f0 = std::sqrt(a);
    fit.b = c / a;
    fit.bDeviation = std::sqrt(std::max(0.0, varC / (a * a) + c * c * varA / (a * a * a * a) - 2 * c * covAC / (a * a * a)));
    return fit;
}

/// The peak most likely to be the fundamental: the one whose series of partials (as a stiff
/// string, B refitted on the way) gathers the most magnitude over its first ten partials.
double findFundamental(const std::vector<SpectrumPeak> &peaks, double nyquist)
{
    double best = 0, bestScore = 0;
    const std::size_t candidates = std::min<std::size_t>(peaks.size(), 30);
    for (std::size_t c = 0; c < candidates; ++c) {
        if (peaks[c].levelDb < -50)
            break;
        const double f1 = peaks[c].frequency;
        double score = peaks[c].magnitude;
        std::vector<Partial> matched{Partial()};
        matched[0].number = 1, matched[0].frequency = f1;
        double f0 = f1, b = 0;
        for (int k = 2; k <= 10; ++k) {
            const double predicted = k * f0 * std::sqrt(1 + b * k * k);
            if (predicted > nyquist)
                break;
            const SpectrumPeak *match = nullptr;
            for (const SpectrumPeak &p : peaks)
                if (std::fabs(p.frequency - predicted) < 0.2 * f1 && (!match || p.magnitude > match->magnitude))
                    match = &p;
            if (!match)
                continue;
            score += match->magnitude;
            Partial q;
            q.number = k, q.frequency = match->frequency;
            matched.push_back(q);
            const StiffFit fit = fitStiffString(matched);
            if (fit.ok && fit.b > -1e-4 && fit.b < 0.05)
                f0 = fit.f0, b = fit.b;
        }
        if (score > bestScore)
            bestScore = score, best = f1;
    }
    return best;
}

/// A damping (s⁻¹) as the table shows it: when it stands 3 of its deviations above none, else not
/// measured.
double shownDamping(double damping, double deviation)
{
    return damping > 3 * deviation && damping > 0.01 ? damping : kNotMeasured;
}

/// Partial `number` measured on the band around centre, no wider than maxRate (Hz): its strongest
/// component, and a second one of at least a tenth of its amplitude as a beating pair. A component
/// counts when its energy stands minSignalToNoise above the band's noise.
bool measurePartial(const BandSignals &bands, double centre, double maxRate, double minSignalToNoise, Partial *partial)
{
    const double seconds = double(bands.length()) / bands.sampleRate();
    double rate = std::min(maxRate, std::max(kLeastBandRate, kBandSamples / seconds));
    ExponentialFitter fitter;
    fitter.maxOrder = 4;
    fitter.maxRows = 64;
    fitter.refinements = 10;
    Band band = bands.band(centre, rate, true);
    std::vector<DampedComponent> found = componentsInBand(band, fitter, 0, minSignalToNoise);
    // A partial that dies away within a few samples of its band is measured again on a wider one:
    // its decay must span kSamplesPerDecay of the band's samples to be told from the band's own
    // response (which componentsInBand leaves out), and a narrow band would lose it, or leave a
    // component of the noise in its place.
    for (int tries = 0; tries < 3 && band.rate < maxRate / 2; ++tries) {
        const int living = samplesBeforeNoise(band);
        const double fastest = found.empty() ? band.rate / 4 : found.front().damping;
        if (living >= 100 && fastest * kSamplesPerDecay <= band.rate)
            break;
        rate = std::min(maxRate, std::max(band.rate * 150.0 / std::max(living, 8), fastest * 2 * kSamplesPerDecay));
        band = bands.band(centre, rate, true);
        found = componentsInBand(band, fitter, 0, minSignalToNoise);
    }
    if (found.empty())
        return false;
    const DampedComponent &main = found.front();
    partial->frequency = main.frequency;
    partial->amplitude = main.amplitude;
    partial->frequencyDeviation = main.frequencyDeviation;
    partial->damping = shownDamping(main.damping, main.dampingDeviation);
    for (std::size_t i = 1; i < found.size(); ++i) {
        const DampedComponent &other = found[i];
        if (other.amplitude >= 0.1 * main.amplitude && other.signalToNoise >= 100 &&
            std::fabs(other.frequency - main.frequency) > 3 * (main.frequencyDeviation + other.frequencyDeviation)) {
            partial->secondFrequency = other.frequency;
            partial->beat = std::fabs(other.frequency - main.frequency);
            break;
        }
    }
    return true;
}

/// The peak within reach of predicted (Hz) nearest to it.
const SpectrumPeak *peakNear(const std::vector<SpectrumPeak> &peaks, double predicted, double reach, double floorDb)
{
    const SpectrumPeak *match = nullptr;
    for (const SpectrumPeak &p : peaks)
        if (p.levelDb >= -floorDb && std::fabs(p.frequency - predicted) < reach &&
            (!match || std::fabs(p.frequency - predicted) < std::fabs(match->frequency - predicted)))
            match = &p;
    return match;
}

/// The partials of a string, a reed or a voice: partial k near k·f0·√(1 + B·k²), the string
/// refitted as they are found, from the fundamental (near the hint when there is one, Hz) up.
std::vector<Partial> partialsOfAString(const double *x, long n, double rate, double floorDb, int maxPartials, double hint)
{
    std::vector<Partial> partials;
    const std::vector<SpectrumPeak> peaks = spectrumPeaks(x, n, rate, floorDb + 10);
    if (peaks.empty())
        return partials;
    const double nyquist = 0.45 * rate;
    double f1 = hint;
    if (f1 > 0) {
        const SpectrumPeak *near = peakNear(peaks, f1, 0.06 * f1, floorDb);
        if (near)
            f1 = near->frequency;
    } else {
        f1 = findFundamental(peaks, nyquist);
    }
    if (!(f1 > 0))
        return partials;

    const BandSignals bands(x, n, rate);
    double f0 = f1, b = 0;
    for (int k = 1; k <= maxPartials; ++k) {
        const double predicted = k * f0 * std::sqrt(1 + b * k * k);
        if (predicted > nyquist)
            break;
        // Once three partials have placed the string, its prediction is closer than a peak of
        // the noise would be; before, the peaks guide.
        const SpectrumPeak *peak = peakNear(peaks, predicted, 0.25 * f1, floorDb);
        const bool placed = partials.size() >= 3;
        if (!peak && !placed)
            continue;
        Partial p;
        p.number = k;
        if (!measurePartial(bands, placed ? predicted : peak->frequency, 1.6 * f1,
                            placed ? kPlacedSignalToNoise : kSignalToNoise, &p) ||
            std::fabs(p.frequency - predicted) > 0.25 * f1)
            continue;
        partials.push_back(p);
        const StiffFit fit = fitStiffString(partials);
        if (fit.ok && fit.b > -1e-4 && fit.b < 0.05)
            f0 = fit.f0, b = fit.b;
        else if (partials.size() == 1)
            f0 = p.frequency / k;
    }
    return partials;
}

/// The partials of a struck bar, bell or plate: the modes of the strike (ModalAnalysis), numbered
/// from the lowest, the weakest left out beyond maxPartials.
std::vector<Partial> partialsOfAStrike(const double *x, long n, double rate, double floorDb, int maxPartials,
                                       bool secondLook)
{
    ModalAnalysis modal;
    modal.floorDb = floorDb;
    modal.secondLook = secondLook;
    modal.modesWanted = maxPartials;
    const ModalReport modes = modal.analyse(x, n, rate, {0, n});
    std::vector<Partial> partials;
    for (const MeasuredMode &m : modes.modes) {
        Partial p;
        p.number = int(partials.size()) + 1;
        p.frequency = m.frequency;
        p.amplitude = std::fabs(m.amplitude);
        p.frequencyDeviation = m.frequencyDeviation;
        p.damping = shownDamping(m.damping, m.dampingDeviation);
        partials.push_back(p);
    }
    return partials;
}

/// The levels, the fundamental, and the deviations from the harmonic series and, for a string
/// (a stiff one makes sense of its partials' numbers only), from the fitted stiff string and B.
void fillDeviations(PartialReport &report, bool aString)
{
    const StiffFit fit = aString ? fitStiffString(report.partials) : StiffFit();
    if (fit.ok) {
        report.stiffF0 = fit.f0;
        report.b = fit.b;
        report.bDeviation = fit.bDeviation;
    }
    const auto first = std::find_if(report.partials.begin(), report.partials.end(),
                                    [](const Partial &p) { return p.number == 1; });
    report.fundamental = first != report.partials.end() ? first->frequency
                         : fit.ok ? fit.f0 * std::sqrt(1 + fit.b)
                                  : report.partials.front().frequency / report.partials.front().number;
    double strongest = 0;
    for (const Partial &p : report.partials)
        strongest = std::max(strongest, p.amplitude);
    for (Partial &p : report.partials) {
        p.levelDb = 20 * std::log10(std::max(p.amplitude, 1e-300) / strongest);
        p.centsHarmonic = pitch::centsBetween(p.number * report.fundamental, p.frequency);
        if (fit.ok)
            p.centsStiff = pitch::centsBetween(p.number * fit.f0 * std::sqrt(1 + fit.b * p.number * p.number), p.frequency);
    }
}

QString number(double v, int decimals)
{
    return std::isfinite(v) ? QString::number(v, 'f', decimals) : QString();
}

} // namespace

SoundPart PartialAnalysis::defaultPart(const double *samples, long n, double rate)
{
    return Envelope(samples, n, rate).decayPart(40.0);
}

PartialReport PartialAnalysis::analyse(const float *samples, long n, double rate, SoundPart part) const
{
    std::vector<double> x(samples, samples + std::max(0L, n));
    return analyse(x.data(), n, rate, part);
}

PartialReport PartialAnalysis::analyse(const double *samples, long n, double rate, SoundPart part) const
{
    PartialReport report;
    part = part.within(n);
    if (!(rate > 0) || part.length() < 64)
        return report;
    const double *x = samples + part.begin;
    report.partials = tracking == PeakTracking ? partialsOfAStrike(x, part.length(), rate, floorDb, maxPartials, secondLook)
                                               : partialsOfAString(x, part.length(), rate, floorDb, maxPartials, expectedFundamental);
    if (report.partials.empty())
        return report;
    fillDeviations(report, tracking == StiffStringTracking);
    deviationsFrom(report, TargetSeries::harmonic());
    return report;
}

void PartialAnalysis::deviationsFrom(PartialReport &report, const TargetSeries &series)
{
    if (series.kind == TargetSeries::Ratios) {
        std::vector<double> frequencies, amplitudes;
        for (const Partial &p : report.partials) {
            frequencies.push_back(p.frequency);
            amplitudes.push_back(p.amplitude);
        }
        const std::vector<double> cents = series.centsFromHeld(frequencies, amplitudes, report.fundamental);
        for (std::size_t i = 0; i < report.partials.size(); ++i)
            report.partials[i].centsTarget = cents[i];
        return;
    }
    for (Partial &p : report.partials) {
        const double ratio = series.ratio(p.number, report.b);
        p.centsTarget = ratio > 0 ? pitch::centsBetween(ratio * report.fundamental, p.frequency) : kNotMeasured;
    }
}

QByteArray PartialAnalysis::csv(const PartialReport &report)
{
    QStringList lines;
    lines << QStringList{tr("Partiel"), tr("Fréquence (Hz)"), tr("Niveau (dB)"), tr("Écart harmonique (cents)"),
                         tr("Écart corde raide (cents)"), tr("Écart cible (cents)"), tr("Décroissance (dB/s)"),
                         tr("T60 (s)"), tr("Seconde composante (Hz)"), tr("Battement (Hz)")}
                 .join(QLatin1Char(','));
    for (const Partial &p : report.partials) {
        lines << QStringList{QString::number(p.number), number(p.frequency, 2), number(p.levelDb, 1),
                             number(p.centsHarmonic, 2), number(p.centsStiff, 2), number(p.centsTarget, 2),
                             number(p.decayDbPerSecond(), 2), number(p.t60(), 2), number(p.secondFrequency, 2),
                             number(p.beat, 3)}
                     .join(QLatin1Char(','));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

FileResult<> PartialAnalysis::writeCsv(const QString &path, const PartialReport &report)
{
    return SafeFile::writeFile(path, csv(report));
}

} // namespace analysis
