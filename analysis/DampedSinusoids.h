#ifndef ANALYSIS_DAMPEDSINUSOIDS_H
#define ANALYSIS_DAMPEDSINUSOIDS_H

#include <complex>
#include <vector>

namespace analysis {

/// One component of a sum of complex damped exponentials, a·e^((−α + 2πif)·t), t from the first
/// sample, with the standard deviations the Cramér–Rao bound gives it in the noise left beside
/// the model (each component taken alone).
struct Exponential
{
    double frequency = 0;            ///< Hz, within ± rate/2
    double damping = 0;              ///< α, s⁻¹ (negative: growing)
    std::complex<double> amplitude;  ///< a, at the first sample
    double frequencyDeviation = 0;   ///< Hz
    double dampingDeviation = 0;     ///< s⁻¹
    /// |a|²·Σ|z|^(2m) over the samples, over the noise's variance: how far it stands out.
    double signalToNoise = 0;
};

struct ExponentialFit
{
    std::vector<Exponential> components; ///< by decreasing |amplitude|
    int order = 0;                       ///< the number of exponentials the model was given
    double noiseVariance = 0;            ///< per complex sample, what the model leaves
    std::vector<double> ester;           ///< ESTER's J(p) for p = 1 … the largest order tried
};

/// A high-resolution estimate of the damped exponentials in n complex samples at rate Hz:
/// ESPRIT on the Hankel matrix of the samples (Roy & Kailath, "ESPRIT — estimation of signal
/// parameters via rotational invariance techniques", IEEE Trans. ASSP 37(7), 1989), its signal
/// subspace taken from the eigenvectors of the data's sample covariance, and the amplitudes by
/// least squares on the poles found. Unlike an FFT it resolves two components closer than 1/T
/// (T the duration) and gives each one's damping, as long as the noise is low enough.
///
/// With order 0 the number of exponentials is chosen by ESTER (Badeau, David & Richard, "A new
/// perturbation analysis for signal enumeration in rotational invariance techniques", IEEE
/// Trans. SP 54(2), 2006): J(p) = 1/‖W↑(p) − W↓(p)·Φ(p)‖₂², the inverse of the error of the
/// rotational invariance of the first p eigenvectors, is large where p exponentials explain the
/// data; the order taken is the largest p ≤ maxOrder whose J(p) is at least esterShare of the
/// largest.
///
/// The Hankel matrix has min(n/3, maxRows) rows: n/3 is near the best accuracy, maxRows bounds the
/// cost (O(rows·n) for the covariance, O(rows³) for its eigenvectors).
///
/// ESPRIT on a bounded number of rows is not the most precise estimate where the noise is high:
/// its frequencies may stray several times their Cramér–Rao deviation. With refinements > 0 the
/// components are then fitted to the samples by nonlinear least squares — the maximum-likelihood
/// estimate in white noise — by Levenberg–Marquardt on every frequency, damping and amplitude at
/// once, started from ESPRIT's (Marquardt, "An algorithm for least-squares estimation of nonlinear
/// parameters", J. SIAM 11(2), 1963); a step that does not lower the misfit is not taken.
struct ExponentialFitter
{
    int maxOrder = 12;
    int maxRows = 96;
    double esterShare = 0.1;
    int refinements = 0; ///< Levenberg–Marquardt iterations after ESPRIT

    /// order 0: chosen by ESTER. Fewer than 4 samples, or an order that does not fit the rows,
    /// give an empty fit. ESPRIT reads the first n samples; the refinements may read on up to
    /// available (≥ n) of them, until the components have faded 20 dB below the noise: a faint
    /// fast-dying component stands above the noise in a few samples only, too few for ESPRIT's
    /// rows, but its likelihood takes in the samples where it lies under the noise too.
    ExponentialFit fit(const std::complex<double> *samples, int n, double rate, int order = 0,
                       int available = 0) const;
};

/// The complex amplitudes a_k that make Σ a_k·z_k^m closest to the samples (least squares),
/// z_k = e^((−α_k + 2πi·f_k)/rate) from the components' frequency and damping.
std::vector<std::complex<double>> leastSquaresAmplitudes(const std::complex<double> *samples, int n,
                                                         double rate,
                                                         const std::vector<Exponential> &components);

} // namespace analysis

#endif
