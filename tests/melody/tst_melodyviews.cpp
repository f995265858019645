// The three drawings of the melody editor rendered into images and looked at where the score,
// the scale strip and the envelope put their lines, labels and bars.

#include "MelodyTest.h"

#include "melody/MelodyDlg.h"
#include "melody/ScaleView.h"
#include "melody/ScoreView.h"
#include "melody/NumericItem.h"

#include <QtTest>

#include <QPainter>
#include <QSpinBox>
#include <QTableWidget>

namespace {

const QColor kGrey(106, 104, 100);
const QColor kBlue(0, 0, 255);

QImage rendered(QWidget *w)
{
    QImage image(w->size(), QImage::Format_RGB32);
    image.fill(kBlue);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor at(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

bool columnHas(const QImage &image, int x, int y0, int y1, const QColor &c)
{
    for (int y = y0; y <= y1; ++y)
        if (at(image, x, y) == c)
            return true;
    return false;
}

// Text is drawn antialiased: its pixels are shades of green on the grey.
bool greenish(const QColor &c)
{
    return c.green() > c.red() + 30 && c.green() > c.blue() + 30;
}

// A window's grab comes a few units off the colours painted.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 && std::abs(a.blue() - b.blue()) <= 4;
}

bool textIn(const QImage &image, const QRect &r)
{
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            if (greenish(at(image, x, y)))
                return true;
    return false;
}

bool rowHas(const QImage &image, int y, int x0, int x1, const QColor &c)
{
    for (int x = x0; x <= x1; ++x)
        if (at(image, x, y) == c)
            return true;
    return false;
}

/// A notes table as the editor builds it: text cells and two spin boxes per row.
struct Notes
{
    QTableWidget table{0, 5};
    QList<Interval> degres;

    void add(float date, float dur, int deg, int oct)
    {
        const int r = table.rowCount();
        table.insertRow(r);
        table.setItem(r, 0, new NumericItem(QString::number(date)));
        table.setItem(r, 3, new NumericItem(QString::number(dur)));
        table.setItem(r, 4, new NumericItem(QStringLiteral("1")));
        auto *d = new QSpinBox;
        d->setRange(0, 99);
        d->setValue(deg);
        table.setCellWidget(r, 1, d);
        auto *o = new QSpinBox;
        o->setRange(-2, 2);
        o->setValue(oct);
        table.setCellWidget(r, 2, o);
    }
};

/// The view at its least size, its labels 10 pixels high: 102 pixels an octave.
void setUp(ScoreView &v, Notes &n, float duree, int echelle = 1, int octMin = 0, int octMax = 0)
{
    QFont small = v.font();
    small.setPixelSize(10);
    v.setFont(small);
    v.duree = duree;
    v.echelle = echelle;
    v.octMin = octMin;
    v.octMax = octMax;
    v.hauteur = (octMax + 1 - octMin) * 102;
    v.tabl = &n.table;
    v.degres = &n.degres;
    v.nbNotes = n.table.rowCount();
    v.resize(v.minimumSizeHint().expandedTo(QSize(1, 1)));
}

} // namespace

class TestMelodyViews : public QObject
{
    Q_OBJECT

private slots:
    void emptyScoreDrawsNothing();
    void timeGrid_data();
    void timeGrid();
    void pitchGrid();
    void labelsFollowTheScroll();
    void noteBars();
    void scaleStrip();
    void envelopeDrawing();
    void notesDrawnWhole_data();
    void notesDrawnWhole();
    void scoreLabelsReadable_data();
    void scoreLabelsReadable();
    void scaleNamesWhole_data();
    void scaleNamesWhole();
    void envelopeStaysInItsFrame();
};

void TestMelodyViews::emptyScoreDrawsNothing()
{
    Notes n;
    n.add(0, 1, 0, 0);
    ScoreView v;
    setUp(v, n, 0);
    v.setFixedSize(320, 105);
    const QImage image = rendered(&v);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(at(image, x, y), kBlue);
}

void TestMelodyViews::timeGrid_data()
{
    QTest::addColumn<int>("echelle");
    QTest::addColumn<QVector<int>>("lines");

    QTest::newRow("zoom 1") << 1 << QVector<int>{80, 160, 240};
    QTest::newRow("zoom 2") << 2 << QVector<int>{40, 80, 120};
}

// 2 beats: a dashed white line every half beat, right of the pitch labels, from the top of the
// drawing down, and none elsewhere.
void TestMelodyViews::timeGrid()
{
    QFETCH(int, echelle);
    QFETCH(QVector<int>, lines);
    Notes n;
    ScoreView v;
    setUp(v, n, 2, echelle);
    const ScoreGeometry g = v.drawing();
    QCOMPARE(g.hauteur, 102);
    const QImage image = rendered(&v);
    const int left = g.left();
    const int top = g.top();
    const int w = 320 / echelle;
    for (int x = 0; x < left + w; ++x) {
        // Between the pitch lines (every 17 pixels from 102 up).
        const bool white = columnHas(image, x, top + 20, top + 33, Qt::white)
                           || columnHas(image, x, top + 52, top + 67, Qt::white);
        QVERIFY2(white == lines.contains(x - left), qPrintable(QString::number(x)));
    }
    for (const int x : lines) {
        // No line through the band of the labels; the label in green above the line: "0.5",
        // "1.0", "1.5".
        QVERIFY(!columnHas(image, left + x, 0, g.timeBandHeight() - 1, Qt::white));
        QVERIFY2(textIn(image, QRect(left + x - 12, 0, 24, g.timeBandHeight())), qPrintable(QString::number(x)));
    }
}

// One octave: the bottom line green, the five others white, at 17-pixel steps.
void TestMelodyViews::pitchGrid()
{
    Notes n;
    ScoreView v;
    setUp(v, n, 2);
    const ScoreGeometry g = v.drawing();
    const int left = g.left();
    const int top = g.top();
    const QImage image = rendered(&v);
    QVERIFY(rowHas(image, top + 102, left + 30, left + 300, Qt::green));
    QVERIFY(!rowHas(image, top + 102, left + 30, left + 75, Qt::white)); // left of the first time line
    // The labels 0 … 1000 in their band at the left edge.
    QVERIFY(textIn(image, QRect(0, top + 97, left, 9)));
    QVERIFY(textIn(image, QRect(0, top + 12, left, 9)));
    for (const int y : {85, 68, 51, 34, 17}) {
        QVERIFY2(rowHas(image, top + y, left + 30, left + 300, Qt::white), qPrintable(QString::number(y)));
        QVERIFY(!rowHas(image, top + y + 1, left + 30, left + 70, Qt::white));
    }
    // No line in the band of the labels.
    QVERIFY(!rowHas(image, top + 85, 0, left - 1, Qt::white));
}

// The labels stay at the visible edges: at the top of the scrolled view, at its left.
void TestMelodyViews::labelsFollowTheScroll()
{
    Notes n;
    ScoreView v;
    setUp(v, n, 8, 1, -2, 2);
    v.debutDate = 400;
    v.debutInterv = 200;
    const ScoreGeometry g = v.drawing();
    const QImage image = rendered(&v);
    // The labels of the pitch lines right of x = 400, of the time lines below y = 200.
    QVERIFY(textIn(image, QRect(400, 350, g.left(), 70)));
    QVERIFY(!textIn(image, QRect(0, 350, g.left(), 70)));
    const int x = g.timeLines().first();
    QVERIFY(textIn(image, QRect(x - 12, 200, 24, g.timeBandHeight())));
    QVERIFY(!textIn(image, QRect(x - 12, 0, 24, g.timeBandHeight())));
    // The bands hide the grid under them.
    QVERIFY(!columnHas(image, x, 200, 200 + g.timeBandHeight() - 1, Qt::white));
    QVERIFY(columnHas(image, x, 200 + g.timeBandHeight(), 240, Qt::white));
}

// Degree 0 at octave 0, date 1, 0.5 beat: a bar of 80 by 4 pixels from (160, 100) in the
// drawing, outlined in black, in yellow once its row is current.
void TestMelodyViews::noteBars()
{
    Notes n;
    n.degres = {{0, 1, QStringLiteral("unisson")}, {700, 1.5f, QStringLiteral("quinte")}};
    n.add(1, 0.5f, 0, 0);
    n.add(0, 0.5f, 1, 0);
    ScoreView v;
    setUp(v, n, 2);
    n.table.setCurrentCell(-1, -1);
    const ScoreGeometry g = v.drawing();
    const int left = g.left();
    const int top = g.top();
    // The image moved to the drawing's origin.
    const auto rendered = [&](ScoreView *view) {
        return ::rendered(view).copy(left, top, 320, 106);
    };
    QImage image = rendered(&v);
    QCOMPARE(at(image, 200, 101), QColor(Qt::red));
    QCOMPARE(at(image, 200, 102), QColor(Qt::red));
    QCOMPARE(at(image, 200, 100), QColor(Qt::black));
    QCOMPARE(at(image, 200, 103), QColor(Qt::black));
    QCOMPARE(at(image, 160, 101), QColor(Qt::black));
    QCOMPARE(at(image, 239, 101), QColor(Qt::black));
    QVERIFY(at(image, 240, 101) != QColor(Qt::black) && at(image, 240, 101) != QColor(Qt::red));
    QVERIFY(at(image, 159, 101) != QColor(Qt::black));
    QVERIFY(at(image, 200, 99) != QColor(Qt::black));
    QVERIFY(at(image, 200, 104) != QColor(Qt::black));
    // The fifth: 102 × 700 / 1200 = 59.5, rounded to 60, so its top is at 102 − 2 − 60 = 40.
    QCOMPARE(at(image, 40, 41), QColor(Qt::red));
    QCOMPARE(at(image, 40, 40), QColor(Qt::black));

    n.table.setCurrentCell(0, 0);
    image = rendered(&v);
    QCOMPARE(at(image, 200, 100), QColor(Qt::yellow));
    QCOMPARE(at(image, 40, 40), QColor(Qt::black));
    n.table.setCurrentCell(1, 0);
    image = rendered(&v);
    QCOMPARE(at(image, 200, 100), QColor(Qt::black));
    QCOMPARE(at(image, 40, 40), QColor(Qt::yellow));

    // Rows past nbNotes are not drawn.
    v.nbNotes = 1;
    image = rendered(&v);
    QVERIFY(at(image, 40, 41) != QColor(Qt::red));
}

// 300 pixels of octave and 24 of ticks, right of a margin m and under names of height n: 25
// pixels a semitone; a degree of 700 cents has its red tick at x = m + 175 from y = n + 3 to
// n + 21; selected, a yellow frame around it and yellow lines from n to n + 3 and from n + 21 to
// n + 24.
void TestMelodyViews::scaleStrip()
{
    QList<Interval> degres{{0, 1, QString()}, {700, 1.5f, QString()}, {1300, 2.1f, QString()}};
    ScaleView v;
    v.degres = &degres;
    const ScaleGeometry least = v.drawing();
    v.resize(2 * least.margin + 300, least.nameHeight + 24);
    QCOMPARE(v.drawing().semitone(), 25.0);
    // The coordinates of a strip of 300 × 32 with names 8 pixels high and no margin, moved.
    const int m = least.margin;
    const int n = least.nameHeight - 8;
    const auto at = [&](const QImage &image, int x, int y) { return ::at(image, x + m, y + n); };
    const auto columnHas = [&](const QImage &image, int x, int y0, int y1, const QColor &c) {
        return ::columnHas(image, x + m, y0 + n, y1 + n, c);
    };
    const auto rowHas = [&](const QImage &image, int y, int x0, int x1, const QColor &c) {
        return ::rowHas(image, y + n, x0 + m, x1 + m, c);
    };
    QImage image = rendered(&v);
    for (int y = 11; y < 29; ++y)
        QVERIFY2(at(image, 175, y) == QColor(Qt::red), qPrintable(QString::number(y)));
    QVERIFY(at(image, 174, 20) == QColor(Qt::red) && at(image, 176, 20) == QColor(Qt::red));
    QVERIFY(at(image, 175, 9) != QColor(Qt::red));
    QVERIFY(at(image, 175, 30) != QColor(Qt::red));
    QVERIFY(at(image, 178, 20) != QColor(Qt::red));
    QVERIFY(!columnHas(image, 170, 0, 31, Qt::red));
    // The grey strip, the names in green above the ticks, a semitone tick at x = 25.
    QCOMPARE(at(image, 150, 30), kGrey);
    QVERIFY(textIn(image, QRect(0, 0, 2 * m, n + 8)));           // "Do"
    QVERIFY(textIn(image, QRect(175, 0, 2 * m, n + 8)));         // "Sol"
    QVERIFY(!textIn(image, QRect(25 + 2, 0, 2 * m - 4, n + 8))); // no name at the altered semitone
    QVERIFY(columnHas(image, 25, 9, 31, Qt::white));
    QVERIFY(!columnHas(image, 25, 0, 7, Qt::white));
    QVERIFY(columnHas(image, 37, 15, 25, Qt::white) || columnHas(image, 38, 15, 25, Qt::white));
    QVERIFY(!columnHas(image, 37, 9, 13, Qt::white) && !columnHas(image, 38, 9, 13, Qt::white));
    QVERIFY(!columnHas(image, 175, 0, 31, Qt::yellow));

    v.degreSel = 1;
    image = rendered(&v);
    QCOMPARE(at(image, 173, 20), QColor(Qt::yellow));
    QCOMPARE(at(image, 177, 20), QColor(Qt::yellow));
    QCOMPARE(at(image, 175, 11), QColor(Qt::yellow));
    QCOMPARE(at(image, 175, 29), QColor(Qt::yellow));
    QCOMPARE(at(image, 175, 9), QColor(Qt::yellow));
    QCOMPARE(at(image, 175, 31), QColor(Qt::yellow));
    QCOMPARE(at(image, 175, 20), QColor(Qt::red));

    v.degreSel = 3; // beyond the list: nothing is framed
    image = rendered(&v);
    QVERIFY(!rowHas(image, 20, 0, 299, Qt::yellow));
}

// The envelope drawn by the editor in its "Enveloppe" group: a grey box of w × h, 294 × 65 at
// least, and, for the point (0.5, 1), a red polyline from the zero line up to (w / 2, top) and
// down to the right edge.
void TestMelodyViews::envelopeDrawing()
{
    FakeMainWindow main;
    MelodyDlg d(&main, steps(3));
    d.show();
    QWidget *area = child<QWidget>(&d, "envelopeArea");
    QTableWidget *env = child<QTableWidget>(&d, "tablEnv");
    const int w = area->width() - 1;
    const int h = area->height() - 1;
    QVERIFY(w >= 294 && h >= 65);
    const QPoint o = area->mapTo(&d, QPoint(0, 0));
    const int yb = o.y() + h;
    const auto part = [](int length, int quarters) { return int(std::lround(length * quarters / 4.0)); };

    QImage image = d.grab().toImage();
    QVERIFY(near(at(image, o.x() + 10, o.y() + 10), kGrey));
    QVERIFY(near(at(image, o.x() + w - 1, o.y() + h - 1), kGrey));
    QVERIFY(!near(at(image, o.x() + 10, yb + 1), kGrey));
    auto whiteIn = [&](const QRect &r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (near(at(image, x, y), Qt::white))
                    return true;
        return false;
    };
    for (const int a : {part(h, 1), part(h, 2), part(h, 3)}) {
        QVERIFY(whiteIn(QRect(o.x() + 2, o.y() + a, 40, 1)));
        QVERIFY(!whiteIn(QRect(o.x() + 2, o.y() + a + 2, 40, 1)));
    }
    for (const int b : {part(w, 1), part(w, 2), part(w, 3)}) {
        QVERIFY(whiteIn(QRect(o.x() + b, o.y() + 2, 1, 12)));
        QVERIFY(!whiteIn(QRect(o.x() + b + 2, o.y() + 2, 1, 12)));
    }
    QVERIFY(!columnHas(image, o.x() + part(w, 2), o.y() - 5, yb + 1, Qt::red)); // no row, no polyline

    {
        const QSignalBlocker blocker(env);
        env->setRowCount(1);
        env->setItem(0, 0, new NumericItem(QStringLiteral("0.5")));
        env->setItem(0, 1, new NumericItem(QStringLiteral("1")));
    }
    image = d.grab().toImage();
    // Red around the apex (w / 2, yb − h), half way up each side, at the start and at the end.
    auto redNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (near(at(image, x + dx, y + dy), Qt::red))
                    return true;
        return false;
    };
    QVERIFY(redNear(o.x() + part(w, 2), yb - h));
    QVERIFY(redNear(o.x() + part(w, 1), yb - part(h, 2)));
    QVERIFY(redNear(o.x() + part(w, 3), yb - part(h, 2)));
    QVERIFY(redNear(o.x() + 1, yb - 1));
    QVERIFY(redNear(o.x() + w - 1, yb - 1));
    QVERIFY(!redNear(o.x() + part(w, 2), yb - part(h, 2)));
    QVERIFY(!redNear(o.x() + 20, yb - part(h, 3)));
}

