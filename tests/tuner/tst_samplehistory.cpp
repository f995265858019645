// The last seconds of the captured sound (SampleHistory): what it keeps of what is appended,
// across the end of its ring, and what a new rate does.

#include "tuner/SampleHistory.h"

#include <QtTest>

#include <numeric>

namespace {

// When from is the count appended so far, each value equals its index in the whole stream, so the
// samples kept can be checked by value alone; n = 0 gives an empty vector.
std::vector<float> ramp(long from, long n)
{
    std::vector<float> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), float(from));
    return v;
}

} // namespace

class TestSampleHistory : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheLast_data();
    void keepsTheLast();
    void newRateEmpties();
};

void TestSampleHistory::keepsTheLast_data()
{
    QTest::addColumn<QList<int>>("appends"); // the sizes appended, one after another, of a ramp
    QTest::addColumn<int>("asked");

    // 0.5 s at 20 Hz: 10 samples.
    QTest::newRow("fewer than it holds") << QList<int>{3, 4} << 10;
    QTest::newRow("exactly full") << QList<int>{10} << 10;
    // 18 samples go into 10 places: the ring wraps, and the last 10 are the values 8 to 17.
    QTest::newRow("across the end of the ring") << QList<int>{7, 6, 5} << 10;
    // The second append alone overflows the ring: 29 samples are appended, and the last 10 are the
    // values 19 to 28.
    QTest::newRow("one append larger than the ring") << QList<int>{4, 25} << 10;
    QTest::newRow("fewer asked than held") << QList<int>{7, 6} << 4;
    QTest::newRow("none asked") << QList<int>{7} << 0;
    QTest::newRow("more asked than held") << QList<int>{7} << 100;
    QTest::newRow("nothing appended") << QList<int>{0} << 5;
}

void TestSampleHistory::keepsTheLast()
{
    QFETCH(QList<int>, appends);
    QFETCH(int, asked);
    SampleHistory history(0.5);
    history.setRate(20);
    QCOMPARE(history.capacity(), 10L);
    long total = 0;
    for (int n : appends) {
        const std::vector<float> v = ramp(total, n);
        history.append(v.data(), n);
        total += n;
    }
    QCOMPARE(history.total(), quint64(total));
    QCOMPARE(history.size(), std::min(total, 10L));
    // The result is never longer than what was asked or what is held: {7, 6} with 4 asked holds 10
    // of 13 and returns 9, 10, 11, 12, oldest first.
    const long expected = std::min<long>(asked, std::min(total, 10L));
    const std::vector<double> last = history.latest(asked);
    QCOMPARE(long(last.size()), expected);
    for (long i = 0; i < expected; ++i)
        QCOMPARE(last[std::size_t(i)], double(total - expected + i));
}

void TestSampleHistory::newRateEmpties()
{
    SampleHistory history(2.0);
    QCOMPARE(history.rate(), 0);
    // Before any rate is set, the history has rate 0 and a capacity of one sample.
    QCOMPARE(history.capacity(), 1L);
    history.setRate(100);
    const std::vector<float> v = ramp(0, 150);
    history.append(v.data(), 150);
    // The same rate again keeps what is held.
    history.setRate(100);
    QCOMPARE(history.size(), 150L);
    history.setRate(48);
    // 2.0 s at 48 Hz gives 96 samples; a different rate drops what was held and resets the total.
    QCOMPARE(history.capacity(), 96L);
    QCOMPARE(history.size(), 0L);
    QCOMPARE(history.total(), quint64(0));
    QVERIFY(history.latest(10).empty());
    history.append(v.data(), 3);
    // After the reset, appends start afresh from the beginning of the ring.
    QCOMPARE(history.latest(10), (std::vector<double>{0, 1, 2}));
    history.clear();
    QCOMPARE(history.size(), 0L);
}

QTEST_APPLESS_MAIN(TestSampleHistory)
#include "tst_samplehistory.moc"
