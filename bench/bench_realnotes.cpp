// The tuner's four methods and a reference YIN on real notes of sampled instruments.
//
// The notes: bench/render_notes.py renders sustained notes of twelve instruments of Debian's
// General MIDI soundfont (piano, nylon and steel guitar, electric bass, violin, cello, flute,
// oboe, trumpet, church and drawbar organ, choir), E1 to C7, with fluidsynth, into the build
// folder (build-bench/realnotes/), with copies resampled by exact ratios: +3.7, −17.3, +0.5 and
// +41 cents. A real note's exact pitch is unknown; its shifted copies move every partial by a
// known ratio, so the error of each measured shift is known. The same moment of a note lies at the
// middle of a frame of the note and of its frame in a copy.
//
// The frames: N samples every N/4, from 50 ms after the note's onset and the first frame whose
// RMS comes within 6 dB of the note's loudest, to the last one within 30 dB of it; a copy shifted
// by r = 2^(c/1200) is r times shorter, so its frame of the same moment (about the middle) starts
// at round((s + N/2)/r − N/2). The organs are mixture stops (ranks an octave and a fifth apart),
// whose common period lies an octave or two below the note played. Per method, N and family:
//   - the worst frame-pair error: the largest |1200·log2(f_shifted/f) − c| over the notes' frame
//     pairs (the frames of a pair both with a pitch);
//   - the largest median: the median of those errors, note by note, the largest of the family;
//   - jumps above 50 cents: readings more than 50 cents from the note's median reading (an
//     octave, a fifth), or every reading of a note whose median lies more than 50 cents from the
//     note played, in the notes and their copies; and the frames without a pitch.
// YIN is aubio's (libaubio-dev, linked here only, never by the program), on the same frames:
// new_aubio_pitch("yin", N, N, 44100), its tolerance 0.15, its silence threshold at −100 dB.
// The spectral methods use the Hann window. Each note's figures go to stderr.
//
// The cost of "Précise" on the same frames at N = 8192 (the thread's CPU time, median and 95th
// percentile), against the 186 ms a buffer holds. ZIB_REALNOTES_ONLY=<part of a name> scores only
// the notes whose names hold it (a try by hand).

#include "Figures.h"

#include "pitch/Pitch.h"
#include "synth/WavReader.h"
#include "tuner/Detecteur.h"
#include "tuner/PitchMethod.h"
#include "tuner/PreciseDetector.h"

#include <benchmark/benchmark.h>

#include <aubio/aubio.h>

#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

const int kRate = 44100;
const int kHann = 1;
const double kJump = 50.0; // cents
// The tuner's methods by their codes (PitchMethod), then the reference.
const char *const kMethods[] = {"autocorrelation", "cepstre (Hann)", "HPS (Hann)", "Précise", "YIN"};
const int kYin = PitchMethod::Precise + 1;
// The families of render_notes.py, in its order.
const char *const kFamilies[] = {"piano", "guitar", "bass", "bowed", "flute", "reed", "brass", "organ", "voice"};

struct Copy
{
    double cents = 0.0;
    std::vector<qint16> samples;
};

struct Note
{
    std::string name; // "nylon-guitar_E2"
    std::string family;
    int midi = 0;
    std::vector<Copy> copies; // copies[0]: the note as rendered
};

double threadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool readSamples(const QString &path, std::vector<qint16> *samples)
{
    WavReader reader;
    const FileResult<WavHeader> opened = reader.open(path);
    if (!opened) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(opened.reason()));
        return false;
    }
    const int channels = reader.header().channels;
    std::vector<float> block(std::size_t(4096 * channels));
    qint64 got = 0;
    while ((got = reader.read(block.data(), 4096)) > 0)
        for (qint64 i = 0; i < got; ++i)
            samples->push_back(qint16(std::lround(std::clamp(block[std::size_t(i * channels)] * 32768.0f, -32768.0f, 32767.0f))));
    return got == 0;
}

