/*
 * Evaluates the sums at the given frequencies in groups of four. For each group it builds the
 * coefficients 2cos(ω), runs a partials kernel over the two halves of the samples, and joins each
 * half's last two recurrence values into re[k] and im[k]. fourPartialsOf() picks the kernel from
 * the instruction set usableSimd() reports. goertzelSumsOfTwo() sends two signals through one
 * kernel call when AVX2 or SSE2 is usable, and through two goertzelSums() calls otherwise.
 */
#include "tuner/Goertzel.h"

#include "tuner/GoertzelKernels.h"

#include <algorithm>
#include <cmath>

namespace {

// The plain path of goertzelkernels::<set>::fourPartials(), the reference.
void plainFourPartials(const double *x, int n, const double c[4], double last[16])
{
    // Each half holds m = n/2 samples, and the second half's recurrence starts at x[half].
    const int half = n / 2;
    double a1[4] = {}, a2[4] = {}, b1[4] = {}, b2[4] = {};
    for (int j = 0; j < half; ++j) {
        const double u = x[j];
        const double v = x[half + j];
        for (int k = 0; k < 4; ++k) {
            // A separate multiply and add round twice; the SSE2 set gives the same numbers, while
            // AVX2's fused multiply-add does not.
            const double sa = u + c[k] * a1[k] - a2[k];
            a2[k] = a1[k];
            a1[k] = sa;
            const double sb = v + c[k] * b1[k] - b2[k];
            b2[k] = b1[k];
            b1[k] = sb;
        }
    }
    // The layout must match joinHalves(): the first half's s[m−1] and s[m−2] go to 0…3 and 4…7,
    // the second half's to 8…11 and 12…15.
    for (int k = 0; k < 4; ++k) {
        last[k] = a1[k];
        last[4 + k] = a2[k];
        last[8 + k] = b1[k];
        last[12 + k] = b2[k];
    }
}

} // namespace

namespace {

using FourPartials = void (*)(const double *, int, const double[4], double[16]);

FourPartials fourPartialsOf(Simd simd)
{
    // Any set other than AVX2 or SSE2 falls back to the plain loop.
    switch (usableSimd(simd)) {
    case Simd::Avx2:
        return goertzelkernels::avx2::fourPartials;
    case Simd::Sse2:
        return goertzelkernels::sse2::fourPartials;
    default:
        return plainFourPartials;
    }
}

/// The four coefficients 2cos(ω) of the frequencies from first (zeros past count).
void coefficients(const double *omega, int first, int count, double c[4])
{
    // Lanes past count run with c = 0, and joinHalves() never reads them.
    for (int k = 0; k < 4; ++k)
        c[k] = first + k < count ? 2.0 * std::cos(omega[first + k]) : 0.0;
}

/// The sums of the frequencies from first, from the recurrences' last two values on each half.
void joinHalves(const double *omega, int first, int count, int n, const double last[16], double *re, double *im)
{
    const int half = n / 2;
    // Each half's sum about its own start is e^{−iω(m−1)}·(s[m−1] − e^{−iω}·s[m−2]), m = n/2;
    // the second half starts m samples later.
    for (int k = 0; k < std::min(4, count - first); ++k) {
        const double w = omega[first + k];
        const double cw = std::cos(w), sw = std::sin(w);
        const double yar = last[k] - cw * last[4 + k], yai = sw * last[4 + k];
        const double ybr = last[8 + k] - cw * last[12 + k], ybi = sw * last[12 + k];
        // For n = 8 (m = 4), the first half is turned by e^{−3iω} and the second by e^{−7iω},
        // which adds e^{−4iω} for its later start.
        const double ca = std::cos(w * (half - 1)), sa = -std::sin(w * (half - 1));
        const double cb = std::cos(w * (n - 1)), sb = -std::sin(w * (n - 1));
        re[first + k] = ca * yar - sa * yai + cb * ybr - sb * ybi;
        im[first + k] = ca * yai + sa * yar + cb * ybi + sb * ybr;
    }
}

} // namespace

void goertzelSums(const double *x, int n, const double *omega, int count, double *re, double *im, Simd simd)
{
    const FourPartials fourPartials = fourPartialsOf(simd);
    for (int first = 0; first < count; first += 4) {
        double c[4], last[16];
        coefficients(omega, first, count, c);
        fourPartials(x, n, c, last);
        joinHalves(omega, first, count, n, last, re, im);
    }
}

void goertzelSumsOfTwo(const double *x, const double *y, int n, const double *omega, int count, double *reX,
                       double *imX, double *reY, double *imY, Simd simd)
{
    const Simd set = usableSimd(simd);
    // Without a vector set, each signal makes its own pass, and the numbers come out the same.
    if (set != Simd::Avx2 && set != Simd::Sse2) {
        goertzelSums(x, n, omega, count, reX, imX, set);
        goertzelSums(y, n, omega, count, reY, imY, set);
        return;
    }
    const auto ofTwo = set == Simd::Avx2 ? goertzelkernels::avx2::fourPartialsOfTwo : goertzelkernels::sse2::fourPartialsOfTwo;
    for (int first = 0; first < count; first += 4) {
        double c[4], lastX[16], lastY[16];
        coefficients(omega, first, count, c);
        ofTwo(x, y, n, c, lastX, lastY);
        joinHalves(omega, first, count, n, lastX, reX, imX);
        joinHalves(omega, first, count, n, lastY, reY, imY);
    }
}
