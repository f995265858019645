#include "tuner/HarmonicFit.h"

#include "tuner/Goertzel.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;
const int kSize = HarmonicFit::kMaxHarmonics + 1;

// Below this N·|θ| the kernels come from their Taylor series: the closed forms lose digits as
// sin(θ/2) vanishes.
const double kSeriesLimit = 1e-2;

// Partials of the first stage of a fit.
const int kFirstPartials = 4;

// How far a step of B may move the highest partial: B moves the partials smoothly and together,
// it needs less care than ω0; 4 bins, or a quarter of the spacing of the harmonics when wider.
const double kStiffnessReach = 4.0;
const double kStiffnessShare = 0.25;

// Cholesky factor, in place, of the symmetric positive definite n×n matrix a (its lower
// triangle read and written); false when a pivot is not clearly positive (columns dependent).
bool factor(double (*a)[kSize], int n)
{
    for (int j = 0; j < n; ++j) {
        double pivot = a[j][j];
        for (int k = 0; k < j; ++k)
            pivot -= a[j][k] * a[j][k];
        if (!(pivot > 1e-12 * a[j][j]))
            return false;
        a[j][j] = std::sqrt(pivot);
        for (int i = j + 1; i < n; ++i) {
            double v = a[i][j];
            for (int k = 0; k < j; ++k)
                v -= a[i][k] * a[j][k];
            a[i][j] = v / a[j][j];
        }
    }
    return true;
}

// Solves l·lᵀ·y = b with the factor of factor().
void solve(const double (*l)[kSize], int n, const double *b, double *y)
{
    for (int i = 0; i < n; ++i) {
        double v = b[i];
        for (int k = 0; k < i; ++k)
            v -= l[i][k] * y[k];
        y[i] = v / l[i][i];
    }
    for (int i = n - 1; i >= 0; --i) {
        double v = y[i];
        for (int k = i + 1; k < n; ++k)
            v -= l[k][i] * y[k];
        y[i] = v / l[i][i];
    }
}

double dot(const double *a, const double *b, int n)
{
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += a[i] * b[i];
    return s;
}

} // namespace

HarmonicFit::~HarmonicFit() = default;

HarmonicFit::HarmonicFit(Weighting weighting, Simd simd) : m_weighting(weighting), m_simd(simd) {}

void HarmonicFit::prepare(int nbPoints)
{
    if (nbPoints == m_nbPoints)
        return;
    m_nbPoints = nbPoints;
    // The arrays only grow: a length that changes from one buffer to the next allocates nothing.
    if (nbPoints > m_capacity) {
        m_capacity = nbPoints;
        m_jx.resize(nbPoints);
        m_wx.resize(nbPoints);
        m_window.resize(nbPoints);
    }
    // The 4-term Blackman–Harris window about the centre, w(t) = Σ c_m·cos(2πmt/N): its products
    // with the model's columns are sums of shifted Dirichlet kernels.
    const double blackmanHarris[kTerms] = {0.35875, 0.48829, 0.14128, 0.01168};
    for (int m = 0; m < kTerms; ++m) {
        m_terms[m] = m_weighting == Weighting::Uniform ? (m == 0 ? 1.0 : 0.0) : blackmanHarris[m];
        m_shiftSin[m] = std::sin(kPi * m / nbPoints);
        m_shiftCos[m] = std::cos(kPi * m / nbPoints);
    }
    // cos(mθ) from cos θ by Chebyshev's polynomials: one cosine a sample (the fit of a moving
    // pitch prepares a new length for nearly every buffer).
    static_assert(kTerms == 4, "the window's terms up to cos 3θ");
    const double centre = 0.5 * (nbPoints - 1);
    for (int j = 0; j < nbPoints; ++j) {
        const double c = std::cos(2.0 * kPi * (j - centre) / nbPoints);
        m_window[j] = m_terms[0] + m_terms[1] * c + m_terms[2] * (2.0 * c * c - 1.0) + m_terms[3] * c * (4.0 * c * c - 3.0);
    }
}

