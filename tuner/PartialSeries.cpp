#include "tuner/PartialSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A peak within kFullMatch·f0 of a harmonic is explained, beyond kNoMatch·f0 not at all.
const double kFullMatch = 0.10;
const double kNoMatch = 0.25;
// The weighted fit starts from the harmonics up to this one.
const int kFirstHarmonics = 8;
// The subharmonic evidence: a new harmonic is looked for within kSlotCents·h·g or
// kSlotBins bins, whichever is wider, and at most kSlotShare·g.
const double kSlotShare = 0.12;
const double kSlotRelative = 0.02;
const double kSlotBins = 0.2;
// A subharmonic must explain this share more than the fundamental it replaces.
const double kLeastGain = 0.02;

double harmonicFrequency(int h, double f, double b)
{
    return h * f * std::sqrt(std::max(1e-6, 1.0 + b * h * h));
}

// The harmonic number of a peak at nu, and how well it matches (0 … 1).
struct Match
{
    int harmonic = 1;
    double weight = 0.0;
};

Match matchPeak(double nu, double f, double b)
{
    Match m;
    if (nu < 0.75 * f)
        return m;
    m.harmonic = std::max(1, int(nu / f + 0.5));
    // A stiff string's partials drift above the harmonics: follow them, twice.
    if (b != 0.0)
        for (int i = 0; i < 2; ++i)
            m.harmonic = std::max(1, int(m.harmonic + (nu - harmonicFrequency(m.harmonic, f, b)) / f + 0.5));
    const double deviation = std::fabs(nu - harmonicFrequency(m.harmonic, f, b)) / f;
    m.weight = std::clamp((kNoMatch - deviation) / (kNoMatch - kFullMatch), 0.0, 1.0);
    return m;
}

// Weighted least squares of (nu/h)² = c0 + c1·h² over the peaks matched to harmonics up to
// highest; B = c1/c0 when three harmonics or more take part and it is plausible, else the
// weighted mean of (nu/h)² with B = 0. Returns false when no peak takes part.
bool fitSeries(const std::vector<SpectralPeak> &peaks, double top, int highest, double *f, double *b)
{
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, t0 = 0.0, t1 = 0.0;
    int distinct = 0;
    int last = 0;
    for (const SpectralPeak &p : peaks) {
        if (p.frequency > top)
            break;
        const Match m = matchPeak(p.frequency, *f, *b);
        if (m.weight <= 0.0 || m.harmonic > highest)
            continue;
        const double w = p.amplitude * m.weight;
        const double h2 = double(m.harmonic) * m.harmonic;
        const double y = (p.frequency / m.harmonic) * (p.frequency / m.harmonic);
        s0 += w;
        s1 += w * h2;
        s2 += w * h2 * h2;
        t0 += w * y;
        t1 += w * y * h2;
        if (m.harmonic != last)
            ++distinct;
        last = m.harmonic;
    }
    if (!(s0 > 0.0))
        return false;
    if (distinct >= 3) {
        const double det = s0 * s2 - s1 * s1;
        if (det > 1e-12 * s0 * s2) {
            const double c0 = (t0 * s2 - t1 * s1) / det;
            const double c1 = (s0 * t1 - s1 * t0) / det;
            if (c0 > 0.0) {
                const double inharmonicity = c1 / c0;
                if (inharmonicity >= PartialSeries::kLeastInharmonicity &&
                    inharmonicity <= PartialSeries::kMostInharmonicity) {
                    *f = std::sqrt(c0);
                    *b = inharmonicity;
                    return true;
                }
            }
        }
    }
    *f = std::sqrt(t0 / s0);
    *b = 0.0;
    return true;
}

// The highest amplitude of the peaks within tolerance of nu; 0 without one.
double slotAmplitude(const std::vector<SpectralPeak> &peaks, double nu, double tolerance)
{
    double best = 0.0;
    for (const SpectralPeak &p : peaks) {
        if (p.frequency > nu + tolerance)
            break;
        if (p.frequency >= nu - tolerance)
            best = std::max(best, p.amplitude);
    }
    return best;
}

} // namespace

