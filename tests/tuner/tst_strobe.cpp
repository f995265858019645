// The strobe band: its bars stand still on a note in tune, drift to the right for a sharp note and
// to the left for a flat one at kPixelsPerCent pixels a second per cent, no faster than
// kMostPeriodsPerSecond periods; without a reading they stop, grey. As drawn, and as they move by
// themselves while shown.

#include "tuner/Strobe.h"

#include <QElapsedTimer>
#include <QtTest>

#include <cmath>

namespace {

const QColor kBase(0, 0, 255);

/// The band drawn, 6 periods wide, on a blue base.
QImage drawing(Strobe &s)
{
    QPalette p = s.palette();
    p.setColor(QPalette::Base, kBase);
    s.setPalette(p);
    s.resize(6 * Strobe::kPeriod, 20);
    return s.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// Columns of the middle row that are red, within the band's outline.
QString redColumns(const QImage &image)
{
    QString columns;
    for (int x = 1; x < image.width() - 1; ++x)
        columns += QColor(image.pixel(x, image.height() / 2)) == QColor(Qt::red) ? QLatin1Char('#') : QLatin1Char('.');
    return columns;
}

/// The columns a bar of the phase covers, as redColumns() shows them.
QString expectedColumns(int phase, int width)
{
    QString columns;
    for (int x = 1; x < width - 1; ++x)
        columns += ((x - phase) % Strobe::kPeriod + Strobe::kPeriod) % Strobe::kPeriod < Strobe::kBar ? QLatin1Char('#')
                                                                                                       : QLatin1Char('.');
    return columns;
}

} // namespace

class TestStrobe : public QObject
{
    Q_OBJECT

private slots:
    void drift_data();
    void drift();
    void inactive();
    void drawnWhereThePhaseSays();
    void movesByItselfWhileShown();
};

void TestStrobe::drift_data()
{
    QTest::addColumn<double>("cents");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("moved"); // pixels, modulo the period

    QTest::newRow("in tune: still") << 0.0 << 10.0 << 0.0;
    QTest::newRow("a tenth of a cent sharp: 0.6 pixel a second") << 0.1 << 5.0 << 3.0;
    QTest::newRow("1.5 cents sharp: 9 pixels to the right") << 1.5 << 1.0 << 9.0;
    QTest::newRow("2 cents flat: 12 pixels to the left") << -2.0 << 1.0 << -12.0;
    QTest::newRow("200 cents sharp: 10 periods a second") << 200.0 << 0.0125 << 3.0;
    QTest::newRow("600 cents flat: 10 periods a second") << -600.0 << 0.0125 << -3.0;
}

void TestStrobe::drift()
{
    QFETCH(double, cents);
    QFETCH(double, seconds);
    QFETCH(double, moved);
    Strobe s;
    QVERIFY(!s.isActive());
    s.setDeviation(cents);
    QVERIFY(s.isActive());
    QCOMPARE(s.deviation(), cents);
    s.advance(5.0 / (Strobe::kPixelsPerCent * 1000.0)); // a start off 0, whatever the speed
    const double before = s.phase();
    s.advance(seconds);
    const double expected = std::fmod(before + moved + 10.0 * Strobe::kPeriod, double(Strobe::kPeriod));
    QVERIFY2(std::fabs(s.phase() - expected) < 1e-9,
             qPrintable(QStringLiteral("%1 instead of %2").arg(s.phase()).arg(expected)));
    QVERIFY(s.phase() >= 0.0 && s.phase() < Strobe::kPeriod);
}

// No reading, or one that is not a number: the bars stop.
void TestStrobe::inactive()
{
    Strobe s;
    s.setDeviation(3.0);
    s.advance(0.5);
    const double where = s.phase();
    s.setInactive();
    QVERIFY(!s.isActive());
    QCOMPARE(s.speed(), 0.0);
    s.advance(1.0);
    QCOMPARE(s.phase(), where);
    s.setDeviation(3.0);
    s.setDeviation(std::nan(""));
    QVERIFY(!s.isActive());
    s.setDeviation(std::numeric_limits<double>::infinity());
    QVERIFY(!s.isActive());
}

// Red bars of kBar pixels every kPeriod, starting at the phase; after a drift of 5 pixels to the
// right, 5 pixels further; grey (not red) without a reading.
void TestStrobe::drawnWhereThePhaseSays()
{
    Strobe s;
    s.setDeviation(1.0);
    s.advance(7.0 / Strobe::kPixelsPerCent);
    QCOMPARE(s.phase(), 7.0);
    QImage image = drawing(s);
    QCOMPARE(redColumns(image), expectedColumns(7, image.width()));
    s.advance(5.0 / Strobe::kPixelsPerCent);
    image = drawing(s);
    QCOMPARE(redColumns(image), expectedColumns(12, image.width()));
    s.setInactive();
    image = drawing(s);
    QCOMPARE(redColumns(image), QString(image.width() - 2, QLatin1Char('.')));
    QVERIFY(QColor(image.pixel(13, image.height() / 2)) != kBase);
}

// Shown, 4 cents sharp: in a third of a second the bars move about 24 × 0.33 = 8 pixels to the
// right by themselves; hidden, they do not move.
void TestStrobe::movesByItselfWhileShown()
{
    Strobe s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.setDeviation(4.0);
    const double start = s.phase();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(330);
    const double elapsed = clock.elapsed() / 1000.0;
    const double moved = std::fmod(s.phase() - start + Strobe::kPeriod, double(Strobe::kPeriod));
    const double expected = 4.0 * Strobe::kPixelsPerCent * elapsed;
    QVERIFY2(moved > 0.5 * expected && moved <= expected + 1e-9,
             qPrintable(QStringLiteral("moved %1 in %2 s").arg(moved).arg(elapsed)));
    s.hide();
    const double hidden = s.phase();
    QTest::qWait(100);
    QCOMPARE(s.phase(), hidden);
}

QTEST_MAIN(TestStrobe)
#include "tst_strobe.moc"
