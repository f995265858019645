#ifndef GOERTZELKERNELS_H
#define GOERTZELKERNELS_H

// Vector kernels of the harmonic fit's data sums (HarmonicFit.cpp): GoertzelKernels.cpp, compiled
// once per instruction set by zib_vector_kernels(). Four partials per call, of one signal or of two.

namespace goertzelkernels {

/// Goertzel's recurrence s[j] = x[j] + c·s[j−1] − s[j−2], from s = 0, over each half of the n
/// samples x (n even, halves of m = n/2), for the four coefficients c[0 … 3] at once. Writes, for
/// partial k, the first half's s[m−1] and s[m−2] to last[k] and last[4 + k], the second half's to
/// last[8 + k] and last[12 + k]. Call a set only where usableSimd() returns it. SSE2 gives the
/// plain loop's numbers exactly; AVX2 rounds its fused multiply-adds once, not twice.
///
/// fourPartialsOfTwo: the same for the signals x and y at once, x's to lastX and y's to lastY,
/// each number as fourPartials gives it; four recurrences side by side instead of two, so that
/// the processor, which can start two multiply-adds a cycle, is not kept waiting.
namespace sse2 {
void fourPartials(const double *x, int n, const double c[4], double last[16]);
void fourPartialsOfTwo(const double *x, const double *y, int n, const double c[4], double lastX[16], double lastY[16]);
}
namespace avx2 {
void fourPartials(const double *x, int n, const double c[4], double last[16]);
void fourPartialsOfTwo(const double *x, const double *y, int n, const double c[4], double lastX[16], double lastY[16]);
}

} // namespace goertzelkernels

#endif
