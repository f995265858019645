/*
 * Draws the strobe bars and drives their drift. setDeviation() and setInactive() set the state,
 * and updateTimer() runs the frame timer only while the band is active, moving and visible. tick()
 * feeds the time really elapsed to advance(), which wraps the phase, and paintEvent() draws the
 * bars from that phase.
 */
#include "tuner/Strobe.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

Strobe::Strobe(QWidget *parent)
    : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, &Strobe::tick);
}

QSize Strobe::sizeHint() const
{
    return QSize(6 * kPeriod, 20);
}

QSize Strobe::minimumSizeHint() const
{
    return QSize(4 * kPeriod, 20);
}

double Strobe::speed() const
{
    if (!m_active)
        return 0.0;
    // The limit is 240 pixels a second, which at 6 pixels per cent caps the drift at 40 cents; 0.5
    // cents gives 3 pixels a second.
    const double most = kMostPeriodsPerSecond * kPeriod;
    return std::clamp(m_deviation * kPixelsPerCent, -most, most);
}

void Strobe::setDeviation(double cents)
{
    if (!std::isfinite(cents)) {
        setInactive();
        return;
    }
    const bool wasActive = m_active;
    m_deviation = cents;
    m_active = true;
    updateTimer();
    // Here only a change of colour needs a repaint; while the band is active, the timer repaints
    // as the bars move.
    if (!wasActive)
        update();
}

void Strobe::setInactive()
{
    if (!m_active)
        return;
    m_active = false;
    m_deviation = 0.0;
    updateTimer();
    update();
}

void Strobe::advance(double seconds)
{
    if (!(seconds > 0.0) || !std::isfinite(seconds))
        return;
    const double moved = std::fmod(m_phase + speed() * seconds, double(kPeriod));
    // fmod keeps the sign of a leftward move: phase 2 moving by −7.2 gives −5.2, which is brought
    // back to 18.8.
    m_phase = moved < 0.0 ? moved + kPeriod : moved;
    update();
}

void Strobe::tick()
{
    // The time really elapsed, not the timer's interval: a late frame catches up.
    advance(m_clock.restart() / 1000.0);
}

void Strobe::updateTimer()
{
    const bool moving = m_active && speed() != 0.0 && isVisible();
    if (moving && !m_timer.isActive()) {
        // Restarted along with the timer, so the first tick measures from now and not from when
        // the bars last stopped.
        m_clock.start();
        m_timer.start();
    } else if (!moving && m_timer.isActive()) {
        m_timer.stop();
    }
}

void Strobe::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateTimer();
}

void Strobe::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateTimer();
}

void Strobe::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const QRect band = rect().adjusted(0, 2, 0, -2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_active ? QColor(Qt::red) : palette().color(QPalette::Disabled, QPalette::WindowText));
    // Bars from one period to the left of the band on, so that the one entering is drawn.
    const double first = m_phase - kPeriod;
    for (double x = first; x < band.right() + 1; x += kPeriod)
        painter.drawRect(QRectF(x, band.top(), kBar, band.height()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band.adjusted(0, 0, -1, -1));
}
