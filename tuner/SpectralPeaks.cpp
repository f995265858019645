#include "tuner/SpectralPeaks.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

} // namespace

SpectralPeaks::SpectralPeaks() = default;

SpectralPeaks::~SpectralPeaks() = default;

void SpectralPeaks::prepare(int nbPoints)
{
    if (nbPoints == m_nbPoints && m_fft)
        return;
    release();
    const int n = nbPoints;
    m_nbPoints = n;
    m_window.resize(n);
    m_windowPower = 0.0;
    for (int j = 0; j < n; ++j) {
        m_window[j] = 0.5 - 0.5 * std::cos(2.0 * kPi * j / (n - 1));
        m_windowPower += m_window[j] * m_window[j];
    }
    m_padded.resize(2 * n);
    m_spectrum.resize(2 * n);
    m_sorted.resize(n / 4 + 1);
    m_fft.reset(new fft::RealFft<double>(2 * n));
    m_peaks.reserve(std::size_t(n / 2));
}

void SpectralPeaks::release()
{
    m_fft.reset();
    m_window.resize(0);
    m_padded.resize(0);
    m_spectrum.resize(0);
    m_sorted.resize(0);
    m_peaks.clear();
    m_nbPoints = 0;
}

const std::vector<SpectralPeak> &SpectralPeaks::find(const double *x, int fech)
{
    m_peaks.clear();
    m_fech = fech;
    m_median = 0.0;
    if (!m_fft || !x || fech <= 0)
        return m_peaks;
    const int n = m_nbPoints;
    double *padded = m_padded.data();
    for (int j = 0; j < n; ++j)
        padded[j] = x[j] * m_window[j];
    std::fill(padded + n, padded + 2 * n, 0.0);
    double *s = m_spectrum.data();
    m_fft->forward(s, padded);
    // The powers of bins 0 … N of the 2N-point transform, in place: the layout keeps Re X[k] at k
    // and −Im X[k] at N + k, which no power of bins 0 … N overwrites.
    s[0] = s[0] * s[0];
    for (int k = 1; k < n; ++k)
        s[k] = s[k] * s[k] + s[n + k] * s[n + k];
    s[n] = s[n] * s[n];

    double highest = 0.0;
    for (int k = 1; k < n; ++k)
        highest = std::max(highest, s[k]);
    if (!(highest > 0.0))
        return m_peaks;
    // The median of every fourth power (of the 2N-point transform: every other bin of the
    // N-point one) is as good an estimate of the noise floor, at a quarter of the cost.
    int count = 0;
    for (int k = 1; k < n; k += 4)
        m_sorted[count++] = s[k];
    double *middle = m_sorted.data() + count / 2;
    std::nth_element(m_sorted.data(), middle, m_sorted.data() + count);
    m_median = *middle;
    const double least = std::max(kFloor * highest, kNoiseFactor * m_median);
    const double binWidth = fech / (2.0 * n); // of the padded transform
    // Two bins of the N-point transform from 0 Hz and from fech/2: the window's main lobe.
    for (int k = 4; k <= n - 4; ++k) {
        if (!(s[k] > s[k - 1] && s[k] >= s[k + 1] && s[k] >= least))
            continue;
        const double y1 = std::log(std::max(s[k - 1], 1e-300));
        const double y2 = std::log(s[k]);
        const double y3 = std::log(std::max(s[k + 1], 1e-300));
        const double denominator = y1 - 2.0 * y2 + y3;
        double offset = denominator < 0.0 ? 0.5 * (y1 - y3) / denominator : 0.0;
        if (!(std::fabs(offset) <= 0.5))
            offset = 0.0;
        const double logPower = y2 - 0.25 * (y1 - y3) * offset;
        m_peaks.push_back({(k + offset) * binWidth, std::exp(0.5 * logPower)});
    }
    return m_peaks;
}

double SpectralPeaks::powerBelow(double fraction) const
{
    if (!m_fft || m_fech <= 0)
        return 0.0;
    const int n = m_nbPoints;
    const double *s = m_spectrum.data();
    double total = 0.0;
    for (int k = 1; k <= n; ++k)
        total += std::max(0.0, s[k] - m_median);
    if (!(total > 0.0))
        return 0.0;
    double sum = 0.0;
    int k = 1;
    for (; k <= n; ++k) {
        sum += std::max(0.0, s[k] - m_median);
        if (sum >= fraction * total)
            break;
    }
    return std::min(k, n) * m_fech / (2.0 * n);
}
