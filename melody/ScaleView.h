#ifndef SCALEVIEW_H
#define SCALEVIEW_H

#include "intervals/Interval.h"
#include "melody/ScaleGeometry.h"

#include <QList>
#include <QWidget>

#include "melody/ScaleGeometry.h"

/// One octave of the interval list, 0 to 1200 cents across: the semitone names, dashed semitone
/// and quarter-tone ticks, a red tick for each degree and a yellow frame around the degree of
/// the selected note. The strip takes the width its layout gives it, at least 300 pixels; the
/// names are drawn in its own font, whole.
class ScaleView : public QWidget
{
    Q_OBJECT

public:
    explicit ScaleView(QWidget *parent = nullptr);

    int degreSel = -1; ///< degree framed in yellow; −1 for none
    const QList<Interval> *degres = nullptr;

    /// Where the strip draws at its current size and font.
    ScaleGeometry drawing() const;
    /// The least size that shows the names whole in the current font.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// The names' box in the current font: the widest name and a little room, and a line's height.
    QSize nameSize() const;
};

#endif