void TestMelodyViews::notesDrawnWhole_data()
{
    QTest::addColumn<float>("cents");
    QTest::addColumn<int>("octave");

    QTest::newRow("top of the scale") << 1200.f << 0;
    QTest::newRow("bottom of the scale") << 0.f << 0;
    QTest::newRow("above the octave") << 1902.f << 0;
    QTest::newRow("top of octave -1") << 1200.f << -1;
}

// A note is a red bar outlined in black, 4 pixels high: all four rows inside the score, whatever
// its pitch within the range shown (octaves -1 … 0).
void TestMelodyViews::notesDrawnWhole()
{
    QFETCH(float, cents);
    QFETCH(int, octave);
    Notes n;
    n.degres = {{cents, 1, QStringLiteral("degré")}};
    n.add(0, 2, 0, octave);
    ScoreView v;
    setUp(v, n, 2, 1, -1, 0);
    n.table.setCurrentCell(-1, -1);
    const QImage image = rendered(&v);
    // The middle of the bar, right of the labels: its rows of red, the outline above and below.
    int x = image.width() / 2;
    QVector<int> red;
    for (int y = 0; y < image.height(); ++y)
        if (at(image, x, y) == QColor(Qt::red))
            red.append(y);
    QCOMPARE(red.size(), 2);
    QCOMPARE(red[1], red[0] + 1);
    QVERIFY2(red[0] >= 1 && red[1] + 1 < image.height(), qPrintable(QString::number(red[0])));
    QCOMPARE(at(image, x, red[0] - 1), QColor(Qt::black));
    QCOMPARE(at(image, x, red[1] + 1), QColor(Qt::black));
}

