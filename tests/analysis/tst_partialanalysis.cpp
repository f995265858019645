// The partials of generated stiff strings and beating pairs (fixed seeds): B, the partials'
// frequencies and decays, the beats; a real piano's B on the note and on copies resampled by known
// ratios; the default part, the target series and the CSV table.

#include "TestSounds.h"

#include "analysis/PartialAnalysis.h"
#include "pitch/Pitch.h"
#include "synth/MonoSound.h"
#include "tests/support/ShiftedCopy.h"

#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace analysis;
using namespace zibtest;

class TestPartialAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void stiffStrings_data();
    void stiffStrings();
    void beats_data();
    void beats();
    void realPianoShifted();
    void realMarimbaAgainstItsTuning();
    void liveLookAtRealStrikes_data();
    void liveLookAtRealStrikes();
    void defaultPartFollowsTheDecay();
    void targetSeries();
    void csvTable();
    void csvWriteFailureKeepsTheOldFile();
};

void TestPartialAnalysis::stiffStrings_data()
{
    QTest::addColumn<double>("f0");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("bTolerance"); // relative
    QTest::newRow("A0, B 1e-4") << 27.5 << 1e-4 << 0.05;
    QTest::newRow("C2, B 1e-5") << 65.41 << 1e-5 << 0.01;
    QTest::newRow("C2, B 1e-4") << 65.41 << 1e-4 << 0.01;
    QTest::newRow("C4, B 1e-4") << 261.63 << 1e-4 << 0.01;
    QTest::newRow("C4, B 1e-3") << 261.63 << 1e-3 << 0.01;
    // Its upper partials die within a few samples of a narrow band: measured on wider ones.
    QTest::newRow("C6, B 1e-4") << 1046.5 << 1e-4 << 0.01;
    QTest::newRow("C6, B 1e-3") << 1046.5 << 1e-3 << 0.01;
}

// 3 s, white noise 20 dB below the strike: B; the partials within 20 dB of the strongest all found
// and, their Cramér–Rao bounds being well below it, within 0.1 cent; every partial found down to
// 40 dB within 0.1 cent or 4 of its Cramér–Rao deviations, whichever is larger (the fast-dying
// upper partials of the high strings have deviations of 0.1 to 0.25 cent: no estimate holds them
// to 0.1), its damping within 5 % or 4 deviations, and at most one in ten of them missed.
void TestPartialAnalysis::stiffStrings()
{
    QFETCH(double, f0);
    QFETCH(double, b);
    QFETCH(double, bTolerance);
    const TestSound s = stiffString(f0, b, 44100, 3.0, 20.0, 11);
    const PartialReport r = PartialAnalysis().analyse(s.samples.data(), long(s.samples.size()), s.rate,
                                                      {0, long(s.samples.size())});
    QVERIFY2(std::fabs(r.b / b - 1) < bTolerance, qPrintable(QString("B %1").arg(r.b)));
    QVERIFY(r.bDeviation > 0 && r.bDeviation < 0.05 * b);
    QVERIFY(std::fabs(pitch::centsBetween(s.components[0].frequency, r.fundamental)) < 0.1);
    int within40 = 0, missed = 0;
    for (std::size_t k = 0; k < s.components.size(); ++k) {
        const Sinusoid &truth = s.components[k];
        const double levelDb = 20 * std::log10(std::fabs(truth.amplitude / s.components[0].amplitude));
        if (levelDb < -40)
            continue;
        ++within40;
        const auto p = std::find_if(r.partials.begin(), r.partials.end(), [&](const Partial &q) { return q.number == int(k + 1); });
        if (p == r.partials.end()) {
            QVERIFY2(levelDb < -20, qPrintable(QString("partial %1 missed").arg(k + 1)));
            ++missed;
            continue;
        }
        const double cents = std::fabs(pitch::centsBetween(truth.frequency, p->frequency));
        if (levelDb >= -20) {
            QVERIFY2(cents < 0.1, qPrintable(QString("partial %1: %2 cents").arg(p->number).arg(cents)));
            QVERIFY(std::fabs(p->centsStiff) < 0.2);
        }
        const Deviations bound = cramerRao(truth, s.rate, 3.0, s.noiseVariance);
        QVERIFY2(std::fabs(p->frequency - truth.frequency) < std::max(truth.frequency * (pitch::ratioOfCents(0.1) - 1), 4 * bound.frequency),
                 qPrintable(QString("partial %1: %2 Hz from the truth, its bound %3 Hz").arg(p->number).arg(p->frequency - truth.frequency).arg(bound.frequency)));
        // A decay is shown when it stands 3 of its own deviations above none: one within 5 bounds
        // of none may not.
        if (std::isnan(p->damping) && truth.damping < 5 * bound.damping)
            continue;
        QVERIFY2(std::fabs(p->damping - truth.damping) < std::max(0.05 * truth.damping, 4 * bound.damping),
                 qPrintable(QString("partial %1: damping %2 s⁻¹ where %3, its bound %4").arg(p->number).arg(p->damping).arg(truth.damping).arg(bound.damping)));
    }
    QVERIFY2(missed * 10 <= within40, qPrintable(QString("%1 of %2 missed").arg(missed).arg(within40)));
}

