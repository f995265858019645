#include "tuner/PreciseDetector.h"

#include "pitch/Pitch.h"
#include "tuner/PartialSeries.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Vertex of the parabola through (−1, y1), (0, y2), (1, y3), from the middle point; 0 when the
// three points do not make a peak.
double peakOffset(double y1, double y2, double y3)
{
    const double denominator = y1 - 2.0 * y2 + y3;
    if (!(denominator < 0.0))
        return 0.0;
    const double offset = 0.5 * (y1 - y3) / denominator;
    return std::isfinite(offset) && std::fabs(offset) <= 1.0 ? offset : 0.0;
}

// 0 below 0, 1 above 1, and the cubic 3x² − 2x³ between: a step without a corner.
double smoothStep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// Height of that parabola's vertex: y2 when the points make no peak.
double peakHeight(double y1, double y2, double y3)
{
    return y2 - 0.25 * (y1 - y3) * peakOffset(y1, y2, y3);
}

} // namespace

PreciseDetector::PreciseDetector()
    : m_moving(HarmonicFit::Weighting::BlackmanHarris), m_sub(HarmonicFit::Weighting::BlackmanHarris)
{
}

PreciseDetector::~PreciseDetector() = default;

bool PreciseDetector::prepare(int nbPoints)
{
    if (nbPoints == m_nbPoints && m_fftDouble)
        return true;
    release();
    if (!isPowerOfTwo(nbPoints) || nbPoints < kMinPoints || nbPoints > kMaxPoints) {
        qWarning() << "PreciseDetector : nombre de points non valide" << nbPoints;
        return false;
    }
    const int n = nbPoints;
    m_nbPoints = n;
    m_x.resize(n);
    m_padded.resize(2 * n);
    m_spectrum.resize(2 * n);
    m_nsdf.resize(n + 1);
    m_fftDouble.reset(new fft::RealFft<double>(2 * n));
    m_peaks.prepare(n);
    m_fit.prepare(n);
    m_moving.prepare(n);
    return true;
}

void PreciseDetector::release()
{
    m_fftDouble.reset();
    m_x.resize(0);
    m_padded.resize(0);
    m_spectrum.resize(0);
    m_nsdf.resize(0);
    m_peaks.release();
    m_fit.release();
    m_moving.release();
    m_sub.release();
    m_nbPoints = 0;
}

int PreciseDetector::shortestLag(int fech)
{
    return std::max(kShortestPeriod, int(std::floor(fech / kHighestFrequency)));
}

int PreciseDetector::longestLag(int nbPoints, int fech)
{
    return std::min(2 * nbPoints / 3, int(std::floor(fech / kLowestFrequency)));
}

double PreciseDetector::lowestFrequency(int nbPoints, int fech)
{
    if (fech <= 0 || nbPoints < kMinPoints)
        return 0.0;
    return double(fech) / longestLag(nbPoints, fech);
}

double PreciseDetector::highestFrequency(int nbPoints, int fech)
{
    if (fech <= 0 || nbPoints < kMinPoints)
        return 0.0;
    return double(fech) / shortestLag(fech);
}

float PreciseDetector::estimate(const qint16 *samples, int fech)
{
    m_clarity = 0.0;
    m_periodFrequency = 0.0;
    m_harmonics = 0;
    m_inharmonicity = 0.0;
    if (!m_fftDouble || !samples || fech <= 0)
        return 0.0f;
    const int n = m_nbPoints;
    // N is a power of two: the mean, and the samples less it, are exact.
    double sum = 0.0;
    for (int j = 0; j < n; ++j)
        sum += samples[j];
    const double mean = sum / n;
    double *x = m_x.data();
    for (int j = 0; j < n; ++j)
        x[j] = samples[j] - mean;

    const double tau = period(fech);
    if (!(tau > 0.0))
        return 0.0f;
    m_periodFrequency = fech / tau;
    const double f = fundamental(m_periodFrequency, fech);
    return std::isfinite(f) && f > 0.0 ? float(f) : 0.0f;
}

