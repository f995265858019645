#ifndef DRAWINGS_H
#define DRAWINGS_H

// The circle and the ruler of the list dialog read back from their pixels, as the user sees them,
// without asking the views where they drew.

#include "intervals/ListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cmath>

/// The ruler's bar as it is drawn: a black bar between two rows, 0 cents at the white tick on its
/// left, 1200 cents at its right edge.
struct RulerBar
{
    int top = -1;      ///< first row of the bar; −1 when the image holds none
    int bottom = -1;   ///< last row
    int start = -1;    ///< abscissa of 0 cents
    int end = -1;      ///< abscissa of 1200 cents

    bool found() const { return top >= 0 && end > start; }
    int length() const { return end - start; }
    /// The abscissa of cents, as the bar's own scale puts it.
    int x(double cents) const { return int(start + (end - start) * cents / 1200.0); }
};

/// The bar in image: the rows more than half black, and on the fourth of them the first black or
/// white pixel and the last black one.
inline RulerBar findRulerBar(const QImage &image)
{
    RulerBar bar;
    for (int y = 0; y < image.height(); ++y) {
        int black = 0;
        for (int x = 0; x < image.width(); ++x)
            black += image.pixelColor(x, y) == QColor(Qt::black);
        if (2 * black > image.width()) {
            if (bar.top < 0)
                bar.top = y;
            bar.bottom = y;
        }
    }
    if (bar.top < 0)
        return bar;
    const int y = bar.top + 4;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (bar.start < 0 && (c == QColor(Qt::black) || c == QColor(Qt::white)))
            bar.start = x;
        if (c == QColor(Qt::black))
            bar.end = x;
    }
    return bar;
}

/// The width of what the circle view draws between its title and its controls: the circle and
/// the names around it, from the leftmost dark pixel to the rightmost.
inline int drawnCircleWidth(ListView *view)
{
    const QImage image = view->grab().toImage();
    const int top = view->titre->geometry().bottom() + 1;
    const int bottom = std::min(view->transposeBox->geometry().top(), view->transpoCombo->geometry().top());
    int left = image.width();
    int right = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right >= left ? right - left + 1 : 0;
}

#endif
