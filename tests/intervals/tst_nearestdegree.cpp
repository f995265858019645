// The degree of a list nearest to a pitch, the list played on a tonic in any octave: the target of
// a tuner that tunes a temperament.

#include "intervals/KeyboardMapping.h"
#include "intervals/ListInterv.h"
#include "intervals/NearestDegree.h"
#include "intervals/ScalaFile.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

const int kBornes[8] = {200, 400, 500, 700, 900, 1100, 1200, 1250};

/// Werckmeister III as shipped: the twelve degrees and the octave, in cents.
ListInterv werckmeister()
{
    ListInterv l;
    const double cents[] = {0, 90.225, 192.18, 294.135, 390.225, 498.045, 588.27, 696.09, 792.18, 888.27, 996.09, 1092.18, 1200};
    for (double c : cents) {
        Interval i;
        i.cent = float(c);
        i.frac = float(std::exp2(c / 1200));
        i.desc = QString::number(c);
        l.addInterv(&i, kBornes);
    }
    return l;
}

/// The Bohlen-Pierce scale as imported from its Scala file: thirteen steps of the tritave, 3/1.
ListInterv bohlenPierce()
{
    const FileResult<ScalaFile::Scale> r = ScalaFile::parse("Bohlen-Pierce\n13\n27/25\n25/21\n9/7\n7/5\n75/49\n5/3\n"
                                                     "9/5\n49/25\n15/7\n7/3\n63/25\n25/9\n3/1\n");
    if (!r)
        qFatal("%s", qPrintable(r.reason()));
    ListInterv l;
    l.setList(r->intervals, kBornes);
    l.period = r->period;
    return l;
}

double at(double tonic, double cents)
{
    return tonic * std::exp2(cents / 1200);
}

} // namespace

class TestNearestDegree : public QObject
{
    Q_OBJECT

private slots:
    void nearest_data()
    {
        QTest::addColumn<double>("freq");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("deviation");
        const double c4 = 261.626;
        QTest::newRow("E, on it") << at(c4, 390.225) << 4 << at(c4, 390.225) << 0.0;
        QTest::newRow("E, 3 cents sharp") << at(c4, 393.225) << 4 << at(c4, 390.225) << 3.0;
        QTest::newRow("E two octaves down") << at(c4, 390.225 - 2400) << 4 << at(c4, 390.225 - 2400) << 0.0;
        QTest::newRow("A three octaves up, 10 flat") << at(c4, 888.27 + 3600 - 10) << 9 << at(c4, 888.27 + 3600) << -10.0;
        // Half way between E♭ and E (342.18 cents): E♭, the first of two as near.
        QTest::newRow("half way goes to the first") << at(c4, 342.18) << 3 << at(c4, 294.135) << 48.045;
        // Just below the tonic: the unison an octave up is the octave's 0 cents, not 1200.
        QTest::newRow("just below C") << at(c4, -20) << 0 << c4 << -20.0;
        // The octave and the unison are one pitch class: the unison, first, an octave up.
        QTest::newRow("just above B") << at(c4, 1170) << 0 << at(c4, 1200) << -30.0;
    }

    void nearest()
    {
        QFETCH(double, freq);
        QFETCH(int, index);
        QFETCH(double, target);
        QFETCH(double, deviation);
        const NearestDegree n = NearestDegree::find(werckmeister(), 261.626, freq);
        QCOMPARE(n.index, index);
        QVERIFY2(std::fabs(n.frequency - target) < 1e-3, qPrintable(QString::number(n.frequency, 'f', 4)));
        QVERIFY2(std::fabs(n.deviation - deviation) < 1e-3, qPrintable(QString::number(n.deviation, 'f', 4)));
    }

