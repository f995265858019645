// Modes from generated strikes (fixed seeds), from the shipped models rendered to WAV by the
// program itself and read back, and from real strikes of sampled instruments (tests/data):
// frequencies, dampings, weights, the damping law, the resynthesis through the modal bank, and the
// deviations from a bar's tuning.

#include "TestSounds.h"

#include "analysis/ModalAnalysis.h"
#include "modal/ModelDocument.h"
#include "pitch/Pitch.h"
#include "synth/Modmod.h"
#include "synth/MonoSound.h"
#include "synth/SyntheseSave.h"
#include "tests/support/ShiftedCopy.h"

#include <QtTest>

#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cmath>

using namespace analysis;
using namespace zibtest;

class TestModalAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }
    void generatedStrike();
    void faintModeUnderTheLowest();
    void dampingLaw();
    void shippedModelsRoundTrip_data();
    void shippedModelsRoundTrip();
    void realStrikes_data();
    void realStrikes();
    void barTuning();
    void monoSoundRefusals();
};

/// The measured mode nearest to frequency, or null.
const MeasuredMode *nearest(const ModalReport &r, double frequency)
{
    const MeasuredMode *best = nullptr;
    for (const MeasuredMode &m : r.modes)
        if (!best || std::fabs(m.frequency - frequency) < std::fabs(best->frequency - frequency))
            best = &m;
    return best && std::fabs(pitch::centsBetween(frequency, best->frequency)) < 10 ? best : nullptr;
}

// Eight modes over five octaves, dampings 0.5 … 50 s⁻¹, amplitudes over 40 dB, noise 40 dB below
// the strike: every mode found within 0.1 cent, 5 % of its T60 and 1 dB, with its sign, and the
// resynthesis 20 dB below the sound.
void TestModalAnalysis::generatedStrike()
{
    const TestSound s = modalSound(8, 230, 44100, 2.0, 2);
    const long n = long(s.samples.size());
    const ModalReport r = ModalAnalysis().analyse(s.samples.data(), n, s.rate, {0, n});
    int found = 0;
    QStringList hidden, unchecked;
    double strongest = 0;
    for (const Sinusoid &c : s.components)
        strongest = std::max(strongest, std::fabs(c.amplitude));
    for (const Sinusoid &c : s.components) {
        const MeasuredMode *m = nearest(r, c.frequency);
        if (!m) {
            // None within 20 dB of the strongest is hidden: the broad 264.8 Hz mode (α = 21.6 s⁻¹,
            // −10 dB), between two narrow ones, was lost at the edge of their band.
            QVERIFY2(std::fabs(c.amplitude) < 0.1 * strongest, qPrintable(QString("missed %1 Hz").arg(c.frequency)));
            // A mode the noise hides: its energy stands less than 25 dB above the noise's in the
            // band around it.
            QVERIFY2(c.amplitude * c.amplitude / (2 * c.damping) < 0.3 * s.noiseVariance * s.rate / 2 * 1e-3 * 300,
                     qPrintable(QString("missed %1 Hz").arg(c.frequency)));
            hidden << QString("%1 Hz").arg(c.frequency, 0, 'f', 1);
            continue;
        }
        ++found;
        // The bounds hold where the noise allows them: a frequency whose Cramér–Rao deviation is
        // above 0.03 cent cannot be held to 0.1 cent.
        if (m->frequencyDeviation > 0.03 / 1731.2 * c.frequency) {
            unchecked << QString("%1 Hz").arg(c.frequency, 0, 'f', 1);
            continue;
        }
        QVERIFY2(std::fabs(pitch::centsBetween(c.frequency, m->frequency)) < 0.1, qPrintable(QString::number(c.frequency)));
        QVERIFY2(std::fabs(m->damping / c.damping - 1) < 0.05, qPrintable(QString::number(c.frequency)));
        QVERIFY(std::fabs(20 * std::log10(m->amplitude / c.amplitude)) < 1);
    }
    // What the bounds above were not asserted on, named rather than passed over.
    if (!hidden.isEmpty())
        qInfo("not found, hidden by the noise: %s", qPrintable(hidden.join(QStringLiteral(", "))));
    if (!unchecked.isEmpty())
        qInfo("found, but too uncertain (by their stated deviation) to be held to 0.1 cent, 5 %% and 1 dB: %s",
              qPrintable(unchecked.join(QStringLiteral(", "))));
    QVERIFY(found >= 7);
    QVERIFY(int(r.modes.size()) <= found + 1);
    QCOMPARE(r.fundamental, r.modes.front().frequency);
    const std::vector<double> y = ModalAnalysis::resynthesise(r, s.rate, n);
    QVERIFY(ModalAnalysis::residualDb(s.samples.data(), y.data(), n) >= 20);
}