void TestMelodyViews::scoreLabelsReadable_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("octMin");

    for (const int points : {8, 9, 14})
        for (const int octMin : {0, -2})
            QTest::addRow("%d pt from octave %d", points, octMin) << points << octMin;
}

// The pitch labels in the view's font: nothing of them at the left edge, no grid line through
// them (every white pixel of a row lies right of its label).
void TestMelodyViews::scoreLabelsReadable()
{
    QFETCH(int, points);
    QFETCH(int, octMin);
    Notes n;
    ScoreView v;
    QFont font = v.font();
    font.setPointSize(points);
    v.setFont(font);
    setUp(v, n, 4, 1, octMin, 0);
    v.resize(v.minimumSizeHint().expandedTo(v.size()));
    const QImage image = rendered(&v);
    int labels = 0;
    for (int y = 0; y < image.height(); ++y) {
        QVERIFY2(!greenish(at(image, 0, y)), qPrintable(QStringLiteral("a label cut at y = %1").arg(y)));
        // Left of the first time line: the labels, then the lines.
        int greenRight = -1;
        int whiteLeft = image.width();
        const int first = image.width() / 4;
        for (int x = 0; x < first; ++x) {
            const QColor c = at(image, x, y);
            if (greenish(c) && c != QColor(Qt::green))
                greenRight = std::max(greenRight, x);
            if (c == QColor(Qt::white))
                whiteLeft = std::min(whiteLeft, x);
        }
        if (greenRight >= 0)
            ++labels;
        QVERIFY2(greenRight < whiteLeft, qPrintable(QStringLiteral("a line through a label at y = %1").arg(y)));
    }
    QVERIFY(labels > 0);
}

