#include "analysis/ModalAnalysis.h"

#include "analysis/BandEstimate.h"
#include "analysis/SpectrumPeaks.h"
#include "synth/Modmod.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

constexpr double kBandSamples = 300.0;
constexpr double kLeastBandRate = 40.0;
constexpr double kLowestMode = 20.0; ///< Hz
/// A mode's estimate, from the band of the strongest peak that saw it, is replaced by a later
/// band's only when that one is this much more precise.
constexpr double kBetterEstimate = 0.25;
constexpr double kSecondLookDb = 40.0;
/// −12 dB: a band shaped for another peak may misjudge a component's amplitude by a few dB.
constexpr double kFloorMargin = 0.25;

/// Two estimates of one mode: closer than their deviations allow, or than the mode's own width
/// (α/2π either side), where no fit over a band shaped for another peak tells two apart.
bool sameMode(const DampedComponent &a, const DampedComponent &b)
{
    return std::fabs(a.frequency - b.frequency) <
           std::max({0.05, 5.0 * (a.frequencyDeviation + b.frequencyDeviation), (a.damping + b.damping) / (4 * M_PI)});
}

/// Which components the analysis keeps: from kLowestMode up and below ceiling (a component louder
/// than the sound is the estimate's answer to the strike's transient), at or above least and
/// within floorDb of the strongest of them, and the strongest count of them (0: all).
struct Wanted
{
    double floorDb = HUGE_VAL;
    double ceiling = HUGE_VAL;
    double least = 0;
    int count = 0;
};

/// Leaves out what the analysis would leave out in the end, so that it is not measured again: a
/// rich strike's spectrum has several hundred peaks. What lies within kFloorMargin under the floor
/// stays, and twice count, as the measure may move it up; what lies outside kLowestMode and
/// ceiling stays too, as the second look takes it away from the sound.
void leaveOutUnwanted(std::vector<DampedComponent> &components, const Wanted &wanted)
{
    std::sort(components.begin(), components.end(),
              [](const DampedComponent &a, const DampedComponent &b) { return a.amplitude > b.amplitude; });
    const auto counts = [&](const DampedComponent &c) { return c.frequency >= kLowestMode && c.amplitude <= wanted.ceiling; };
    const auto strongest = std::find_if(components.begin(), components.end(), counts);
    if (strongest == components.end())
        return;
    const double floor = kFloorMargin * std::max(wanted.least, strongest->amplitude * std::pow(10.0, -wanted.floorDb / 20.0));
    std::vector<DampedComponent> kept;
    int counted = 0;
    for (const DampedComponent &c : components) {
        if (!counts(c))
            kept.push_back(c);
        else if (c.amplitude >= floor && (wanted.count == 0 || ++counted <= 2 * wanted.count))
            kept.push_back(c);
    }
    components = std::move(kept);
}

