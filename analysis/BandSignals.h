#ifndef ANALYSIS_BANDSIGNALS_H
#define ANALYSIS_BANDSIGNALS_H

#include <complex>
#include <map>
#include <memory>
#include <vector>

namespace fft {
class ComplexFft;
}

namespace analysis {

/// One frequency band of a sound, brought down to 0 Hz and decimated: the complex signal whose
/// spectrum is the sound's around centre, sampled at rate. A damped sinusoid of the sound,
/// A·e^(−αt)·cos(2πft + φ), is in it as (A/2)·gain(f)·e^(iφ)·e^((−α + 2πi(f − centre))t): same
/// damping, frequency moved by −centre, so that a high-resolution estimate on a few hundred
/// samples of the band gives the frequency in the sound.
struct Band
{
    /// The band from start to the end of the part, less kGuard samples at either end, where the
    /// band's response to the part's abrupt edges lies.
    std::vector<std::complex<double>> samples;
    double start = 0;  ///< s, the time of the first sample from the start of the part
    double centre = 0; ///< Hz, 0 Hz of the band
    double rate = 0;   ///< samples per second
    /// The variance of the sound's noise in each sample of the band, from the median of the
    /// sound's spectrum (white noise assumed).
    double noiseVariance = 0;

    /// Half the width of the band where its gain is 1, Hz: what lies beyond is attenuated, then
    /// cut (the gain falls to 0 at rate/2 from the centre).
    double flatHalfWidth() const { return kFlat * rate; }
    /// The band's gain at a frequency of the sound, Hz.
    double gain(double frequency) const;

    static constexpr double kFlat = 0.2; ///< of the rate, each side of the centre
    static constexpr double kStop = 0.5;
    static constexpr int kGuard = 8;
};

/// The spectrum of a part of a sound, from which any number of bands are drawn at little cost:
/// one real FFT of the part padded with zeros, then for each band the slice of bins around its
/// centre, shaped by a flat-topped raised-cosine taper, and one short inverse FFT. Taking bins
/// and transforming back at the band's length is a filter and a decimation at once, without
/// aliasing (nothing outside the slice is kept), and the padding keeps the end of the part from
/// wrapping onto its start. One object serves one thread.
class BandSignals
{
public:
    /// samples: the part analysed, n values; rate: its sample rate, Hz.
    BandSignals(const double *samples, long n, double rate);

    long length() const { return m_n; }
    double sampleRate() const { return m_rate; }
    /// Hz between two bins of the spectrum.
    double binWidth() const { return m_rate / double(m_fftLength); }

    /// The band around centre (Hz, moved to the nearest bin) sampled at the least rate of the form
    /// sampleRate·2^j/L at or above rate (Hz) — or with atMost, the largest at or below it, at
    /// least 8 bins — at most the sound's own rate.
    Band band(double centre, double rate, bool atMost = false) const;

    /// |X(f)|² of the part, bins 0 … L/2, for a look at its peaks.
    std::vector<double> powerSpectrum() const;

    BandSignals(const BandSignals &) = delete;
    BandSignals &operator=(const BandSignals &) = delete;
    ~BandSignals();

private:
    /// The inverse transform of a band's length, made once per length (few: powers of two).
    const fft::ComplexFft &inverseTransform(long length) const;

    long m_n;
    double m_rate;
    long m_fftLength;
    std::vector<std::complex<double>> m_spectrum; ///< bins 0 … L/2
    double m_noisePower = 0; ///< the mean |X|² of a bin of noise: the median over ln 2
    mutable std::map<long, std::unique_ptr<fft::ComplexFft>> m_transforms;
};

} // namespace analysis

#endif
