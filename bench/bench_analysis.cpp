// The sound analysis beside the plain approach on the same generated signals (fixed seeds,
// tests/analysis/TestSounds): FFT peaks with parabolic interpolation for the partials and B, and
// π × the −3 dB width of each peak for the dampings; and the analyses' cost against real time.

#include "Figures.h"

#include "analysis/ModalAnalysis.h"
#include "analysis/PartialAnalysis.h"
#include "analysis/SpectrumPeaks.h"
#include "pitch/Pitch.h"
#include "synth/MonoSound.h"
#include "tests/analysis/TestSounds.h"

#include <benchmark/benchmark.h>

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

using namespace analysis;
using namespace zibtest;

namespace {

// Each entry is {fundamental in Hz, B}: A0, C2, C4 and C6, the last three each with two stiffness
// values.
const double kStrings[][2] = {{27.5, 1e-4}, {65.41, 1e-5}, {65.41, 1e-4}, {261.63, 1e-4}, {261.63, 1e-3}, {1046.5, 1e-4}, {1046.5, 1e-3}};

/// The FFT peak nearest frequency (Hz), none beyond reach cents of it.
const SpectrumPeak *peakNearest(const std::vector<SpectrumPeak> &peaks, double frequency, double reach = HUGE_VAL)
{
    // The peak nearest in Hz is chosen first and then checked against reach in cents. For example,
    // 443 Hz against 440 Hz is about 11.8 cents, so it is refused when reach is 10. With no peaks
    // the result is null.
    const SpectrumPeak *best = nullptr;
    for (const SpectrumPeak &p : peaks)
        if (!best || std::fabs(p.frequency - frequency) < std::fabs(best->frequency - frequency))
            best = &p;
    return best && std::fabs(pitch::centsBetween(frequency, best->frequency)) < reach ? best : nullptr;
}

/// B fitted to the plain approach's partials: the FFT peak nearest each k·f0·√(1 + Bk²) of the truth.
double plainB(const TestSound &s)
{
    const std::vector<SpectrumPeak> peaks = spectrumPeaks(s.samples.data(), long(s.samples.size()), s.rate, 70);
    PartialReport r;
    for (std::size_t k = 0; k < s.components.size(); ++k) {
        // The true partial frequency is used as the guess; a nearest peak more than 2 Hz away
        // leaves that partial out.
        const SpectrumPeak *best = peakNearest(peaks, s.components[k].frequency);
        if (!best || std::fabs(best->frequency - s.components[k].frequency) > 2)
            continue;
        Partial q;
        // The component at index k is partial number k + 1, so the fundamental is partial 1.
        q.number = int(k + 1), q.frequency = best->frequency, q.frequencyDeviation = 0.01, q.amplitude = 1;
        r.partials.push_back(q);
    }
    if (r.partials.empty())
        return NAN;
    PartialAnalysis::deviationsFrom(r, TargetSeries::harmonic());
    // The same weighted fit as ours, on the peaks.
    double s0 = 0, s1 = 0, s2 = 0, t0 = 0, t1 = 0;
    for (const Partial &p : r.partials) {
        const double k2 = double(p.number) * p.number, y = std::pow(p.frequency / p.number, 2);
        s0 += 1, s1 += k2, s2 += k2 * k2, t0 += y, t1 += k2 * y;
    }
    const double det = s0 * s2 - s1 * s1;
    const double a = (s2 * t0 - s1 * t1) / det, c = (s0 * t1 - s1 * t0) / det;
    return c / a;
}

} // namespace

