/*
 * Checks lagProducts, which writes one 64-bit sum of x[i]·x[i+lag] for each lag from minLag to
 * maxLag over 16-bit samples, against a plain qint64 loop. makeSignal builds the samples from a
 * fixed seed, so every run sees the same data. One test compares each usable instruction set with
 * the reference on long signals and on edge lengths and lags. The other checks that the vector
 * sets give the plain path's exact integers for every short length and lag window.
 */
#include "tuner/LagProducts.h"

#include <QtTest>

#include <algorithm>
#include <random>
#include <vector>

Q_DECLARE_METATYPE(Simd)

namespace {

enum class Signal { FullScaleNegative, RandomFullScale, RandomWithExtremes };

std::vector<qint16> makeSignal(Signal kind, int n)
{
    // Every sample starts at −32768, so the FullScaleNegative case leaves the vector untouched;
    // the fixed seed keeps each row repeatable.
    std::vector<qint16> x(std::size_t(n), qint16(-32768));
    std::mt19937 generator(2024);
    std::uniform_int_distribution<int> any(-32768, 32767);
    std::uniform_int_distribution<int> percent(0, 99);
    for (qint16 &v : x) {
        switch (kind) {
        case Signal::FullScaleNegative:
            break;
        case Signal::RandomFullScale:
            v = qint16(any(generator));
            break;
        case Signal::RandomWithExtremes: {
            const int p = percent(generator);
            // p is uniform over 0…99: below 30 gives −32768 (30 %), 30…39 gives 32767 (10 %), the
            // rest any value, so products near 2^30 are frequent.
            v = p < 30 ? qint16(-32768) : p < 40 ? qint16(32767) : qint16(any(generator));
            break;
        }
        }
    }
    return x;
}

qint64 reference(const std::vector<qint16> &x, int lag)
{
    qint64 s = 0;
    // Only pairs whose second index lies inside the signal count, so any lag of N or more sums to
    // 0; each factor is widened to qint64 before the multiply.
    for (int i = 0; i + lag < int(x.size()); ++i)
        s += qint64(x[std::size_t(i)]) * qint64(x[std::size_t(i + lag)]);
    return s;
}

} // namespace

class TestLagProducts : public QObject
{
    Q_OBJECT

private slots:
    void equalToTheReference_data();
    void equalToTheReference();
    void vectorSetsMatchPlainPath_data();
    void vectorSetsMatchPlainPath();
};

void TestLagProducts::equalToTheReference_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("minLag");
    QTest::addColumn<int>("maxLag");
    QTest::addColumn<Simd>("simd");

    struct Case
    {
        const char *name;
        Signal signal;
        int n;
        int minLag;
        int maxLag;
    };
    const Case cases[] = {
        // Every 16-bit product pair is (−32768)² + (−32768)² = 2^31, just outside int32.
        {"all -32768, N=8192, 44100 Hz lags", Signal::FullScaleNegative, 8192, 8, 882},
        {"random full scale, N=8192, 44100 Hz lags", Signal::RandomFullScale, 8192, 8, 882},
        {"30% -32768 and 10% 32767, N=8192", Signal::RandomWithExtremes, 8192, 8, 882},
        {"30% -32768, N=4096, 48000 Hz lags", Signal::RandomWithExtremes, 4096, 9, 960},
        {"N=1000, lags past N", Signal::RandomWithExtremes, 1000, 1, 1010},
        {"N=37, lags 1 … 40", Signal::RandomWithExtremes, 37, 1, 40},
        {"N=3, lags 0 … 5", Signal::RandomFullScale, 3, 0, 5},
        {"three lags", Signal::RandomWithExtremes, 512, 100, 102},
        {"one lag", Signal::FullScaleNegative, 512, 7, 7},
    };
    const Simd sets[] = {Simd::None, Simd::Sse2, Simd::Avx2};
    for (const Case &c : cases) {
        for (Simd simd : sets) {
            // A row is added only when usableSimd hands the requested set back unchanged, so sets
            // this machine cannot run produce no rows.
            if (usableSimd(simd) != simd)
                continue;
            QTest::addRow("%s, %s", c.name, simdName(simd))
                << int(c.signal) << c.n << c.minLag << c.maxLag << simd;
        }
    }
}

void TestLagProducts::equalToTheReference()
{
    QFETCH(int, signal);
    QFETCH(int, n);
    QFETCH(int, minLag);
    QFETCH(int, maxLag);
    QFETCH(Simd, simd);
    const std::vector<qint16> x = makeSignal(Signal(signal), n);
    // Prefilled with −1 so a slot lagProducts leaves unwritten stands out; the sum for a lag sits
    // at index lag − minLag.
    std::vector<qint64> sums(std::size_t(maxLag - minLag + 1), -1);
    lagProducts(x.data(), n, minLag, maxLag, sums.data(), simd);
    for (int lag = minLag; lag <= maxLag; ++lag) {
        const qint64 expected = reference(x, lag);
        QVERIFY2(sums[std::size_t(lag - minLag)] == expected,
                 qPrintable(QStringLiteral("lag %1: %2 instead of %3")
                                .arg(lag)
                                .arg(sums[std::size_t(lag - minLag)])
                                .arg(expected)));
    }
}

void TestLagProducts::vectorSetsMatchPlainPath_data()
{
    QTest::addColumn<Simd>("simd");
    for (Simd simd : {Simd::Sse2, Simd::Avx2})
        if (usableSimd(simd) == simd)
            QTest::newRow(simdName(simd)) << simd;
}

// Every length up to a few vectors and every window of lags around it, so that each split of the
// samples into vectors and tail and of the lags into groups of four (overlapping the last) meets
// the plain loop's integers.
void TestLagProducts::vectorSetsMatchPlainPath()
{
    QFETCH(Simd, simd);
    // Each n below reads a prefix of these same 80 samples.
    const std::vector<qint16> x = makeSignal(Signal::RandomWithExtremes, 80);
    std::vector<qint64> plain(100);
    std::vector<qint64> vector(100);
    for (int n = 0; n <= 80; ++n) {
        for (int minLag = 0; minLag <= 9; ++minLag) {
            // maxLag reaches six past n so lags beyond the signal are compared too, and the window
            // is capped at 100 lags to fit the buffers.
            for (int maxLag = minLag; maxLag <= n + 6 && maxLag - minLag < 100; ++maxLag) {
                // Both buffers are reset each time, so slots past the window, written by neither
                // call, compare equal, and a value from an earlier window cannot hide a slot left
                // unwritten.
                std::fill(plain.begin(), plain.end(), -1);
                std::fill(vector.begin(), vector.end(), -1);
                lagProducts(x.data(), n, minLag, maxLag, plain.data(), Simd::None);
                lagProducts(x.data(), n, minLag, maxLag, vector.data(), simd);
                if (vector != plain)
                    QFAIL(qPrintable(QStringLiteral("n = %1, lags %2 … %3").arg(n).arg(minLag).arg(maxLag)));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestLagProducts)

#include "tst_lagproducts.moc"