// A component 46 dB below a bar's strongest mode, under its modes (what a strike's thud leaves at 30 Hz), is no
// mode of the bar: the model's reference stays the bar's lowest mode, and its ratios right.
void TestModalAnalysis::faintModeUnderTheLowest()
{
    const TestSound s = renderSound({{30, 1, 0.005, 0}, {400, 2, 1, 0}, {1102.6, 5, -0.5, 0}, {2161.6, 9, 0.3, 0}},
                                    44100, 2.0, 70, 7);
    const long n = long(s.samples.size());
    const ModalReport r = ModalAnalysis().analyse(s.samples.data(), n, s.rate, {0, n});
    QVERIFY(!r.modes.empty());
    QVERIFY2(std::fabs(r.fundamental - 400) < 0.01, qPrintable(QString::number(r.fundamental)));
    QCOMPARE(int(r.modes.size()), 3);
    QVERIFY(std::fabs(r.modes[1].ratio - 2.7565) < 1e-4);
    QVERIFY(std::fabs(r.modes[2].ratio - 5.404) < 1e-4);

    // Within the reference's reach of the strongest, the lowest mode is the reference however faint.
    const TestSound t = renderSound({{120, 2, 0.05, 0}, {400, 2, 1, 0}}, 44100, 2.0, 70, 7);
    const ModalReport q = ModalAnalysis().analyse(t.samples.data(), long(t.samples.size()), t.rate, {0, long(t.samples.size())});
    QVERIFY2(std::fabs(q.fundamental - 120) < 0.01, qPrintable(QString::number(q.fundamental)));

    // A mallet's thump, 20 dB down but dying within a cycle or two (Q = πf/α of 2 to 3), is no mode
    // either: a recorded xylophone's C5 took its 34 Hz for the model's reference.
    const TestSound u = renderSound({{34, 46, 0.1, 0}, {47, 41, 0.1, 0}, {507, 13, 1, 0}, {1530, 20, 0.3, 0}},
                                    44100, 1.0, 70, 7);
    const ModalReport v = ModalAnalysis().analyse(u.samples.data(), long(u.samples.size()), u.rate, {0, long(u.samples.size())});
    QVERIFY2(std::fabs(v.fundamental - 507) < 0.01, qPrintable(QString::number(v.fundamental)));
}

void TestModalAnalysis::dampingLaw()
{
    std::vector<MeasuredMode> modes;
    for (double f : {200.0, 550.0, 1100.0, 2400.0, 5000.0}) {
        MeasuredMode m;
        m.frequency = f;
        m.damping = 1.5 + 0.004 * f + 2e-7 * f * f;
        m.dampingDeviation = 0.01;
        modes.push_back(m);
    }
    DampingLawFit law = ModalAnalysis::fitDampingLaw(modes);
    QVERIFY(law.ok);
    QVERIFY(std::fabs(law.external - 1.5) < 1e-6 && std::fabs(law.hysteresis - 0.004) < 1e-9 &&
            std::fabs(law.internal - 2e-7) < 1e-12);
    QVERIFY(law.residual < 1e-6);
    // A law that would need a negative coefficient takes 0 for it, as the editor's fields do.
    for (MeasuredMode &m : modes)
        m.damping = 10.0 - 0.001 * m.frequency;
    law = ModalAnalysis::fitDampingLaw(modes);
    QVERIFY(law.ok && law.hysteresis == 0 && law.internal == 0 && law.external > 0);
    QVERIFY(law.residual > 0.5);
}

void TestModalAnalysis::shippedModelsRoundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("fundamental");
    QTest::newRow("glockenspiel") << "glockenspiel.par" << 880.0;
    QTest::newRow("marimba") << "marimba.par" << 220.0;
    QTest::newRow("kalimba") << "kalimba.par" << 440.0;
    QTest::newRow("corde pincée") << "corde_pincee.par" << 220.0;
}