double PreciseDetector::period(int fech)
{
    const int n = m_nbPoints;
    const double *x = m_x.data();
    double energy = 0.0;
    for (int j = 0; j < n; ++j)
        energy += x[j] * x[j];
    // Silence, or a constant.
    if (!(energy > 0.0))
        return 0.0;

    // Autocorrelation r(τ) for τ = 0 … N: the power spectrum of x padded to 2N (so the products do
    // not wrap round), folded into an even sequence, whose transform is real and 2N·r(τ).
    double *padded = m_padded.data();
    std::copy(x, x + n, padded);
    std::fill(padded + n, padded + 2 * n, 0.0);
    double *spectrum = m_spectrum.data();
    m_fftDouble->forward(spectrum, padded);
    padded[0] = spectrum[0] * spectrum[0];
    padded[n] = spectrum[n] * spectrum[n];
    for (int k = 1; k < n; ++k) {
        const double p = spectrum[k] * spectrum[k] + spectrum[n + k] * spectrum[n + k];
        padded[k] = p;
        padded[2 * n - k] = p;
    }
    m_fftDouble->forward(spectrum, padded);

    const int minLag = shortestLag(fech);
    const int maxLag = longestLag(n, fech);
    if (maxLag < minLag + 1)
        return 0.0;
    const int last = maxLag + 1;
    double *nsdf = m_nsdf.data();
    const double scale = 1.0 / (2.0 * n);
    double m = 2.0 * energy;
    nsdf[0] = 1.0;
    for (int lag = 1; lag <= last; ++lag) {
        m -= x[lag - 1] * x[lag - 1] + x[n - lag] * x[n - lag];
        nsdf[lag] = m > 0.0 ? 2.0 * spectrum[lag] * scale / m : 0.0;
    }

    // Key maxima: the highest point of every positive lobe after the lobe of lag 0. Returns the
    // next one from lag on, or 0 when there is none.
    const auto nextKeyMaximum = [nsdf, last](int *lag) {
        while (*lag <= last && nsdf[*lag] <= 0.0)
            ++*lag;
        if (*lag > last)
            return 0;
        int peak = *lag;
        while (*lag <= last && nsdf[*lag] > 0.0) {
            if (nsdf[*lag] > nsdf[peak])
                peak = *lag;
            ++*lag;
        }
        // A lobe cut by the end of the range whose top is its last lag may rise further.
        return peak < last ? peak : 0;
    };
    int firstLobe = 1;
    while (firstLobe <= last && nsdf[firstLobe] > 0.0)
        ++firstLobe;

    // Heights between lags: a period that falls between two lags leaves the upper harmonics out
    // of phase at both, and its sampled peak may lie well below that of twice the period.
    const auto height = [nsdf](int key) { return peakHeight(nsdf[key - 1], nsdf[key], nsdf[key + 1]); };
    double highest = 0.0;
    int lag = firstLobe;
    for (int key = nextKeyMaximum(&lag); key > 0; key = nextKeyMaximum(&lag))
        highest = std::max(highest, height(key));
    if (highest < kClarity)
        return 0.0;
    // The first key maximum that leaves unrepeated at most kKeyRatio times what the best leaves,
    // plus kKeyMargin, and repeats at kClarity or more: where the best repeats poorly (a choir's
    // voices a little apart, at the start of the note), that bound lets in a short lag where the
    // sound hardly repeats (0.34: a choir's G3 read at 2.5 times its frequency).
    const double bound = kKeyRatio * (1.0 - highest) + kKeyMargin;
    int chosen = 0;
    lag = firstLobe;
    for (int key = nextKeyMaximum(&lag); key > 0; key = nextKeyMaximum(&lag)) {
        if (1.0 - height(key) <= bound && height(key) >= kClarity) {
            chosen = key;
            break;
        }
    }
    if (chosen == 0)
        return 0.0;
    m_clarity = std::min(1.0, height(chosen));
    // A period shorter than the range allows: a tone too high, not its octave below.
    if (chosen < minLag)
        return 0.0;
    return chosen + peakOffset(nsdf[chosen - 1], nsdf[chosen], nsdf[chosen + 1]);
}

double PreciseDetector::fundamental(double fc, int fech)
{
    const int n = m_nbPoints;
    const double *x = m_x.data();
    const double binWidth = double(fech) / n;
    const double lowest = lowestFrequency(n, fech);
    const double highest = highestFrequency(n, fech);

    // Stage 2: the common period of the partials, when they are resolved.
    const std::vector<SpectralPeak> &peaks = m_peaks.find(x, fech);
    const SeriesFit series = PartialSeries::decide(peaks, fc, binWidth, lowest, highest);
    const bool resolved = series.frequency > 0.0;
    double f0 = resolved ? series.frequency : fc;
    double b = resolved ? series.inharmonicity : 0.0;
    int harmonics = 1;
    if (resolved) {
        // The partials beyond those the fit takes need not be looked at.
        const double top = (HarmonicFit::kMaxHarmonics + 0.5) * f0 * std::sqrt(1.0 + b * HarmonicFit::kMaxHarmonics * HarmonicFit::kMaxHarmonics);
        const SeriesFit all = PartialSeries::explain(peaks, f0, std::min(top, 0.5 * fech), b);
        harmonics = std::max({1, series.highestHarmonic, all.highestHarmonic});
    } else {
        harmonics = int(std::lround(m_peaks.powerBelow(kPowerShare) / fc));
    }
    harmonics = std::clamp(harmonics, 1, int(HarmonicFit::kMaxHarmonics));
    const double guess = f0 * std::sqrt(1.0 + b);

    // Stage 3: the least-squares fit of the harmonic series.
    const double toOmega = 2.0 * kPi / fech;
    // B from 0: the peaks' own estimate, from a handful of partials, can be far off.
    if (!m_fit.fit(x, guess * toOmega, 0.0, harmonics, true, !resolved)) {
        m_inharmonicity = b;
        return guess;
    }
    const double score = m_fit.inharmonicityScore();
    const double share = smoothStep((score - kHarmonicScore) / (kStiffScore - kHarmonicScore));
    const double kept = share * m_fit.inharmonicity();
    const double omega = m_fit.omega0With(kept);
    const double steady = omega * std::sqrt(1.0 + kept) / toOmega;
    // The fit climbs from the fundamental decided: it cannot leave it for another partial.
    if (!(std::fabs(pitch::octavesOfRatio(steady / guess)) < 1.0 / 24.0))
        return guess;
    m_harmonics = m_fit.harmonics();
    m_inharmonicity = kept;

    // The pitch about the middle of the buffer, from the lowest partials (whose vibrato spreads the
    // least), and the test of the steady fit against it: a steady sound leaves them a few standard
    // deviations of the steady fit apart, a sound whose pitch moves leaves them hundreds.
    const double spacing = smoothStep((omega / toOmega / binWidth - kLeastBins) / kBinsRamp);
    if (!(spacing > 0.0))
        return steady;
    // From the period's frequency when it stands for the fundamental decided (a vibrato hardly
    // moves it), from the steady fit otherwise.
    const double periodOmega = fc * toOmega / std::sqrt(1.0 + kept);
    const bool fromPeriod = std::fabs(pitch::octavesOfRatio(periodOmega / omega)) < 1.0 / 24.0;
    const double noiseVariance = m_peaks.medianPower() / (std::log(2.0) * m_peaks.windowPower());
    double movingVariance = 0.0;
    const double moving = movingPitch(fromPeriod ? periodOmega : omega, kept, fromPeriod, fech, noiseVariance,
                                      &movingVariance) * std::sqrt(1.0 + kept) / toOmega;
    if (!(moving > 0.0))
        return steady;
    // The difference's standard deviation: both fits' in the noise.
    const double sigma = std::sqrt((m_fit.omega0Variance(noiseVariance) + movingVariance) * (1.0 + kept)) / toOmega;
    const double z = std::fabs(moving - steady) / std::max(sigma, 1e-300);
    const double blend = spacing * smoothStep((z - kSteadyScore) / (kMovingScore - kSteadyScore));
    return steady + blend * (moving - steady);
}

