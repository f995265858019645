/*
 * Draws the scale strip. nameSize measures the semitone names in the widget's font, and
 * ScaleGeometry turns that and the widget's size into coordinates. paintEvent draws the
 * background, the dashed middle line and ticks, and the green names, then a red tick for each
 * degree of degres and a yellow frame around degreSel. While degres is null no degree is drawn.
 * The size hints follow the font, so the names keep their room.
 */
#include "melody/ScaleView.h"

#include "melody/ScaleGeometry.h"

#include <QPainter>

#include <algorithm>

namespace {

const QColor kGrey(106, 104, 100);

/// The names of the twelve semitones, empty at the altered ones.
QStringList semitoneNames()
{
    return {ScaleView::tr("Do"), QString(), ScaleView::tr("Ré"), QString(), ScaleView::tr("Mi"), ScaleView::tr("Fa"),
            QString(), ScaleView::tr("Sol"), QString(), ScaleView::tr("La"), QString(), ScaleView::tr("Si")};
}

} // namespace

ScaleView::ScaleView(QWidget *parent)
    : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    // Fixed vertically, so the height is the hint from the font while the width follows the
    // layout.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ScaleView::nameSize() const
{
    int widest = 0;
    for (const QString &name : semitoneNames())
        widest = std::max(widest, fontMetrics().horizontalAdvance(name));
    // Four pixels of room beside the widest name keep neighbouring names apart.
    return QSize(widest + 4, fontMetrics().height());
}

QSize ScaleView::minimumSizeHint() const
{
    const QSize names = nameSize();
    return ScaleGeometry::leastSize(names.width(), names.height());
}

QSize ScaleView::sizeHint() const
{
    return minimumSizeHint();
}

ScaleGeometry ScaleView::drawing() const
{
    const QSize names = nameSize();
    return ScaleGeometry::of(size(), names.width(), names.height());
}

void ScaleView::paintEvent(QPaintEvent *)
{
    const ScaleGeometry g = drawing();

    QPainter p(this);
    p.setBrush(kGrey);
    p.drawRect(0, 0, width(), height());
    p.setBrush(Qt::NoBrush);

    QPen dashed(Qt::white, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    p.setPen(dashed);
    p.drawLine(g.middleLine());

    const QStringList text = semitoneNames();
    p.setPen(Qt::green);
    for (int i = 0; i < 12; ++i)
        p.drawText(g.nameRect(i), Qt::AlignCenter, text[i]);

    p.setPen(dashed);
    for (int i = 0; i < 12; ++i) {
        p.drawLine(g.semitoneTick(i));
        p.drawLine(g.quarterToneTick(i));
    }

    if (!degres)
        return;
    // Flat caps: the tick spans exactly its two ends.
    p.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::FlatCap));
    for (const Interval &d : *degres)
        p.drawLine(g.degreeTick(d.cent));

    // Indices outside the list, -1 included, draw no frame.
    if (degreSel >= 0 && degreSel < degres->size()) {
        const float c = degres->at(degreSel).cent;
        p.setPen(QPen(Qt::yellow, 1));
        p.drawRect(g.selectionFrame(c));
        p.drawLine(g.selectionTop(c));
        p.drawLine(g.selectionBottom(c));
    }
}