// Each shipped model rendered to a WAV file by the program (16-bit samples), read back and
// analysed: its modes within the bounds above, the weights' sizes within 1 dB (their signs do not
// sound: the bank rings each mode with poids²), and the resynthesis 20 dB below.
void TestModalAnalysis::shippedModelsRoundTrip()
{
    QFETCH(QString, file);
    QFETCH(double, fundamental);
    const FileResult<ModelDocument> read = ModelDocument::read(QStringLiteral("synth_param/") + file);
    QVERIFY2(read.ok(), qPrintable(read.reason()));
    const ModelDocument &model = read.value();
    const int count = model.nbmod();
    float *freq = new float[std::size_t(count)], *amort = new float[std::size_t(count)], *poids = new float[std::size_t(count)];
    double largest = 0;
    for (int i = 0; i < count; ++i) {
        const Mode m = model.mode(i);
        freq[i] = m.freq, amort[i] = m.amort, poids[i] = m.poids;
        // The bank rings a mode with poids²/ratio (weighted at its excitation and its output, its
        // ring's amplitude falling as 1/ω): the level the sound holds it at.
        largest = std::max(largest, double(m.poids) * m.poids / m.freq);
    }
    Modmod bank(count, freq, amort, poids);
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("rendu.wav"));
    bool written = false;
    syntheseSave(float(fundamental), 2.0f, &bank, 44100.0f, &wav, 0, &written);
    QVERIFY(written);
    const FileResult<MonoSound> sound = MonoSound::read(wav);
    QVERIFY(sound.ok());
    const long n = long(sound->samples.size());
    const ModalReport r = ModalAnalysis().analyse(sound->samples.data(), n, sound->sampleRate, {0, n});

    QStringList missing;
    for (int i = 0; i < count; ++i) {
        const Mode mode = model.mode(i);
        const double f = double(float(fundamental) * mode.freq);
        const double levelDb = 20 * std::log10(mode.poids * mode.poids / mode.freq / largest);
        // Modes that sound 40 dB below the strongest, or that the bank leaves out.
        if (f >= 0.48 * 44100 || levelDb < -40)
            continue;
        const MeasuredMode *m = nearest(r, f);
        if (!m) {
            missing << QString("mode %1 (%2 Hz, %3 dB)").arg(i).arg(f, 0, 'f', 1).arg(levelDb, 0, 'f', 1);
            continue;
        }
        QVERIFY2(std::fabs(pitch::centsBetween(f, m->frequency)) < 0.1, qPrintable(QString("mode %1: %2 Hz").arg(i).arg(m->frequency)));
        QVERIFY2(std::fabs(m->damping / mode.amort - 1) < 0.05, qPrintable(QString("mode %1: %2 s⁻¹").arg(i).arg(m->damping)));
    }
    // Weights: the strongest measured is ±1; the model's, divided by its largest, match in size.
    const MeasuredMode *loudest = nullptr;
    for (const MeasuredMode &m : r.modes)
        if (!loudest || std::fabs(m.poids) > std::fabs(loudest->poids))
            loudest = &m;
    QCOMPARE(std::fabs(loudest->poids), 1.0);
    const std::vector<double> y = ModalAnalysis::resynthesise(r, sound->sampleRate, n);
    QVERIFY(ModalAnalysis::residualDb(sound->samples.data(), y.data(), n) >= 20);
    QVERIFY2(missing.isEmpty(), qPrintable("missing " + missing.join(QStringLiteral(", "))));
}

void TestModalAnalysis::realStrikes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("glockenspiel C5") << "glockenspiel-C5";
    QTest::newRow("marimba C4") << "marimba-C4";
    QTest::newRow("tubular bells C4") << "tubular-bells-C4";
}