/// The components of every band around the peaks, strongest peak first, each peak within the
/// flat part of a band already taken passed over. A component a band sees beyond its flat part
/// (a broad, fast-decaying mode beside a narrow strong one, whose own peak the spectrum does not
/// show) is looked at afterwards on a band of its own. Only the components the analysis wants are
/// measured again and returned.
std::vector<DampedComponent> componentsOfPeaks(const BandSignals &bands, std::vector<SpectrumPeak> peaks, const Wanted &wanted)
{
    ExponentialFitter fitter;
    fitter.maxOrder = 10;
    fitter.maxRows = 64;
    fitter.esterShare = 0.02;
    const double seconds = double(bands.length()) / bands.sampleRate();
    const double hannWidth = 2.0 * bands.sampleRate() / (2.0 * bands.length());
    std::vector<DampedComponent> all;
    const double bin = bands.sampleRate() / double(bands.length());
    const auto explained = [&](double frequency, double width) {
        return std::any_of(all.begin(), all.end(), [&](const DampedComponent &c) {
            return std::fabs(c.frequency - frequency) < std::max(width, 3 * bin);
        });
    };
    const std::size_t spectrumPeakCount = peaks.size();
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        const SpectrumPeak peak = peaks[i];
        // A peak is explained when a component found lies within its width.
        if (explained(peak.frequency, peak.width))
            continue;
        // A band rate that gives the mode about kBandSamples samples over its life, judged from
        // its peak's width (Hann's own width, about 2 bins, taken off), then from the band itself.
        const double damping = std::max(M_PI * (peak.width - hannWidth), 0.5);
        const double life = std::min(seconds, 7.0 / damping);
        double rate = std::clamp(kBandSamples / life, kLeastBandRate, bands.sampleRate() / 4);
        Band band = bands.band(peak.frequency, rate);
        const int living = samplesBeforeNoise(band);
        if (living < 100 && band.rate < bands.sampleRate() / 8) {
            rate = band.rate * 200.0 / std::max(living, 8);
            band = bands.band(peak.frequency, std::min(rate, bands.sampleRate() / 4));
        }
        std::vector<DampedComponent> beyond;
        for (const DampedComponent &c : componentsInBand(band, fitter, 0, 30.0, &beyond)) {
            const auto twin = std::find_if(all.begin(), all.end(), [&](const DampedComponent &o) { return sameMode(o, c); });
            if (twin == all.end())
                all.push_back(c);
            else if (c.frequencyDeviation < kBetterEstimate * twin->frequencyDeviation)
                *twin = c;
        }
        // Only the spectrum's own peaks send components on: a band around one seen beyond
        // another band is not widened to a third.
        for (const DampedComponent &c : beyond) {
            SpectrumPeak seen;
            seen.frequency = c.frequency;
            seen.width = c.damping / M_PI + hannWidth;
            const bool queued = std::any_of(peaks.begin() + long(spectrumPeakCount), peaks.end(), [&](const SpectrumPeak &q) {
                return std::fabs(q.frequency - seen.frequency) < std::max(seen.width, 3 * bin);
            });
            if (i < spectrumPeakCount && !queued && !explained(seen.frequency, seen.width))
                peaks.push_back(seen);
        }
    }
    leaveOutUnwanted(all, wanted);
    // Each mode measured again on a band centred on it and shaped for its own decay: a band shaped
    // for a broader peak beside it holds more modes than its rows resolve, and biases them.
    for (DampedComponent &c : all) {
        const double life = std::min(seconds, 7.0 / std::max(c.damping, 0.5));
        const Band band = bands.band(c.frequency, std::clamp(kBandSamples / life, kLeastBandRate, bands.sampleRate() / 4));
        for (const DampedComponent &again : componentsInBand(band, fitter))
            if (sameMode(again, c))
                c = again;
    }
    // Two estimates that the new bands brought onto one mode are that mode once.
    std::sort(all.begin(), all.end(), [](const DampedComponent &a, const DampedComponent &b) { return a.amplitude > b.amplitude; });
    std::vector<DampedComponent> distinct;
    for (const DampedComponent &c : all)
        if (std::none_of(distinct.begin(), distinct.end(), [&](const DampedComponent &d) { return sameMode(c, d); }))
            distinct.push_back(c);
    return distinct;
}

/// Σ_{m<n} w^m.
std::complex<double> geometricSum(std::complex<double> w, long n)
{
    const std::complex<double> one(1.0, 0.0);
    if (std::abs(one - w) < 1e-12)
        return double(n);
    return (one - std::pow(w, double(n))) / (one - w);
}

/// The amplitudes and phases of all the modes at once, their frequencies and dampings kept: the
/// least-squares fit of Σ A_k·e^(−α_k t)·cos(2πf_k t + φ_k) to the whole part. Each band's fit
/// sets its own modes' amplitudes as if nothing lay beside them; where bands overlap, or a mode's
/// band holds part of another, their sum can stray from the sound, even above it. The normal
/// equations are built in closed form (the Gram matrix of damped exponentials is a sum of
/// geometric series), so the cost is one pass over the part per mode.
void fitAmplitudesTogether(const double *x, long n, double rate, std::vector<DampedComponent> &modes)
{
    using Complex = std::complex<double>;
    const int m = int(modes.size());
    if (m == 0 || n < 2)
        return;
    std::vector<Complex> z(static_cast<std::size_t>(m)), y(static_cast<std::size_t>(m));
    for (int k = 0; k < m; ++k) {
        const DampedComponent &c = modes[std::size_t(k)];
        const Complex s(-c.damping / rate, 2 * M_PI * c.frequency / rate);
        z[std::size_t(k)] = std::exp(s);
        // Σ x[i]·z^i, the power renewed now and then so that its rounding does not build up.
        Complex sum = 0, power = 1;
        for (long i = 0; i < n; ++i) {
            if ((i & 4095) == 0)
                power = std::exp(s * double(i));
            sum += x[i] * power;
            power *= z[std::size_t(k)];
        }
        y[std::size_t(k)] = sum;
    }
    // Unknowns a_k, b_k with A_k·e^(iφ_k) = a_k + i·b_k: the basis Re(z_k^i) and −Im(z_k^i).
    Eigen::MatrixXd g(2 * m, 2 * m);
    Eigen::VectorXd r(2 * m);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            const Complex same = geometricSum(z[std::size_t(i)] * z[std::size_t(j)], n);
            const Complex crossed = geometricSum(z[std::size_t(i)] * std::conj(z[std::size_t(j)]), n);
            g(i, j) = 0.5 * (same + crossed).real();                  // Σ Re·Re
            g(m + i, m + j) = 0.5 * (crossed - same).real();           // Σ Im·Im
            g(i, m + j) = -0.5 * (same + std::conj(crossed)).imag();   // −Σ Re_i·Im_j
            g(m + j, i) = g(i, m + j);
        }
        r(i) = y[std::size_t(i)].real();
        r(m + i) = -y[std::size_t(i)].imag();
    }
    // A little loading of the diagonal keeps two modes closer than the part resolves from
    // cancelling each other with huge opposite amplitudes.
    const double loading = 1e-6 * g.diagonal().maxCoeff();
    g.diagonal().array() += loading;
    const Eigen::VectorXd ab = g.ldlt().solve(r);
    if (!ab.allFinite())
        return;
    for (int k = 0; k < m; ++k) {
        const Complex c(ab(k), ab(m + k));
        modes[std::size_t(k)].amplitude = std::abs(c);
        modes[std::size_t(k)].phase = std::arg(c);
    }
}

