/*
 * Draws a sound's frame levels as a filled step envelope and lets a left-button drag pick a range
 * of samples. setSound resets the part and ends any drag. A press stores the anchor and the part
 * before it, moves reshape the part through dragTo, and the release either restores that earlier
 * part after a mere click or emits partChosen. sampleAt and xOf map linearly between pixels and
 * samples over the widget's width.
 */
#include "analysis/WaveformView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

WaveformView::WaveformView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setToolTip(tr("Enveloppe du son. Faire glisser la souris pour choisir la partie analysée."));
}

void WaveformView::setSound(std::vector<double> levelsDb, long frameSamples, long n, double rate)
{
    m_levels = std::move(levelsDb);
    // At least one sample per frame, so each frame's step advances along the drawing.
    m_frame = std::max(1L, frameSamples);
    m_n = std::max(0L, n);
    m_rate = rate;
    m_part = {};
    m_anchor = -1;
    update();
}

void WaveformView::setPart(analysis::SoundPart part)
{
    m_part = part.within(m_n);
    update();
}

long WaveformView::sampleAt(int x) const
{
    const int w = std::max(1, width());
    const int kept = std::clamp(x, 0, w);
    // Rounded to the nearest sample: with a width of 600 and 48000 samples, x = 300 gives 24000.
    return long(double(kept) * double(m_n) / double(w) + 0.5);
}

int WaveformView::xOf(long sample) const
{
    // With no samples every x is 0, which also avoids dividing by zero.
    return m_n > 0 ? int(double(sample) * double(width()) / double(m_n) + 0.5) : 0;
}

QSize WaveformView::sizeHint() const
{
    return {600, 6 * fontMetrics().height()};
}

QSize WaveformView::minimumSizeHint() const
{
    return {200, 4 * fontMetrics().height()};
}

void WaveformView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (m_levels.empty() || m_n <= 0) {
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(rect(), Qt::AlignCenter, tr("Aucun son"));
        return;
    }
    const double loudest = *std::max_element(m_levels.begin(), m_levels.end());
    const double h = height();
    QPainterPath path(QPointF(0, h));
    for (std::size_t f = 0; f < m_levels.size(); ++f) {
        // Clamped to 0…1 above loudest − 80 dB: with the loudest frame at −6 dB, a frame at −46 dB
        // gives 0.5, half height.
        const double above = std::clamp(m_levels[f] - (loudest - kRangeDb), 0.0, kRangeDb) / kRangeDb;
        const double y = h - above * (h - 2);
        // Two points per frame draw a flat step from its first sample to the next frame's, the
        // last one cut at m_n.
        path.lineTo(double(xOf(long(f) * m_frame)), y);
        path.lineTo(double(xOf(std::min(m_n, long(f + 1) * m_frame))), y);
    }
    path.lineTo(width(), h);
    path.closeSubpath();
    painter.setPen(QColor(20, 60, 140));
    painter.setBrush(QColor(60, 110, 200, 160));
    painter.drawPath(path);

    // The part over it, its edges marked.
    const int left = xOf(m_part.begin);
    const int right = xOf(m_part.end);
    // At least one pixel wide, so an empty part still shows as a line.
    painter.fillRect(QRect(left, 0, std::max(1, right - left), height()), QColor(255, 190, 40, 110));
    painter.setPen(QColor(200, 110, 0));
    painter.drawLine(left, 0, left, height());
    painter.drawLine(right, 0, right, height());

    painter.setPen(palette().color(QPalette::Text));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void WaveformView::mousePressEvent(QMouseEvent *event)
{
    // Without levels nothing is drawn, so no drag starts.
    if (event->button() != Qt::LeftButton || m_levels.empty())
        return QWidget::mousePressEvent(event);
    m_anchor = sampleAt(event->pos().x());
    // Kept before dragTo changes m_part, so a click can restore it.
    m_before = m_part;
    dragTo(event->pos().x());
}

void WaveformView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_anchor < 0)
        return QWidget::mouseMoveEvent(event);
    dragTo(event->pos().x());
}

void WaveformView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_anchor < 0 || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    dragTo(event->pos().x());
    m_anchor = -1;
    // A click without a drag keeps the part there was.
    if (m_part.length() < m_frame) {
        setPart(m_before);
        return;
    }
    emit partChosen(m_part);
}

void WaveformView::dragTo(int x)
{
    const long at = sampleAt(x);
    // min and max let the drag go left of its anchor as well as right.
    m_part = analysis::SoundPart{std::min(m_anchor, at), std::max(m_anchor, at)}.within(m_n);
    update();
}