// A real strike becomes a model whose resynthesis lies 10 dB or more below it over its first
// second (the glockenspiel's lay 6.6 dB below, the bells' 3 dB: each band's amplitudes were set as
// if alone). Its copy resampled 3.7 cents up (sox, every partial moved by that ratio) gives the
// same model: each mode within 25 dB of the strongest, apart from the others and precise enough
// again, 3.7 cents up within 0.1 cent, its damping within 5 %. The bells' modes come in clusters closer than the part resolves, which
// the copy may split otherwise: their model is held to its residual only.
void TestModalAnalysis::realStrikes()
{
    QFETCH(QString, name);
    const FileResult<MonoSound> sound = MonoSound::read(QStringLiteral(ZIB_TEST_DATA "/") + name + QStringLiteral(".wav"));
    QVERIFY2(sound.ok(), qPrintable(sound.reason()));
    const double *x = sound->samples.data();
    const long n = long(sound->samples.size());
    const int rate = int(sound->sampleRate);
    const SoundPart part = ModalAnalysis::defaultPart(x, n, rate);
    const ModalReport r = ModalAnalysis().analyse(x, n, rate, part);
    QVERIFY(!r.modes.empty());
    const long first = std::min(part.length(), long(rate));
    const std::vector<double> y = ModalAnalysis::resynthesise(r, rate, first);
    const double residual = ModalAnalysis::residualDb(x + part.begin, y.data(), first);
    QVERIFY2(residual >= 10, qPrintable(QString("residual %1 dB below").arg(residual)));
    if (name.startsWith(QLatin1String("tubular")))
        return;

    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("copy.wav"));
    writeShiftedCopy(QStringLiteral(ZIB_TEST_DATA "/") + name + QStringLiteral(".wav"), copy, 3.7, rate);
    if (QTest::currentTestFailed())
        return;
    const FileResult<MonoSound> shifted = MonoSound::read(copy);
    QVERIFY(shifted.ok());
    const long m = long(shifted->samples.size());
    const ModalReport s = ModalAnalysis().analyse(shifted->samples.data(), m, rate,
                                                  ModalAnalysis::defaultPart(shifted->samples.data(), m, rate));
    QVERIFY2(std::fabs(pitch::centsBetween(r.fundamental, s.fundamental) - 3.7) < 0.1,
             qPrintable(QString("reference %1 Hz, then %2 Hz").arg(r.fundamental).arg(s.fundamental)));
    int compared = 0;
    for (const MeasuredMode &mode : r.modes) {
        if (mode.levelDb < -25)
            continue;
        // Two modes closer than their widths (α/π Hz each) are one peak, which either can take
        // the whole of or share: how it splits is no property of the strike.
        const bool resolved = std::none_of(r.modes.begin(), r.modes.end(), [&](const MeasuredMode &other) {
            return &other != &mode && std::fabs(other.frequency - mode.frequency) < (other.damping + mode.damping) / M_PI;
        });
        // And as in the generated strikes, a frequency whose deviation is above 0.03 cent is not
        // held to 0.1 cent.
        if (!resolved || mode.frequencyDeviation > 0.03 / 1731.2 * mode.frequency)
            continue;
        ++compared;
        const MeasuredMode *again = nearest(s, mode.frequency * pitch::ratioOfCents(3.7));
        QVERIFY2(again, qPrintable(QString("%1 Hz not found again").arg(mode.frequency)));
        QVERIFY2(std::fabs(pitch::centsBetween(mode.frequency, again->frequency) - 3.7) < 0.1,
                 qPrintable(QString("%1 Hz, then %2 Hz").arg(mode.frequency).arg(again->frequency)));
        QVERIFY2(std::fabs(again->damping / mode.damping - 1) < 0.05,
                 qPrintable(QString("%1 Hz: %2 s⁻¹, then %3").arg(mode.frequency).arg(mode.damping).arg(again->damping)));
    }
    QVERIFY(compared >= 2);
}

void TestModalAnalysis::barTuning()
{
    ModalReport r;
    r.fundamental = 200;
    for (double f : {200.0, 790.0, 2030.0, 3000.0}) {
        MeasuredMode m;
        m.frequency = f;
        r.modes.push_back(m);
    }
    ModalAnalysis::deviationsFrom(r, TargetSeries::marimba().ratios);
    QCOMPARE(r.modes[0].centsTarget, 0.0);
    QVERIFY(std::fabs(r.modes[1].centsTarget - pitch::centsBetween(800, 790)) < 1e-9 && r.modes[1].centsTarget < 0);
    QVERIFY(std::fabs(r.modes[2].centsTarget - pitch::centsBetween(2000, 2030)) < 1e-9 && r.modes[2].centsTarget > 0);
    QVERIFY(std::isnan(r.modes[3].centsTarget));
}

// A file that is not a WAV file, and one that does not exist, are refused with a French reason.
void TestModalAnalysis::monoSoundRefusals()
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("texte.wav"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ceci n'est pas un son");
    f.close();
    FileResult<MonoSound> r = MonoSound::read(text);
    QVERIFY(!r.ok());
    QCOMPARE(r.reason(), QStringLiteral("ce n'est pas un fichier WAV"));
    r = MonoSound::read(dir.filePath(QStringLiteral("absent.wav")));
    QVERIFY(!r.ok());
    QVERIFY(r.reason().startsWith(QStringLiteral("le fichier n'a pas pu être ouvert")));
}

QTEST_APPLESS_MAIN(TestModalAnalysis)
#include "tst_modalanalysis.moc"