SeriesFit PartialSeries::explain(const std::vector<SpectralPeak> &peaks, double f, double top, double inharmonicity)
{
    SeriesFit fit;
    double b = inharmonicity;
    int highestPeak = 0;
    for (const SpectralPeak &p : peaks)
        if (p.frequency <= top)
            highestPeak = std::max(highestPeak, matchPeak(p.frequency, f, b).harmonic);
    for (int highest = kFirstHarmonics;; highest *= 2) {
        if (!fitSeries(peaks, top, highest, &f, &b))
            return fit;
        if (highest >= highestPeak)
            break;
    }
    double all = 0.0;
    double unexplained = 0.0;
    for (const SpectralPeak &p : peaks) {
        if (p.frequency > top)
            break;
        const Match m = matchPeak(p.frequency, f, b);
        all += p.amplitude;
        unexplained += p.amplitude * (1.0 - m.weight);
        if (m.weight >= 0.5)
            fit.highestHarmonic = std::max(fit.highestHarmonic, m.harmonic);
    }
    fit.frequency = f;
    fit.inharmonicity = b;
    fit.unexplained = all > 0.0 ? unexplained / all : 1.0;
    return fit;
}

double PartialSeries::subharmonicEvidence(const std::vector<SpectralPeak> &peaks, const SeriesFit &fit, int m,
                                          double top, double binWidth)
{
    const double g = fit.frequency;
    if (!(g > 0.0) || m < 2)
        return 0.0;
    const int last = int(std::min(4.0 * m, std::floor(top / g)));
    const auto position = [&](int j) { return harmonicFrequency(j, g, fit.inharmonicity); };
    const auto tolerance = [&](int j) {
        return std::min(kSlotShare * g, std::max(kSlotRelative * j * g, kSlotBins * binWidth));
    };
    const auto decibels = [&](int j) {
        const double a = slotAmplitude(peaks, position(j), tolerance(j));
        return a > 0.0 ? 20.0 * std::log10(a) : -std::numeric_limits<double>::infinity();
    };
    double score = 0.0;
    int slots = 0;
    for (int j = 1; j <= last; ++j) {
        if (j % m == 0)
            continue;
        ++slots;
        const double level = decibels(j);
        double reference = 0.0;
        int references = 0;
        for (int o : {(j / m) * m, (j / m + 1) * m}) {
            if (o <= 0)
                continue;
            const double r = decibels(o);
            if (std::isfinite(r)) {
                reference += r;
                ++references;
            }
        }
        if (!std::isfinite(level) || references == 0)
            continue;
        const double relative = level - reference / references;
        score += std::clamp((relative - kSubharmonicLevel + 5.0) / 10.0, 0.0, 1.0);
    }
    return slots > 0 ? score / slots : 0.0;
}

SeriesFit PartialSeries::decide(const std::vector<SpectralPeak> &peaks, double candidate, double binWidth,
                                double lowest, double highest)
{
    SeriesFit none;
    const double top = kTop * candidate;
    if (peaks.empty() || peaks.front().frequency > top || !(binWidth > 0.0))
        return none;
    const auto weighable = [&](double f) { return f >= lowest && f <= highest && f >= kLeastSpacing * binWidth; };
    // Partials closer than that to each other do not show as peaks of their own: the period decides.
    if (!weighable(candidate))
        return none;

    // The candidates around the period, and the least they leave unexplained.
    SeriesFit fits[10];
    int count = 0;
    for (int m = 1; m <= 6; ++m)
        if (weighable(candidate / m))
            fits[count++] = explain(peaks, candidate / m, top);
    for (int m = 2; m <= 4; ++m)
        if (weighable(candidate * m))
            fits[count++] = explain(peaks, candidate * m, top);
    double least = 1.0;
    for (int i = 0; i < count; ++i)
        if (fits[i].frequency > 0.0)
            least = std::min(least, fits[i].unexplained);
    // Peaks that no candidate explains: not the partials of one sound.
    if (least > kMostUnexplained)
        return none;
    SeriesFit best;
    for (int i = 0; i < count; ++i)
        if (fits[i].frequency > best.frequency && fits[i].unexplained <= least + kLooseShare)
            best = fits[i];
    if (!(best.frequency > 0.0))
        return none;

    // Down to a subharmonic whose new harmonics stand out as partials.
    SeriesFit chosen = best;
    double strongest = 0.0;
    for (int m = 2; m <= 6; ++m) {
        const double g = best.frequency / m;
        if (!weighable(g))
            break;
        const SeriesFit sub = explain(peaks, g, top);
        if (!(sub.frequency > 0.0) || sub.unexplained > best.unexplained - kLeastGain)
            continue;
        const double evidence = subharmonicEvidence(peaks, sub, m, top, binWidth);
        if (evidence >= 0.5 && evidence > strongest) {
            strongest = evidence;
            chosen = sub;
        }
    }
    return chosen;
}