/// The modes a first look missed, on what the modes found leave of the part: a weak mode that
/// dies away fast lies under the side lobes of a strong one beside it, in every window; once the
/// strong one is taken away it has a peak of its own. Only what stands within kSecondLookDb of the
/// strongest mode, above the lowest mode within kReferenceDb of it and apart from every mode found,
/// is taken: what a real strike leaves beside its modes (its mallet's thump, the recording's room,
/// its modes' departures from a pure decay) is no mode of the structure.
void lookAgainUnderTheModesFound(const double *x, long n, double rate, double ceiling, std::vector<DampedComponent> &found)
{
    fitAmplitudesTogether(x, n, rate, found);
    double strongest = 0;
    for (const DampedComponent &c : found)
        strongest = std::max(strongest, c.amplitude);
    double lowest = HUGE_VAL;
    for (const DampedComponent &c : found)
        if (c.amplitude >= strongest * std::pow(10.0, -ModalAnalysis::kReferenceDb / 20.0))
            lowest = std::min(lowest, c.frequency);
    std::vector<double> rest(x, x + n);
    for (const DampedComponent &c : found) {
        const std::complex<double> step = std::exp(std::complex<double>(-c.damping, 2 * M_PI * c.frequency) / rate);
        std::complex<double> z;
        for (long i = 0; i < n; ++i) {
            // The power renewed now and then, so that its rounding does not build up.
            if ((i & 4095) == 0)
                z = std::polar(c.amplitude * std::exp(-c.damping * double(i) / rate), c.phase + 2 * M_PI * c.frequency * double(i) / rate);
            rest[std::size_t(i)] -= z.real();
            z *= step;
        }
    }
    // The modes missed die away fast: the first quarter of the part shows them.
    const std::vector<SpectrumPeak> peaks = strikePeaks(rest.data(), n / 4, rate, kSecondLookDb);
    if (peaks.empty())
        return;
    const BandSignals bands(rest.data(), n, rate);
    const double least = strongest * std::pow(10.0, -kSecondLookDb / 20.0);
    // What a mode found leaves within its width (α/π Hz) is the part of it that no exponential
    // decay explains (a recording's modes are not quite that), not another mode.
    const auto apart = [&](const DampedComponent &c) {
        return std::none_of(found.begin(), found.end(), [&](const DampedComponent &f) {
            return std::fabs(c.frequency - f.frequency) < (c.damping + f.damping) / M_PI;
        });
    };
    std::vector<DampedComponent> more;
    Wanted wanted;
    wanted.ceiling = ceiling;
    wanted.least = least;
    for (const DampedComponent &c : componentsOfPeaks(bands, peaks, wanted))
        if (c.amplitude >= least && c.frequency > lowest && apart(c))
            more.push_back(c);
    found.insert(found.end(), more.begin(), more.end());
}

} // namespace

SoundPart ModalAnalysis::defaultPart(const double *samples, long n, double rate)
{
    return Envelope(samples, n, rate).decayPart(60.0);
}

ModalReport ModalAnalysis::analyse(const float *samples, long n, double rate, SoundPart part) const
{
    std::vector<double> x(samples, samples + std::max(0L, n));
    return analyse(x.data(), n, rate, part);
}

