#include "tuner/Goertzel.h"

#include "tuner/GoertzelKernels.h"

#include <algorithm>
#include <cmath>

namespace {

// The plain path of goertzelkernels::<set>::fourPartials(), the reference.
void plainFourPartials(const double *x, int n, const double c[4], double last[16])
{
    const int half = n / 2;
    double a1[4] = {}, a2[4] = {}, b1[4] = {}, b2[4] = {};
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

} // namespace

void goertzelSums(const double *x, int n, const double *omega, int count, double *re, double *im, Simd simd)
{
    void (*fourPartials)(const double *, int, const double[4], double[16]) = plainFourPartials;
    switch (usableSimd(simd)) {
    case Simd::Avx2:
        fourPartials = goertzelkernels::avx2::fourPartials;
        break;
    case Simd::Sse2:
        fourPartials = goertzelkernels::sse2::fourPartials;
        break;
    default:
        break;
    }
    const int half = n / 2;
    for (int first = 0; first < count; first += 4) {
        const int used = std::min(4, count - first);
        double c[4], last[16];
        for (int k = 0; k < 4; ++k)
            c[k] = k < used ? 2.0 * std::cos(omega[first + k]) : 0.0;
        fourPartials(x, n, c, last);
        // Each half's sum about its own start is e^{−iω(m−1)}·(s[m−1] − e^{−iω}·s[m−2]), m = n/2;
        // the second half starts m samples later.
        for (int k = 0; k < used; ++k) {
            const double w = omega[first + k];
            const double cw = std::cos(w), sw = std::sin(w);
            const double yar = last[k] - cw * last[4 + k], yai = sw * last[4 + k];
            const double ybr = last[8 + k] - cw * last[12 + k], ybi = sw * last[12 + k];
            const double ca = std::cos(w * (half - 1)), sa = -std::sin(w * (half - 1));
            const double cb = std::cos(w * (n - 1)), sb = -std::sin(w * (n - 1));
            re[first + k] = ca * yar - sa * yai + cb * ybr - sb * ybi;
            im[first + k] = ca * yai + sa * yar + cb * ybi + sb * ybr;
        }
    }
}
