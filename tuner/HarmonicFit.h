#ifndef HARMONICFIT_H
#define HARMONICFIT_H

#include "base/Simd.h"
#include "fft/Table.h"

/// The least-squares fit of a harmonic sound to N samples x[j]: a constant and L partials,
///   x[j] ≈ c + Σ_{h=1…L} a_h·cos(ω_h·t) + b_h·sin(ω_h·t),   ω_h = h·ω0·√(1 + B·h²),
/// t = j − (N−1)/2, over the fundamental ω0 (radians per sample) and the inharmonicity B, the
/// amplitudes being solved for at each step (variable projection: Golub & Pereyra, "The
/// differentiation of pseudo-inverses and nonlinear least squares problems whose variables
/// separate", SIAM J. Numer. Anal. 10(2), 1973). In white Gaussian noise this is the maximum
/// likelihood estimate of the fundamental, whose variance reaches the Cramér–Rao bound of
/// harmonic signals at high signal-to-noise ratio (Christensen & Jakobsson, "Multi-Pitch
/// Estimation", Morgan & Claypool, 2009, ch. 2); it weighs every partial by its strength (h²·A_h²,
/// the information it holds on ω0), so that no single spectral line decides.
///
/// The fit is exact, with no window and no assumption that the partials are resolved: the
/// products of the model's columns are sums of the Dirichlet kernel D(θ) = Σ_t cos(θ·t) =
/// sin(Nθ/2)/sin(θ/2) and of its derivatives, in closed form, so that partials a bin or two apart
/// (a low note in a short buffer) and the mirror image of each partial at −ω_h are accounted for.
/// What the samples contribute, Σ x·e^{−iω_h t} and Σ t·x·e^{−iω_h t}, comes from Goertzel's
/// recurrence (goertzelSums(), one multiply-add a sample and a partial). Gauss–Newton steps, halved while the fit
/// gets worse, climb to the least-squares optimum from a start within about half a bin of the
/// highest partial.
///
/// The number of partials is at most kMaxHarmonics, and ω_h stays kNyquistMargin bins below π.
class HarmonicFit
{
public:
    static constexpr int kMaxHarmonics = 12;
    static constexpr double kNyquistMargin = 4.0; ///< bins below fech/2 for the highest partial
    static constexpr double kLeastInharmonicity = -1e-4; ///< B, fitted
    static constexpr double kMostInharmonicity = 0.01;   ///< and at most 1/L³

    /// Uniform: ordinary least squares, the maximum likelihood fit. BlackmanHarris: each sample's
    /// square error weighted by the 4-term Blackman–Harris window (Harris, "On the use of windows
    /// for harmonic analysis with the discrete Fourier transform", Proc. IEEE 66(1), 1978), so
    /// that the ends of the buffer hardly count: the fit then reads a pitch that moves (a vibrato)
    /// as its mean about the middle of the buffer, nearly whatever the buffer's length, at the
    /// cost of 2.2 times the standard deviation in white noise.
    enum class Weighting { Uniform, BlackmanHarris };

    /// simd: the instruction set of the data sums (goertzelSums()).
    explicit HarmonicFit(Weighting weighting = Weighting::Uniform, Simd simd = Simd::Best);
    ~HarmonicFit();
    HarmonicFit(const HarmonicFit &) = delete;
    HarmonicFit &operator=(const HarmonicFit &) = delete;

    /// Work arrays for nbPoints samples (2 … 8192, even); cheap when nbPoints has not changed, and
    /// allocates nothing when it does not exceed the largest nbPoints prepared since release().
    void prepare(int nbPoints);
    void release();

    /// Fits the model to the nbPoints samples x (their mean removed) from omega0 (radians per
    /// sample) and inharmonicity, with the harmonics 1 … harmonics that lie below the margin.
    /// withInharmonicity: B is fitted too (it needs four partials or more); otherwise it is held at
    /// inharmonicity. coarse: the start may be a few percent off (a period): the partials are
    /// then taken in four, eight… at a time. reach: how far, in bins at the highest partial, the
    /// fit may move ω0 from the start (a chorus of voices a little apart holds a best fit on each
    /// voice: the fit stays with the mean the start gives). False, leaving the results of the
    /// last successful fit undefined, when no partial lies below the margin or the fit does not
    /// converge.
    bool fit(const double *x, double omega0, double inharmonicity, int harmonics, bool withInharmonicity,
             bool coarse, double reach = 1e9);

