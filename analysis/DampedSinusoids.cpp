#include "analysis/DampedSinusoids.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

using Matrix = Eigen::MatrixXcd;
using Vector = Eigen::VectorXcd;
using Complex = std::complex<double>;

/// The sample covariance of the rows of the Hankel matrix: R[i][j] = mean over l of
/// y[i + l]·conj(y[j + l]), l = 0 … n − rows. The first row by its sums, every other entry from
/// the one above and to its left, whose window of samples slides by one:
/// S(i+1, j+1) = S(i, j) − y[i]·conj(y[j]) + y[i+C]·conj(y[j+C]), C = n − rows + 1 — so
/// O(rows·n), where the sums of every entry cost O(rows²·n).
Matrix hankelCovariance(const Complex *y, int n, int rows)
{
    const int columns = n - rows + 1;
    Eigen::Map<const Vector> all(y, n);
    Matrix s(rows, rows);
    for (int j = 0; j < rows; ++j)
        s(0, j) = all.segment(j, columns).dot(all.segment(0, columns)); // Σ y_l·conj(y_{j+l})
    for (int i = 1; i < rows; ++i)
        for (int j = i; j < rows; ++j)
            s(i, j) = s(i - 1, j - 1) - y[i - 1] * std::conj(y[j - 1]) +
                      y[i - 1 + columns] * std::conj(y[j - 1 + columns]);
    Matrix r(rows, rows);
    for (int i = 0; i < rows; ++i)
        for (int j = i; j < rows; ++j) {
            r(i, j) = s(i, j) / double(columns);
            r(j, i) = std::conj(r(i, j));
        }
    return r;
}

/// The eigenvalues of a Hermitian matrix, downwards, and the eigenvectors of the largest `wanted`
/// of them, as columns in the same order. The matrix is brought to a real tridiagonal one by
/// Householder reflections; its eigenvectors are found in real arithmetic, and only those wanted
/// are taken back through the reflections. The same vectors as a complex eigensolver's (to
/// rounding), in less than half its time: its QR iterations rotate the whole complex matrix of
/// eigenvectors.
struct Subspace
{
    Eigen::VectorXd values;
    Matrix vectors;
};

Subspace leadingEigenvectors(const Matrix &hermitian, int wanted)
{
    const Eigen::Tridiagonalization<Matrix> tridiagonal(hermitian);
    const Eigen::VectorXd diagonal = tridiagonal.diagonal();
    const Eigen::VectorXd subDiagonal = tridiagonal.subDiagonal();
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> real;
    real.computeFromTridiagonal(diagonal, subDiagonal, Eigen::ComputeEigenvectors);
    // Eigen sorts eigenvalues upwards: the largest are the last columns, taken downwards.
    const Matrix leading = real.eigenvectors().rightCols(wanted).rowwise().reverse().cast<Complex>();
    Subspace s;
    s.values = real.eigenvalues().reverse();
    s.vectors = tridiagonal.matrixQ() * leading;
    return s;
}

/// The rotations Φ of the first p columns of the signal subspace W, for every p: W↓·Φ ≈ W↑ in the
/// least-squares sense, and the ESTER error ‖W↑ − W↓·Φ‖₂ (Badeau, David and Richard, "A new
/// perturbation analysis for signal enumeration in rotational invariance techniques", IEEE Trans.
/// Signal Processing 54(2), 2006). W's columns are orthonormal, so W↓ᴴW↓ = I − ννᴴ (ν the
/// conjugate of W's last row) and Φ = (I + ννᴴ/(1 − ‖ν‖²))·W↓ᴴW↑ (Sherman–Morrison): one product
/// W↓ᴴW↑ serves every p, where a least-squares solve per p took a fifth of a strike's analysis.
class Rotations
{
public:
    explicit Rotations(const Matrix &w)
        : m_down(w.topRows(w.rows() - 1)), m_up(w.bottomRows(w.rows() - 1)), m_cross(m_down.adjoint() * m_up),
          m_last(w.row(w.rows() - 1).adjoint())
    {
    }

    Matrix phi(int p) const
    {
        const Vector nu = m_last.head(p);
        const double rest = 1.0 - nu.squaredNorm();
        // A subspace that lies in the last row (never a signal's) has no rotation by this formula.
        if (!(rest > 1e-9))
            return m_down.leftCols(p).colPivHouseholderQr().solve(m_up.leftCols(p));
        const Matrix cross = m_cross.topLeftCorner(p, p);
        return cross + nu * (nu.adjoint() * cross) / rest;
    }

