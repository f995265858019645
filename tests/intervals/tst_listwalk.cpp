// The list playback's road through the category tree, and the category schemes that shape it.

#include "intervals/CategoryScheme.h"
#include "intervals/ListInterv.h"
#include "intervals/ListWalk.h"

#include <QtTest>

namespace {

/// A walk to its end, step by step: the list positions it sounds (interval rows) and the rows it
/// stands on, category rows included; −99 closes both when it never ended.
struct Walked
{
    QList<int> heard;
    QList<int> road;
};

Walked walkToTheEnd(const int *nbCat, int size, int maxSteps = 1000)
{
    ListWalk walk(ListWalk::treeRows(nbCat), size - 1);
    Walked walked;
    for (int k = 0; k < maxSteps; ++k) {
        const bool ended = walk.step();
        walked.road << walk.row();
        if (walk.position() >= 0)
            walked.heard << walk.position();
        if (ended)
            return walked;
    }
    walked.heard << -99;
    walked.road << -99;
    return walked;
}

/// "1 2 1": a failed comparison shows the whole road.
QString joined(const QList<int> &rows)
{
    QStringList texts;
    for (int r : rows)
        texts << QString::number(r);
    return texts.join(QLatin1Char(' '));
}

} // namespace

class TestListWalk : public QObject
{
    Q_OBJECT

private slots:
    void treeRows()
    {
        const int nbCat[8] = {2, 0, 1, 0, 0, 0, 0, 1};
        QCOMPARE(ListWalk::treeRows(nbCat), (QVector<int>{-1, 0, 1, -1, -1, 2, -1, -1, -1, -1, -1, 3}));
    }

    // Down to the last interval and back up to the first, where the walk ends: on its row, not on
    // the category row above it, which would stop the closing tone and stay selected. A list of one
    // interval turns on it and ends on the first row.
    void downAndBack_data()
    {
        QTest::addColumn<QVector<int>>("counts");
        QTest::addColumn<QList<int>>("heard");
        QTest::addColumn<QList<int>>("road");
        QTest::newRow("three in one category")
            << QVector<int>{0, 0, 0, 0, 3, 0, 0, 0} << QList<int>{0, 1, 2, 1, 0} << QList<int>{1, 2, 3, 4, 5, 6, 7, 6, 5};
        QTest::newRow("three in three categories")
            << QVector<int>{1, 0, 1, 0, 0, 0, 0, 1} << QList<int>{0, 1, 2, 1, 0}
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("one interval")
            << QVector<int>{0, 0, 1, 0, 0, 0, 0, 0} << QList<int>{0} << QList<int>{1, 2, 3, 2, 1, 0};
        QTest::newRow("first category") << QVector<int>{2, 0, 0, 0, 0, 0, 0, 0} << QList<int>{0, 1, 0} << QList<int>{1, 2, 1};
        QTest::newRow("last category")
            << QVector<int>{0, 0, 0, 0, 0, 0, 0, 2} << QList<int>{0, 1, 0} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 8};
    }
    void downAndBack()
    {
        QFETCH(QVector<int>, counts);
        QFETCH(QList<int>, heard);
        QFETCH(QList<int>, road);
        int size = 0;
        for (int n : counts)
            size += n;
        const Walked walked = walkToTheEnd(counts.constData(), size);
        QCOMPARE(joined(walked.heard), joined(heard));
        QCOMPARE(joined(walked.road), joined(road));
    }

    // Intervals above the last bound have no row: the walk turns at the last row and still ends.
    void intervalsOutsideCategories()
    {
        const int nbCat[8] = {0, 1, 0, 0, 0, 0, 0, 0};
        const Walked one = walkToTheEnd(nbCat, 3);
        QCOMPARE(joined(one.heard), QStringLiteral("0 0"));
        QCOMPARE(joined(one.road), QStringLiteral("1 2 3 4 5 6 7 8 7 6 5 4 3 2"));
        const int aucun[8] = {};
        const Walked none = walkToTheEnd(aucun, 2);
        QCOMPARE(joined(none.heard), QString());
        QCOMPARE(joined(none.road), QStringLiteral("1 2 3 4 5 6 7 6 5 4 3 2 1 0"));
    }

    void schemes_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<float>("cent");
        QTest::addColumn<QString>("label");
        QTest::newRow("701.96, notes") << 0 << 701.96f << QString::fromUtf8("Sol-La [700;900[");
        QTest::newRow("701.96, sizes") << 1 << 701.96f << QStringLiteral("Quintes [650,750[");
        QTest::newRow("tritone 10/7, sizes") << 1 << 617.488f << QStringLiteral("Quartes [450,650[");
        QTest::newRow("650, sizes") << 1 << 650.0f << QStringLiteral("Quintes [650,750[");
        QTest::newRow("unison, notes") << 0 << 0.0f << QString::fromUtf8("Do-Ré [0-200[");
        QTest::newRow("quarter tone, sizes") << 1 << 49.9f << QStringLiteral("Micro-Tons [0;50[");
        QTest::newRow("octave, notes") << 0 << 1200.0f << QStringLiteral("Do-Re [1200;1250]");
        QTest::newRow("octave, sizes") << 1 << 1200.0f << QStringLiteral("Octave [1150,1250]");
        QTest::newRow("minor seventh, sizes") << 1 << 996.09f << QString::fromUtf8("Septième [950,1150[");
        QTest::newRow("1000 cents, notes") << 0 << 1000.0f << QStringLiteral("La-Si [1000;1100[");
    }
    void schemes()
    {
        QFETCH(int, scheme);
        QFETCH(float, cent);
        QFETCH(QString, label);
        const CategoryScheme &s = CategoryScheme::at(scheme);
        QCOMPARE(s.label(ListInterv::categorie(cent, s.bornes)), label);
    }

    void schemeNames()
    {
        QCOMPARE(CategoryScheme::at(0).translatedName(), QString::fromUtf8("Do-Ré-Mi..."));
        QCOMPARE(CategoryScheme::at(1).translatedName(), QStringLiteral("0-50-250..."));
        QCOMPARE(&CategoryScheme::at(7), &CategoryScheme::at(0));
        QCOMPARE(CategoryScheme::at(0).label(8), QString());
        for (int s = 0; s < CategoryScheme::kCount; ++s)
            for (int k = 1; k < 8; ++k)
                QVERIFY(CategoryScheme::at(s).bornes[k] > CategoryScheme::at(s).bornes[k - 1]);
    }
};

QTEST_APPLESS_MAIN(TestListWalk)
#include "tst_listwalk.moc"
