/*
 * Computes every line and rectangle the scale strip draws from the strip's size and the size of a
 * name. of() fixes the margin once. Each other method maps cents to x through x() and places its
 * shapes below the nameHeight pixels of the names.
 */
#include "melody/ScaleGeometry.h"

#include <algorithm>

ScaleGeometry ScaleGeometry::of(QSize size, int nameWidth, int nameHeight)
{
    ScaleGeometry g;
    g.largeur = size.width();
    g.hauteur = size.height();
    g.nameWidth = nameWidth;
    g.nameHeight = nameHeight;
    // Half a name, and at least the half width of a degree's tick (3 pixels) and its frame.
    g.margin = std::max((nameWidth + 1) / 2, 3);
    return g;
}

QSize ScaleGeometry::leastSize(int nameWidth, int nameHeight)
{
    // Twelve semitones of a name each, and half a name at each end.
    return QSize(std::max(kLeastWidth, 13 * nameWidth + 6), nameHeight + kTickHeight);
}

QLineF ScaleGeometry::middleLine() const
{
    // Halfway down the tick area, which starts below the names.
    const double y = tickHeight() / 2.0 + nameHeight;
    return QLineF(0, y, largeur, y);
}

QRectF ScaleGeometry::nameRect(int i) const
{
    return QRectF(x(100.0f * i) - nameWidth / 2.0, 0, nameWidth, nameHeight);
}

QLineF ScaleGeometry::semitoneTick(int i) const
{
    const double xi = x(100.0f * i);
    return QLineF(xi, nameHeight, xi, hauteur);
}

QLineF ScaleGeometry::quarterToneTick(int i) const
{
    const double xi = x(100.0f * i + 50.0f);
    const double h = tickHeight();
    // Quarter-tone ticks span the middle half of the tick area; degree ticks span the middle three
    // quarters.
    return QLineF(xi, h / 4 + nameHeight, xi, 3 * h / 4 + nameHeight);
}

QLineF ScaleGeometry::degreeTick(float cents) const
{
    const double h = tickHeight();
    return QLineF(x(cents), h / 8 + nameHeight, x(cents), 7 * h / 8 + nameHeight);
}

QRectF ScaleGeometry::selectionFrame(float cents) const
{
    const double h = tickHeight();
    return QRectF(x(cents) - 2, h / 8 + nameHeight, 4, 3 * h / 4);
}

QLineF ScaleGeometry::selectionTop(float cents) const
{
    const double h = tickHeight();
    // Truncated to whole pixels so the one-pixel lines meet the frame's ends: above it from the
    // names down to h/8, below it from 7h/8 to the bottom.
    return QLineF(int(x(cents)), nameHeight, int(x(cents)), int(h / 8 + nameHeight));
}

QLineF ScaleGeometry::selectionBottom(float cents) const
{
    const double h = tickHeight();
    return QLineF(int(x(cents)), int(7 * h / 8 + nameHeight), int(x(cents)), int(h + nameHeight));
}
