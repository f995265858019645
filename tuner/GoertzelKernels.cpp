// The harmonic fit's Goertzel kernel, compiled once per instruction set (ZIB_KERNEL_SET): SSE2,
// the x86-64 baseline, two partials per register; AVX2, four, with fused multiply-adds.
// HarmonicFit calls a set only where fft::usableSimd() returns it.
//
// Each step of the recurrence waits for the last one's product: the two halves of the samples run
// side by side, so that two (SSE2: four) independent chains keep the processor busy.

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

#else

#include <emmintrin.h>

void goertzelkernels::ZIB_KERNEL_SET::fourPartials(const double *x, int n, const double c[4], double last[16])
{
    const int half = n / 2;
    const __m128d c0 = _mm_loadu_pd(c), c1 = _mm_loadu_pd(c + 2);
    __m128d a1l = _mm_setzero_pd(), a1h = _mm_setzero_pd(), a2l = _mm_setzero_pd(), a2h = _mm_setzero_pd();
    __m128d b1l = _mm_setzero_pd(), b1h = _mm_setzero_pd(), b2l = _mm_setzero_pd(), b2h = _mm_setzero_pd();
    for (int j = 0; j < half; ++j) {
        const __m128d u = _mm_set1_pd(x[j]);
        const __m128d v = _mm_set1_pd(x[half + j]);
        // (x + c·s1) − s2, in the plain loop's order.
        const __m128d sal = _mm_sub_pd(_mm_add_pd(u, _mm_mul_pd(c0, a1l)), a2l);
        const __m128d sah = _mm_sub_pd(_mm_add_pd(u, _mm_mul_pd(c1, a1h)), a2h);
        const __m128d sbl = _mm_sub_pd(_mm_add_pd(v, _mm_mul_pd(c0, b1l)), b2l);
        const __m128d sbh = _mm_sub_pd(_mm_add_pd(v, _mm_mul_pd(c1, b1h)), b2h);
        a2l = a1l;
        a2h = a1h;
        a1l = sal;
        a1h = sah;
        b2l = b1l;
        b2h = b1h;
        b1l = sbl;
        b1h = sbh;
    }
    _mm_storeu_pd(last, a1l);
    _mm_storeu_pd(last + 2, a1h);
    _mm_storeu_pd(last + 4, a2l);
    _mm_storeu_pd(last + 6, a2h);
    _mm_storeu_pd(last + 8, b1l);
    _mm_storeu_pd(last + 10, b1h);
    _mm_storeu_pd(last + 12, b2l);
    _mm_storeu_pd(last + 14, b2h);
}

#endif
