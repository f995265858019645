/*
 * Draws the analysed part's spectrum in dB from 0 to m_topHz. Dashed blue lines mark the target
 * frequencies, and red ticks numbered by partial mark the partials. setSpectrum replaces
 * everything while setTargets replaces only the targets; both call placeTop before repainting,
 * because the drawn frequency range depends on where all the marks lie. paintEvent reduces the
 * spectrum to one level per pixel column through columnPeaks, and drawScale adds the graduations
 * and units around the plot.
 */
#include "analysis/SpectrumView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

/// A round step for about `count` graduations over span: 1, 2 or 5 times a power of ten.
double roundStep(double span, int count)
{
    // Example: span 5000 with count 6 gives raw 833.3 and power 100. Since 100, 200 and 500 are
    // all below raw, the step is 1000.
    const double raw = span / std::max(1, count);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

} // namespace

SpectrumView::SpectrumView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setToolTip(tr("Spectre de la partie analysée (dB). Rouge : les partiels trouvés ; bleu : la série cible."));
}

void SpectrumView::setSpectrum(analysis::PartSpectrum spectrum, std::vector<double> partials, std::vector<int> numbers,
                               std::vector<double> targets)
{
    m_spectrum = std::move(spectrum);
    m_partials = std::move(partials);
    m_numbers = std::move(numbers);
    m_targets = std::move(targets);
    placeTop();
    update();
}

void SpectrumView::setTargets(std::vector<double> targets)
{
    m_targets = std::move(targets);
    placeTop();
    update();
}

void SpectrumView::placeTop()
{
    std::vector<double> marks = m_partials;
    marks.insert(marks.end(), m_targets.begin(), m_targets.end());
    m_topHz = m_spectrum.drawnTop(marks);
}

QSize SpectrumView::sizeHint() const
{
    return {600, 12 * fontMetrics().height()};
}

QSize SpectrumView::minimumSizeHint() const
{
    return {20 * fontMetrics().averageCharWidth(), 7 * fontMetrics().height()};
}

void SpectrumView::drawScale(QPainter &painter, const QRect &plot) const
{
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().color(QPalette::Text));
    // One frequency graduation per eight average character widths, and at least two.
    const double step = roundStep(m_topHz, std::max(2, plot.width() / (8 * metrics.averageCharWidth())));
    for (double f = 0; f <= m_topHz; f += step) {
        const int x = plot.left() + int(f / m_topHz * plot.width());
        painter.drawLine(x, plot.bottom(), x, plot.bottom() + 3);
        const QString text = QString::number(f, 'g', 6);
        const int w = metrics.horizontalAdvance(text);
        // The clamp keeps a label at either end inside the widget.
        painter.drawText(std::clamp(x - w / 2, 0, width() - w), plot.bottom() + 3 + metrics.ascent(), text);
    }
    // dB graduations every 30 dB down to kRangeDb, with 0 dB at the top of the plot.
    for (int db = 0; db <= int(kRangeDb); db += 30) {
        const int y = plot.top() + int(db / kRangeDb * plot.height());
        painter.drawLine(plot.left() - 3, y, plot.left(), y);
        const QString text = QString::number(-db);
        painter.drawText(QRect(0, y - metrics.height() / 2, plot.left() - 5, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }
    painter.drawText(QRect(0, 0, plot.left() - 5, plot.top()), Qt::AlignRight | Qt::AlignVCenter, tr("dB"));
    const QString unit = tr("Hz");
    painter.drawText(QRect(plot.right() - metrics.horizontalAdvance(unit) - 2, plot.top(), metrics.horizontalAdvance(unit) + 2,
                           metrics.height()),
                     Qt::AlignRight, unit);
}

void SpectrumView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QFontMetrics metrics = fontMetrics();
    // The left margin fits the widest dB label "-90". The top and bottom margins leave room for
    // the partial numbers and the Hz labels.
    const QRect plot = rect().adjusted(metrics.horizontalAdvance(QStringLiteral("-90")) + 8, metrics.height() + 4, -4,
                                       -(metrics.height() + 6));
    painter.fillRect(plot, palette().base());
    // A plot too small to draw into gets only its background.
    if (plot.width() < 2 || plot.height() < 2)
        return;
    if (m_spectrum.levelsDb.empty()) {
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(plot, Qt::AlignCenter, tr("Aucun spectre"));
        return;
    }
    drawScale(painter, plot);

    // Maps hz linearly so that m_topHz lands on the plot's right edge.
    const auto xOf = [&](double hz) { return plot.left() + hz / m_topHz * plot.width(); };
    painter.setPen(QPen(QColor(40, 90, 220), 1, Qt::DashLine));
    for (double f : m_targets)
        if (f > 0 && f <= m_topHz)
            painter.drawLine(QPointF(xOf(f), plot.top()), QPointF(xOf(f), plot.bottom()));

    // One level per pixel column. Columns with a value that is not finite are skipped, and the
    // line joins the points on either side of them.
    const std::vector<double> peaks = m_spectrum.columnPeaks(plot.width(), m_topHz);
    QPainterPath path;
    bool started = false;
    for (std::size_t c = 0; c < peaks.size(); ++c) {
        if (!std::isfinite(peaks[c]))
            continue;
        // Levels above 0 dB draw at the top and those below −kRangeDb at the bottom; a level of
        // −kRangeDb/2 lies halfway down.
        const double below = std::clamp(-peaks[c], 0.0, kRangeDb) / kRangeDb;
        const QPointF point(plot.left() + double(c) + 0.5, plot.top() + below * plot.height());
        if (started)
            path.lineTo(point);
        else
            path.moveTo(point);
        started = true;
    }
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    painter.drawPath(path);

    painter.setPen(QPen(QColor(210, 30, 30), 1));
    double labelsEnd = -1e9; // where the last number written ends: a number never covers another
    for (std::size_t i = 0; i < m_partials.size(); ++i) {
        const double f = m_partials[i];
        if (!(f > 0 && f <= m_topHz))
            continue;
        const double x = xOf(f);
        // A partial's tick spans the top quarter of the plot.
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.top() + plot.height() / 4.0));
        // The number comes from m_numbers when one is given for this partial, and otherwise is its
        // index plus one.
        const QString k = QString::number(i < m_numbers.size() ? m_numbers[i] : int(i) + 1);
        const double left = x - metrics.horizontalAdvance(k) / 2.0;
        // A number that would come within half a character of the previous one is left out, though
        // its tick is still drawn.
        if (left < labelsEnd + metrics.averageCharWidth() / 2.0)
            continue;
        painter.drawText(QPointF(left, plot.top() - 3), k);
        labelsEnd = left + metrics.horizontalAdvance(k);
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(plot);
}