void HarmonicFit::release()
{
    m_jx.resize(0);
    m_wx.resize(0);
    m_window.resize(0);
    m_nbPoints = 0;
    m_capacity = 0;
}

HarmonicFit::Kernel HarmonicFit::kernel(double theta) const
{
    const double n = m_nbPoints;
    // D(θ ± 2πm/N) = (−1)^m·sin(Nθ/2)/sin(θ/2 ± πm/N): the numerators share one sine and cosine,
    // the denominators follow by the addition of angles.
    const double su = std::sin(0.5 * n * theta);
    const double cu = std::cos(0.5 * n * theta);
    const double sv0 = std::sin(0.5 * theta);
    const double cv0 = std::cos(0.5 * theta);
    Kernel k;
    for (int m = 0; m < kTerms; ++m) {
        if (m_terms[m] == 0.0)
            continue;
        const double sign = m % 2 ? -1.0 : 1.0;
        for (int side = m == 0 ? 1 : -1; side <= 1; side += 2) {
            const double weight = m == 0 ? m_terms[0] : 0.5 * m_terms[m];
            const double shifted = theta + side * 2.0 * kPi * m / n;
            Kernel one;
            if (std::fabs(shifted) * n < kSeriesLimit) {
                const double s2 = n * (n * n - 1.0) / 12.0;
                const double s4 = n * (n * n - 1.0) * (3.0 * n * n - 7.0) / 240.0;
                const double t2 = shifted * shifted;
                one.d = n - t2 * s2 / 2.0 + t2 * t2 * s4 / 24.0;
                one.d1 = -shifted * s2 + shifted * t2 * s4 / 6.0;
                one.d2 = -s2 + t2 * s4 / 2.0;
            } else {
                const double sv = sv0 * m_shiftCos[m] + side * cv0 * m_shiftSin[m];
                const double cv = cv0 * m_shiftCos[m] - side * sv0 * m_shiftSin[m];
                const double a = sign * su, b = sign * cu;
                const double p = 0.5 * n * b * sv - 0.5 * a * cv;
                one.d = a / sv;
                one.d1 = p / (sv * sv);
                one.d2 = 0.25 * (1.0 - n * n) * a / sv - p * cv / (sv * sv * sv);
            }
            k.d += weight * one.d;
            k.d1 += weight * one.d1;
            k.d2 += weight * one.d2;
        }
    }
    return k;
}

double HarmonicFit::mostInharmonicity(int harmonics)
{
    return std::min(kMostInharmonicity, 1.0 / (double(harmonics) * harmonics * harmonics));
}

int HarmonicFit::usableHarmonics(double omega0, double b, int harmonics) const
{
    const double highest = kPi - kNyquistMargin * 2.0 * kPi / m_nbPoints;
    int h = std::min(harmonics, int(kMaxHarmonics));
    while (h >= 1 && !(h * omega0 * std::sqrt(std::max(1e-6, 1.0 + b * h * h)) <= highest))
        --h;
    return h;
}

void HarmonicFit::dataSums(const double *x, int harmonics)
{
    const int n = m_nbPoints;
    const int count = harmonics;
    double sx[2][kSize], sj[2][kSize];
    goertzelSumsOfTwo(x, m_jx.data(), n, m_omega + 1, count, sx[0], sx[1], sj[0], sj[1], m_simd);
    // The sums about j = 0, then about the centre c = (N−1)/2: Σ x·e^{−iωt} = e^{iωc}·Σ x[j]·e^{−iωj},
    // and Σ t·x·e^{−iωt} = e^{iωc}·Σ j·x[j]·e^{−iωj} − c·Σ x·e^{−iωt}.
    const double centre = 0.5 * (n - 1);
    for (int k = 0; k < count; ++k) {
        const double omega = m_omega[k + 1];
        const double cc = std::cos(omega * centre), sc = std::sin(omega * centre);
        const double s0r = cc * sx[0][k] - sc * sx[1][k], s0i = cc * sx[1][k] + sc * sx[0][k];
        const double t0r = cc * sj[0][k] - sc * sj[1][k] - centre * s0r;
        const double t0i = cc * sj[1][k] + sc * sj[0][k] - centre * s0i;
        m_p[k + 1] = s0r;
        m_q[k + 1] = -s0i;
        m_p1[k + 1] = t0r;
        m_q1[k + 1] = -t0i;
    }
    m_p[0] = m_total;
    m_q[0] = 0.0;
}

