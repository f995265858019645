/*
 * Computes, in pixels, where each part of the envelope drawing goes, from the text cells of the
 * envelope table. in() sets origin, width and height from the widget's frame; grid, polyline and
 * beyond derive all their points from these three. point() turns a (time, gain) row into a pixel
 * and reports through its flag whether a value lay beyond 0 … 1.
 */
#include "melody/EnvelopeGeometry.h"

#include "melody/MelodyRules.h"

#include <QLine>

#include <algorithm>

namespace {

/// v bounded to 0 … 1; NaN stays NaN (drawn at 0).
double unit(double v)
{
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

bool complete(const QPair<QString, QString> &row)
{
    return !row.first.isEmpty() && !row.second.isEmpty();
}

} // namespace

EnvelopeGeometry EnvelopeGeometry::in(const QRect &frame)
{
    EnvelopeGeometry g;
    g.origin = frame.topLeft();
    // One pixel less than the frame, for the zero line and right edge: a 400 × 100 frame gives a
    // 399 × 99 box, whose frame() is 400 × 100 again; a smaller frame still gets the least box.
    g.width = std::max(int(kWidth), frame.width() - 1);
    g.height = std::max(int(kHeight), frame.height() - 1);
    return g;
}

QVector<QLine> EnvelopeGeometry::grid() const
{
    QVector<QLine> lines;
    const int x0 = origin.x();
    const int y0 = origin.y();
    // With width 296 and height 68 the lines fall at x0 + 74, 148, 222 and y0 + 17, 34, 51; the
    // vertical ones reach down to the zero line.
    for (const int a : {roundHalfAway(height / 4.0), roundHalfAway(height / 2.0), roundHalfAway(3 * height / 4.0)})
        lines.append(QLine(x0, y0 + a, x0 + width, y0 + a));
    for (const int b : {roundHalfAway(width / 4.0), roundHalfAway(width / 2.0), roundHalfAway(3 * width / 4.0)})
        lines.append(QLine(x0 + b, y0, x0 + b, baseline()));
    return lines;
}

QPoint EnvelopeGeometry::point(const QPair<QString, QString> &row, bool *outside) const
{
    const double time = cellValue(row.first);
    const double gain = cellValue(row.second);
    *outside = time < 0.0 || time > 1.0 || gain < 0.0 || gain > 1.0;
    // Gain goes up, so it is taken from baseline(): gain 1 lands on origin.y(), gain 0 on the zero
    // line.
    return QPoint(origin.x() + pixel(unit(time) * width), baseline() - pixel(unit(gain) * height));
}

QPolygon EnvelopeGeometry::polyline(const QVector<QPair<QString, QString>> &rows) const
{
    QPolygon line;
    if (rows.isEmpty())
        return line;
    // Both ends sit on the zero line, so rows with no complete point still leave a two-point line
    // along zero.
    line << QPoint(origin.x(), baseline());
    bool outside = false;
    for (const auto &row : rows)
        if (complete(row))
            line << point(row, &outside);
    line << QPoint(origin.x() + width, baseline());
    return line;
}

QPolygon EnvelopeGeometry::beyond(const QVector<QPair<QString, QString>> &rows) const
{
    QPolygon points;
    for (const auto &row : rows) {
        bool outside = false;
        const QPoint p = complete(row) ? point(row, &outside) : QPoint();
        if (!outside)
            continue;
        // A 295 × 66 frame at (0, 0) gives an inside of 3 … 291 across and 3 … 62 down: a gain
        // above 1 is marked at y 3.
        const QRect inside = frame().adjusted(kMarkRadius, kMarkRadius, -kMarkRadius, -kMarkRadius);
        points << QPoint(std::clamp(p.x(), inside.left(), inside.right()),
                         std::clamp(p.y(), inside.top(), inside.bottom()));
    }
    return points;
}
