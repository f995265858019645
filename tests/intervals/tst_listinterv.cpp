/*
 * Tests the interval list that keeps its intervals sorted by size in cents and counts them in
 * eight categories cut by eight bounds. Adding inserts each interval in order, after any of equal
 * size, and raises its category's counter. Removing drops the entry and its count, setList yields
 * the same list and counts as adding one by one, and classInterv recounts against other bounds.
 * Sizes above the last bound, or NaN, stay in the list but are counted nowhere, and NaN sorts
 * last.
 */
#include "intervals/ListInterv.h"

#include <QtTest>

#include <limits>

namespace {

// Category k takes sizes from kBornes[k−1] up to just below kBornes[k], and the first takes
// everything below 200, negatives too. 1250 itself still counts in the last category, and anything
// above it counts in none.
const int kBornes[8] = {200, 400, 500, 700, 900, 1100, 1200, 1250};

// An interval whose ratio is derived from its size, 2^(cent/1200), so 1200 cents gives 2.
Interval iv(float cent, const char *desc = "")
{
    Interval i;
    i.cent = cent;
    i.frac = std::pow(2.f, cent / 1200.f);
    i.desc = QString::fromUtf8(desc);
    return i;
}

// The eight category counters as one list, so a whole count is compared at once.
QList<int> counts(const ListInterv &l)
{
    return QList<int>(std::begin(l.nbCat), std::end(l.nbCat));
}

QList<float> cents(const ListInterv &l)
{
    QList<float> c;
    for (const Interval &i : l.liste)
        c << i.cent;
    return c;
}

} // namespace

class TestListInterv : public QObject
{
    Q_OBJECT

private slots:
    void newList()
    {
        ListInterv l;
        QVERIFY(l.liste.isEmpty());
        QCOMPARE(counts(l), QList<int>({0, 0, 0, 0, 0, 0, 0, 0}));
        for (const QString &s : l.entete)
            QVERIFY(s.isEmpty());
    }

