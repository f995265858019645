// The spectrum the "Partiels" window draws (PartSpectrum) and the target series of a model's
// modes (TargetSeries::ofModes): arithmetic, without widgets.

#include "analysis/PartSpectrum.h"
#include "analysis/TargetSeries.h"

#include <QtTest>

#include <cmath>

using namespace analysis;

namespace {

constexpr double kPi = 3.141592653589793;

// Sums one sine per pair, the first value its frequency in Hz and the second its amplitude, each
// at zero phase on sample 0; for example {440, 0.5} at 44100 Hz adds 0.5·sin(2π·440·i/44100) to
// sample i.
std::vector<double> sines(const std::vector<std::pair<double, double>> &components, double rate, long n)
{
    std::vector<double> x(std::size_t(n), 0.0);
    for (const auto &c : components)
        for (long i = 0; i < n; ++i)
            x[std::size_t(i)] += c.second * std::sin(2 * kPi * c.first * double(i) / rate);
    return x;
}

} // namespace

class TestPartSpectrum : public QObject
{
    Q_OBJECT

private slots:
    void peaksWhereTheSinesAre_data();
    void peaksWhereTheSinesAre();
    void onlyThePartIsTransformed();
    void columnPeaks_data();
    void columnPeaks();
    void drawnTop_data();
    void drawnTop();
    void modesAsATarget_data();
    void modesAsATarget();
};

void TestPartSpectrum::peaksWhereTheSinesAre_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<long>("n");
    QTest::addColumn<double>("weakerDb"); // the second sine, below the first

    // The rows vary the rate, the length and the gap between the two sines, so the length checks
    // below hold on either side of kMaxLength.
    QTest::newRow("44100 Hz, 1 s, −20 dB") << 44100.0 << 44100L << -20.0;
    QTest::newRow("48000 Hz, 0.3 s, −40 dB") << 48000.0 << 14400L << -40.0;
    QTest::newRow("22050 Hz, 2^18 + 5 samples, −6 dB") << 22050.0 << (1L << 18) + 5 << -6.0;
}

// A strong sine at 440 Hz and a weaker one at 1320 Hz: the highest bin is the first's, at 0 dB,
// and the second stands at its level below it (within the Hann window's scalloping, 1.5 dB).
void TestPartSpectrum::peaksWhereTheSinesAre()
{
    QFETCH(double, rate);
    QFETCH(long, n);
    QFETCH(double, weakerDb);
    const std::vector<double> x = sines({{440.0, 0.5}, {1320.0, 0.5 * std::pow(10.0, weakerDb / 20)}}, rate, n);
    const PartSpectrum s = PartSpectrum::of(x.data(), n, rate, {0, n});
    // A real transform of L samples gives L/2 + 1 bins, so (bins − 1)·2 recovers L; for example,
    // 1025 bins give 2048.
    const long length = long(s.levelsDb.size() - 1) * 2;
    // The transform length covers the part, or kMaxLength when the part is longer, and is padded
    // to less than twice that.
    QVERIFY(length >= std::min(n, PartSpectrum::kMaxLength));
    QVERIFY(length < 2 * std::min(n, PartSpectrum::kMaxLength));
    QCOMPARE(s.binHz, rate / double(length));
    const auto top = std::max_element(s.levelsDb.begin(), s.levelsDb.end());
    // Levels are relative to the strongest bin, which reads exactly 0 dB.
    QCOMPARE(*top, 0.0);
    QVERIFY2(std::abs(double(top - s.levelsDb.begin()) * s.binHz - 440.0) <= s.binHz,
             qPrintable(QString::number(double(top - s.levelsDb.begin()) * s.binHz)));
    const long k = std::lround(1320.0 / s.binHz);
    // Taking the highest of the three bins around 1320 Hz allows the peak to fall one bin off its
    // rounded place.
    const double second = std::max({s.levelsDb[std::size_t(k - 1)], s.levelsDb[std::size_t(k)], s.levelsDb[std::size_t(k + 1)]});
    QVERIFY2(std::abs(second - weakerDb) < 1.5, qPrintable(QString::number(second)));
    // Far from both, the window keeps the leakage far down.
    QVERIFY(s.levelsDb[std::size_t(std::lround(880.0 / s.binHz))] < weakerDb - 30);
}

// A sine in the first half and another in the second: the part of each shows its own.
void TestPartSpectrum::onlyThePartIsTransformed()
{
    const double rate = 8000;
    std::vector<double> x = sines({{500.0, 1.0}}, rate, 8000);
    const std::vector<double> later = sines({{1500.0, 1.0}}, rate, 8000);
    x.insert(x.end(), later.begin(), later.end());
    // The third part ends far beyond the 16000 samples and still gives the later sine, so an end
    // past the sound is accepted.
    for (const auto &row : {std::pair<SoundPart, double>{{0, 8000}, 500.0}, {{8000, 16000}, 1500.0},
                            {{9000, 99999}, 1500.0}}) {
        const PartSpectrum s = PartSpectrum::of(x.data(), long(x.size()), rate, row.first);
        const auto top = std::max_element(s.levelsDb.begin(), s.levelsDb.end());
        QVERIFY(std::abs(double(top - s.levelsDb.begin()) * s.binHz - row.second) <= s.binHz);
    }
    // A part with no length, or one lying wholly past the sound, gives no levels at all.
    QVERIFY(PartSpectrum::of(x.data(), long(x.size()), rate, {100, 100}).levelsDb.empty());
    QVERIFY(PartSpectrum::of(x.data(), long(x.size()), rate, {20000, 30000}).levelsDb.empty());
}