void TestMelodyViews::scaleNamesWhole_data()
{
    QTest::addColumn<int>("points");
    for (const int points : {7, 9, 14})
        QTest::addRow("%d pt", points) << points;
}

// The semitone names in the strip's font, whole: no text at the edges of the strip, above the
// ticks, "Do" and "Si" included.
void TestMelodyViews::scaleNamesWhole()
{
    QFETCH(int, points);
    ScaleView v;
    QFont font = v.font();
    font.setPointSize(points);
    v.setFont(font);
    v.resize(v.sizeHint());
    const QImage image = rendered(&v);
    for (int x = 0; x < image.width(); ++x)
        QVERIFY2(!greenish(at(image, x, 0)), qPrintable(QStringLiteral("a name cut at the top, x = %1").arg(x)));
    for (int y = 0; y < image.height(); ++y) {
        QVERIFY2(!greenish(at(image, 0, y)), qPrintable(QStringLiteral("\"Do\" cut at y = %1").arg(y)));
        QVERIFY2(!greenish(at(image, image.width() - 1, y)), qPrintable(QStringLiteral("cut at the right, y = %1").arg(y)));
    }
    // "Do" is drawn whole: as many columns of text as "Ré" has, give or take its letters.
    auto columns = [&](int x0, int x1) {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += textIn(image, QRect(x, 0, 1, image.height())) ? 1 : 0;
        return n;
    };
    const QFontMetrics metrics(font);
    const int semitone = image.width() / 12;
    QVERIFY2(columns(0, semitone / 2 + metrics.horizontalAdvance(QStringLiteral("Do"))) >= metrics.horizontalAdvance(QStringLiteral("Do")) - 3,
             "\"Do\" is not whole");
}

