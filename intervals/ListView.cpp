/*
 * Draws the interval list on a circle, one octave a turn, between a title and a transposition
 * check box and combo. paintEvent takes the centre and radius from the room left between those
 * widgets. It draws the scale and note names, then red ticks for checked positions and a yellow
 * tick for courant. When the box is checked, it adds the transposition layer. Both the size hints
 * and the radius depend on nameMargin, so a larger font raises the least size and leaves a smaller
 * circle in the same room. Nothing is drawn until setSource gives a non-empty list, and toggling
 * or choosing a transposition repaints.
 */
#include "intervals/ListView.h"

#include "intervals/ListInterv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One entry a semitone from Do; the empty ones give empty names, which drawScale skips, and the
// others are marked for translation in the ListView context, where noteLabel's tr finds them.
const char *const kNoteLabels[12] = {QT_TRANSLATE_NOOP("ListView", "Do"), "", QT_TRANSLATE_NOOP("ListView", "Ré"), "",
                                     QT_TRANSLATE_NOOP("ListView", "Mi"), QT_TRANSLATE_NOOP("ListView", "Fa"), "",
                                     QT_TRANSLATE_NOOP("ListView", "Sol"), "", QT_TRANSLATE_NOOP("ListView", "La"), "",
                                     QT_TRANSLATE_NOOP("ListView", "Si")};

constexpr int kLeastWidth = 250;
// The least radius: the transposition's pie, 80 pixels inside the circle, keeps a few.
constexpr int kLeastRadius = 85;
// From the circle to the names.
constexpr int kNameGap = 10;

/// The point at r pixels from the centre c in the direction of x cents: 0 at the top,
/// clockwise, 1200 cents a turn.
QPointF onCircle(QPointF c, double r, double cents)
{
    // cents / 600 counts half turns, and −0.5 puts 0 at the top since y grows downward: 0 cents
    // gives φ = −π/2 (top), 300 gives 0 (right of the centre), 600 gives π/2 (bottom).
    const double phi = (cents / 600.0 - 0.5) * M_PI;
    return QPointF(c.x() + r * std::cos(phi), c.y() + r * std::sin(phi));
}

void radialSegment(QPainter &p, QPointF c, double from, double to, double cents)
{
    p.drawLine(onCircle(c, from, cents), onCircle(c, to, cents));
}

} // namespace

// Gives the static array storage, needed before C++17 since transposition indexes it.
constexpr float ListView::transpoCents[4];

ListView::ListView(QWidget *parent)
    : QWidget(parent)
{
    titre = new QLabel(tr("Représentation circulaire"), this);
    titre->setObjectName(QStringLiteral("titreVue"));
    titre->setAlignment(Qt::AlignHCenter);
    transposeBox = new QCheckBox(tr("Transposer"), this);
    transposeBox->setObjectName(QStringLiteral("transposeBox"));
    transposeBox->setToolTip(tr("Transposer l'échelle pour visualiser la justesse des intervalles"));
    transpoCombo = new QComboBox(this);
    transpoCombo->setObjectName(QStringLiteral("transpoCombo"));
    transpoCombo->addItems({tr("Tierce pure 5/4"), tr("Quarte 4/3"), tr("Quinte 3/2"), tr("Sixte Min. Juste 8/5")});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titre, 0, Qt::AlignHCenter);
    // The stretch takes the spare height between title and controls; circleRoom measures that gap
    // from the widgets' geometry.
    layout->addStretch(20);
    // The controls together under the circle, however wide the view.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(transposeBox);
    row->addWidget(transpoCombo);
    row->addStretch(1);
    layout->addLayout(row);

    connect(transposeBox, &QCheckBox::toggled, this, qOverload<>(&QWidget::update));
    connect(transpoCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize ListView::minimumSizeHint() const
{
    // The title and the controls, and between them the least circle with its names.
    const QSize controls = layout()->minimumSize();
    // The circle's diameter with names on both sides: with a margin of 40, 2 × (85 + 40) = 250.
    const int circle = 2 * (kLeastRadius + nameMargin());
    // Height adds the circle to the layout's own least height, since the circle sits between title
    // and controls.
    return QSize(std::max({kLeastWidth, controls.width(), circle}), controls.height() + circle);
}

int ListView::nameMargin() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int k = 0; k < 12; ++k)
        widest = std::max(widest, metrics.horizontalAdvance(noteLabel(k)));
    // Above the circle the name's height; beside it, where the names stand 30° off the
    // horizontal, most of its width.
    return std::max({40, kNameGap + metrics.height() + 2, int(std::ceil(0.875 * widest + 0.25 * metrics.height()))});
}

QRect ListView::circleRoom() const
{
    const int top = titre->geometry().bottom() + 1;
    const int bottom = std::min(transposeBox->geometry().top(), transpoCombo->geometry().top());
    // Clamped at zero so a squeezed view still has a valid, empty room.
    return QRect(0, top, width(), std::max(0, bottom - top));
}

QPointF ListView::centre() const
{
    return QRectF(circleRoom()).center();
}

double ListView::radius() const
{
    const QRect room = circleRoom();
    // Half the smaller side less the names' margin, never below 85: a 400 × 300 room with margin
    // 40 gives 150 − 40 = 110.
    return std::max(double(kLeastRadius), std::min(room.width(), room.height()) / 2.0 - nameMargin());
}

QSize ListView::sizeHint() const
{
    return minimumSizeHint();
}

