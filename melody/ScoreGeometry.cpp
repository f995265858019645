/*
 * Computes the piano roll's grid, labels and note bars in pixels from the fields the view fills
 * in. duree and echelle fix the widths, octMin … octMax and hauteur the heights, and labelWidth
 * and labelHeight the bands. Conversions of a double to int go through pixel, so absurd durations
 * or octaves give large but finite coordinates. pitchLines and pitchLabel share the index j, and
 * timeLines and timeLabel share k, so the view pairs each line with its label by position.
 */
#include "melody/ScoreGeometry.h"

#include "melody/MelodyRules.h"

#include <QString>

#include <algorithm>
#include <cmath>

int ScoreGeometry::widgetWidth(float duree, int echelle)
{
    if (!(duree > 0.0f) || echelle < 1)
        return 0;
    // Example: 2.5 beats at zoom 2 give ceil(1.25) = 2, so 320 pixels, whole zoomed beats and at
    // least the 200 that width() gives.
    return pixel(std::ceil(double(duree) / echelle) * kBeatWidth);
}

int ScoreGeometry::drawingHeight(int octMin, int octMax)
{
    return pixel((double(octMax) + 1 - double(octMin)) * kOctaveHeight);
}

int ScoreGeometry::leastHeight() const
{
    // Six labels an octave, a pixel and more apart.
    const double octave = std::max(double(kOctaveHeight), 6.0 * (labelHeight + 2));
    return pixel(double(octaves()) * octave);
}

int ScoreGeometry::bottom() const
{
    return std::max(3, (labelHeight + 1) / 2 + 1);
}

QSize ScoreGeometry::leastSize() const
{
    const int length = widgetWidth(duree, echelle);
    const int right = length > 0 ? labelWidth / 2 + kLabelPadding : 0;
    return QSize(std::min(kMaxPixel, left() + length + right),
                 std::min(kMaxPixel, top() + std::max(hauteur, leastHeight()) + bottom()));
}

int ScoreGeometry::width() const
{
    return pixel(double(duree) * kBeatWidth / echelle);
}

int ScoreGeometry::octaves() const
{
    return octMax + 1 - octMin;
}

QVector<int> ScoreGeometry::timeLines() const
{
    QVector<int> xs;
    const int w = width();
    // Half a beat is 160 / echelle / 2. At zoom 1 and W = 200, lines fall at 80 and 160 only,
    // since the loop stops before W.
    const float step = 80.0f / float(echelle);
    if (!(step < float(w)))
        return xs;
    for (int k = 1; float(k) * step < float(w); ++k)
        xs.append(left() + pixel(double(float(k) * step)));
    return xs;
}

QString ScoreGeometry::timeLabel(int k)
{
    return QString::number(k * 0.5, 'f', 1);
}

QRect ScoreGeometry::timeLabelRect(int x, int debutInterv) const
{
    return QRect(x - labelWidth, debutInterv + kLabelPadding, 2 * labelWidth + 1, labelHeight);
}

QRect ScoreGeometry::timeBand(int debutInterv, int widgetWidth) const
{
    return QRect(0, debutInterv, widgetWidth, timeBandHeight());
}

QVector<int> ScoreGeometry::pitchLines() const
{
    QVector<int> ys;
    const int lines = 6 * octaves();
    for (int j = 0; j < lines; ++j)
        ys.append(top() + hauteur - pixel(double(j) * hauteur / lines));
    return ys;
}

int ScoreGeometry::pitchLabel(int j) const
{
    return octMin * 1200 + 200 * j;
}

QRect ScoreGeometry::pitchLabelRect(int y, int debutDate) const
{
    return QRect(debutDate + kLabelPadding, y - labelHeight / 2, labelWidth, labelHeight);
}

QRect ScoreGeometry::pitchBand(int debutDate, int widgetHeight) const
{
    return QRect(debutDate, 0, left(), widgetHeight);
}

int ScoreGeometry::pitchY(int oct, float cents) const
{
    const double pitch = (double(oct) - octMin) * 1200 + double(cents);
    const int above = pixel(hauteur * pitch / (octaves() * 1200.0));
    // Example: with octMin -1, octMax 0 and hauteur 204, oct 0 with 600 cents is 1800 of 2400
    // cents, which lands 153 pixels above the bottom.
    return top() + hauteur - std::clamp(above, 0, hauteur);
}

QRect ScoreGeometry::noteBar(float date, float dur, int oct, float cents) const
{
    const double beat = double(kBeatWidth) / echelle;
    const int x = left() + pixel(double(date) * beat);
    const int w = pixel(double(dur) * beat);
    return QRect(x, pitchY(oct, cents) - 2, w, 4);
}

QPoint ScoreGeometry::notePoint(float date, int zoom, int oct, float cents) const
{
    const int x = left() + pixel(double(date) * kBeatWidth / zoom);
    return QPoint(x, pitchY(oct, cents));
}