    double error(int p) const
    {
        // ‖E‖₂ from the largest eigenvalue of the p × p matrix EᴴE: the same number as E's largest
        // singular value, without a singular value decomposition of the tall E.
        const Matrix e = m_up.leftCols(p) - m_down.leftCols(p) * phi(p);
        const Matrix gram = e.adjoint() * e;
        return std::sqrt(std::max(0.0, Eigen::SelfAdjointEigenSolver<Matrix>(gram, Eigen::EigenvaluesOnly).eigenvalues().maxCoeff()));
    }

private:
    Matrix m_down, m_up;
    Matrix m_cross; ///< W↓ᴴW↑
    Vector m_last;  ///< ν
};

double sumOfPowers(double r2, int n, int power)
{
    double s = 0, x = 1;
    for (int m = 0; m < n; ++m, x *= r2)
        s += (power == 0 ? 1.0 : power == 1 ? m : double(m) * m) * x;
    return s;
}

/// Σ|y[m] − Σ_k a_k·z_k^m|² over the samples.
double misfit(const Complex *y, int n, double rate, const std::vector<Exponential> &components)
{
    std::vector<Complex> z, terms; // terms[k] = a_k·z_k^m
    for (const Exponential &e : components) {
        z.push_back(std::exp(Complex(-e.damping, 2 * M_PI * e.frequency) / rate));
        terms.push_back(e.amplitude);
    }
    double sum = 0;
    for (int m = 0; m < n; ++m) {
        Complex model = 0;
        for (std::size_t k = 0; k < z.size(); ++k) {
            model += terms[k];
            terms[k] *= z[k];
        }
        sum += std::norm(y[m] - model);
    }
    return sum;
}

/// Levenberg–Marquardt on (Re a_k, Im a_k, α_k, ω_k) of every component: the normal equations of
/// the real and imaginary parts of the residual, J^T·J = Re(J^H·J), J^T·r = Re(J^H·r), with
/// ∂/∂a = z^m, ∂/∂α = −t·a·z^m, ∂/∂ω = i·t·a·z^m (t = m/rate).
void refineByLeastSquares(const Complex *y, int n, double rate, std::vector<Exponential> &components, int iterations)
{
    const int p = int(components.size());
    if (p == 0 || n < 4 * p)
        return;
    double cost = misfit(y, n, rate, components);
    double lambda = 1e-3;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(4 * p, 4 * p);
        Eigen::VectorXd gradient = Eigen::VectorXd::Zero(4 * p);
        std::vector<Complex> z(static_cast<std::size_t>(p)), power(static_cast<std::size_t>(p), Complex(1.0, 0.0));
        for (int k = 0; k < p; ++k)
            z[std::size_t(k)] = std::exp(Complex(-components[std::size_t(k)].damping, 2 * M_PI * components[std::size_t(k)].frequency) / rate);
        Eigen::VectorXcd j(4 * p);
        for (int m = 0; m < n; ++m) {
            const double t = double(m) / rate;
            Complex model = 0;
            for (int k = 0; k < p; ++k) {
                const Complex zm = power[std::size_t(k)];
                const Complex term = components[std::size_t(k)].amplitude * zm;
                model += term;
                j(4 * k) = zm;
                j(4 * k + 1) = Complex(0.0, 1.0) * zm;
                j(4 * k + 2) = -t * term;
                j(4 * k + 3) = Complex(0.0, t) * term;
                power[std::size_t(k)] *= z[std::size_t(k)];
            }
            const Complex r = y[m] - model;
            normal.noalias() += (j.conjugate() * j.transpose()).real();
            gradient.noalias() += (j.conjugate() * r).real();
        }
        bool improved = false;
        while (!improved && lambda < 1e8) {
            Eigen::MatrixXd damped = normal;
            damped.diagonal() *= 1.0 + lambda;
            const Eigen::VectorXd step = damped.ldlt().solve(gradient);
            if (!step.allFinite())
                return;
            std::vector<Exponential> trial = components;
            for (int k = 0; k < p; ++k) {
                Exponential &e = trial[std::size_t(k)];
                e.amplitude += Complex(step(4 * k), step(4 * k + 1));
                e.damping += step(4 * k + 2);
                e.frequency += step(4 * k + 3) / (2 * M_PI);
            }
            const double trialCost = misfit(y, n, rate, trial);
            if (trialCost < cost) {
                improved = true;
                const double gain = (cost - trialCost) / std::max(cost, 1e-300);
                components = trial;
                cost = trialCost;
                lambda = std::max(lambda / 10, 1e-9);
                if (gain < 1e-10)
                    return;
            } else {
                lambda *= 10;
            }
        }
        if (!improved)
            return;
    }
}

} // namespace