ModalReport ModalAnalysis::analyse(const double *samples, long n, double rate, SoundPart part) const
{
    ModalReport report;
    part = part.within(n);
    if (!(rate > 0) || part.length() < 64)
        return report;
    const double *x = samples + part.begin;
    const std::vector<SpectrumPeak> peaks = strikePeaks(x, part.length(), rate, floorDb);
    if (peaks.empty())
        return report;
    // Below 20 Hz is no mode one hears; a component louder than the sound itself at the start is
    // the estimate's answer to the strike's transient.
    double loudest = 0;
    for (long i = 0; i < std::min(part.length(), long(0.05 * rate)); ++i)
        loudest = std::max(loudest, std::fabs(x[i]));
    const double ceiling = 2 * loudest;
    const BandSignals bands(x, part.length(), rate);
    Wanted wanted;
    wanted.floorDb = floorDb;
    wanted.ceiling = ceiling;
    wanted.count = modesWanted;
    std::vector<DampedComponent> found = componentsOfPeaks(bands, peaks, wanted);
    if (found.empty())
        return report;
    if (secondLook)
        lookAgainUnderTheModesFound(x, part.length(), rate, ceiling, found);

    std::sort(found.begin(), found.end(),
              [](const DampedComponent &a, const DampedComponent &b) { return a.amplitude > b.amplitude; });
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const DampedComponent &c) { return c.frequency < kLowestMode || c.amplitude > ceiling; }),
                found.end());
    if (found.empty())
        return report;
    const double strongest = found.front().amplitude;
    const double floor = strongest * std::pow(10.0, -floorDb / 20.0);
    found.erase(std::remove_if(found.begin(), found.end(), [&](const DampedComponent &c) { return c.amplitude < floor; }),
                found.end());
    if (modesWanted > 0 && int(found.size()) > modesWanted)
        found.resize(std::size_t(modesWanted));
    std::sort(found.begin(), found.end(),
              [](const DampedComponent &a, const DampedComponent &b) { return a.frequency < b.frequency; });
    const double faintest = strongest * std::pow(10.0, -kReferenceDb / 20.0);
    found.erase(found.begin(), std::find_if(found.begin(), found.end(), [&](const DampedComponent &c) {
                    return c.amplitude >= faintest && M_PI * c.frequency >= kLeastQ * c.damping;
                }));

    fitAmplitudesTogether(x, part.length(), rate, found);
    double loudestFound = 0;
    for (const DampedComponent &c : found)
        loudestFound = std::max(loudestFound, c.amplitude);

    report.fundamental = found.front().frequency;
    double largestWeight = 0;
    for (const DampedComponent &c : found) {
        MeasuredMode m;
        m.frequency = c.frequency;
        m.ratio = c.frequency / report.fundamental;
        m.damping = c.damping;
        m.phase = c.phase;
        // The sine component of A·cos(2πft + φ) at t = 0 is −A·sin φ.
        const double sign = -std::sin(c.phase) >= 0 ? 1.0 : -1.0;
        m.amplitude = sign * c.amplitude;
        m.levelDb = 20 * std::log10(std::max(c.amplitude, 1e-300) / loudestFound);
        m.poids = sign * std::sqrt(c.amplitude * m.ratio);
        m.frequencyDeviation = c.frequencyDeviation;
        m.dampingDeviation = c.dampingDeviation;
        largestWeight = std::max(largestWeight, std::fabs(m.poids));
        report.modes.push_back(m);
    }
    for (MeasuredMode &m : report.modes)
        m.poids /= largestWeight;
    report.law = fitDampingLaw(report.modes);
    return report;
}

