#ifndef ANALYSIS_COMPLEXFFT_H
#define ANALYSIS_COMPLEXFFT_H

#include <complex>
#include <vector>

namespace analysis {

/// Discrete Fourier transform of complex data of a power-of-two length, in place, by the radix-2
/// decimation in time (Cooley & Tukey, 1965): X[k] = Σ x[n]·e^(∓2πi·kn/L), the minus sign
/// forward, the plus sign inverse, without any scaling. The band signals of the analysis are
/// short inverse transforms of a slice of one long spectrum.
class ComplexFft
{
public:
    /// length: a power of two, 1 … 2^24.
    explicit ComplexFft(int length);

    int length() const { return m_length; }
    void forward(std::complex<double> *data) const { transform(data, false); }
    void inverse(std::complex<double> *data) const { transform(data, true); }

private:
    void transform(std::complex<double> *data, bool inverse) const;

    int m_length;
    std::vector<int> m_reversed;
    std::vector<std::complex<double>> m_twiddles; ///< e^(−2πi·k/L), k < L/2
};

/// True for 1, 2, 4, 8, …
inline bool isPowerOfTwo(long n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

/// The least power of two ≥ n (n ≥ 1).
inline long powerOfTwoAtLeast(long n)
{
    long p = 1;
    while (p < n)
        p *= 2;
    return p;
}

} // namespace analysis

#endif
