#ifndef SCOREGEOMETRY_H
#define SCOREGEOMETRY_H

#include <QRect>
#include <QSize>
#include <QVector>

/// Where the score (a piano roll: time to the right, pitch upward) draws its grid, its labels and
/// its notes, in the score widget's pixels. A beat is 160 / echelle pixels wide; the octaves
/// octMin … octMax share the drawing's height, hauteur, at least 102 pixels each.
///
/// The labels sit in two bands pinned to the visible part of the widget: the pitch labels in a
/// band at its left, left() pixels wide, the time labels in a band at its top. The drawing starts
/// right of the one and below the other, so that at the widget's origin no label hides a note and
/// no grid line runs through a label; the band's sizes come from the labels' size in the view's
/// font (labelWidth, labelHeight), measured by the view.
class ScoreGeometry
{
public:
    static constexpr int kBeatWidth = 160;  ///< pixels per beat at zoom 1
    static constexpr int kOctaveHeight = 102; ///< least pixels per octave
    static constexpr int kLabelPadding = 3; ///< pixels around a label in its band

    float duree = 0;  ///< beats
    int echelle = 1;  ///< zoom factor, 1 … 4
    int octMin = 0;
    int octMax = 0;
    int hauteur = 0;  ///< drawing height, pixels: from the lowest pitch shown to the highest
    int labelWidth = 0;  ///< the widest pitch label, pixels
    int labelHeight = 0; ///< the height of a label, pixels

    /// Widget width, ⌈duree / echelle⌉ × 160 pixels.
    static int widgetWidth(float duree, int echelle);

    /// Drawing height for an octave range, (octMax + 1 − octMin) × 102 pixels, at most kMaxPixel
    /// (ranges are bounded by scoreOctave; this keeps any other from overflowing).
    static int drawingHeight(int octMin, int octMax);

    /// Least drawing height for the octaves shown with labels labelHeight pixels high: 102 pixels
    /// an octave, or more so that the six labels of an octave do not touch; at most kMaxPixel.
    int leastHeight() const;

    /// x of date 0: the band of the pitch labels, the widest label and its padding.
    int left() const { return labelWidth + 2 * kLabelPadding; }
    /// y of the highest pitch shown: the band of the time labels, and half a note's bar.
    int top() const { return timeBandHeight() + 2; }
    /// Height of the band of the time labels.
    int timeBandHeight() const { return labelHeight + 2 * kLabelPadding; }
    /// Pixels below the lowest pitch: half a note's bar, half a pitch label.
    int bottom() const;

    /// The widget's least size: the bands, the melody's length (widgetWidth) with room for the
    /// label of its last time line, and the least drawing height.
    QSize leastSize() const;

    /// W: the melody's length, duree × 160 / echelle rounded.
    int width() const;

    /// K: the number of octaves shown.
    int octaves() const;

    /// x of the vertical grid lines, one every half beat, below W.
    QVector<int> timeLines() const;

    /// Label of time line k (1-based): k × 0.5 beats with one decimal ("0.5", "1.0" …).
    static QString timeLabel(int k);

    /// Rectangle of the label of the time line at x, debutInterv being the vertical scroll
    /// position, so the labels stay at the top of the visible part; the text is centred in it.
    QRect timeLabelRect(int x, int debutInterv) const;

    /// The band of the time labels at the top of the visible part, across the widget's width.
    QRect timeBand(int debutInterv, int widgetWidth) const;

    /// y of the horizontal grid lines, one every 200 cents from the bottom (j = 0 … 6K − 1).
    QVector<int> pitchLines() const;

    /// Label of pitch line j: octMin × 1200 + 200 × j cents.
    int pitchLabel(int j) const;

    /// Rectangle of the label of the pitch line at y, debutDate being the horizontal scroll
    /// position, so the labels stay at the left of the visible part; the text is right-aligned
    /// in it, centred on the line.
    QRect pitchLabelRect(int y, int debutDate) const;

    /// The band of the pitch labels at the left of the visible part, down the widget's height.
    QRect pitchBand(int debutDate, int widgetHeight) const;

    /// The bar of a note: w pixels long (its duration) and 4 high, centred on the height of
    /// oct × 1200 + cents over the octaves shown. A pitch beyond them is drawn on the drawing's
    /// top or bottom edge, so that every bar lies whole between top() − 2 and top() + hauteur + 2.
    QRect noteBar(float date, float dur, int oct, float cents) const;

    /// The point the scroll area brings into view when a note is selected: x of its date at zoom
    /// z, and y the height of its pitch.
    QPoint notePoint(float date, int zoom, int oct, float cents) const;

private:
    /// y of the pitch oct × 1200 + cents, bounded to the drawing.
    int pitchY(int oct, float cents) const;
};

#endif