DampingLawFit ModalAnalysis::fitDampingLaw(const std::vector<MeasuredMode> &modes)
{
    DampingLawFit best;
    const int n = int(modes.size());
    if (n == 0)
        return best;
    Eigen::MatrixXd a(n, 3);
    Eigen::VectorXd y(n), w(n);
    for (int i = 0; i < n; ++i) {
        const double f = modes[std::size_t(i)].frequency;
        const double sd = std::max(modes[std::size_t(i)].dampingDeviation, 0.02 * modes[std::size_t(i)].damping);
        w(i) = 1.0 / std::max(sd, 1e-6);
        // The columns scaled to comparable sizes, so that the solution is well conditioned.
        a(i, 0) = w(i);
        a(i, 1) = w(i) * f / 1000.0;
        a(i, 2) = w(i) * f * f / 1e6;
        y(i) = w(i) * modes[std::size_t(i)].damping;
    }
    // Non-negative least squares over three unknowns: the best of the subsets of coefficients
    // whose unconstrained solution is non-negative.
    double bestCost = HUGE_VAL;
    for (int subset = 1; subset < 8; ++subset) {
        std::vector<int> columns;
        for (int c = 0; c < 3; ++c)
            if (subset & (1 << c))
                columns.push_back(c);
        if (int(columns.size()) > n)
            continue;
        Eigen::MatrixXd sub(n, int(columns.size()));
        for (std::size_t c = 0; c < columns.size(); ++c)
            sub.col(int(c)) = a.col(columns[c]);
        const Eigen::VectorXd x = sub.colPivHouseholderQr().solve(y);
        if ((x.array() < 0).any())
            continue;
        const double cost = (sub * x - y).squaredNorm();
        if (cost < bestCost) {
            bestCost = cost;
            DampingLawFit fit;
            fit.ok = true;
            double coefficient[3] = {0, 0, 0};
            for (std::size_t c = 0; c < columns.size(); ++c)
                coefficient[columns[c]] = x(int(c));
            fit.external = coefficient[0];
            fit.hysteresis = coefficient[1] / 1000.0;
            fit.internal = coefficient[2] / 1e6;
            best = fit;
        }
    }
    if (best.ok) {
        double sum = 0;
        for (const MeasuredMode &m : modes)
            sum += (m.damping - best.rate(m.frequency)) * (m.damping - best.rate(m.frequency));
        best.residual = std::sqrt(sum / n);
    }
    return best;
}

std::vector<double> ModalAnalysis::resynthesise(const ModalReport &report, int rate, long n)
{
    std::vector<double> out(std::size_t(std::max(0L, n)), 0.0);
    std::vector<const MeasuredMode *> sounding;
    for (const MeasuredMode &m : report.modes)
        if (m.frequency < 0.48 * rate)
            sounding.push_back(&m);
    const int count = int(sounding.size());
    if (count == 0 || n <= 0 || !(report.fundamental > 0))
        return out;
    float *freq = new float[std::size_t(count)];
    float *amort = new float[std::size_t(count)];
    float *poids = new float[std::size_t(count)];
    for (int i = 0; i < count; ++i) {
        freq[i] = float(sounding[std::size_t(i)]->ratio);
        amort[i] = float(sounding[std::size_t(i)]->damping);
        poids[i] = 1.0f;
    }
    Modmod bank(count, freq, amort, poids);
    bank.initialiseImp(float(rate));
    bank.oscils(float(report.fundamental), rate);
    // The state one and two samples before the start of each mode's ring
    // y[m] = |A|·e^(−αm/rate)·cos(2πfm/rate + φ), so that the bank's recursion goes on from it.
    for (int i = 0; i < bank.nbActif; ++i) {
        const MeasuredMode &m = *sounding[std::size_t(i)];
        const double f = double(bank.oscil[std::size_t(i)].freq);
        const auto ring = [&](int sample) {
            return std::fabs(m.amplitude) * std::exp(-m.damping * sample / rate) *
                   std::cos(2 * M_PI * f * sample / rate + m.phase);
        };
        bank.etat1[std::size_t(i)] = float(ring(-1));
        bank.etat2[std::size_t(i)] = float(ring(-2));
    }
    std::vector<float> block(4096);
    for (long done = 0; done < n;) {
        const int m = int(std::min<long>(long(block.size()), n - done));
        bank.actualiseBloc(block.data(), m);
        for (int k = 0; k < m; ++k)
            out[std::size_t(done + k)] = double(block[std::size_t(k)]);
        done += m;
    }
    return out;
}

double ModalAnalysis::residualDb(const double *original, const double *resynthesis, long n)
{
    double signal = 0, residual = 0;
    for (long i = 0; i < n; ++i) {
        signal += original[i] * original[i];
        residual += (original[i] - resynthesis[i]) * (original[i] - resynthesis[i]);
    }
    if (!(signal > 0))
        return 0.0;
    return -10.0 * std::log10(std::max(residual, 1e-300) / signal);
}

void ModalAnalysis::deviationsFrom(ModalReport &report, const std::vector<double> &ratios)
{
    std::vector<double> frequencies, amplitudes;
    for (const MeasuredMode &m : report.modes) {
        frequencies.push_back(m.frequency);
        amplitudes.push_back(std::fabs(m.amplitude));
    }
    const std::vector<double> cents = TargetSeries::of(ratios).centsFromHeld(frequencies, amplitudes, report.fundamental);
    for (std::size_t i = 0; i < report.modes.size(); ++i)
        report.modes[i].centsTarget = cents[i];
}

} // namespace analysis