bool HarmonicFit::evaluate(const double *x, double omega0, double b, int harmonics, bool withB, Evaluation *e)
{
    const int count = harmonics;
    m_omega[0] = 0.0;
    for (int h = 1; h <= count; ++h)
        m_omega[h] = h * omega0 * std::sqrt(1.0 + b * h * h);
    dataSums(x, count);

    for (int a = 0; a <= count; ++a) {
        for (int c = a; c <= count; ++c) {
            const Kernel d = kernel(m_omega[a] - m_omega[c]);
            m_difference[a][c] = d;
            m_difference[c][a] = {d.d, -d.d1, d.d2};
            m_sum[a][c] = m_sum[c][a] = kernel(m_omega[a] + m_omega[c]);
        }
    }
    // The products of the columns: the constant and the cosines (even in t), the sines (odd).
    for (int a = 0; a <= count; ++a)
        for (int c = 0; c <= a; ++c)
            m_even[a][c] = 0.5 * (m_difference[a][c].d + m_sum[a][c].d);
    for (int a = 1; a <= count; ++a)
        for (int c = 1; c <= a; ++c)
            m_odd[a - 1][c - 1] = 0.5 * (m_difference[a][c].d - m_sum[a][c].d);
    if (!factor(m_even, count + 1) || !factor(m_odd, count))
        return false;
    solve(m_even, count + 1, m_p, m_alpha);
    double betaShifted[kSize];
    solve(m_odd, count, m_q + 1, betaShifted);
    m_beta[0] = 0.0;
    for (int a = 1; a <= count; ++a)
        m_beta[a] = betaShifted[a - 1];
    e->objective = dot(m_p, m_alpha, count + 1) + dot(m_q + 1, m_beta + 1, count);

    // E(c, a) = Σ t·cos(ω_c t)·sin(ω_a t), F(c, a) = Σ t·sin(ω_c t)·cos(ω_a t).
    const auto bigE = [this](int c, int a) { return -0.5 * (m_sum[a][c].d1 + m_difference[a][c].d1); };
    const auto bigF = [this](int c, int a) { return -0.5 * (m_sum[a][c].d1 - m_difference[a][c].d1); };

    // The derivative of the objective along each partial's frequency: 2·rᵀ·∂(model)/∂ω_a.
    double alongOmega[kSize];
    for (int a = 1; a <= count; ++a) {
        double rts = m_q1[a];
        for (int c = 0; c <= count; ++c)
            rts -= m_alpha[c] * bigE(c, a);
        double rtc = m_p1[a];
        for (int c = 1; c <= count; ++c)
            rtc -= m_beta[c] * bigF(c, a);
        alongOmega[a] = 2.0 * (-m_alpha[a] * rts + m_beta[a] * rtc);
    }
    // ∂ω_a/∂ω0 and ∂ω_a/∂B.
    double chain[kSize][2];
    for (int a = 1; a <= count; ++a) {
        const double root = std::sqrt(1.0 + b * a * a);
        chain[a][0] = a * root;
        chain[a][1] = a * omega0 * a * a / (2.0 * root);
    }
    const int parameters = withB ? 2 : 1;
    double u[2][kSize] = {}, v[2][kSize] = {}, uSolved[2][kSize], vSolved[2][kSize];
    for (int p = 0; p < parameters; ++p) {
        e->gradient[p] = 0.0;
        for (int a = 1; a <= count; ++a)
            e->gradient[p] += chain[a][p] * alongOmega[a];
        for (int c = 0; c <= count; ++c)
            for (int a = 1; a <= count; ++a)
                u[p][c] += chain[a][p] * m_alpha[a] * bigE(c, a);
        for (int c = 1; c <= count; ++c)
            for (int a = 1; a <= count; ++a)
                v[p][c - 1] += chain[a][p] * m_beta[a] * bigF(c, a);
        solve(m_even, count + 1, u[p], uSolved[p]);
        solve(m_odd, count, v[p], vSolved[p]);
    }
    for (int p = 0; p < parameters; ++p) {
        for (int q = p; q < parameters; ++q) {
            double direct = 0.0;
            for (int a = 1; a <= count; ++a) {
                for (int c = 1; c <= count; ++c) {
                    const double ss = -0.5 * (m_difference[a][c].d2 - m_sum[a][c].d2);
                    const double cc = -0.5 * (m_difference[a][c].d2 + m_sum[a][c].d2);
                    direct += chain[a][p] * chain[c][q] *
                              (m_alpha[a] * m_alpha[c] * ss + m_beta[a] * m_beta[c] * cc);
                }
            }
            const double projected = dot(u[p], uSolved[q], count + 1) + dot(v[p], vSolved[q], count);
            e->hessian[p][q] = e->hessian[q][p] = 2.0 * (direct - projected);
        }
    }
    return std::isfinite(e->objective) && std::isfinite(e->gradient[0]) && std::isfinite(e->hessian[0][0]);
}