/// The notes, rendered on first use into the build folder.
const std::vector<Note> &corpus()
{
    static std::vector<Note> notes;
    static bool loaded = false;
    if (loaded)
        return notes;
    loaded = true;
    const QString folder = QStringLiteral(ZIB_REALNOTES_FOLDER);
    QProcess render;
    render.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    render.start(QStringLiteral("python3"), {QStringLiteral(ZIB_RENDER_NOTES), folder});
    if (!render.waitForFinished(-1) || render.exitCode() != 0) {
        std::fprintf(stderr, "render_notes.py failed: the real notes are missing\n");
        return notes;
    }
    QFile list(folder + QStringLiteral("/notes.tsv"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return notes;
    std::map<std::string, std::size_t> index;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 6)
            continue;
        const std::string name = (QString(f[2]).replace(QLatin1Char(' '), QLatin1Char('-')) + QLatin1Char('_') + f[3])
                                     .toStdString();
        auto it = index.find(name);
        if (it == index.end()) {
            it = index.emplace(name, notes.size()).first;
            notes.push_back({name, f[1].toStdString(), f[4].toInt(), {}});
        }
        Copy copy;
        copy.cents = f[5].toDouble();
        if (readSamples(folder + QLatin1Char('/') + f[0], &copy.samples))
            notes[it->second].copies.push_back(std::move(copy));
    }
    return notes;
}

/// The frames of a note: starts every n/4 from 50 ms after its onset (its first sample within
/// 40 dB of its peak: the attack's first noise is no pitch yet) and from the first frame whose RMS
/// comes within 6 dB of the loudest frame's, to the last within 30 dB of it.
std::vector<int> frames(const std::vector<qint16> &x, int n)
{
    int peak = 0;
    for (qint16 v : x)
        peak = std::max(peak, std::abs(int(v)));
    std::size_t onset = 0;
    while (onset < x.size() && std::abs(int(x[onset])) < peak / 100)
        ++onset;
    const int earliest = int(onset) + kRate / 20;
    const int hop = n / 4;
    std::vector<int> starts;
    std::vector<double> rms;
    for (int s = 0; s + n <= int(x.size()); s += hop) {
        double e = 0;
        for (int j = 0; j < n; ++j)
            e += double(x[std::size_t(s + j)]) * x[std::size_t(s + j)];
        starts.push_back(s);
        rms.push_back(std::sqrt(e / n));
    }
    std::vector<int> kept;
    if (rms.empty())
        return kept;
    const double top = *std::max_element(rms.begin(), rms.end());
    std::size_t i = 0;
    while (i < rms.size() && (rms[i] < top * std::pow(10.0, -6.0 / 20) || starts[i] < earliest))
        ++i;
    for (; i < rms.size() && rms[i] >= top * std::pow(10.0, -30.0 / 20); ++i)
        kept.push_back(starts[i]);
    return kept;
}

class Readers
{
public:
    explicit Readers(int n) : m_n(n), m_yinInput(new_fvec(uint_t(n))), m_yinOutput(new_fvec(1))
    {
        m_yin = new_aubio_pitch("yin", uint_t(n), uint_t(n), kRate);
        aubio_pitch_set_unit(m_yin, "Hz");
        aubio_pitch_set_silence(m_yin, -100.0f);
        m_precise.prepare(n);
    }
    ~Readers()
    {
        del_aubio_pitch(m_yin);
        del_fvec(m_yinInput);
        del_fvec(m_yinOutput);
    }

