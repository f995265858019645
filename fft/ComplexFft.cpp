#include "fft/ComplexFft.h"

namespace fft {

ComplexFft::ComplexFft(long length, Simd simd)
    : m_real(length, simd)
    , m_parts(static_cast<std::size_t>(2 * length))
    , m_spectra(static_cast<std::size_t>(2 * length))
{
}

void ComplexFft::forward(std::complex<double> *data) const
{
    const long n = length();
    if (n == 1)
        return;
    double *re = m_parts.data(), *im = re + n;
    for (long i = 0; i < n; ++i) {
        re[i] = data[i].real();
        im[i] = data[i].imag();
    }
    double *a = m_spectra.data(), *b = a + n;
    m_real.forward(a, re);
    m_real.forward(b, im);
    // A[k] = a[k] − i·a[L/2 + k] for 0 < k < L/2, real at 0 and L/2, A[L − k] = conj A[k]; the
    // same for B; Z = A + i·B.
    const long half = n / 2;
    data[0] = {a[0], b[0]};
    data[half] = {a[half], b[half]};
    for (long k = 1; k < half; ++k) {
        const double ar = a[k], ai = -a[half + k], br = b[k], bi = -b[half + k];
        data[k] = {ar - bi, ai + br};
        data[n - k] = {ar + bi, br - ai}; // conj A + i·conj B
    }
}

void ComplexFft::inverse(std::complex<double> *data) const
{
    const long n = length();
    for (long i = 0; i < n; ++i)
        data[i] = std::conj(data[i]);
    forward(data);
    for (long i = 0; i < n; ++i)
        data[i] = std::conj(data[i]);
}

} // namespace fft
