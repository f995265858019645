#ifndef SPECTRUMVIEW_H
#define SPECTRUMVIEW_H

#include "analysis/PartSpectrum.h"

#include <QWidget>

#include <vector>

/// The magnitude spectrum of the analysed part, in dB from kRangeDb below its strongest bin up to
/// it, from 0 Hz to a tenth above the highest mark (PartSpectrum::drawnTop); the partials found
/// marked in red with their numbers, the target series' positions in blue.
class SpectrumView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kRangeDb = 90.0;

    explicit SpectrumView(QWidget *parent = nullptr);

    /// What to draw: the spectrum, the partials' frequencies (Hz, partial k at index k − 1 when
    /// numbers is empty) and the target's (Hz).
    void setSpectrum(analysis::PartSpectrum spectrum, std::vector<double> partials, std::vector<int> numbers,
                     std::vector<double> targets);
    /// The target's positions alone (Hz): the spectrum and the partials stay.
    void setTargets(std::vector<double> targets);

    /// The highest frequency drawn, Hz.
    double topHz() const { return m_topHz; }
    const std::vector<double> &partials() const { return m_partials; }
    const std::vector<double> &targets() const { return m_targets; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeTop();
    void drawScale(QPainter &painter, const QRect &plot) const;

    analysis::PartSpectrum m_spectrum;
    std::vector<double> m_partials;
    std::vector<int> m_numbers;
    std::vector<double> m_targets;
    double m_topHz = 200;
};

#endif