// A piano's E2 (tests/data) and its copies resampled by +3.7, −17.3 and +41 cents (sox, every
// partial moved by that ratio): B does not change when every partial moves by one ratio, so it is
// the same on each within 1 %; the fundamental and every partial within 20 dB move by the ratio.
void TestPartialAnalysis::realPianoShifted()
{
    const QString note = QStringLiteral(ZIB_TEST_DATA "/piano-E2.wav");
    // The same moments of the note in each: a copy r times higher is r times shorter.
    SoundPart part;
    const auto analyse = [&part](const QString &path, double ratio) {
        const FileResult<MonoSound> sound = MonoSound::read(path);
        if (!sound)
            return PartialReport();
        const double *x = sound->samples.data();
        const long n = long(sound->samples.size());
        if (ratio == 1.0)
            part = PartialAnalysis::defaultPart(x, n, sound->sampleRate);
        const SoundPart moments{std::lround(part.begin / ratio), std::lround(part.end / ratio)};
        return PartialAnalysis().analyse(x, n, sound->sampleRate, moments);
    };
    const PartialReport original = analyse(note, 1.0);
    QVERIFY2(std::fabs(pitch::centsBetween(82.407, original.fundamental)) < 20, qPrintable(QString::number(original.fundamental)));
    QVERIFY2(original.b > 3e-5 && original.b < 3e-4, qPrintable(QString::number(original.b)));
    QVERIFY(original.partials.size() >= 20);

    QTemporaryDir folder;
    for (double cents : {3.7, -17.3, 41.0}) {
        const QString copy = folder.filePath(QStringLiteral("copy.wav"));
        writeShiftedCopy(note, copy, cents, 44100);
        if (QTest::currentTestFailed())
            return;
        const PartialReport shifted = analyse(copy, pitch::ratioOfCents(cents));
        QVERIFY2(std::fabs(shifted.b / original.b - 1) < 0.01, qPrintable(QString("%1 c: B %2, then %3").arg(cents).arg(original.b).arg(shifted.b)));
        QVERIFY(std::fabs(pitch::centsBetween(original.fundamental, shifted.fundamental) - cents) < 0.05);
        for (const Partial &q : original.partials) {
            if (q.levelDb < -20)
                continue;
            const auto again = std::find_if(shifted.partials.begin(), shifted.partials.end(),
                                            [&](const Partial &r) { return r.number == q.number; });
            QVERIFY2(again != shifted.partials.end(), qPrintable(QString("partial %1").arg(q.number)));
            QVERIFY2(std::fabs(pitch::centsBetween(q.frequency, again->frequency) - cents) < 0.1,
                     qPrintable(QString("%1 c: partial %2, %3 Hz then %4 Hz").arg(cents).arg(q.number).arg(q.frequency).arg(again->frequency)));
        }
    }
}

