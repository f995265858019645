#ifndef STROBE_H
#define STROBE_H

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

/// The tuner's strobe band: bars that drift at a speed proportional to the deviation from the
/// target, to the right when the note is sharp, to the left when it is flat, and stand still when
/// it is in tune. Musicians read the direction and the speed of a drift at a glance, and a drift
/// of a tenth of a cent (a pixel every two seconds) where a needle does not move.
///
/// The bars move kPixelsPerCent pixels a second for each cent, at most kMostPeriodsPerSecond bar
/// periods a second (about 40 cents: beyond that the eye no longer follows them). Red while a
/// reading follows the sound; grey and still without one (setInactive()). The band animates itself
/// while it is shown and a reading moves it.
class Strobe : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPeriod = 24;            ///< pixels from one bar to the next
    static constexpr int kBar = 12;               ///< width of a bar, pixels
    static constexpr double kPixelsPerCent = 6.0; ///< pixels a second for each cent of deviation
    static constexpr double kMostPeriodsPerSecond = 10.0;
    static constexpr int kFrameMs = 30;           ///< between two drawings while the bars move

    explicit Strobe(QWidget *parent = nullptr);

    /// The deviation the bars show, cents (0 while inactive).
    double deviation() const { return m_deviation; }
    bool isActive() const { return m_active; }
    /// Where the bars stand: the left edge of a bar lies at phase() + k·kPeriod pixels, 0 … kPeriod.
    double phase() const { return m_phase; }
    /// Pixels a second, to the right when positive; 0 while inactive.
    double speed() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    /// A reading, cents from the target (positive: sharp): the bars drift at its speed. A value
    /// that is not finite makes the band inactive.
    void setDeviation(double cents);
    /// No reading (no pitch, no target, a reading held): the bars stop, grey.
    void setInactive();
    /// Moves the bars by speed() × seconds (the band's own timer calls it with the time elapsed).
    void advance(double seconds);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void tick();

private:
    /// The timer runs while the band is shown and its bars move.
    void updateTimer();

    double m_deviation = 0.0;
    bool m_active = false;
    double m_phase = 0.0;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

#endif
