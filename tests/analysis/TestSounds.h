#ifndef ZIBTEST_TESTSOUNDS_H
#define ZIBTEST_TESTSOUNDS_H

// Sounds whose every component is known, for the analysis's tests and benchmarks: sums of
// exponentially damped sinusoids A·e^(−αt)·sin(2πft + φ) from t = 0, with white Gaussian noise
// from a fixed seed. The noise is given in dB below the power of the clean sound over its first
// 100 ms (the strike), so that a decaying sound keeps the same noise however long it lasts.

#include <complex>
#include <vector>

namespace zibtest {

struct Sinusoid
{
    double frequency = 0; ///< Hz
    double damping = 0;   ///< α, s⁻¹
    double amplitude = 0; ///< A, signed: −1 starts as −sin
    double phase = 0;     ///< φ, radians (0: a sine from 0, as a struck mode starts)
};

struct TestSound
{
    std::vector<Sinusoid> components;
    std::vector<double> samples;
    int rate = 44100;
    double noiseVariance = 0; ///< per sample
};

/// The sum of components for seconds at rate, with noise snrDb below (infinite: none).
TestSound renderSound(const std::vector<Sinusoid> &components, int rate, double seconds, double snrDb,
                      unsigned seed);

/// A stiff string: partials k = 1, 2, … at k·f0·√(1 + B·k²) below 0.45·rate (at most 32),
/// amplitudes 1/k, random phases, damping 0.5 + 0.002·f s⁻¹ (f in Hz).
TestSound stiffString(double f0, double b, int rate, double seconds, double snrDb, unsigned seed);

/// Two components of equal amplitude at f and f + split Hz, damping 0.5 s⁻¹, random phases.
TestSound beatingPair(double f, double split, int rate, double seconds, double snrDb, unsigned seed);

/// The Cramér–Rao deviations of the frequency (Hz) and the damping (s⁻¹) of one component of a
/// sound of `seconds` at rate, alone in white noise of noiseVariance per sample: no unbiased
/// estimate does better. From the inverse of the Fisher information of (A, α, f, φ),
/// Σ ∂s/∂θᵢ·∂s/∂θⱼ / σ² over the samples.
struct Deviations
{
    double frequency = 0;
    double damping = 0;
};
Deviations cramerRao(const Sinusoid &component, int rate, double seconds, double noiseVariance);

/// A struck modal structure: modes modes from lowest Hz over five octaves (log-uniform, no two
/// closer than 1.5 %), dampings log-uniform over 0.5 … 50 s⁻¹, amplitudes spread uniformly in dB
/// over 40 dB below the first drawn with random signs, sine phase; noise 40 dB below.
TestSound modalSound(int modes, double lowest, int rate, double seconds, unsigned seed);

} // namespace zibtest

#endif