bool HarmonicFit::climb(const double *x, double *omega0, double *b, int harmonics, bool withB, int iterations,
                        double centre, double bound, Evaluation *e)
{
    if (!evaluate(x, *omega0, *b, harmonics, withB, e))
        return false;
    const double bin = 2.0 * kPi / m_nbPoints;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        double stepOmega = 0.0;
        double stepB = 0.0;
        if (withB) {
            const double det = e->hessian[0][0] * e->hessian[1][1] - e->hessian[0][1] * e->hessian[0][1];
            if (!(det > 0.0) || !(e->hessian[0][0] > 0.0))
                return false;
            stepOmega = (e->hessian[1][1] * e->gradient[0] - e->hessian[0][1] * e->gradient[1]) / det;
            stepB = (e->hessian[0][0] * e->gradient[1] - e->hessian[0][1] * e->gradient[0]) / det;
        } else {
            if (!(e->hessian[0][0] > 0.0))
                return false;
            stepOmega = e->gradient[0] / e->hessian[0][0];
        }
        // No step of ω0 moves the highest partial by more than half a bin: the objective's main lobe.
        const double reach = 0.5 * bin / harmonics;
        const double scale = std::max({1.0, std::fabs(stepOmega) / reach,
                                       std::fabs(stepB) * harmonics * harmonics * harmonics * *omega0 /
                                           (2.0 * std::max(kStiffnessReach * bin, kStiffnessShare * *omega0))});
        stepOmega /= scale;
        stepB /= scale;
        // A plausible stiffness: at most one that moves the highest partial by half the spacing
        // of the harmonics (B·L²/2 = 1/(2L)); beyond that the partials are not one stiff string's.
        if (withB) {
            stepB = std::clamp(*b + stepB, kLeastInharmonicity, mostInharmonicity(harmonics)) - *b;
        }
        // Within the reach: the step ends at its edge.
        const double target = std::clamp(*omega0 + stepOmega, centre - bound, centre + bound);
        const bool atEdge = target != *omega0 + stepOmega;
        if (atEdge) {
            const double shrink = stepOmega != 0.0 ? (target - *omega0) / stepOmega : 0.0;
            stepOmega = target - *omega0;
            stepB *= shrink;
        }
        if (!std::isfinite(stepOmega) || !std::isfinite(stepB))
            return false;
        // A hundred-thousandth of a bin at the highest partial (2·10⁻⁵ cents at 262 Hz and N = 8192):
        // far below what the noise of any recording allows. The step is taken as it is.
        const bool converged = std::fabs(stepOmega) <= 1e-5 * bin / harmonics &&
                               std::fabs(stepB) * harmonics * harmonics * harmonics * *omega0 <= 1e-5 * bin;
        if (converged) {
            *omega0 += stepOmega;
            *b += stepB;
            break;
        }
        // Halved while the fit gets worse (beyond rounding).
        Evaluation trial;
        bool taken = false;
        for (int halving = 0; halving < 8; ++halving) {
            if (!evaluate(x, *omega0 + stepOmega, *b + stepB, harmonics, withB, &trial))
                return false;
            if (trial.objective >= e->objective - 1e-13 * m_energy) {
                taken = true;
                break;
            }
            stepOmega *= 0.5;
            stepB *= 0.5;
        }
        if (!taken)
            break;
        *omega0 += stepOmega;
        *b += stepB;
        *e = trial;
        if (atEdge)
            break;
    }
    return true;
}

