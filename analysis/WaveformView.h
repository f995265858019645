#ifndef WAVEFORMVIEW_H
#define WAVEFORMVIEW_H

#include "analysis/SoundPart.h"

#include <QWidget>

#include <vector>

/// The envelope of a sound (the level of its short frames, in dB) across the width, with the
/// analysed part shaded. The user chooses another part by dragging across the drawing: the part
/// follows the mouse, and partChosen() is emitted when the button is released.
class WaveformView : public QWidget
{
    Q_OBJECT

public:
    explicit WaveformView(QWidget *parent = nullptr);

    /// The sound to draw: the levels of its frames (dB, full scale 0), frameSamples samples each,
    /// n samples in all at rate Hz. An empty list draws nothing and takes no drag.
    void setSound(std::vector<double> levelsDb, long frameSamples, long n, double rate);
    /// The part shaded, in samples.
    void setPart(analysis::SoundPart part);
    analysis::SoundPart part() const { return m_part; }

    /// The sample under x (in pixels, kept within the drawing).
    long sampleAt(int x) const;
    /// The x of sample (pixels).
    int xOf(long sample) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// The user dragged out a part (at least one frame long).
    void partChosen(analysis::SoundPart part);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    /// The levels drawn: from this many dB below the loudest frame up to it.
    static constexpr double kRangeDb = 80.0;

    void dragTo(int x);

    std::vector<double> m_levels;
    long m_frame = 1;
    long m_n = 0;
    double m_rate = 0;
    analysis::SoundPart m_part;
    long m_anchor = -1; ///< the sample where the drag started; −1 when not dragging
    analysis::SoundPart m_before; ///< the part before the drag, kept when it is a mere click
};

#endif