// A marimba's C4 (tests/data) as a bar: its lowest mode is the fundamental, its 4 and its 10 are
// read against a tuned marimba's (it lies 0.5 cent under 4, and 88 cents under 10: this bar's
// third mode is at 9.51), and the weak components between, 37 dB down at 3 and 5 times the
// fundamental, are held to no ratio. The bar's first partial read 785 Hz: skirt peaks beside
// 262 Hz left it a band 11 Hz wide, and the whole part's window hid its fast-dying 2487 Hz.
void TestPartialAnalysis::realMarimbaAgainstItsTuning()
{
    const FileResult<MonoSound> sound = MonoSound::read(QStringLiteral(ZIB_TEST_DATA "/marimba-C4.wav"));
    QVERIFY(sound.ok());
    const double *x = sound->samples.data();
    const long n = long(sound->samples.size());
    PartialAnalysis analysis;
    analysis.tracking = PartialAnalysis::PeakTracking;
    PartialReport r = analysis.analyse(x, n, sound->sampleRate, PartialAnalysis::defaultPart(x, n, sound->sampleRate));
    QVERIFY2(std::fabs(pitch::centsBetween(261.63, r.fundamental)) < 5, qPrintable(QString::number(r.fundamental)));
    // Its modes' ranks are no harmonic numbers: no stiff string is fitted to them.
    QVERIFY(std::isnan(r.b) && std::isnan(r.partials[1].centsStiff));
    PartialAnalysis::deviationsFrom(r, TargetSeries::marimba());
    const auto near = [&](double ratio) -> const Partial * {
        for (const Partial &p : r.partials)
            if (std::fabs(pitch::centsBetween(ratio * r.fundamental, p.frequency)) < 150)
                return &p;
        return nullptr;
    };
    for (const auto &[ratio, cents] : {std::pair<double, double>{4, -0.5}, {10, -87.7}}) {
        const Partial *p = near(ratio);
        QVERIFY2(p, qPrintable(QString("no partial near %1 times the fundamental").arg(ratio)));
        QVERIFY2(std::fabs(p->centsTarget - cents) < 2, qPrintable(QString("%1: %2 cents").arg(ratio).arg(p->centsTarget)));
    }
    for (double stray : {3.0, 5.0}) {
        const Partial *p = near(stray);
        QVERIFY2(p && p->levelDb < -30, qPrintable(QString("the weak component at %1").arg(stray)));
        QVERIFY(std::isnan(p->centsTarget));
    }
}