bool HarmonicFit::fit(const double *x, double omega0, double inharmonicity, int harmonics, bool withInharmonicity,
                      bool coarse, double reach)
{
    m_harmonics = 0;
    m_inharmonicityScore = 0.0;
    if (m_nbPoints < 2 || !x || !(omega0 > 0.0))
        return false;
    const int n = m_nbPoints;
    double *jx = m_jx.data();
    double *wx = m_wx.data();
    m_energy = 0.0;
    m_total = 0.0;
    m_weightSum = 0.0;
    m_weightSquares = 0.0;
    for (int j = 0; j < n; ++j) {
        wx[j] = m_window[j] * x[j];
        jx[j] = j * wx[j];
        m_total += wx[j];
        m_energy += wx[j] * x[j];
        m_weightSum += m_window[j];
        m_weightSquares += m_window[j] * m_window[j];
    }
    x = wx;
    if (!(m_energy > 0.0))
        return false;
    const int count = usableHarmonics(omega0, inharmonicity, harmonics);
    if (count < 1)
        return false;
    const bool withB = withInharmonicity && count >= 4;
    double w = omega0;
    double b = withB ? std::clamp(inharmonicity, kLeastInharmonicity, mostInharmonicity(count)) : inharmonicity;
    const double bound = reach * 2.0 * kPi / n / count;
    Evaluation e;
    // The first four partials first, which a start a tenth of a bin off leaves in their main
    // lobes and which cost a quarter as much; then all of them, from close by. A coarse start
    // goes through twice as many at each stage.
    const int firstStage = std::min(kFirstPartials, count);
    // B waits for the last stage: a few partials, a vibrato's among them, hardly tell it.
    for (int stage = firstStage; stage < count; stage = coarse ? 2 * stage : count)
        if (!climb(x, &w, &b, stage, false, 6, omega0, bound, &e))
            return false;
    if (!climb(x, &w, &b, count, withB, 8, omega0, bound, &e))
        return false;
    if (!(w > 0.0) || usableHarmonics(w, b, count) < count)
        return false;

    m_omega0 = w;
    m_inharmonicity = b;
    m_harmonics = count;
    m_explained = std::clamp(e.objective / m_energy, 0.0, 1.0);
    m_hessian[0][0] = e.hessian[0][0];
    m_hessian[0][1] = withB ? e.hessian[0][1] : 0.0;
    m_hessian[1][1] = withB ? e.hessian[1][1] : 0.0;
    if (withB) {
        const double freedom = m_weightSum * (1.0 - (2.0 * count + 3.0) / n);
        const double residual = std::max(0.0, m_energy - e.objective) / std::max(1.0, freedom) *
                                (m_weightSquares / m_weightSum);
        const double det = e.hessian[0][0] * e.hessian[1][1] - e.hessian[0][1] * e.hessian[0][1];
        const double varianceB = det > 0.0 ? 2.0 * residual * e.hessian[0][0] / det : 0.0;
        m_inharmonicityScore = varianceB > 0.0 ? std::fabs(b) / std::sqrt(varianceB)
                                               : (b != 0.0 ? 1e9 : 0.0);
    }
    return true;
}

double HarmonicFit::omega0With(double b) const
{
    if (!(m_hessian[1][1] > 0.0) || !(m_hessian[0][0] > 0.0))
        return m_omega0;
    return m_omega0 - m_hessian[0][1] / m_hessian[0][0] * (b - m_inharmonicity);
}
