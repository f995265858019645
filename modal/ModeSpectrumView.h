#ifndef MODESPECTRUMVIEW_H
#define MODESPECTRUMVIEW_H

#include "analysis/SpectrumPeaks.h"

#include <QWidget>

#include <vector>

/// The spectrum of a recorded strike with the modes measured in it: its level in dB (0 at the
/// top, kFloorDb at the foot) over a logarithmic axis of frequency from kLowestHz to half the
/// sound's rate, each mode a red line at its frequency.
class ModeSpectrumView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kLowestHz = 20;
    static constexpr double kFloorDb = 90;

    explicit ModeSpectrumView(QWidget *parent = nullptr);

    /// Shows spectrum, of a sound at rate Hz, with the modes at frequencies (Hz); an empty
    /// spectrum clears the drawing.
    void setSpectrum(analysis::SpectrumLevels spectrum, double rate, std::vector<double> frequencies);
    void clear();
    bool isEmpty() const { return m_spectrum.levelsDb.empty(); }
    const std::vector<double> &modes() const { return m_modes; }

    /// The column of frequency (Hz) in the drawing; −1 outside its range or when empty.
    int xOf(double frequency) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// The drawing's frame within the widget: the room left of the level labels and under them.
    QRect plot() const;

    analysis::SpectrumLevels m_spectrum;
    double m_rate = 0;
    std::vector<double> m_modes;
};

#endif
