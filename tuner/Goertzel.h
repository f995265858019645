#ifndef GOERTZEL_H
#define GOERTZEL_H

#include "base/Simd.h"

/// The sums X_k = Σ_{j=0…n−1} x[j]·e^{−iω_k·j} at count arbitrary frequencies ω_k (radians per
/// sample, 0 < ω_k < π), by Goertzel's recurrence s[j] = x[j] + 2cos(ω)·s[j−1] − s[j−2], one
/// multiply-add a sample and a frequency (Goertzel, "An algorithm for the evaluation of finite
/// trigonometric series", Amer. Math. Monthly 65(1), 1958): X = e^{−iω(n−1)}·(s[n−1] −
/// e^{−iω}·s[n−2]). The two halves of x run as two recurrences side by side (each step waits for
/// the last one's product), joined by the phase of the second half's start. n even, n >= 2.
///
/// The vector kernels take four frequencies at once: SSE2 gives the plain loop's numbers exactly;
/// AVX2's fused multiply-adds round once instead of twice, and its sums lie within a few units
/// of n²·2^−52·Σ|x[j]| of the plain ones (the recurrence's rounding grows with the square of the
/// length at low frequencies).
void goertzelSums(const double *x, int n, const double *omega, int count, double *re, double *im,
                  Simd simd = Simd::Best);

/// goertzelSums() of x and of y at the same frequencies, with the same numbers, in one pass: with
/// AVX2, four recurrences side by side, nearly twice as fast as two calls.
void goertzelSumsOfTwo(const double *x, const double *y, int n, const double *omega, int count, double *reX,
                       double *imX, double *reY, double *imY, Simd simd = Simd::Best);

#endif
