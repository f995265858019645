// "Précise" on real notes of sampled instruments (tests/data, see its README): a nylon string's
// low E, whose fundamental lies 20 to 30 dB below its second partial, reads E2 in every frame at
// every N where E2 lies in the range (it read E3); a steel string's A2, whose third partial
// dominates, reads A2 (it read E4 in some frames); a bowed D4 with vibrato and a piano's E2 read
// their notes. And the shift test: copies of the notes resampled by exact ratios (sox, very high
// quality) move every partial by that ratio, so that each frame's reading must move by it too —
// within 2 cents in the worst frame and 0.05 cent in the median, on the same moments of the note
// (the middle of the frames), at N = 4096 and 8192. A method that switches between the lines of a
// modulated spectrum, or between the octaves, fails it: a violin's E5, whose vibrato spreads its
// upper partials over a dozen bins, read 15 cents apart from its copies at N = 8192.
// A choir's C3 and G3, whose voices lie a little apart, keep their octave and their note: no
// frame more than 50 cents from the others.

#include "pitch/Pitch.h"
#include "synth/WavReader.h"
#include "tuner/PreciseDetector.h"
#include "tests/support/ShiftedCopy.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const int kRate = 44100;

std::vector<qint16> readExcerpt(const QString &path)
{
    std::vector<qint16> samples;
    WavReader reader;
    const FileResult<WavHeader> opened = reader.open(path);
    if (!opened) {
        qWarning() << path << opened.reason();
        return samples;
    }
    float block[4096];
    qint64 got = 0;
    while ((got = reader.read(block, 4096)) > 0)
        for (qint64 i = 0; i < got; ++i)
            samples.push_back(qint16(std::lround(std::clamp(block[i] * 32768.0f, -32768.0f, 32767.0f))));
    return samples;
}

QString excerpt(const QString &name)
{
    return QStringLiteral(ZIB_TEST_DATA "/") + name + QStringLiteral(".wav");
}

/// The readings of the frames of n samples every n/4.
std::vector<double> readings(const std::vector<qint16> &x, int n, std::vector<long> *starts = nullptr)
{
    PreciseDetector d;
    d.prepare(n);
    std::vector<double> f;
    for (long s = 0; s + n <= long(x.size()); s += n / 4) {
        f.push_back(d.estimate(x.data() + s, kRate));
        if (starts)
            starts->push_back(s);
    }
    return f;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

} // namespace

class TestRealNotes : public QObject
{
    Q_OBJECT

private slots:
    void readsTheNote_data();
    void readsTheNote();
    void shiftedCopies_data();
    void shiftedCopies();
    void keepsItsOctave_data();
    void keepsItsOctave();
};

void TestRealNotes::readsTheNote_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("note"); // Hz, tempered from A4 = 440 Hz
    QTest::addColumn<int>("n");

    struct Excerpt
    {
        const char *name;
        double note;
    };
    const Excerpt excerpts[] = {{"nylon-guitar-E2", 82.407}, {"steel-guitar-A2", 110.0},
                                {"violin-D4-vibrato", 293.665}, {"piano-E2", 82.407}};
    for (const Excerpt &e : excerpts)
        for (int n : {1024, 2048, 4096, 8192})
            QTest::addRow("%s, N=%d", e.name, n) << QString::fromLatin1(e.name) << e.note << n;
}

// Every frame within 30 cents of the note played: the samples' own tuning and the violin's
// vibrato stay within it, an octave, a fifth or a neighbouring note do not.
void TestRealNotes::readsTheNote()
{
    QFETCH(QString, name);
    QFETCH(double, note);
    QFETCH(int, n);
    const std::vector<qint16> x = readExcerpt(excerpt(name));
    QVERIFY(x.size() > 40000);
    const std::vector<double> f = readings(x, n);
    for (std::size_t i = 0; i < f.size(); ++i) {
        const double cents = f[i] > 0.0 ? pitch::centsOfRatio(f[i] / note) : 1e9;
        QVERIFY2(std::fabs(cents) <= 30.0, qPrintable(QStringLiteral("frame %1 of %2: %3 Hz, %4 cents")
                                                          .arg(i).arg(f.size()).arg(f[i]).arg(cents)));
    }
}