    /// Hz, 0 for no pitch.
    double read(int methode, const qint16 *x)
    {
        switch (methode) {
        case PitchMethod::Autocorrelation:
            return Detecteur::autocorrelation(x, m_n, kRate);
        case PitchMethod::Cepstrum:
            m_detecteur.initAnalyseSpectrale(m_n, kHann, PitchMethod::Cepstrum);
            return m_detecteur.analyseSceptre(x, kRate);
        case PitchMethod::Hps:
            m_detecteur.initAnalyseSpectrale(m_n, kHann, PitchMethod::Hps);
            return m_detecteur.analyseHPS(x, kRate);
        case PitchMethod::Precise: {
            const double start = threadSeconds();
            const double f = m_precise.estimate(x, kRate);
            seconds.push_back(threadSeconds() - start);
            return f;
        }
        default:
            for (int j = 0; j < m_n; ++j)
                m_yinInput->data[j] = smpl_t(x[j] / 32768.0);
            aubio_pitch_do(m_yin, m_yinInput, m_yinOutput);
            return m_yinOutput->data[0];
        }
    }

    std::vector<double> seconds; ///< of each estimate of "Précise"

private:
    int m_n;
    Detecteur m_detecteur;
    PreciseDetector m_precise;
    aubio_pitch_t *m_yin = nullptr;
    fvec_t *m_yinInput;
    fvec_t *m_yinOutput;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

struct Score
{
    double worst = 0.0;
    double median = 0.0;
    int pairs = 0;
    int frames = 0;
    int jumps = 0;
    int noPitch = 0;
};

Score scoreNote(const Note &note, int methode, int n, Readers &readers)
{
    Score score;
    const std::vector<qint16> &original = note.copies.front().samples;
    const std::vector<int> starts = frames(original, n);
    // Every copy's readings, in cents from the note played (shifted by the copy's ratio).
    const double nominal = pitch::midiNoteFrequency(note.midi);
    std::vector<double> offsets;
    std::vector<double> readings;
    const auto take = [&](double f, double cents) {
        ++score.frames;
        if (f > 0.0)
            offsets.push_back(pitch::centsOfRatio(f / nominal) - cents);
        else
            ++score.noPitch;
    };
    for (int s : starts) {
        readings.push_back(readers.read(methode, original.data() + s));
        take(readings.back(), 0.0);
    }
    std::vector<double> errors;
    for (std::size_t c = 1; c < note.copies.size(); ++c) {
        const Copy &copy = note.copies[c];
        const double ratio = pitch::ratioOfCents(copy.cents);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // The same moment at the middle of both frames.
            const long s = std::lround((starts[i] + 0.5 * n) / ratio - 0.5 * n);
            if (s < 0 || s + n > long(copy.samples.size()))
                continue;
            const double f = readers.read(methode, copy.samples.data() + s);
            take(f, copy.cents);
            if (f > 0.0 && readings[i] > 0.0)
                errors.push_back(std::fabs(pitch::centsOfRatio(f / readings[i]) - copy.cents));
        }
    }
    // A jump: a reading more than kJump from the note's median reading; every reading of a note
    // whose median lies more than kJump from the note played (an octave, a fifth).
    const double centre = median(offsets);
    const bool wrongNote = std::fabs(centre) > kJump;
    for (double o : offsets)
        if (wrongNote || std::fabs(o - centre) > kJump)
            ++score.jumps;
    score.pairs = int(errors.size());
    if (!errors.empty()) {
        score.worst = *std::max_element(errors.begin(), errors.end());
        score.median = median(errors);
    }
    return score;
}

std::string runName(int methode, int n)
{
    return "BM_RealNotes/" + std::to_string(methode) + "/" + std::to_string(n) + "/iterations:1";
}