// Envelope points beyond the drawn range (a gain of 3, a negative one, a date past the end, as a
// file may hold them) are drawn on the frame's edges: nothing red outside the drawing's place.
void TestMelodyViews::envelopeStaysInItsFrame()
{
    FakeMainWindow main;
    MelodyDlg d(&main, steps(3));
    d.show();
    QWidget *area = child<QWidget>(&d, "envelopeArea");
    QTableWidget *env = child<QTableWidget>(&d, "tablEnv");
    {
        const QSignalBlocker blocker(env);
        env->setRowCount(3);
        const char *rows[3][2] = {{"0.25", "3"}, {"0.5", "-1"}, {"1.5", "0.5"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                env->setItem(r, c, new NumericItem(QLatin1String(rows[r][c])));
    }
    const QImage image = d.grab().toImage();
    const QRect frame(area->mapTo(&d, QPoint(0, 0)), area->size());
    // The envelope group and what lies above it, the score's frame excepted.
    QWidget *group = child<QWidget>(&d, "enveloppeGroup");
    const QRect around = QRect(group->mapTo(&d, QPoint(0, 0)), group->size()).adjusted(0, -8, 0, 0);
    int inside = 0;
    for (int y = std::max(0, around.top()); y <= std::min(image.height() - 1, around.bottom()); ++y)
        for (int x = std::max(0, around.left()); x <= std::min(image.width() - 1, around.right()); ++x) {
            if (!near(at(image, x, y), Qt::red))
                continue;
            QVERIFY2(frame.contains(x, y), qPrintable(QStringLiteral("red at (%1, %2) outside %3, %4 %5×%6")
                                                          .arg(x).arg(y).arg(frame.x()).arg(frame.y())
                                                          .arg(frame.width()).arg(frame.height())));
            ++inside;
        }
    QVERIFY(inside > 0);
    // The gain of 3 is drawn on the top edge, a quarter of the way across.
    bool top = false;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = 0; dy <= 2; ++dy)
            top = top || near(at(image, frame.x() + frame.width() / 4 + dx, frame.y() + dy), Qt::red);
    QVERIFY(top);
    // Marked beside the edge, in yellow, inside the frame: above the top edge nothing is.
    bool mark = false;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = 0; dy <= 7; ++dy)
            mark = mark || near(at(image, frame.x() + frame.width() / 4 + dx, frame.y() + dy), Qt::yellow);
    QVERIFY(mark);
}

QTEST_MAIN(TestMelodyViews)
#include "tst_melodyviews.moc"