static void BM_StiffStrings(benchmark::State &state)
{
    // The worst values are kept over every string: B errors in percent, and partial errors in
    // cents for partials within 20 dB and within 40 dB of the fundamental.
    double worstB = 0, worstPlainB = 0, worstCents = 0, worstPlainCents = 0, worstCents40 = 0, worstPlainCents40 = 0;
    for (auto _ : state) {
        for (const auto &string : kStrings) {
            const TestSound s = stiffString(string[0], string[1], 44100, 3.0, 20.0, 11);
            const long n = long(s.samples.size());
            const PartialReport r = PartialAnalysis().analyse(s.samples.data(), n, s.rate, {0, n});
            const double plain = plainB(s);
            // Relative error in percent: 1.02e-4 found for 1e-4 gives 2.
            worstB = std::max(worstB, std::fabs(r.b / string[1] - 1) * 100);
            worstPlainB = std::max(worstPlainB, std::fabs(plain / string[1] - 1) * 100);
            const std::vector<SpectrumPeak> peaks = spectrumPeaks(s.samples.data(), n, s.rate, 70);
            for (const Partial &p : r.partials) {
                // Partial number p maps back to component p - 1.
                const Sinusoid &c = s.components[std::size_t(p.number - 1)];
                // The level is taken from the true amplitudes relative to the fundamental. An
                // amplitude of 0.05 gives about -26 dB, so that partial counts only in the 40 dB
                // figures.
                const double levelDb = 20 * std::log10(std::fabs(c.amplitude / s.components[0].amplitude));
                if (levelDb < -40)
                    continue;
                const double cents = std::fabs(pitch::centsBetween(c.frequency, p.frequency));
                const SpectrumPeak *best = peakNearest(peaks, c.frequency);
                // When there is no peak at all, the plain error is counted as 0 cents.
                const double plainCents = best ? std::fabs(pitch::centsBetween(c.frequency, best->frequency)) : 0.0;
                worstCents40 = std::max(worstCents40, cents);
                worstPlainCents40 = std::max(worstPlainCents40, plainCents);
                if (levelDb >= -20) {
                    worstCents = std::max(worstCents, cents);
                    worstPlainCents = std::max(worstPlainCents, plainCents);
                }
            }
            std::fprintf(stderr, "stiff string %g Hz B %g: ours B %g, plain B %g\n", string[0], string[1], r.b, plain);
        }
    }
    // These counters are what Collector stores and what the ZIB_FIGURE lines below name.
    state.counters["worstB"] = worstB;
    state.counters["plainB"] = worstPlainB;
    state.counters["worstCents"] = worstCents;
    state.counters["plainCents"] = worstPlainCents;
    state.counters["worstCents40"] = worstCents40;
    state.counters["plainCents40"] = worstPlainCents40;
}
// Iterations(1) gives the run the name "BM_StiffStrings/iterations:1", which the figures refer to.
BENCHMARK(BM_StiffStrings)->Iterations(1)->Unit(benchmark::kMillisecond);
ZIB_FIGURE("stiff strings C2-C6 and A0, 20 dB: worst |B error|", "BM_StiffStrings/iterations:1", "%", "worstB",
           "FFT peaks", "BM_StiffStrings/iterations:1", "plainB");
ZIB_FIGURE("stiff strings, partials within 20 dB: worst |error|", "BM_StiffStrings/iterations:1", "cents", "worstCents",
           "FFT peaks", "BM_StiffStrings/iterations:1", "plainCents");
// Down to 40 dB, the fast-dying upper partials of the high strings (α up to 40 s⁻¹, 25 dB down in
// noise 20 dB below the strike) have Cramér–Rao deviations of 0.1 to 0.25 cent: 0.1 cent is below
// what the noise allows them.
ZIB_FIGURE("stiff strings, partials within 40 dB: worst |error|", "BM_StiffStrings/iterations:1", "cents", "worstCents40",
           "FFT peaks", "BM_StiffStrings/iterations:1", "plainCents40");

static void BM_ModalDecays(benchmark::State &state)
{
    // Turns off debug output so the analysis does not flood the log while the loop runs.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    std::vector<double> ours, plain;
    for (auto _ : state) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            // Seeds 1 to 4 give strikes of 16, 24, 32 and 40 modes.
            const TestSound s = modalSound(8 + 8 * int(seed), 150.0 + 40 * seed, 44100, 2.0, seed);
            const long n = long(s.samples.size());
            const ModalReport r = ModalAnalysis().analyse(s.samples.data(), n, s.rate, {0, n});
            const std::vector<SpectrumPeak> peaks = spectrumPeaks(s.samples.data(), n, s.rate, 70);
            for (const Sinusoid &c : s.components) {
                const MeasuredMode *m = nullptr;
                // Of the found modes within 10 cents, the last one in report order is kept.
                for (const MeasuredMode &o : r.modes)
                    if (std::fabs(pitch::centsBetween(c.frequency, o.frequency)) < 10)
                        m = &o;
                const SpectrumPeak *p = nullptr;
                // Of the FFT peaks within 10 cents, the strongest one is kept.
                for (const SpectrumPeak &q : peaks)
                    if (std::fabs(pitch::centsBetween(c.frequency, q.frequency)) < 10 && (!p || q.magnitude > p->magnitude))
                        p = &q;
                // Only modes found by both methods go into the two medians.
                if (m && p) {
                    ours.push_back(std::fabs(m->damping / c.damping - 1) * 100);
                    // The plain damping is π × the −3 dB width; for example, a width of 2 Hz gives
                    // about 6.28.
                    plain.push_back(std::fabs(M_PI * p->width / c.damping - 1) * 100);
                }
            }
        }
    }
    // Takes the element at size/2 after sorting, so with four values it is the third. An empty
    // list gives NaN.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? NAN : v[v.size() / 2];
    };
    state.counters["median"] = median(ours);
    state.counters["plainMedian"] = median(plain);
}
BENCHMARK(BM_ModalDecays)->Iterations(1)->Unit(benchmark::kMillisecond);
ZIB_FIGURE("generated strikes, modes found by both: median |damping error|", "BM_ModalDecays/iterations:1", "%",
           "median", "FFT peak -3 dB width", "BM_ModalDecays/iterations:1", "plainMedian");