std::vector<Complex> leastSquaresAmplitudes(const Complex *samples, int n, double rate,
                                            const std::vector<Exponential> &components)
{
    const int p = int(components.size());
    if (p == 0 || n < p)
        return std::vector<Complex>(std::size_t(p));
    Matrix v(n, p);
    for (int k = 0; k < p; ++k) {
        const Complex z = std::exp(Complex(-components[std::size_t(k)].damping,
                                           2 * M_PI * components[std::size_t(k)].frequency) / rate);
        Complex zm = 1;
        for (int m = 0; m < n; ++m, zm *= z)
            v(m, k) = zm;
    }
    const Vector a = v.colPivHouseholderQr().solve(Eigen::Map<const Vector>(samples, n));
    return std::vector<Complex>(a.data(), a.data() + p);
}

ExponentialFit ExponentialFitter::fit(const Complex *samples, int n, double rate, int order, int available) const
{
    ExponentialFit result;
    if (n < 4 || !(rate > 0))
        return result;
    const int rows = std::max(3, std::min(n / 3, maxRows));
    const int largest = std::min(rows - 2, order > 0 ? order : maxOrder);
    if (largest < 1 || order > rows - 2)
        return result;

    const Subspace signal = leadingEigenvectors(hankelCovariance(samples, n, rows), largest);
    const Eigen::VectorXd &lambda = signal.values;
    const Rotations rotations(signal.vectors);

    int p = order;
    if (p == 0) {
        double best = 0;
        for (int q = 1; q <= largest; ++q) {
            const double error = rotations.error(q);
            const double j = 1.0 / std::max(error * error, 1e-300);
            result.ester.push_back(j);
            best = std::max(best, j);
        }
        p = 1;
        for (int q = largest; q >= 1; --q)
            if (result.ester[std::size_t(q - 1)] >= esterShare * best) {
                p = q;
                break;
            }
    }
    result.order = p;
    result.noiseVariance = std::max(0.0, lambda.tail(rows - p).mean());

    const Eigen::VectorXcd poles = Eigen::ComplexEigenSolver<Matrix>(rotations.phi(p), false).eigenvalues();
    std::vector<Exponential> found;
    for (int k = 0; k < p; ++k) {
        const Complex z = poles(k);
        if (!(std::abs(z) > 0) || !std::isfinite(std::abs(z)))
            continue;
        Exponential e;
        e.frequency = std::arg(z) * rate / (2 * M_PI);
        e.damping = -std::log(std::abs(z)) * rate;
        found.push_back(e);
    }
    const std::vector<Complex> a = leastSquaresAmplitudes(samples, n, rate, found);
    for (std::size_t k = 0; k < found.size(); ++k)
        found[k].amplitude = a[k];
    // The samples the estimate stands on: ESPRIT's, or those the refinements read.
    int length = n;
    if (refinements > 0) {
        const double floor = 0.01 * std::max(result.noiseVariance, 1e-300);
        for (const Exponential &e : found)
            if (e.damping > 0 && std::norm(e.amplitude) > floor)
                length = std::max(length, int(std::min<double>(available, std::log(std::norm(e.amplitude) / floor) * rate / (2 * e.damping))));
        length = std::min(length, std::max(available, n));
        refineByLeastSquares(samples, length, rate, found, refinements);
    }
    for (std::size_t k = 0; k < found.size(); ++k) {
        Exponential &e = found[k];
        const double r2 = std::exp(-2 * e.damping / rate);
        const double s0 = sumOfPowers(r2, length, 0), s1 = sumOfPowers(r2, length, 1), s2 = sumOfPowers(r2, length, 2);
        const double power = std::norm(e.amplitude);
        const double noise = std::max(result.noiseVariance, 1e-300);
        e.signalToNoise = power * s0 / noise;
        // Cramér–Rao bound of (phase, frequency) and (log-amplitude, damping) of one exponential
        // in complex white noise: var = σ²/(2|a|²)·S0/(S0·S2 − S1²), in (radians per sample)².
        const double det = s0 * s2 - s1 * s1;
        const double perSample = det > 0 && power > 0 ? std::sqrt(noise / (2 * power) * s0 / det) : HUGE_VAL;
        e.frequencyDeviation = perSample * rate / (2 * M_PI);
        e.dampingDeviation = perSample * rate;
    }
    std::sort(found.begin(), found.end(),
              [](const Exponential &x, const Exponential &y) { return std::abs(x.amplitude) > std::abs(y.amplitude); });
    result.components = found;
    return result;
}

} // namespace analysis