void TestRealNotes::shiftedCopies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("n");
    for (const char *name : {"nylon-guitar-E2", "steel-guitar-A2", "violin-D4-vibrato", "piano-E2", "violin-E5-vibrato"})
        for (int n : {4096, 8192})
            QTest::addRow("%s, N=%d", name, n) << QString::fromLatin1(name) << n;
}

// Copies shifted by +3.7, −17.3, +0.5 and +41 cents; the errors of the frames of all four together.
void TestRealNotes::shiftedCopies()
{
    QFETCH(QString, name);
    QFETCH(int, n);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::vector<qint16> x = readExcerpt(excerpt(name));
    std::vector<long> starts;
    const std::vector<double> original = readings(x, n, &starts);
    PreciseDetector d;
    d.prepare(n);
    std::vector<double> errors;
    for (double cents : {3.7, -17.3, 0.5, 41.0}) {
        const QString copy = folder.filePath(QStringLiteral("copy.wav"));
        zibtest::writeShiftedCopy(excerpt(name), copy, cents, kRate);
        if (QTest::currentTestFailed())
            return;
        const std::vector<qint16> y = readExcerpt(copy);
        const double ratio = pitch::ratioOfCents(cents);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // The copy is `ratio` times shorter: the same moment at the middle of its frame.
            const long s = std::lround((starts[i] + 0.5 * n) / ratio - 0.5 * n);
            if (s < 0 || s + n > long(y.size()))
                continue;
            const double f = d.estimate(y.data() + s, kRate);
            QVERIFY(f > 0.0 && original[i] > 0.0);
            errors.push_back(std::fabs(pitch::centsOfRatio(f / original[i]) - cents));
        }
    }
    QVERIFY(errors.size() >= 40);
    const double worst = *std::max_element(errors.begin(), errors.end());
    QVERIFY2(worst <= 2.0, qPrintable(QStringLiteral("worst %1 cents").arg(worst)));
    QVERIFY2(median(errors) <= 0.05, qPrintable(QStringLiteral("median %1 cents").arg(median(errors))));
}

void TestRealNotes::keepsItsOctave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("note"); // Hz, tempered from A4 = 440 Hz
    QTest::addColumn<int>("n");
    struct Excerpt
    {
        const char *name;
        double note;
    };
    for (const Excerpt &e : {Excerpt{"choir-C3", 130.813}, Excerpt{"choir-G3", 195.998}})
        for (int n : {4096, 8192})
            QTest::addRow("%s, N=%d", e.name, n) << QString::fromLatin1(e.name) << e.note << n;
}

// A choir's voices, a little apart, repeat its period poorly just after the attack: every frame
// within 50 cents of the excerpt's median reading (no octave, no fifth), and that median within
// 50 cents of the note played (the voices' own tuning and their spread stay within it). Its G3
// read about 480 Hz in three frames at N = 4096, from a lag that repeats a third of the sound;
// its C3 read 50 to 80 cents from its period where the voices' beats led the fit of a moving
// pitch a bin away.
void TestRealNotes::keepsItsOctave()
{
    QFETCH(QString, name);
    QFETCH(double, note);
    QFETCH(int, n);
    const std::vector<qint16> x = readExcerpt(excerpt(name));
    QVERIFY(x.size() > 40000);
    const std::vector<double> f = readings(x, n);
    std::vector<double> cents;
    for (std::size_t i = 0; i < f.size(); ++i) {
        QVERIFY2(f[i] > 0.0, qPrintable(QStringLiteral("frame %1 of %2: no pitch").arg(i).arg(f.size())));
        cents.push_back(pitch::centsOfRatio(f[i] / note));
    }
    const double centre = median(cents);
    QVERIFY2(std::fabs(centre) <= 50.0, qPrintable(QStringLiteral("median %1 cents").arg(centre)));
    for (std::size_t i = 0; i < cents.size(); ++i)
        QVERIFY2(std::fabs(cents[i] - centre) <= 50.0,
                 qPrintable(QStringLiteral("frame %1 of %2: %3 Hz, %4 cents from the median")
                                .arg(i).arg(f.size()).arg(f[i]).arg(cents[i] - centre)));
}

QTEST_GUILESS_MAIN(TestRealNotes)
#include "tst_realnotes.moc"