void ListView::setSource(const ListInterv *liste, const QStandardItemModel *modele)
{
    m_liste = liste;
    m_modele = modele;
    update();
}

QString ListView::noteLabel(int k)
{
    // Out-of-range k and the empty entries both give an empty string.
    return k >= 0 && k < 12 && *kNoteLabels[k] ? tr(kNoteLabels[k]) : QString();
}

float ListView::transposition() const
{
    const int k = transpoCombo->currentIndex();
    // With no selection (index −1) the 5/4 third is used.
    return k >= 0 && k < 4 ? transpoCents[k] : transpoCents[0];
}

QVector<bool> ListView::checkedPositions(const ListInterv &liste, const QStandardItemModel *modele)
{
    // One flag a list position, all false at first: a null model, a missing category or a missing
    // item leaves it unchecked.
    QVector<bool> checked(liste.liste.size(), false);
    if (!modele)
        return checked;
    int position = 0;
    // Positions run through the categories in order, category k taking the next nbCat[k]: with
    // nbCat {2, 3}, category 1 row 0 is position 2.
    for (int k = 0; k < ListInterv::kNbCategories; ++k) {
        const QStandardItem *category = modele->item(k);
        for (int r = 0; r < liste.nbCat[k]; ++r, ++position) {
            const QStandardItem *item = category ? category->child(r) : nullptr;
            // The bound keeps category counts larger than the list from writing past its end.
            if (position < checked.size() && item)
                checked[position] = item->checkState() == Qt::Checked;
        }
    }
    return checked;
}

void ListView::paintEvent(QPaintEvent *)
{
    // Without a list not even the scale is drawn.
    if (!m_liste || m_liste->liste.isEmpty())
        return;
    QPainter p(this);
    const QPointF c = centre();
    const double r = radius();
    drawScale(p, c, r);

    const QVector<bool> checked = checkedPositions(*m_liste, m_modele);
    p.setPen(QPen(Qt::red, 2));
    for (int k = 0; k < checked.size(); ++k) {
        if (checked[k])
            radialSegment(p, c, r - 20, r, m_liste->liste[k].cent);
    }
    // courant may lie outside a replaced list; then neither the yellow tick nor the transposition
    // is drawn.
    const bool hasCurrent = courant >= 0 && courant < m_liste->liste.size();
    if (hasCurrent) {
        p.setPen(QPen(Qt::yellow, 2));
        radialSegment(p, c, r - 20, r, m_liste->liste[courant].cent);
    }
    if (transposeBox->isChecked() && hasCurrent)
        drawTransposition(p, c, r, checked);
}

void ListView::drawScale(QPainter &p, QPointF c, double r)
{
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r - 20, r - 20);
    const QFontMetricsF metrics(p.font());
    for (int k = 0; k < 12; ++k) {
        radialSegment(p, c, r, r + 5, 100.0 * k);
        radialSegment(p, c, r, r + 3, 100.0 * k + 50);
        const QString name = noteLabel(k);
        if (name.isEmpty())
            continue;
        // The name's box just outside the circle in its direction: its centre as far out again as
        // the box reaches towards the circle.
        const QSizeF size(metrics.horizontalAdvance(name), metrics.height());
        const double phi = (k / 6.0 - 0.5) * M_PI;
        // How far the box reaches along its own direction: for Do at the top, φ = −π/2 and reach
        // is half the height, so the box's bottom lies kNameGap above the circle; for La, φ = π,
        // it is half the width.
        const double reach = std::abs(std::cos(phi)) * size.width() / 2 + std::abs(std::sin(phi)) * size.height() / 2;
        const QPointF middle = onCircle(c, r + kNameGap + reach, 100.0 * k);
        p.drawText(QRectF(middle - QPointF(size.width() / 2, size.height() / 2), size), Qt::AlignCenter, name);
    }
}

void ListView::drawTransposition(QPainter &p, QPointF c, double r, const QVector<bool> &checked)
{
    const float t = transposition();
    const float current = m_liste->liste[courant].cent;

    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // A third circle at r − 40, with a short tick inward marking the transposition's size from the
    // top.
    p.drawEllipse(c, r - 40, r - 40);
    radialSegment(p, c, r - 40, r - 50, t);

    const double pie = r - 80;
    p.setBrush(QBrush(Qt::green, Qt::Dense1Pattern));
    // Qt's angles are sixteenths of a degree, counter-clockwise from 3 o'clock; 4.8 per cent.
    // The start angle taken within a turn, so that a list's far sizes stay within an int.
    const int start = int(std::fmod(1440 - 4.8 * double(current), 5760.0));
    // A negative span turns clockwise by t × 4.8 sixteenths, from the current interval to its
    // transposed place.
    p.drawPie(QRectF(c.x() - pie, c.y() - pie, 2 * pie, 2 * pie), start, -int(t / 600 * 2880));
    p.setBrush(Qt::NoBrush);

    p.setPen(QPen(Qt::green, 2));
    for (int k = 0; k < checked.size(); ++k) {
        if (checked[k])
            radialSegment(p, c, r - 40, r - 20, m_liste->liste[k].cent + t);
    }
    p.setPen(QPen(Qt::black, 1));
    // Two short hands from the centre mark the pie's two edges.
    radialSegment(p, c, 0, 20, current);
    radialSegment(p, c, 0, 20, current + t);
    p.setPen(QPen(Qt::yellow, 2));
    radialSegment(p, c, r - 40, r - 20, current + t);
}
