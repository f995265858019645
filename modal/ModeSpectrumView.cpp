/*
 * Draws a recorded strike's spectrum as a curve of dB levels over a logarithmic frequency axis,
 * with short red marks at the measured modes. setSpectrum stores the levels, the rate and the
 * modes and schedules a repaint. paintEvent lays out the frame with plot() and places the decade
 * ticks and the marks through xOf, which maps kLowestHz to the left edge and half the rate to the
 * right edge.
 */
#include "modal/ModeSpectrumView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

ModeSpectrumView::ModeSpectrumView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ModeSpectrumView::setSpectrum(analysis::SpectrumLevels spectrum, double rate, std::vector<double> frequencies)
{
    m_spectrum = std::move(spectrum);
    m_rate = rate;
    m_modes = std::move(frequencies);
    update();
}

void ModeSpectrumView::clear()
{
    // An empty spectrum makes isEmpty true, so xOf then returns −1 and paintEvent draws only the
    // frame and the level labels.
    setSpectrum({}, 0, {});
}

QSize ModeSpectrumView::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("−90 dB")) * 8, fontMetrics().height() * 6};
}

QSize ModeSpectrumView::minimumSizeHint() const
{
    // Room for the four labels of the levels, each apart from the next.
    return {fontMetrics().horizontalAdvance(QStringLiteral("−90 dB")) * 4, fontMetrics().height() * 5};
}

QRect ModeSpectrumView::plot() const
{
    const int left = fontMetrics().horizontalAdvance(QStringLiteral("−90 dB")) + 6;
    const int bottom = fontMetrics().height() + 5;
    // The left margin is one "−90 dB" label plus 6 px. The bottom keeps a text line and 5 px for
    // the decade ticks and their labels. The top keeps half a line so the "0 dB" label is not cut
    // off.
    return rect().adjusted(left, fontMetrics().height() / 2, -4, -bottom);
}

int ModeSpectrumView::xOf(double frequency) const
{
    const double highest = m_rate / 2;
    if (isEmpty() || !(frequency >= kLowestHz && frequency <= highest))
        return -1;
    const QRect r = plot();
    // For example, at rate 44100 the right edge is 22050 Hz, and 200 Hz sits at ln 10 / ln 1102.5
    // ≈ 0.33 of the width, which is column 99 of a 301 px frame. The test above is written negated
    // so that a NaN frequency is refused as well.
    return r.left() + int(std::lround(std::log(frequency / kLowestHz) / std::log(highest / kLowestHz) * (r.width() - 1)));
}

void ModeSpectrumView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = plot();
    p.fillRect(r, Qt::white);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // Levels every 30 dB.
    p.setPen(palette().color(QPalette::WindowText));
    for (int db = 0; db <= int(kFloorDb); db += 30) {
        const int y = r.top() + int(std::lround(db / kFloorDb * (r.height() - 1)));
        p.drawText(QRect(0, y - fontMetrics().height() / 2, r.left() - 4, fontMetrics().height()),
                   Qt::AlignRight | Qt::AlignVCenter,
                   db == 0 ? QStringLiteral("0 dB") : QStringLiteral("−%1 dB").arg(db));
    }
    if (isEmpty())
        return;
    // The frequencies of the decades under the frame.
    for (double f = 100; f < m_rate / 2; f *= 10) {
        const int x = xOf(f);
        p.drawLine(x, r.bottom(), x, r.bottom() + 3);
        const QString text = f >= 1000 ? QStringLiteral("%1 kHz").arg(f / 1000) : QStringLiteral("%1 Hz").arg(f);
        p.drawText(QRect(x - 40, r.bottom() + 4, 80, fontMetrics().height()), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    // The spectrum, the loudest bin of each column.
    const std::vector<double> &levels = m_spectrum.levelsDb;
    QPainterPath path;
    bool started = false;
    // Starts at the first bin at or above kLowestHz and never at bin 0. k only moves forward, so
    // each bin feeds exactly one column.
    long k = std::max(1L, long(std::ceil(kLowestHz / m_spectrum.binHz)));
    for (int x = r.left(); x <= r.right() && k < long(levels.size()); ++x) {
        // The frequency at the right edge of column x; the bins below it that are not yet taken
        // belong to this column.
        const double upper = kLowestHz * std::exp(double(x - r.left() + 1) / (r.width() - 1) * std::log(m_rate / 2 / kLowestHz));
        double level = -kFloorDb;
        bool any = false;
        for (; k < long(levels.size()) && k * m_spectrum.binHz < upper; ++k) {
            level = std::max(level, levels[size_t(k)]);
            any = true;
        }
        // A low-frequency column can be narrower than a bin, and it then shows the next bin so the
        // curve has no gap.
        if (!any)
            level = levels[size_t(std::min(k, long(levels.size()) - 1))];
        // Levels below −kFloorDb stay on the bottom edge, and −45 dB lands halfway down.
        const double y = r.top() + std::min(1.0, -level / kFloorDb) * (r.height() - 1);
        if (started)
            path.lineTo(x, y);
        else
            path.moveTo(x, y);
        started = true;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Highlight), 1));
    p.drawPath(path);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::red, 1));
    for (double f : m_modes) {
        const int x = xOf(f);
        if (x >= 0)
            p.drawLine(x, r.top(), x, r.top() + r.height() / 4);
    }
}
