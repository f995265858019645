#ifndef FFT_COMPLEXFFT_H
#define FFT_COMPLEXFFT_H

#include "fft/RealFft.h"

#include <complex>
#include <vector>

namespace fft {

/// Discrete Fourier transform of complex data of a power-of-two length L, in place and without
/// scaling: forward X[k] = Σ x[n]·e^(−2πi·kn/L), inverse x[n] = Σ X[k]·e^(+2πi·kn/L).
///
/// Built on RealFft rather than written again: the real and imaginary parts are transformed
/// apart, and since the transform of real data is Hermitian (A[L − k] = conj A[k]), their
/// halves give the whole of Z = A + i·B. The inverse is the forward transform of the conjugate,
/// conjugated. Two real transforms of length L cost about one complex transform of length L.
///
/// Like RealFft, one object serves one thread.
class ComplexFft
{
public:
    /// length: a power of two, 1 … 2^30 (checked, as RealFft checks it).
    explicit ComplexFft(long length, Simd simd = Simd::Best);

    long length() const { return m_real.length(); }
    void forward(std::complex<double> *data) const;
    void inverse(std::complex<double> *data) const;

private:
    RealFft<double> m_real;
    mutable std::vector<double> m_parts; ///< the real parts, then the imaginary ones
    mutable std::vector<double> m_spectra; ///< their transforms, in RealFft's layout
};

/// The least power of two at or above n (1 for n ≤ 1).
inline long powerOfTwoAtLeast(long n)
{
    long p = 1;
    while (p < n)
        p *= 2;
    return p;
}

} // namespace fft

#endif
