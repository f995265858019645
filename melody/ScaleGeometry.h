#ifndef SCALEGEOMETRY_H
#define SCALEGEOMETRY_H

#include <QLineF>
#include <QRectF>
#include <QSize>

/// Where the scale strip draws one octave, 0 to 1200 cents across its width less a margin at
/// each end: the semitone names, the semitone and quarter-tone ticks, the degree ticks and the
/// frame of the selected degree. The top nameHeight pixels hold the names, each centred on its
/// semitone in a box nameWidth pixels wide; the ticks use the h = height − nameHeight pixels
/// below. The margins hold half a name, so that "Do" at 0 cents and a degree at 1200 cents are
/// drawn whole.
class ScaleGeometry
{
public:
    static constexpr int kLeastWidth = 300; ///< pixels
    static constexpr int kTickHeight = 24;  ///< pixels

    int largeur = 300;   ///< pixels
    int hauteur = 32;    ///< pixels
    int nameWidth = 12;  ///< the widest name and a little room, pixels
    int nameHeight = 8;  ///< the height of a name, pixels
    int margin = 0;      ///< pixels left of 0 cents and right of 1200 cents

    /// Geometry of a strip of size, its names nameWidth × nameHeight pixels.
    static ScaleGeometry of(QSize size, int nameWidth, int nameHeight);

    /// The least size that shows the twelve names apart and whole above ticks 24 pixels high,
    /// at least 300 pixels wide.
    static QSize leastSize(int nameWidth, int nameHeight);

    /// Pixels per semitone.
    double semitone() const { return (largeur - 2 * margin) / 12.0; }
    int tickHeight() const { return hauteur - nameHeight; }

    /// x of a size in cents; sizes above 1200 fall beyond the octave's end.
    double x(float cents) const { return margin + (largeur - 2 * margin) * double(cents) / 1200.0; }

    /// The dashed middle line.
    QLineF middleLine() const;
    /// Rectangle of the name of semitone i (0 … 11).
    QRectF nameRect(int i) const;
    QLineF semitoneTick(int i) const;
    QLineF quarterToneTick(int i) const;
    /// The red tick of a degree of that size.
    QLineF degreeTick(float cents) const;
    /// The yellow frame around the selected degree's tick, and the two lines above and below it.
    QRectF selectionFrame(float cents) const;
    QLineF selectionTop(float cents) const;
    QLineF selectionBottom(float cents) const;
};

#endif