bool registerFigures()
{
    for (int n : {2048, 4096, 8192}) {
        const std::string yin = runName(kYin, n);
        for (const char *family : kFamilies) {
            const std::string head = std::string("real notes, ") + family + ", N=" + std::to_string(n) + ", Précise: ";
            const std::string run = runName(PitchMethod::Precise, n);
            const std::string f = family;
            zibbench::addFigure(head + "worst frame-pair error", run, "cents", "worst_" + f, "YIN", yin, "worst_" + f);
            zibbench::addFigure(head + "largest median frame-pair error", run, "cents", "median_" + f, "YIN", yin,
                                "median_" + f);
            zibbench::addFigure(head + "jumps above 50 cents", run, "frames", "jumps_" + f, "YIN", yin, "jumps_" + f);
            zibbench::addFigure(head + "frames without a pitch", run, "frames", "none_" + f, "YIN", yin, "none_" + f);
        }
        for (int methode = 0; methode < kYin; ++methode) {
            const std::string head = std::string("real notes, all families, N=") + std::to_string(n) + ", " +
                                     kMethods[methode] + ": ";
            const std::string run = runName(methode, n);
            zibbench::addFigure(head + "worst frame-pair error", run, "cents", "worst_all", "YIN", yin, "worst_all");
            zibbench::addFigure(head + "largest median frame-pair error", run, "cents", "median_all", "YIN", yin,
                                "median_all");
            zibbench::addFigure(head + "jumps above 50 cents", run, "frames", "jumps_all", "YIN", yin, "jumps_all");
        }
    }
    const std::string run = runName(PitchMethod::Precise, 8192);
    zibbench::addFigure("real notes, Précise, estimate per buffer, N=8192, median", run, "ms", "cpuMedian",
                        "buffer duration", run, "bufferMs");
    zibbench::addFigure("real notes, Précise, estimate per buffer, N=8192, 95th percentile", run, "ms", "cpuP95",
                        "buffer duration", run, "bufferMs");
    return true;
}

const bool kFigures = registerFigures();

} // namespace

static void BM_RealNotes(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const int methode = int(state.range(0));
    const int n = int(state.range(1));
    const std::vector<Note> &notes = corpus();
    if (notes.empty()) {
        state.SkipWithError("no real notes");
        return;
    }
    const char *only = std::getenv("ZIB_REALNOTES_ONLY"); // a part of the notes' names, for a try
    std::map<std::string, Score> families;
    Score all;
    Readers readers(n);
    for (auto _ : state) {
        for (const Note &note : notes) {
            if (only && note.name.find(only) == std::string::npos)
                continue;
            const Score s = scoreNote(note, methode, n, readers);
            std::fprintf(stderr, "real notes, %s, N=%d, %s: worst %.4f, median %.4f cents over %d pairs; %d jumps "
                                 "above 50 cents in %d frames, %d without a pitch\n",
                         kMethods[methode], n, note.name.c_str(), s.worst, s.median, s.pairs, s.jumps, s.frames,
                         s.noPitch);
            for (Score *f : {&families[note.family], &all}) {
                f->worst = std::max(f->worst, s.worst);
                f->median = std::max(f->median, s.median);
                f->jumps += s.jumps;
                f->noPitch += s.noPitch;
                f->frames += s.frames;
            }
        }
    }
    for (const auto &f : families) {
        state.counters["worst_" + f.first] = f.second.worst;
        state.counters["median_" + f.first] = f.second.median;
        state.counters["jumps_" + f.first] = f.second.jumps;
        state.counters["none_" + f.first] = f.second.noPitch;
    }
    state.counters["worst_all"] = all.worst;
    state.counters["median_all"] = all.median;
    state.counters["jumps_all"] = all.jumps;
    if (methode == PitchMethod::Precise && !readers.seconds.empty()) {
        std::vector<double> ms = readers.seconds;
        std::sort(ms.begin(), ms.end());
        state.counters["cpuMedian"] = 1e3 * median(ms);
        state.counters["cpuP95"] = 1e3 * ms[std::size_t(0.95 * double(ms.size() - 1))];
        state.counters["bufferMs"] = 1e3 * n / kRate;
    }
}
BENCHMARK(BM_RealNotes)->ArgsProduct({{0, 1, 2, 3, 4}, {2048, 4096, 8192}})->Iterations(1)->Unit(benchmark::kSecond);
