// The circle and the ruler, rendered into images: the checked intervals in red where their size
// puts them, the current one in yellow, the transposed ones in green, nothing for an empty list.

#include "Drawings.h"
#include "intervals/IntervDlg.h"
#include "intervals/ListView.h"
#include "tests/support/FakeMainWindow.h"
#include "tests/support/Child.h"
#include "tests/support/TextFit.h"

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
    QWidget *rulerView = child<QWidget>(&d, "ruler");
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
    QImage ruler() { return rulerView->grab().toImage(); }
    /// The point on the circle at r pixels from the centre, degrees clockwise from the top.
    QPoint pointAt(double degres, double r) const
    {
        const QPointF c = view->centre();
        const double a = degres * M_PI / 180;
        return QPoint(int(std::lround(c.x() + r * std::sin(a))), int(std::lround(c.y() - r * std::cos(a))));
    }
    double radius() const { return view->radius(); }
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
        const QImage image = v.circle();
        // The outer circle round: black at its top, bottom, left and right.
        for (double degres : {0.0, 90.0, 180.0, 270.0})
            QVERIFY2(colourNear(image, v.pointAt(degres, v.radius()), Qt::black), qPrintable(QString::number(degres)));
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
        const QImage ruler = v.ruler();
        const RulerBar bar = findRulerBar(ruler);
        QVERIFY(bar.found() && bar.length() >= 552);
        QCOMPARE(ruler.pixelColor(bar.x(150), bar.top + 5), QColor(Qt::black));
        for (int x = bar.start + 1; x < bar.end; ++x)
            QVERIFY(ruler.pixelColor(x, bar.top + 7) != QColor(Qt::red));
    }

    // On the ruler, 700 cents lie 7/12 of the bar from its start (at least 552 pixels for the
    // octave: 130 + 552 × 700 / 1200 = 452 on a bar from 130).
    void ruler()
    {
        Views v({100, 700});
        const QImage image = v.ruler();
        const RulerBar bar = findRulerBar(image);
        QVERIFY(bar.found() && bar.length() >= 552);
        QVERIFY(bar.bottom - bar.top >= 23);
        const int y = bar.top + 7;
        QVERIFY(colourNear(image, QPoint(bar.x(700), y), Qt::red));
        QVERIFY(colourNear(image, QPoint(bar.x(100), y), Qt::red));
        QCOMPARE(image.pixelColor(bar.x(370), y), QColor(Qt::black));
        QVERIFY(colourNear(image, QPoint(bar.x(200), bar.top + 20), Qt::white)); // Ré's tick

        // The current interval: a yellow frame around its line and the two marks.
        const QModelIndex quinte = v.model()->index(0, 0, v.model()->index(4, 0));
        v.tree->expandAll();
        v.tree->setCurrentIndex(quinte);
        const QImage courant = v.ruler();
        const int x = bar.x(700);
        QVERIFY(colourNear(courant, QPoint(x - 2, bar.top + 15), Qt::yellow));
        QVERIFY(colourNear(courant, QPoint(x + 2, bar.top + 15), Qt::yellow));
        QVERIFY(colourNear(courant, QPoint(x, bar.top + 25), Qt::yellow));
        QVERIFY(colourNear(courant, QPoint(x, bar.top - 2), Qt::yellow));
        QVERIFY(!colourNear(courant, QPoint(bar.x(100), bar.top - 2), Qt::yellow));
        QCOMPARE(v.view->courant, 1);

        v.model()->item(4)->child(0)->setCheckState(Qt::Unchecked);
        const QImage sans = v.ruler();
        QVERIFY(!colourNear(sans, QPoint(x, y), Qt::red));
        QVERIFY(colourNear(sans, QPoint(bar.x(100), y), Qt::red));
    }

    // The note names stand whole around the circle, clear of the title and of the controls, and
    // those of the ruler within it, at the size the window opens at and at the smallest, from 9
    // to 14 points.
    void namesWhole_data()
    {
        zibtest::addFontSizeRows();
    }
    void namesWhole()
    {
        QFETCH(int, points);
        QFETCH(bool, styleSheet);
        const zibtest::ApplicationFontSize fontSize(points, styleSheet);
        Views v({100, 700});
        for (const QSize &size : {v.d.sizeHint(), v.d.minimumSize()}) {
            v.d.resize(size);
            QTest::qWait(20);
            const QString at = QStringLiteral("at %1x%2: ").arg(v.d.width()).arg(v.d.height());
            // What the circle draws: the view with the list, less the view without it.
            const QImage drawn = v.circle();
            v.view->setSource(nullptr, nullptr);
            const QImage bare = v.circle();
            v.view->setSource(&v.d.liste(), v.model());
            const QRect inside = drawn.rect().adjusted(1, 1, -1, -1);
            QStringList outside;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QPoint p(x, y);
                    if (drawn.pixelColor(p) == bare.pixelColor(p))
                        continue;
                    for (QWidget *w : {static_cast<QWidget *>(v.view->titre), static_cast<QWidget *>(v.view->transposeBox),
                                       static_cast<QWidget *>(v.view->transpoCombo)}) {
                        if (w->geometry().contains(p))
                            outside << QStringLiteral("(%1, %2) on %3").arg(x).arg(y).arg(w->objectName());
                    }
                    if (!inside.contains(p))
                        outside << QStringLiteral("(%1, %2) on the edge").arg(x).arg(y);
                }
            }
            QVERIFY2(outside.isEmpty(), qPrintable(at + outside.mid(0, 10).join(QStringLiteral(", "))));

            // The ruler's names and cents: nothing dark on its edges.
            const QImage ruler = v.ruler();
            for (int x = 0; x < ruler.width(); ++x) {
                for (int y : {0, ruler.height() - 1})
                    QVERIFY2(ruler.pixelColor(x, y).lightness() > 128, qPrintable(at + QStringLiteral("ruler (%1, %2)").arg(x).arg(y)));
            }
            for (int y = 0; y < ruler.height(); ++y) {
                for (int x : {0, ruler.width() - 1})
                    QVERIFY2(ruler.pixelColor(x, y).lightness() > 128, qPrintable(at + QStringLiteral("ruler (%1, %2)").arg(x).arg(y)));
            }
        }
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
            const QImage image = v.ruler();
            const RulerBar bar = findRulerBar(image);
            QVERIFY(colourNear(image, QPoint(bar.x(100), bar.top + 7), Qt::red));
        }
    }
};

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