void TestPartialAnalysis::liveLookAtRealStrikes_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"glockenspiel-C5", "tubular-bells-C4", "marimba-C4"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The live view's look at a strike (no second look, the last 1.5 s) keeps what matters of the
// whole analysis of the same part: the same fundamental, and nine in ten of the partials within
// 20 dB of the strongest, where they are (tubular bells' cluster of five modes at 761-765 Hz
// shows four), and nothing strong the whole analysis has not.
void TestPartialAnalysis::liveLookAtRealStrikes()
{
    QFETCH(QString, name);
    const FileResult<MonoSound> sound = MonoSound::read(QStringLiteral(ZIB_TEST_DATA "/%1.wav").arg(name));
    QVERIFY(sound.ok());
    const double *x = sound->samples.data();
    const long n = std::min(long(sound->samples.size()), long(1.5 * sound->sampleRate));
    const SoundPart part = PartialAnalysis::defaultPart(x, n, sound->sampleRate);
    PartialAnalysis whole;
    whole.tracking = PartialAnalysis::PeakTracking;
    PartialAnalysis live = whole;
    live.secondLook = false;
    const PartialReport full = whole.analyse(x, n, sound->sampleRate, part);
    const PartialReport quick = live.analyse(x, n, sound->sampleRate, part);
    QVERIFY(full.fundamental > 0);
    QVERIFY2(std::fabs(pitch::centsBetween(full.fundamental, quick.fundamental)) < 0.01,
             qPrintable(QString("%1 Hz, live %2 Hz").arg(full.fundamental).arg(quick.fundamental)));
    const auto strongIn = [](const PartialReport &r) {
        std::vector<double> strong;
        for (const Partial &p : r.partials)
            if (p.levelDb >= -20)
                strong.push_back(p.frequency);
        return strong;
    };
    const auto foundIn = [](const PartialReport &r, double f) {
        return std::any_of(r.partials.begin(), r.partials.end(),
                           [&](const Partial &p) { return std::fabs(pitch::centsBetween(f, p.frequency)) < 0.1; });
    };
    const std::vector<double> fullStrong = strongIn(full);
    QVERIFY(fullStrong.size() >= 2);
    const long kept = std::count_if(fullStrong.begin(), fullStrong.end(), [&](double f) { return foundIn(quick, f); });
    QVERIFY2(kept >= 0.9 * double(fullStrong.size()), qPrintable(QString("%1 of %2").arg(kept).arg(fullStrong.size())));
    for (double f : strongIn(quick))
        QVERIFY2(foundIn(full, f), qPrintable(QString("%1 Hz, live only").arg(f)));
}

void TestPartialAnalysis::beats_data()
{
    QTest::addColumn<double>("split");
    QTest::addColumn<double>("seconds");
    QTest::newRow("0.5 Hz in 1 s") << 0.5 << 1.0;
    QTest::newRow("0.3 Hz in 2 s") << 0.3 << 2.0;
    QTest::newRow("3 Hz in 2 s") << 3.0 << 2.0;
    QTest::newRow("10 Hz in 2 s") << 10.0 << 2.0;
}

// Two components at 440 Hz and 440 Hz + split, 30 dB above the noise.
void TestPartialAnalysis::beats()
{
    QFETCH(double, split);
    QFETCH(double, seconds);
    const TestSound s = beatingPair(440.0, split, 44100, seconds, 30.0, 5);
    PartialAnalysis analysis;
    analysis.expectedFundamental = 440;
    const PartialReport r = analysis.analyse(s.samples.data(), long(s.samples.size()), s.rate, {0, long(s.samples.size())});
    QVERIFY(!r.partials.empty());
    const Partial &p = r.partials.front();
    QCOMPARE(p.number, 1);
    QVERIFY2(std::fabs(p.beat - split) < 0.05, qPrintable(QString("beat %1").arg(p.beat)));
    const double low = std::min(p.frequency, p.secondFrequency), high = std::max(p.frequency, p.secondFrequency);
    QVERIFY(std::fabs(low - 440.0) < 0.05 && std::fabs(high - 440.0 - split) < 0.05);
}

// Silence, then a note that decays by 8.7 dB a second: the part runs from the attack's peak to
// 40 dB below it, 4.6 s later.
void TestPartialAnalysis::defaultPartFollowsTheDecay()
{
    const int rate = 44100;
    std::vector<double> x(std::size_t(8 * rate), 0.0);
    for (std::size_t i = std::size_t(rate / 2); i < x.size(); ++i) {
        const double t = double(i) / rate - 0.5;
        x[i] = 0.5 * std::exp(-t) * std::sin(2 * M_PI * 220 * t);
    }
    const SoundPart part = PartialAnalysis::defaultPart(x.data(), long(x.size()), rate);
    QVERIFY(std::abs(part.begin - rate / 2) <= 2 * Envelope::kFrame);
    const double seconds = double(part.end - part.begin) / rate;
    QVERIFY2(std::fabs(seconds - 4.6) < 0.1, qPrintable(QString::number(seconds)));
}