void TestPartSpectrum::columnPeaks_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("topHz");
    QTest::addColumn<QVector<double>>("expected");

    // A column that holds no bin reads minus infinity.
    const double none = -std::numeric_limits<double>::infinity();
    // Bins of 10 Hz: 0 … 100 Hz, levels −k dB but −20 at 0 Hz, −1 at 30 Hz and 0 at 70 Hz.
    QTest::newRow("5 columns of 20 Hz") << 5 << 100.0 << QVector<double>{-1, -1, -4, 0, -8};
    QTest::newRow("2 columns of 50 Hz") << 2 << 100.0 << QVector<double>{-1, 0};
    // Columns of 50 Hz up to 200 Hz: the third holds only the 100 Hz bin at −10 dB, and the fourth
    // holds no bin at all.
    QTest::newRow("beyond the spectrum") << 4 << 200.0 << QVector<double>{-1, 0, -10, none};
    // Bands of 5 Hz: the bin nearest the centre, 2.5 Hz → 0 Hz, 7.5 → 10 Hz (rounded half away).
    QTest::newRow("columns narrower than a bin") << 4 << 20.0 << QVector<double>{-20, -1, -1, -2};
    QTest::newRow("no column") << 0 << 100.0 << QVector<double>{};
}

void TestPartSpectrum::columnPeaks()
{
    QFETCH(int, columns);
    QFETCH(double, topHz);
    QFETCH(QVector<double>, expected);
    PartSpectrum s;
    s.binHz = 10;
    for (int k = 0; k <= 10; ++k)
        s.levelsDb.push_back(-k);
    s.levelsDb[0] = -20;
    s.levelsDb[3] = -1;
    s.levelsDb[7] = 0;
    // Each column gets the highest level among the bins it holds; for example, the first 20 Hz
    // column holds −20 and −1 and reads −1.
    const std::vector<double> peaks = s.columnPeaks(columns, topHz);
    QCOMPARE(QVector<double>(peaks.begin(), peaks.end()), expected);
    // An empty spectrum gives minus infinity in every column.
    for (double p : PartSpectrum().columnPeaks(3, 100))
        QVERIFY(std::isinf(p) && p < 0);
}

void TestPartSpectrum::drawnTop_data()
{
    QTest::addColumn<QVector<double>>("frequencies");
    QTest::addColumn<double>("expected");

    // The top is 1.1 times the highest frequency, at least 200 Hz and at most the spectrum's last
    // bin; for example 21000 gives 23100, which is cut to 22050.
    QTest::newRow("a tenth above the highest") << QVector<double>{100, 3000, 1000} << 3300.0;
    QTest::newRow("at least 200 Hz") << QVector<double>{50, 100} << 200.0;
    QTest::newRow("none") << QVector<double>{} << 200.0;
    QTest::newRow("not beyond the spectrum") << QVector<double>{21000} << 22050.0;
    QTest::newRow("what is not a number is left out") << QVector<double>{qQNaN(), 1000} << 1100.0;
}

void TestPartSpectrum::drawnTop()
{
    QFETCH(QVector<double>, frequencies);
    QFETCH(double, expected);
    PartSpectrum s;
    // 1025 bins of 22050/1024 Hz put the last bin at exactly 22050 Hz.
    s.binHz = 22050.0 / 1024;
    s.levelsDb.assign(1025, 0.0);
    QCOMPARE(s.drawnTop(std::vector<double>(frequencies.begin(), frequencies.end())), expected);
}

void TestPartSpectrum::modesAsATarget_data()
{
    QTest::addColumn<QVector<double>>("modes");
    QTest::addColumn<QVector<double>>("ratios");

    QTest::newRow("in order") << QVector<double>{1, 2.756, 5.404} << QVector<double>{1, 2.756, 5.404};
    // Modes are divided by the lowest positive mode and then sorted: 8, 2, 20 divided by 2 give 4,
    // 1, 10, which become 1, 4, 10.
    QTest::newRow("unordered, from 2") << QVector<double>{8, 2, 20} << QVector<double>{1, 4, 10};
    // Zero and negative modes are dropped before the division, so 3 and 9 give 1 and 3.
    QTest::newRow("zero and negative left out") << QVector<double>{0, 3, -1, 9} << QVector<double>{1, 3};
    QTest::newRow("none") << QVector<double>{0} << QVector<double>{};
}

void TestPartSpectrum::modesAsATarget()
{
    QFETCH(QVector<double>, modes);
    QFETCH(QVector<double>, ratios);
    const TargetSeries series = TargetSeries::ofModes(std::vector<double>(modes.begin(), modes.end()));
    QCOMPARE(series.kind, TargetSeries::Ratios);
    QCOMPARE(QVector<double>(series.ratios.begin(), series.ratios.end()), ratios);
    // ratio(1, 0) reads 1 when the series has any ratio and 0 when it has none.
    QCOMPARE(series.ratio(1, 0), ratios.isEmpty() ? 0.0 : 1.0);
}

// No QApplication is created, since nothing here draws a widget.
QTEST_APPLESS_MAIN(TestPartSpectrum)
#include "tst_partspectrum.moc"
