/*
 * Transforms complex data in place by radix-2 decimation in time. The constructor precomputes a
 * bit-reversal table and L/2 twiddles, and `transform` reorders the data by that table, then runs
 * the butterfly stages, conjugating twiddles for the inverse and never scaling.
 */
#include "analysis/ComplexFft.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace analysis {

ComplexFft::ComplexFft(int length)
    : m_length(length)
{
    assert(isPowerOfTwo(length) && length <= (1 << 24));
    int bits = 0;
    while ((1 << bits) < length)
        ++bits;
    // Each index's bits reversed within log2(L) bits: for L = 8, index 1 (001) maps to 4 (100).
    m_reversed.resize(std::size_t(length));
    for (int i = 0; i < length; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        m_reversed[std::size_t(i)] = r;
    }
    m_twiddles.resize(std::size_t(length / 2));
    const double step = -2.0 * M_PI / length;
    for (int k = 0; k < length / 2; ++k)
        m_twiddles[std::size_t(k)] = std::polar(1.0, step * k);
}

void ComplexFft::transform(std::complex<double> *data, bool inverse) const
{
    for (int i = 0; i < m_length; ++i) {
        const int r = m_reversed[std::size_t(i)];
        // Swapping only when r > i exchanges each pair once; a second swap would undo it.
        if (r > i)
            std::swap(data[i], data[r]);
    }
    for (int half = 1; half < m_length; half *= 2) {
        // Stage twiddles are every stride-th entry: for L = 8 and half = 2, stride 2 picks
        // e^(−2πi·j/4).
        const int stride = m_length / (2 * half);
        for (int start = 0; start < m_length; start += 2 * half) {
            for (int j = 0; j < half; ++j) {
                std::complex<double> w = m_twiddles[std::size_t(j * stride)];
                if (inverse)
                    w = std::conj(w);
                const std::complex<double> t = w * data[start + j + half];
                data[start + j + half] = data[start + j] - t;
                data[start + j] += t;
            }
        }
    }
}

} // namespace analysis
