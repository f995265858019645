// The harmonic fit's Goertzel kernel, compiled once per instruction set (ZIB_KERNEL_SET): AVX2,
// four partials per register, with fused multiply-adds; SSE2, the x86-64 baseline, the plain loop.
// HarmonicFit calls a set only where usableSimd() returns it.
//
// Each step of the recurrence waits for the last one's product: the two halves of the samples run
// side by side, so that independent chains keep the processor busy.

#include "tuner/GoertzelKernels.h"

#ifndef ZIB_KERNEL_SET
#error "built once per instruction set by zib_vector_kernels()"
#endif

#if defined(__AVX2__)

#include <immintrin.h>

void goertzelkernels::ZIB_KERNEL_SET::fourPartials(const double *x, int n, const double c[4], double last[16])
{
    const int half = n / 2;
    const __m256d cc = _mm256_loadu_pd(c);
    __m256d a1 = _mm256_setzero_pd(), a2 = _mm256_setzero_pd();
    __m256d b1 = _mm256_setzero_pd(), b2 = _mm256_setzero_pd();
    for (int j = 0; j < half; ++j) {
        const __m256d u = _mm256_set1_pd(x[j]);
        const __m256d v = _mm256_set1_pd(x[half + j]);
        const __m256d sa = _mm256_fmadd_pd(cc, a1, _mm256_sub_pd(u, a2));
        a2 = a1;
        a1 = sa;
        const __m256d sb = _mm256_fmadd_pd(cc, b1, _mm256_sub_pd(v, b2));
        b2 = b1;
        b1 = sb;
    }
    _mm256_storeu_pd(last, a1);
    _mm256_storeu_pd(last + 4, a2);
    _mm256_storeu_pd(last + 8, b1);
    _mm256_storeu_pd(last + 12, b2);
}

void goertzelkernels::ZIB_KERNEL_SET::fourPartialsOfTwo(const double *x, const double *y, int n, const double c[4],
                                                         double lastX[16], double lastY[16])
{
    const int half = n / 2;
    const __m256d cc = _mm256_loadu_pd(c);
    __m256d a1 = _mm256_setzero_pd(), a2 = _mm256_setzero_pd();
    __m256d b1 = _mm256_setzero_pd(), b2 = _mm256_setzero_pd();
    __m256d p1 = _mm256_setzero_pd(), p2 = _mm256_setzero_pd();
    __m256d q1 = _mm256_setzero_pd(), q2 = _mm256_setzero_pd();
    for (int j = 0; j < half; ++j) {
        const __m256d sa = _mm256_fmadd_pd(cc, a1, _mm256_sub_pd(_mm256_set1_pd(x[j]), a2));
        const __m256d sb = _mm256_fmadd_pd(cc, b1, _mm256_sub_pd(_mm256_set1_pd(x[half + j]), b2));
        const __m256d sp = _mm256_fmadd_pd(cc, p1, _mm256_sub_pd(_mm256_set1_pd(y[j]), p2));
        const __m256d sq = _mm256_fmadd_pd(cc, q1, _mm256_sub_pd(_mm256_set1_pd(y[half + j]), q2));
        a2 = a1;
        a1 = sa;
        b2 = b1;
        b1 = sb;
        p2 = p1;
        p1 = sp;
        q2 = q1;
        q1 = sq;
    }
    _mm256_storeu_pd(lastX, a1);
    _mm256_storeu_pd(lastX + 4, a2);
    _mm256_storeu_pd(lastX + 8, b1);
    _mm256_storeu_pd(lastX + 12, b2);
    _mm256_storeu_pd(lastY, p1);
    _mm256_storeu_pd(lastY + 4, p2);
    _mm256_storeu_pd(lastY + 8, q1);
    _mm256_storeu_pd(lastY + 12, q2);
}

#else

// The baseline: the compiler's own SSE2 code of the plain loop is as fast as hand-written SSE2
// (bench_kernels), so this set is the plain loop.
void goertzelkernels::ZIB_KERNEL_SET::fourPartials(const double *x, int n, const double c[4], double last[16])
{
    const int half = n / 2;
    double a1[4] = {0, 0, 0, 0}, a2[4] = {0, 0, 0, 0}, b1[4] = {0, 0, 0, 0}, b2[4] = {0, 0, 0, 0};
    for (int j = 0; j < half; ++j) {
        const double u = x[j];
        const double v = x[half + j];
        for (int k = 0; k < 4; ++k) {
            const double sa = u + c[k] * a1[k] - a2[k];
            a2[k] = a1[k];
            a1[k] = sa;
            const double sb = v + c[k] * b1[k] - b2[k];
            b2[k] = b1[k];
            b1[k] = sb;
        }
    }
    for (int k = 0; k < 4; ++k) {
        last[k] = a1[k];
        last[4 + k] = a2[k];
        last[8 + k] = b1[k];
        last[12 + k] = b2[k];
    }
}

void goertzelkernels::ZIB_KERNEL_SET::fourPartialsOfTwo(const double *x, const double *y, int n, const double c[4],
                                                         double lastX[16], double lastY[16])
{
    fourPartials(x, n, c, lastX);
    fourPartials(y, n, c, lastY);
}

#endif