    // A tritave scale is tuned at its own period: its degrees one or two tritaves away are
    // degrees, and the octave is none.
    void tritave_data()
    {
        QTest::addColumn<double>("freq");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("deviation");
        const double c4 = 261.626;
        const double tritave = 1200 * std::log2(3.0);
        const double step = 1200 * std::log2(27.0 / 25);
        const double sixth = 1200 * std::log2(5.0 / 3);
        QTest::newRow("27/25 a tritave up") << at(c4, step + tritave) << 1 << at(c4, step + tritave) << 0.0;
        QTest::newRow("5/3 a tritave down, 5 sharp") << at(c4, sixth - tritave + 5) << 6 << at(c4, sixth - tritave) << 5.0;
        QTest::newRow("two tritaves up") << at(c4, 2 * tritave) << 0 << at(c4, 2 * tritave) << 0.0;
        // 2/1 lies between 49/25 (1165.02) and 15/7 (1319.44).
        QTest::newRow("the octave is no degree") << at(c4, 1200) << 8 << at(c4, 1200 * std::log2(49.0 / 25))
                                                 << 1200 - 1200 * std::log2(49.0 / 25);
    }
    void tritave()
    {
        QFETCH(double, freq);
        QFETCH(int, index);
        QFETCH(double, target);
        QFETCH(double, deviation);
        const ListInterv l = bohlenPierce();
        QVERIFY(std::fabs(l.periodCents() - 1901.955) < 1e-3);
        const NearestDegree n = NearestDegree::find(l, 261.626, freq);
        QCOMPARE(n.index, index);
        QVERIFY2(std::fabs(n.frequency / target - 1) < 1e-7, qPrintable(QString::number(n.frequency, 'f', 4)));
        QVERIFY2(std::fabs(n.deviation - deviation) < 1e-3, qPrintable(QString::number(n.deviation, 'f', 4)));
    }

    // A keyboard mapping imported onto the list sets its tonic: A4 = 440 Hz on key 69, degree 0
    // on key 60, puts C4 of Werckmeister III 888.27 cents below, whatever Frequency 1 is.
    void tonicOfTheMapping()
    {
        ListInterv l = werckmeister();
        KeyboardMapping m = KeyboardMapping::forScale(12, 1);
        m.referenceNote = 69;
        m.referenceFrequency = 440;
        l.mapping = m;
        const double c4 = 440 * std::exp2(-888.27 / 1200);
        QVERIFY(std::fabs(l.tonic(300) - c4) < 1e-4); // 888.27 as a float
        const NearestDegree n = NearestDegree::find(l, 300, 441);
        QCOMPARE(n.index, 9);
        QVERIFY(std::fabs(n.frequency - 440) < 1e-9);
        QVERIFY(std::fabs(n.deviation - 1200 * std::log2(441 / 440.0)) < 1e-9);
        // A mapping that gives no frequency (its reference key unmapped) leaves Frequency 1.
        l.mapping->mapping[9] = -1;
        QCOMPARE(l.tonic(300), 300.0);
    }

    void noTarget_data()
    {
        QTest::addColumn<double>("tonic");
        QTest::addColumn<double>("freq");
        QTest::addColumn<bool>("empty");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("empty list") << 261.626 << 440.0 << true;
        QTest::newRow("no pitch") << 261.626 << 0.0 << false;
        QTest::newRow("negative") << 261.626 << -440.0 << false;
        QTest::newRow("NaN pitch") << 261.626 << nan << false;
        QTest::newRow("no tonic") << 0.0 << 440.0 << false;
        QTest::newRow("infinite tonic") << double(INFINITY) << 440.0 << false;
    }

    void noTarget()
    {
        QFETCH(double, tonic);
        QFETCH(double, freq);
        QFETCH(bool, empty);
        const NearestDegree n = NearestDegree::find(empty ? ListInterv() : werckmeister(), tonic, freq);
        QCOMPARE(n.index, -1);
        QCOMPARE(n.frequency, 0.0);
    }
};

QTEST_APPLESS_MAIN(TestNearestDegree)
#include "tst_nearestdegree.moc"
