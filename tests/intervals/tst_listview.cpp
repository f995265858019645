// The circle and the ruler, rendered into images: the checked intervals in red where their size
// puts them, the current one in yellow, the transposed ones in green, nothing for an empty list.

#include "intervals/IntervDlg.h"
#include "intervals/ListView.h"
#include "tests/support/FakeMainWindow.h"
#include "tests/support/Child.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLoggingCategory>
#include <QStandardItemModel>
#include <QTreeView>

#include <cmath>

namespace {

/// A dialog holding intervals of these sizes, all checked, the first one current.
struct Views
{
    FakeMainWindow main;
    IntervDlg d{&main};
    ListView *view = child<ListView>(&d, "listView");
    QTreeView *tree = child<QTreeView>(&d, "treeView");

    explicit Views(std::initializer_list<float> cents)
    {
        for (float c : cents) {
            Interval i;
            i.cent = c;
            i.frac = std::pow(2.0f, c / 1200);
            d.addInterv(&i);
        }
        d.resize(d.sizeHint());
        d.show();
    }

    QStandardItemModel *model() { return qobject_cast<QStandardItemModel *>(tree->model()); }
    QImage circle() { return view->grab().toImage(); }
    QImage dialog() { return d.grab().toImage(); }
    /// The point on the circle at r pixels from the centre, degrees clockwise from the top.
    QPoint pointAt(double degres, double r) const
    {
        const double c = view->width() / 2.0;
        const double a = degres * M_PI / 180;
        return QPoint(int(std::lround(c + r * std::sin(a))), int(std::lround(c - r * std::cos(a))));
    }
    double radius() const { return std::ceil(view->width() / 2.0) - 40; }
};

/// Whether a pixel within one of p has the colour.
bool colourNear(const QImage &image, QPoint p, const QColor &couleur)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(p + QPoint(dx, dy)) == couleur)
                return true;
    return false;
}

} // namespace

class TestListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }

    // 700 cents is 210° clockwise from the top, between radius R − 20 and R.
    void checkedIntervalOnTheCircle()
    {
        Views v({100, 700});
        v.view->courant = 0;
        QCOMPARE(v.view->width(), v.view->height());
        const QImage image = v.circle();
        QVERIFY(colourNear(image, v.pointAt(210, v.radius() - 10), Qt::red));
        QVERIFY(colourNear(image, v.pointAt(30, v.radius() - 10), Qt::yellow)); // 100 cents, current
        QVERIFY(!colourNear(image, v.pointAt(180, v.radius() - 10), Qt::red));

        v.model()->item(4)->child(0)->setCheckState(Qt::Unchecked);
        const QImage sans = v.circle();
        QVERIFY(!colourNear(sans, v.pointAt(210, v.radius() - 10), Qt::red));
        QCOMPARE(v.d.liste().liste.size(), 2);
    }

    // With "Quinte 3/2", a 498.045-cent interval lands at 1200 cents: green at the top.
    void transposition()
    {
        Views v({100, 498.045f});
        v.view->courant = 0;
        const QPoint haut = v.pointAt(0, v.radius() - 30);
        QVERIFY(!colourNear(v.circle(), haut, Qt::green));
        v.view->transposeBox->setChecked(true);
        v.view->transpoCombo->setCurrentIndex(2);
        QCOMPARE(v.view->transposition(), 701.955f);
        const QImage image = v.circle();
        QVERIFY(colourNear(image, haut, Qt::green));
        // The current interval transposed, 801.955 cents, in yellow on the inner ring.
        QVERIFY(colourNear(image, v.pointAt(801.955 * 0.3, v.radius() - 30), Qt::yellow));
        // The transposition's own tick inside the inner circle.
        QVERIFY(colourNear(image, v.pointAt(701.955 * 0.3, v.radius() - 45), Qt::black));

        v.view->transpoCombo->setCurrentIndex(1); // "Quarte 4/3": 100 + 498.045
        QVERIFY(!colourNear(v.circle(), haut, Qt::green));
    }

    void emptyList()
    {
        Views v({});
        const QImage image = v.circle();
        const QColor fond = image.pixelColor(2, v.view->height() / 2);
        QCOMPARE(image.pixelColor(v.pointAt(0, v.radius())), fond);
        QCOMPARE(image.pixelColor(v.pointAt(90, v.radius() - 20)), fond);
        // The ruler is there, without marks.
        const QImage dlg = v.dialog();
        QCOMPARE(dlg.pixelColor(200, 30), QColor(Qt::black));
        for (int x = 131; x < 681; ++x)
            QVERIFY(dlg.pixelColor(x, 32) != QColor(Qt::red));
    }

    // On the ruler: 130 + 552 × 700 / 1200 = 452.
    void ruler()
    {
        Views v({100, 700});
        const QImage image = v.dialog();
        QCOMPARE(image.pixelColor(452, 32), QColor(Qt::red));
        QCOMPARE(image.pixelColor(176, 32), QColor(Qt::red)); // 100 cents
        QCOMPARE(image.pixelColor(300, 32), QColor(Qt::black));
        QCOMPARE(image.pixelColor(130 + 46 * 2, 45), QColor(Qt::white)); // Ré's tick

        // The current interval: a yellow frame around its line and the two marks.
        const QModelIndex quinte = v.model()->index(0, 0, v.model()->index(4, 0));
        v.tree->expandAll();
        v.tree->setCurrentIndex(quinte);
        const QImage courant = v.dialog();
        QCOMPARE(courant.pixelColor(450, 40), QColor(Qt::yellow));
        QCOMPARE(courant.pixelColor(454, 40), QColor(Qt::yellow));
        QCOMPARE(courant.pixelColor(452, 50), QColor(Qt::yellow));
        QCOMPARE(courant.pixelColor(452, 23), QColor(Qt::yellow));
        QCOMPARE(v.view->courant, 1);

        v.model()->item(4)->child(0)->setCheckState(Qt::Unchecked);
        const QImage sans = v.dialog();
        QVERIFY(sans.pixelColor(452, 32) != QColor(Qt::red));
        QCOMPARE(sans.pixelColor(176, 32), QColor(Qt::red));
    }

    // A file may hold any finite size: far off the ruler and many turns round the circle, it is
    // drawn without overflowing a pixel or an angle, and the other intervals stay in place.
    void extremeSizes()
    {
        Views v({-1e30f, 100, 1e30f});
        v.view->transposeBox->setChecked(true);
        for (int courant : {0, 2}) {
            v.view->courant = courant;
            QVERIFY(!v.circle().isNull());
            const QModelIndex index = v.model()->index(0, 0, v.model()->index(courant == 0 ? 0 : 7, 0));
            v.tree->expandAll();
            v.tree->setCurrentIndex(index);
            const QImage image = v.dialog();
            QCOMPARE(image.pixelColor(176, 32), QColor(Qt::red)); // 100 cents
        }
    }
};

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