    /// The fitted fundamental, radians per sample, and the inharmonicity.
    double omega0() const { return m_omega0; }
    double inharmonicity() const { return m_inharmonicity; }
    /// The partials the last fit used.
    int harmonics() const { return m_harmonics; }
    /// |B| over its standard deviation (the residual's power as the noise's): how clearly the
    /// partials follow a stiff string rather than a harmonic series; 0 when B was not fitted.
    double inharmonicityScore() const { return m_inharmonicityScore; }
    /// The fundamental the fit would give with B held at b instead (the optimum of the quadratic
    /// model around the fit: the least-squares ω0 given B).
    double omega0With(double b) const;
    /// The variance of the fitted ω0 (with B held) in white noise of variance noiseVariance per
    /// sample, (radians per sample)²: 2σ²/H, H the Gauss–Newton curvature of the fit along ω0.
    double omega0Variance(double noiseVariance) const
    {
        return m_hessian[0][0] > 0.0 ? 2.0 * noiseVariance / m_hessian[0][0] : 0.0;
    }
    /// Share of the samples' energy the model holds, 0 … 1.
    double explained() const { return m_explained; }

private:
    struct Kernel
    {
        double d = 0.0;  ///< D(θ)
        double d1 = 0.0; ///< D'(θ) = −Σ t·sin(θt)
        double d2 = 0.0; ///< D''(θ) = −Σ t²·cos(θt)
    };
    struct Evaluation
    {
        double objective = 0.0;  ///< the energy the model holds
        double gradient[2] = {0.0, 0.0};
        double hessian[2][2] = {{0.0, 0.0}, {0.0, 0.0}}; ///< Gauss–Newton, of −objective
    };

    /// The kernels of the weighted products: Σ_t w(t)·cos(θt) and its derivatives.
    Kernel kernel(double theta) const;
    /// The data sums at the partials' frequencies (Goertzel).
    void dataSums(const double *x, int harmonics);
    /// Objective, gradient and Hessian in (ω0, B) at omega0 and b with the given partials; false
    /// when the model's columns are numerically dependent.
    bool evaluate(const double *x, double omega0, double b, int harmonics, bool withB, Evaluation *e);
    /// Gauss–Newton from (*omega0, *b) with the given partials, at most iterations steps, ω0
    /// kept within bound of centre.
    bool climb(const double *x, double *omega0, double *b, int harmonics, bool withB, int iterations,
               double centre, double bound, Evaluation *e);
    int usableHarmonics(double omega0, double b, int harmonics) const;
    /// The stiffest B a fit of that many partials takes.
    static double mostInharmonicity(int harmonics);

    int m_nbPoints = 0;
    int m_capacity = 0; ///< samples the work arrays hold, nbPoints or more
    fft::Table<double> m_jx;     ///< j·w[j]·x[j]
    fft::Table<double> m_wx;     ///< w[j]·x[j]
    fft::Table<double> m_window; ///< w[j]
    static constexpr int kTerms = 4;
    Weighting m_weighting;
    Simd m_simd;
    double m_terms[kTerms] = {};    ///< the window's cosine terms c_m
    double m_shiftSin[kTerms] = {}; ///< sin(πm/N)
    double m_shiftCos[kTerms] = {};
    double m_weightSum = 0.0;
    double m_weightSquares = 0.0;
    double m_energy = 0.0; ///< Σ w·x²
    double m_total = 0.0;  ///< Σ w·x

    // One entry per partial, index 1 … L (index 0: the constant, ω = 0).
    double m_omega[kMaxHarmonics + 1] = {};
    double m_p[kMaxHarmonics + 1] = {};  ///< Σ x·cos(ω t)
    double m_q[kMaxHarmonics + 1] = {};  ///< Σ x·sin(ω t)
    double m_p1[kMaxHarmonics + 1] = {}; ///< Σ t·x·cos(ω t)
    double m_q1[kMaxHarmonics + 1] = {}; ///< Σ t·x·sin(ω t)
    double m_alpha[kMaxHarmonics + 1] = {};
    double m_beta[kMaxHarmonics + 1] = {};
    Kernel m_difference[kMaxHarmonics + 1][kMaxHarmonics + 1];
    Kernel m_sum[kMaxHarmonics + 1][kMaxHarmonics + 1];
    double m_even[kMaxHarmonics + 1][kMaxHarmonics + 1] = {}; ///< Cholesky factor of the cosines' products
    double m_odd[kMaxHarmonics + 1][kMaxHarmonics + 1] = {};  ///< and of the sines'

    double m_omega0 = 0.0;
    double m_inharmonicity = 0.0;
    int m_harmonics = 0;
    double m_inharmonicityScore = 0.0;
    double m_explained = 0.0;
    double m_hessian[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
};

#endif