// Generated strikes of 12 to 40 modes over five octaves (fixed seeds), every mode above −40 dB of
// the strongest held to the targets: found, its frequency within 0.1 cent, its T60 within 5 %, its
// weight within 1 dB; and the modes found above −40 dB that are none of the sound's. Beside them,
// the FFT peaks: the peak nearest each mode (within 10 cents), π × its −3 dB width for the damping.
static void BM_ModalTargets(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    // The tallies add up over all eight strikes; each is turned into a percentage of total at the
    // end.
    double total = 0, found = 0, inCents = 0, inT60 = 0, inWeight = 0, spurious = 0;
    double plainFound = 0, plainCents = 0, plainT60 = 0;
    for (auto _ : state) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            const TestSound s = modalSound(8 + 4 * int(seed), 150.0 + 40 * seed, 44100, 2.0, seed);
            const long n = long(s.samples.size());
            const ModalReport r = ModalAnalysis().analyse(s.samples.data(), n, s.rate, {0, n});
            const std::vector<SpectrumPeak> peaks = spectrumPeaks(s.samples.data(), n, s.rate, 70);
            double strongest = 0;
            for (const Sinusoid &c : s.components)
                strongest = std::max(strongest, std::fabs(c.amplitude));
            std::vector<bool> matched(r.modes.size(), false);
            for (const Sinusoid &c : s.components) {
                // Components below 1 % of the strongest (−40 dB) are not held to the targets.
                if (std::fabs(c.amplitude) < 0.01 * strongest)
                    continue;
                ++total;
                int best = -1;
                // Among the modes within 10 cents, the one nearest in Hz is kept.
                for (std::size_t i = 0; i < r.modes.size(); ++i)
                    if (std::fabs(pitch::centsBetween(c.frequency, r.modes[i].frequency)) < 10 &&
                        (best < 0 || std::fabs(r.modes[i].frequency - c.frequency) < std::fabs(r.modes[std::size_t(best)].frequency - c.frequency)))
                        best = int(i);
                if (best >= 0) {
                    const MeasuredMode &m = r.modes[std::size_t(best)];
                    // Marks the mode as belonging to the sound; one mode can be matched by several
                    // components.
                    matched[std::size_t(best)] = true;
                    ++found;
                    inCents += std::fabs(pitch::centsBetween(c.frequency, m.frequency)) < 0.1;
                    inT60 += std::fabs(m.damping / c.damping - 1) < 0.05;
                    // Within 1 dB means an amplitude ratio between about 0.89 and 1.12.
                    inWeight += std::fabs(20 * std::log10(std::fabs(m.amplitude / c.amplitude))) < 1;
                }
                // A reach of 10 cents limits the plain method to the same window the modes are
                // matched in.
                const SpectrumPeak *p = peakNearest(peaks, c.frequency, 10);
                if (p) {
                    ++plainFound;
                    plainCents += std::fabs(pitch::centsBetween(c.frequency, p->frequency)) < 0.1;
                    plainT60 += std::fabs(M_PI * p->width / c.damping - 1) < 0.05;
                }
            }
            // A found mode counts as spurious only if no component matched it and its level is
            // above −40 dB.
            for (std::size_t i = 0; i < r.modes.size(); ++i)
                spurious += !matched[i] && r.modes[i].levelDb > -40;
        }
    }
    state.counters["found"] = 100 * found / total;
    state.counters["cents"] = 100 * inCents / total;
    state.counters["t60"] = 100 * inT60 / total;
    state.counters["weight"] = 100 * inWeight / total;
    state.counters["spurious"] = spurious;
    state.counters["plainFound"] = 100 * plainFound / total;
    state.counters["plainCents"] = 100 * plainCents / total;
    state.counters["plainT60"] = 100 * plainT60 / total;
}
BENCHMARK(BM_ModalTargets)->Iterations(1)->Unit(benchmark::kMillisecond);
ZIB_FIGURE("generated strikes (12-40 modes), modes above -40 dB found", "BM_ModalTargets/iterations:1", "%", "found",
           "FFT peaks", "BM_ModalTargets/iterations:1", "plainFound");