int PreciseDetector::movingSpan(double periodFrequency) const
{
    const double octaves = std::log2(periodFrequency / kSpanBoundary);
    const double share = std::pow(2.0, -(octaves - std::floor(octaves)));
    return std::min(m_nbPoints, 2 * int(std::lround(0.5 * m_nbPoints * share)));
}

double PreciseDetector::movingPitch(double start, double b, bool fromPeriod, int fech, double noiseVariance,
                                    double *variance)
{
    const int n = m_nbPoints;
    const double *x = m_x.data();
    const double startFrequency = start * fech / (2.0 * kPi);
    const int span = movingSpan(startFrequency);
    // The bins of a sub-window between two harmonics: fixed within each octave of the span.
    const double subSpacing = startFrequency * span / fech / kSubWindowShare;
    if (!fromPeriod || subSpacing < kLeastSubBins) {
        // The two lowest partials over the whole buffer, within kMovingReach bins of the start.
        const int partials = std::min(m_fit.harmonics(), int(kMovingHarmonics));
        if (!m_moving.fit(x, start, b, partials, false, false, kMovingReach))
            return 0.0;
        *variance = m_moving.omega0Variance(noiseVariance);
        return m_moving.omega0();
    }
    // kSubWindows fits across the span, each short enough for a vibrato to leave its partials one
    // peak, their mean weighted by a Hann window.
    const bool alone = subSpacing >= kFundamentalSubBins && fundamentalStands(startFrequency);
    const int partials = std::min(m_fit.harmonics(), alone ? 1 : int(kMovingHarmonics));
    const int length = 2 * int(std::lround(0.5 * span / kSubWindowShare));
    const double hop = double(span - length) / (kSubWindows - 1);
    const double reach = partials * reachBins(startFrequency, kSubWindowCents, length, fech);
    m_sub.prepare(length);
    double sum = 0.0;
    double variances = 0.0;
    double weights = 0.0;
    for (int k = 0; k < kSubWindows; ++k) {
        const int first = int(std::lround(0.5 * (n - span) + k * hop));
        if (!m_sub.fit(x + first, start, b, partials, false, false, reach))
            return 0.0;
        const double weight = 0.5 - 0.5 * std::cos(2.0 * kPi * (k + 1) / (kSubWindows + 1));
        sum += weight * m_sub.omega0();
        variances += weight * weight * m_sub.omega0Variance(noiseVariance);
        weights += weight;
    }
    // The sub-windows' errors taken as independent, though each overlaps its neighbours by half.
    *variance = variances / (weights * weights);
    return sum / weights;
}

bool PreciseDetector::fundamentalStands(double fundamental) const
{
    double strongest = 0.0;
    double first = 0.0;
    for (const SpectralPeak &peak : m_peaks.peaks()) {
        strongest = std::max(strongest, peak.amplitude);
        if (std::fabs(peak.frequency - fundamental) < 0.25 * fundamental)
            first = std::max(first, peak.amplitude);
    }
    return first >= kWeakFundamental * strongest;
}

double PreciseDetector::reachBins(double frequency, double cents, int length, int fech)
{
    return frequency * (pitch::ratioOfCents(cents) - 1.0) * length / fech;
}
