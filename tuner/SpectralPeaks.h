#ifndef SPECTRALPEAKS_H
#define SPECTRALPEAKS_H

#include "fft/RealFft.h"
#include "fft/Table.h"

#include <memory>
#include <vector>

/// One peak of a spectrum: a partial, or whatever else stands out (noise, a sideband).
struct SpectralPeak
{
    double frequency = 0.0; ///< Hz
    double amplitude = 0.0; ///< height of the windowed magnitude spectrum, arbitrary units
};

/// The partials present in N samples: the peaks of their Hann-windowed magnitude spectrum.
///
/// The window's main lobe spans ±2 bins (of fech/N Hz) and its sidelobes fall from −31 dB by
/// 18 dB an octave, so that partials 3 bins apart or more show as peaks of their own, and a
/// partial 30 dB below its neighbour 4 bins away still shows. The transform is zero-padded to 2N
/// points, which halves the spacing of the samples of the spectrum, and each peak is placed
/// between them by the parabola through the logarithms of the three highest powers (the main
/// lobe's top is nearly Gaussian): a few hundredths of a bin, which is what telling harmonic
/// numbers apart needs, not what the pitch is measured with.
///
/// A peak is a sample of the power spectrum above both its neighbours, at least kFloor below the
/// highest (−60 dB) and kNoiseFactor above the median power of the spectrum, which lies on the
/// noise between the partials: peaks of white noise (whose powers are exponentially distributed)
/// clear 30 times the median with a chance of about 1e-9.
class SpectralPeaks
{
public:
    static constexpr double kFloor = 1e-6;       ///< least power of a peak, relative to the highest
    static constexpr double kNoiseFactor = 30.0; ///< least power of a peak, relative to the median

    SpectralPeaks();
    ~SpectralPeaks();
    SpectralPeaks(const SpectralPeaks &) = delete;
    SpectralPeaks &operator=(const SpectralPeaks &) = delete;

    /// Builds the window and the 2N-point transform for nbPoints samples (a power of two, 64 …
    /// 8192, as PreciseDetector checks); cheap when nbPoints has not changed.
    void prepare(int nbPoints);
    void release();

    /// The peaks of the N samples x (their mean removed) at fech Hz, by increasing frequency,
    /// between 2 bins and fech/2 − 2 bins. The list is kept until the next call.
    const std::vector<SpectralPeak> &find(const double *x, int fech);
    const std::vector<SpectralPeak> &peaks() const { return m_peaks; }

    /// The frequency below which a fraction (0 … 1) of the power of the last spectrum lies,
    /// beyond its median, Hz.
    double powerBelow(double fraction) const;

    /// The power of the last spectrum at the frequencies k·binWidth(), k = 0 … N (2N-point
    /// transform of the windowed samples: bins half as wide as those of N points).
    const double *powers() const { return m_spectrum.data(); }
    double binWidth() const { return m_fech / (2.0 * m_nbPoints); }
    /// The median of the powers: what the noise between the partials brings to one bin.
    double medianPower() const { return m_median; }
    /// Σ w[j]² of the window: a white noise of variance σ² brings σ²·windowPower() to a bin.
    double windowPower() const { return m_windowPower; }

private:
    int m_nbPoints = 0;
    int m_fech = 0;
    fft::Table<double> m_window;   ///< Hann (N)
    fft::Table<double> m_padded;   ///< windowed samples then N zeros (2N)
    fft::Table<double> m_spectrum; ///< output of the transform (2N), then the powers (N + 1)
    fft::Table<double> m_sorted;   ///< copy of the powers for the median
    std::unique_ptr<fft::RealFft<double>> m_fft;
    std::vector<SpectralPeak> m_peaks;
    double m_median = 0.0;
    double m_windowPower = 0.0;
};

#endif
