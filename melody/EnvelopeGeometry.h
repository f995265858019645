#ifndef ENVELOPEGEOMETRY_H
#define ENVELOPEGEOMETRY_H

#include <QLine>
#include <QPair>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QVector>

/// Where the envelope drawing goes: a grey box of width × height pixels (294 × 65 at least)
/// whose top-left corner is origin, a dashed grid in quarters, and the envelope as a polyline
/// from the zero line at the left edge, through each point (time across, gain up, 1 at the top),
/// to the zero line at the right edge. The zero line and the right edge lie one pixel past the
/// box: the frame of the drawing is (width + 1) × (height + 1) pixels.
///
/// A point whose time or gain lies beyond the drawn range (a gain above 1 or below 0, a time
/// outside 0 … 1, as a file may hold them) is drawn on the frame's edge it lies beyond.
class EnvelopeGeometry
{
public:
    static constexpr int kWidth = 294;  ///< least width, pixels
    static constexpr int kHeight = 65;  ///< least height, pixels
    static constexpr int kMarkRadius = 3; ///< the mark of a point beyond the range, pixels

    QPoint origin;
    int width = kWidth;   ///< pixels
    int height = kHeight; ///< pixels

    /// The geometry of a drawing filling frame, its frame at least (kWidth + 1) × (kHeight + 1).
    static EnvelopeGeometry in(const QRect &frame);

    /// y of the zero line.
    int baseline() const { return origin.y() + height; }
    QRect box() const { return QRect(origin, QSize(width, height)); }
    /// The box with its zero line and right edge: nothing is drawn outside it.
    QRect frame() const { return QRect(origin, QSize(width + 1, height + 1)); }
    /// The three horizontal and three vertical grid lines, as (start, end) pairs.
    QVector<QLine> grid() const;
    /// The polyline through the rows of (time, amplitude) texts, in their order; rows with an
    /// empty text are left out. No row: no polyline. Every point lies in frame().
    QPolygon polyline(const QVector<QPair<QString, QString>> &rows) const;
    /// The centres of the marks of the rows beyond the drawn range: their points on the edge,
    /// moved inside the frame by the marks' radius, so that each mark shows whole.
    QPolygon beyond(const QVector<QPair<QString, QString>> &rows) const;

private:
    /// The point of a row, on the frame's edge when beyond it; *outside tells which.
    QPoint point(const QPair<QString, QString> &row, bool *outside) const;
};

#endif