// A bar's partials against a marimba's 1 : 4 : 10: each ratio holds the strongest partial near it,
// and a weak stray between (250 Hz) or beyond the list (2 kHz) is held to none; the harmonic and
// stiff-string series go by the partials' numbers.
void TestPartialAnalysis::targetSeries()
{
    PartialReport r;
    r.fundamental = 100;
    r.b = 1e-3;
    const double frequencies[] = {100, 250, 390, 1030, 2000};
    const double amplitudes[] = {1, 0.01, 0.5, 0.3, 0.1};
    for (int k = 1; k <= 5; ++k) {
        Partial p;
        p.number = k;
        p.frequency = frequencies[k - 1];
        p.amplitude = amplitudes[k - 1];
        r.partials.push_back(p);
    }
    PartialAnalysis::deviationsFrom(r, TargetSeries::marimba());
    QCOMPARE(r.partials[0].centsTarget, 0.0);
    QVERIFY(std::isnan(r.partials[1].centsTarget));
    QVERIFY(std::fabs(r.partials[2].centsTarget - pitch::centsBetween(400, 390)) < 1e-9);
    QVERIFY(std::fabs(r.partials[3].centsTarget - pitch::centsBetween(1000, 1030)) < 1e-9);
    QVERIFY(std::isnan(r.partials[4].centsTarget));
    // A stronger stray near a ratio takes it from a weaker partial.
    r.partials[1].frequency = 330, r.partials[1].amplitude = 0.6;
    PartialAnalysis::deviationsFrom(r, TargetSeries::marimba());
    QVERIFY(std::fabs(r.partials[1].centsTarget - pitch::centsBetween(400, 330)) < 1e-9);
    QVERIFY(std::isnan(r.partials[2].centsTarget));
    PartialAnalysis::deviationsFrom(r, TargetSeries::stiffString());
    QVERIFY(std::fabs(r.partials[2].centsTarget - pitch::centsBetween(300 * std::sqrt(1.009 / 1.001), 390)) < 1e-9);
    PartialAnalysis::deviationsFrom(r, TargetSeries::harmonic());
    QVERIFY(std::fabs(r.partials[3].centsTarget - pitch::centsBetween(400, 1030)) < 1e-9);
}

void TestPartialAnalysis::csvTable()
{
    PartialReport r;
    Partial p;
    p.number = 1, p.frequency = 440.123, p.levelDb = 0, p.centsHarmonic = 0, p.damping = 2;
    r.partials.push_back(p);
    p.number = 2, p.frequency = 880.5, p.levelDb = -6.04, p.damping = kNotMeasured, p.beat = 0.5, p.secondFrequency = 881;
    r.partials.push_back(p);
    const QList<QByteArray> lines = PartialAnalysis::csv(r).split('\n');
    QCOMPARE(lines.size(), 4); // header, two partials, the final newline
    QCOMPARE(lines[0].count(','), 9);
    QCOMPARE(lines[1], QByteArray("1,440.12,0.0,0.00,,,17.37,3.45,,"));
    QCOMPARE(lines[2], QByteArray("2,880.50,-6.0,0.00,,,,,881.00,0.500"));
}

// A path under a regular file cannot be written: the save says why and the old table stays.
void TestPartialAnalysis::csvWriteFailureKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("partiels.csv"));
    PartialReport r;
    Partial p;
    p.number = 1, p.frequency = 100;
    r.partials.push_back(p);
    QVERIFY(PartialAnalysis::writeCsv(good, r).ok());
    QFile written(good);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), PartialAnalysis::csv(r));
    const FileResult<> failed = PartialAnalysis::writeCsv(good + QStringLiteral("/dans_un_fichier.csv"), r);
    QVERIFY(!failed.ok());
    QCOMPARE(failed.problem(), FileProblem::NotWritten);
    QVERIFY2(!failed.reason().isEmpty(), "no reason given");
}

QTEST_APPLESS_MAIN(TestPartialAnalysis)
#include "tst_partialanalysis.moc"