    void header()
    {
        ListInterv l;
        // setEnt stores its fourth argument in entete[1], and the second and third after it.
        l.setEnt(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"));
        QCOMPARE(l.entete[0], QStringLiteral("a"));
        QCOMPARE(l.entete[1], QStringLiteral("d"));
        QCOMPARE(l.entete[2], QStringLiteral("b"));
        QCOMPARE(l.entete[3], QStringLiteral("c"));
    }

    void category_data()
    {
        QTest::addColumn<float>("cent");
        QTest::addColumn<int>("categorie");
        QTest::newRow("unison") << 0.f << 0;
        QTest::newRow("below the unison") << -50.f << 0;
        QTest::newRow("far below") << -5000.f << 0;
        QTest::newRow("199.9") << 199.9f << 0;
        QTest::newRow("200 is not below 200") << 200.f << 1;
        QTest::newRow("major third") << 386.314f << 1;
        QTest::newRow("fourth") << 498.045f << 2;
        QTest::newRow("700 is not below 700") << 700.f << 4;
        QTest::newRow("just fifth") << 701.955f << 4;
        QTest::newRow("octave") << 1200.f << 7;
        QTest::newRow("1250 counted") << 1250.f << 7;
        QTest::newRow("1250.5 not counted") << 1250.5f << -1;
        QTest::newRow("NaN not counted") << std::numeric_limits<float>::quiet_NaN() << -1;
    }

    void category()
    {
        QFETCH(float, cent);
        QFETCH(int, categorie);
        QCOMPARE(ListInterv::categorie(cent, kBornes), categorie);

        // Besides the static categorie, adding the interval must raise only that counter, and
        // leave all eight at 0 when the size is not counted.
        ListInterv l;
        const Interval i = iv(cent);
        l.addInterv(&i, kBornes);
        QList<int> attendu({0, 0, 0, 0, 0, 0, 0, 0});
        if (categorie >= 0)
            attendu[categorie] = 1;
        QCOMPARE(counts(l), attendu);
        QCOMPARE(l.liste.size(), 1); // counted or not, it stays in the list
    }

    void equalsInInsertionOrder()
    {
        ListInterv l;
        const Interval a = iv(386.3f, "premier"), b = iv(203.9f), c = iv(386.3f, "second");
        l.addInterv(&a, kBornes);
        l.addInterv(&b, kBornes);
        l.addInterv(&c, kBornes);
        QCOMPARE(cents(l), (QList<float>{203.9f, 386.3f, 386.3f}));
        QCOMPARE(l.liste[1].desc, QStringLiteral("premier"));
        QCOMPARE(l.liste[2].desc, QStringLiteral("second"));
        // 203.9 and both 386.3 lie between 200 and 400, so all three count in category 1.
        QCOMPARE(counts(l), (QList<int>{0, 3, 0, 0, 0, 0, 0, 0}));
    }

    void removal_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<float>>("reste");
        QTest::addColumn<QList<int>>("compte");
        const QList<float> tout = {100.f, 701.955f, 1200.f, 1300.f};
        // Added as 1300, 1200, 701.955, 100, the list sorts to 100, 701.955, 1200, 1300. They are
        // counted in categories 0, 4 and 7, and 1300 is above the last bound. An index of −1 or of
        // the size removes nothing.
        QTest::newRow("-1 does nothing") << -1 << tout << QList<int>{1, 0, 0, 0, 1, 0, 0, 1};
        QTest::newRow("size does nothing") << 4 << tout << QList<int>{1, 0, 0, 0, 1, 0, 0, 1};
        QTest::newRow("last of a category") << 1 << QList<float>{100.f, 1200.f, 1300.f}
                                            << QList<int>{1, 0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("first") << 0 << QList<float>{701.955f, 1200.f, 1300.f} << QList<int>{0, 0, 0, 0, 1, 0, 0, 1};
        // Removing 1300 leaves every counter as it was, since it was never counted.
        QTest::newRow("uncounted") << 3 << QList<float>{100.f, 701.955f, 1200.f} << QList<int>{1, 0, 0, 0, 1, 0, 0, 1};
    }

    void removal()
    {
        QFETCH(int, index);
        QFETCH(QList<float>, reste);
        QFETCH(QList<int>, compte);
        ListInterv l;
        for (float c : {1300.f, 1200.f, 701.955f, 100.f}) {
            const Interval i = iv(c);
            l.addInterv(&i, kBornes);
        }
        l.remInterv(index, kBornes);
        QCOMPARE(cents(l), reste);
        QCOMPARE(counts(l), compte);
    }

    void setListAsAddsOneByOne()
    {
        QList<Interval> desordre;
        // A fixed seed keeps the forty sizes, drawn from −200 up to 1399, the same on each run.
        QRandomGenerator hasard(1234);
        for (int k = 0; k < 40; ++k)
            desordre << iv(float(hasard.bounded(-200, 1400)), qPrintable(QString::number(k)));
        desordre << iv(701.955f, "a") << iv(701.955f, "b"); // equal sizes keep their order

        ListInterv unParUn;
        for (const Interval &i : desordre)
            unParUn.addInterv(&i, kBornes);
        ListInterv enBloc;
        enBloc.setList(desordre, kBornes);

        QVERIFY(std::is_sorted(enBloc.liste.begin(), enBloc.liste.end(),
                               [](const Interval &a, const Interval &b) { return a.cent < b.cent; }));
        QCOMPARE(counts(enBloc), counts(unParUn));
        QCOMPARE(enBloc.liste.size(), unParUn.liste.size());
        // Comparing descriptions position by position also checks that setList keeps equal sizes,
        // like "a" and "b", in their given order.
        for (int k = 0; k < enBloc.liste.size(); ++k)
            QCOMPARE(enBloc.liste[k].desc, unParUn.liste[k].desc);

        int total = 0;
        for (int n : counts(enBloc))
            total += n;
        const int horsCategorie = std::count_if(desordre.begin(), desordre.end(),
                                                [](const Interval &i) { return i.cent > 1250; });
        // Every interval is counted once except those above 1250, so the counts plus those make
        // the whole list.
        QCOMPARE(total + horsCategorie, desordre.size());
    }

    void reclassingWithOtherBounds()
    {
        ListInterv l;
        for (float c : {100.f, 250.f, 700.f}) {
            const Interval i = iv(c);
            l.addInterv(&i, kBornes);
        }
        // With these bounds, 100 falls in category 0, 250 in 1, and 700 in 4, which runs from 600
        // to just below 750.
        const int autres[8] = {150, 300, 450, 600, 750, 900, 1050, 1200};
        l.classInterv(autres);
        QCOMPARE(counts(l), (QList<int>{1, 1, 0, 0, 1, 0, 0, 0}));
    }

    void nanSortLast()
    {
        ListInterv l;
        QList<Interval> avecNan = {iv(500.f), iv(std::numeric_limits<float>::quiet_NaN()), iv(100.f)};
        l.setList(avecNan, kBornes);
        QCOMPARE(l.liste[0].cent, 100.f);
        QCOMPARE(l.liste[1].cent, 500.f);
        QVERIFY(std::isnan(l.liste[2].cent));
        // 100 counts in category 0, 500 in category 3, which starts at 500, and NaN in none.
        QCOMPARE(counts(l), (QList<int>{1, 0, 0, 1, 0, 0, 0, 0}));
    }
};

QTEST_APPLESS_MAIN(TestListInterv)
#include "tst_listinterv.moc"