ZIB_FIGURE("generated strikes, modes above -40 dB within 0.1 cent", "BM_ModalTargets/iterations:1", "%", "cents",
           "FFT peaks", "BM_ModalTargets/iterations:1", "plainCents");
ZIB_FIGURE("generated strikes, modes above -40 dB with T60 within 5 %", "BM_ModalTargets/iterations:1", "%", "t60",
           "FFT peak -3 dB width", "BM_ModalTargets/iterations:1", "plainT60");
ZIB_FIGURE("generated strikes, modes above -40 dB with weight within 1 dB", "BM_ModalTargets/iterations:1", "%", "weight");
ZIB_FIGURE("generated strikes, spurious modes above -40 dB", "BM_ModalTargets/iterations:1", "modes", "spurious");

static void BM_PartialsOf3s(benchmark::State &state)
{
    // The sound is built once, outside the loop, so only the analysis is timed.
    const TestSound s = stiffString(65.41, 1e-4, 44100, 3.0, 20.0, 11);
    const long n = long(s.samples.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(PartialAnalysis().analyse(s.samples.data(), n, s.rate, {0, n}));
}
// MinTime(1.0) adds "min_time:1.000" to the run name that the figures use.
BENCHMARK(BM_PartialsOf3s)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void BM_ModesOf2s(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const TestSound s = modalSound(24, 200, 44100, 2.0, 3);
    const long n = long(s.samples.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(ModalAnalysis().analyse(s.samples.data(), n, s.rate, {0, n}));
}
BENCHMARK(BM_ModesOf2s)->Unit(benchmark::kMillisecond)->MinTime(1.0);

/// The partials window's live view of a strike: what it analyses at each look, the last 1.5 s of
/// the capture from the attack, without the second look, on the suite's real strikes.
static void BM_LiveStrike(benchmark::State &state)
{
    static const char *const kStrikes[] = {"glockenspiel-C5", "tubular-bells-C4", "marimba-C4"};
    // state.range(0), from DenseRange(0, 2), picks one of the three recordings.
    const MonoSound sound = MonoSound::read(QStringLiteral(ZIB_TEST_DATA "/%1.wav").arg(QLatin1String(kStrikes[state.range(0)]))).value();
    // Only the first 1.5 s of the recording, or the whole of it if it is shorter, is analysed.
    const long n = std::min(long(sound.samples.size()), long(1.5 * sound.sampleRate));
    const SoundPart part = PartialAnalysis::defaultPart(sound.samples.data(), n, sound.sampleRate);
    PartialAnalysis live;
    live.tracking = PartialAnalysis::PeakTracking;
    live.secondLook = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(live.analyse(sound.samples.data(), n, sound.sampleRate, part));
}
BENCHMARK(BM_LiveStrike)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Reports a manual time of 0.2 s per iteration, so the live figures divide one analysis by 200 ms.
static void BM_LiveInterval(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(0.2);
}
BENCHMARK(BM_LiveInterval)->UseManualTime()->Iterations(1);
// An empty counter asks for the real time per iteration, given in ms.
ZIB_FIGURE("live view of a real glockenspiel C5, one look", "BM_LiveStrike/0/min_time:1.000", "ms", "",
           "a fifth of a second", "BM_LiveInterval/iterations:1/manual_time");
ZIB_FIGURE("live view of real tubular bells C4, one look", "BM_LiveStrike/1/min_time:1.000", "ms", "",
           "a fifth of a second", "BM_LiveInterval/iterations:1/manual_time");
ZIB_FIGURE("live view of a real marimba C4, one look", "BM_LiveStrike/2/min_time:1.000", "ms", "",
           "a fifth of a second", "BM_LiveInterval/iterations:1/manual_time");

// Its arguments 2 and 3 give anchors of 2 s and 3 s; for example, 150 ms against 3 s gives ratio
// 0.05.
static void BM_SoundDuration(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(double(state.range(0)));
}
BENCHMARK(BM_SoundDuration)->Arg(2)->Arg(3)->UseManualTime()->Iterations(1);

ZIB_FIGURE("partials of a 3 s note", "BM_PartialsOf3s/min_time:1.000", "ms", "", "the note's duration",
           "BM_SoundDuration/3/iterations:1/manual_time");
ZIB_FIGURE("modes of a 2 s strike (24 modes)", "BM_ModesOf2s/min_time:1.000", "ms", "", "the strike's duration",
           "BM_SoundDuration/2/iterations:1/manual_time");
