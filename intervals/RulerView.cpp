#include "intervals/RulerView.h"

#include "intervals/ListInterv.h"
#include "intervals/ListView.h"

#include <QPainter>

#include <algorithm>

namespace {

// The least room of a semitone, px: 552 pixels the octave.
constexpr int kSemitone = 46;
// The bar ends at 1200 cents, this far from the right edge; the last label (1100) lies within.
constexpr int kRight = 2;
// The bar's height below its top, px: the ticks, the lines and the marks are placed from it.
constexpr int kBarHeight = 23;
// From the bar's top to the cents below it, where the mark below the bar ends.
constexpr int kCentsBelow = 28;

} // namespace

RulerView::RulerView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RulerView::setSource(const ListInterv *liste, const QStandardItemModel *modele)
{
    m_liste = liste;
    m_modele = modele;
    update();
}

void RulerView::setCurrent(int position)
{
    m_current = position;
    update();
}

QFont RulerView::labelFont() const
{
    QFont small = font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 7 / 9);
    else
        small.setPixelSize(std::max(1, small.pixelSize() * 7 / 9));
    return small;
}

int RulerView::leastSemitone() const
{
    const QFontMetrics metrics(labelFont());
    int widest = 0;
    for (int k = 0; k < 12; ++k) {
        widest = std::max(widest, metrics.horizontalAdvance(ListView::noteLabel(k)));
        widest = std::max(widest, metrics.horizontalAdvance(QString::number(100 * k)));
    }
    return std::max(kSemitone, widest + 8);
}

int RulerView::left() const
{
    // Room for half of "Do" and of "0", centred on the bar's start.
    return std::max(12, (leastSemitone() - 8) / 2 + 2);
}

int RulerView::barTop() const
{
    // The names, then room for the mark above the bar.
    return QFontMetrics(labelFont()).height() + 5;
}

QSize RulerView::minimumSizeHint() const
{
    const int labelHeight = QFontMetrics(labelFont()).height();
    return QSize(left() + 12 * leastSemitone() + kRight, barTop() + kCentsBelow + labelHeight);
}

QSize RulerView::sizeHint() const
{
    return minimumSizeHint();
}

int RulerView::xOf(float cents) const
{
    const double length = width() - left() - kRight;
    // A file may hold any finite size: far off the ruler, the pixel stays within an int.
    return int(left() + length / 1200 * std::clamp(double(cents), -1e6, 1e6));
}

void RulerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(labelFont());
    const int labelHeight = p.fontMetrics().height();
    const int top = barTop();
    const int start = left();
    const int end = width() - kRight;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawRect(QRect(QPoint(start, top), QPoint(end - 1, top + kBarHeight)));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.drawLine(start, top + 12, end, top + 12);
    const int semitone = (end - start) / 12;
    for (int k = 0; k < 12; ++k) {
        const int x = xOf(100.0f * k);
        const int quarter = xOf(100.0f * k + 50);
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(x, top, x, top + kBarHeight + 1);
        p.drawLine(quarter, top + 6, quarter, top + 18);
        p.setPen(QPen(Qt::black, 1));
        p.drawText(QRect(x - semitone / 2, 0, semitone, labelHeight), Qt::AlignHCenter | Qt::TextDontClip,
                   ListView::noteLabel(k));
        p.drawText(QRect(x - semitone / 2, top + kCentsBelow, semitone, labelHeight),
                   Qt::AlignHCenter | Qt::TextDontClip, QString::number(100 * k));
    }
    if (!m_liste)
        return;

    const QVector<bool> checked = ListView::checkedPositions(*m_liste, m_modele);
    p.setPen(QPen(Qt::red, 2, Qt::SolidLine));
    for (int k = 0; k < checked.size(); ++k) {
        if (checked[k]) {
            const int x = xOf(m_liste->liste[k].cent);
            p.drawLine(x, top + 3, x, top + 21);
        }
    }

    if (m_current < 0 || m_current >= m_liste->liste.size())
        return;
    const int x = xOf(m_liste->liste[m_current].cent);
    p.setPen(QPen(Qt::yellow, 1));
    p.drawRect(x - 2, top + 3, 4, 18);
    fleche(x, &p);
}

void RulerView::fleche(int x, QPainter *painter) const
{
    const int top = barTop();
    painter->drawLine(x, top + 28, x, top + 21);
    painter->drawLine(x, top - 4, x, top + 3);
}
