#include "analysis/BandSignals.h"

#include "fft/ComplexFft.h"
#include "fft/RealFft.h"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

/// The taper at a distance from the centre, in fractions of the band's rate.
double taper(double offset)
{
    const double d = std::fabs(offset);
    if (d <= Band::kFlat)
        return 1.0;
    if (d >= Band::kStop)
        return 0.0;
    return 0.5 * (1.0 + std::cos(M_PI * (d - Band::kFlat) / (Band::kStop - Band::kFlat)));
}

} // namespace

double Band::gain(double frequency) const
{
    return rate > 0 ? taper((frequency - centre) / rate) : 0.0;
}

BandSignals::BandSignals(const double *samples, long n, double rate)
    : m_n(std::max(0L, n))
    , m_rate(rate)
{
    // An eighth more than the part, so that the bands' short responses do not wrap around.
    m_fftLength = fft::powerOfTwoAtLeast(std::max(16L, m_n + m_n / 8 + 64));
    std::vector<double> padded(std::size_t(m_fftLength), 0.0);
    std::copy(samples, samples + m_n, padded.begin());
    std::vector<double> f(static_cast<std::size_t>(m_fftLength));
    fft::RealFft<double> transform(m_fftLength);
    transform.forward(f.data(), padded.data());
    const long half = m_fftLength / 2;
    m_spectrum.resize(std::size_t(half + 1));
    m_spectrum[0] = f[0];
    m_spectrum[std::size_t(half)] = f[std::size_t(half)];
    for (long k = 1; k < half; ++k)
        m_spectrum[std::size_t(k)] = std::complex<double>(f[std::size_t(k)], -f[std::size_t(half + k)]);
    // |X|² of a bin of white noise is exponentially distributed, its median ln 2 times its mean.
    std::vector<double> power = powerSpectrum();
    std::nth_element(power.begin(), power.begin() + long(power.size() / 2), power.end());
    m_noisePower = power[power.size() / 2] / std::log(2.0);
}

BandSignals::~BandSignals() = default;

Band BandSignals::band(double centre, double rate, bool atMost) const
{
    Band b;
    const long half = m_fftLength / 2;
    long bins = 8;
    while (bins < m_fftLength && double(bins) * binWidth() < rate)
        bins *= 2;
    if (atMost && bins > 8 && double(bins) * binWidth() > rate)
        bins /= 2;
    const long k0 = std::clamp(std::lround(centre / binWidth()), 0L, half);
    b.centre = double(k0) * binWidth();
    b.rate = double(bins) * binWidth();

    std::vector<std::complex<double>> slice(static_cast<std::size_t>(bins));
    double gains = 0;
    for (long d = -bins / 2; d < bins / 2; ++d) {
        const long k = k0 + d;
        if (k <= 0 || k >= half)
            continue; // the band holds positive frequencies only
        const double g = taper(double(d) / double(bins));
        if (g > 0)
            slice[std::size_t((d + bins) % bins)] = g * m_spectrum[std::size_t(k)];
        gains += g * g;
    }
    // m_noisePower is n·σ² (only the part's n samples carry noise, not the padding), and a band's
    // sample sums σ²·|h|² over the part, Σ|h|² = gains/L.
    b.noiseVariance = m_n > 0 ? m_noisePower * gains / (double(m_fftLength) * double(m_n)) : 0.0;
    inverseTransform(bins).inverse(slice.data());
    const long count = std::min(bins, (m_n * bins + m_fftLength - 1) / m_fftLength);
    const double scale = 1.0 / double(m_fftLength);
    b.start = Band::kGuard / b.rate;
    for (long m = Band::kGuard; m < count - Band::kGuard; ++m)
        b.samples.push_back(scale * slice[std::size_t(m)]);
    return b;
}

const fft::ComplexFft &BandSignals::inverseTransform(long length) const
{
    std::unique_ptr<fft::ComplexFft> &transform = m_transforms[length];
    if (!transform)
        transform = std::make_unique<fft::ComplexFft>(length);
    return *transform;
}

std::vector<double> BandSignals::powerSpectrum() const
{
    std::vector<double> p(m_spectrum.size());
    for (std::size_t k = 0; k < p.size(); ++k)
        p[k] = std::norm(m_spectrum[k]);
    return p;
}

} // namespace analysis
