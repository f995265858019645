/*
 * Builds synthetic test sounds from known damped sinusoids, and gives the best precision any
 * unbiased estimator could reach on them. stiffString, beatingPair and modalSound only choose the
 * components, drawing their random values from a generator seeded with seed + 1. They hand the
 * components to renderSound, which sums them and adds noise from a generator seeded with seed
 * itself. cramerRao works alone, from a single component.
 */
#include "TestSounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace zibtest {

TestSound renderSound(const std::vector<Sinusoid> &components, int rate, double seconds, double snrDb,
                      unsigned seed)
{
    TestSound sound;
    sound.components = components;
    sound.rate = rate;
    // Rounded to the nearest sample: 0.5 s at 44100 gives 22050.
    const std::size_t n = std::size_t(std::lround(seconds * rate));
    sound.samples.assign(n, 0.0);
    for (const Sinusoid &c : components) {
        // A rotating phasor, renormalised now and then, is exact enough and far quicker than sin.
        const std::complex<double> step = std::exp(std::complex<double>(-c.damping, 2 * M_PI * c.frequency) / double(rate));
        std::complex<double> z = std::polar(c.amplitude, c.phase);
        for (std::size_t i = 0; i < n; ++i) {
            sound.samples[i] += z.imag();
            z *= step;
            // Every 1024 samples z is recomputed exactly for sample i + 1, so rounding drift in
            // the repeated products cannot build up.
            if ((i & 1023) == 1023)
                z = std::polar(c.amplitude * std::exp(-c.damping * double(i + 1) / rate),
                               c.phase + 2 * M_PI * c.frequency * double(i + 1) / rate);
        }
    }
    // The first tenth of a second, 4410 samples at 44100, or the whole sound when it is shorter.
    // The max below avoids dividing by zero for an empty sound.
    const std::size_t strike = std::min(n, std::size_t(rate / 10));
    double power = 0;
    for (std::size_t i = 0; i < strike; ++i)
        power += sound.samples[i] * sound.samples[i];
    power /= double(std::max<std::size_t>(strike, 1));
    if (std::isfinite(snrDb)) {
        // For example, 20 dB below a mean power of 0.1 gives a variance of 0.001. An infinite or
        // NaN snrDb adds no noise and leaves noiseVariance at 0.
        sound.noiseVariance = power * std::pow(10.0, -snrDb / 10.0);
        std::mt19937 generator(seed);
        std::normal_distribution<double> noise(0.0, std::sqrt(sound.noiseVariance));
        for (double &v : sound.samples)
            v += noise(generator);
    }
    return sound;
}

Deviations cramerRao(const Sinusoid &c, int rate, double seconds, double noiseVariance)
{
    // Fisher information, then the two diagonal entries of its inverse by Gauss–Jordan.
    double f[4][8] = {};
    // f holds [F | I]: the 4×4 Fisher matrix on the left and the identity on the right. After
    // elimination, the inverse has taken the identity's place.
    const long n = std::lround(seconds * rate);
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / rate, e = std::exp(-c.damping * t);
        // Stops once the envelope e^(−αt) has fallen below 1e−9.
        if (std::fabs(c.amplitude) * e < 1e-9 * std::fabs(c.amplitude))
            break;
        const double ph = 2 * M_PI * c.frequency * t + c.phase;
        // The derivatives of A·e^(−αt)·sin(2πft + φ) with respect to A, α, f and φ, in that order.
        const double g[4] = {e * std::sin(ph), -t * c.amplitude * e * std::sin(ph),
                             2 * M_PI * t * c.amplitude * e * std::cos(ph), c.amplitude * e * std::cos(ph)};
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                f[a][b] += g[a] * g[b] / noiseVariance;
    }
    for (int a = 0; a < 4; ++a)
        f[a][4 + a] = 1;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(f[r][col]) > std::fabs(f[pivot][col]))
                pivot = r;
        // Partial pivoting: the row with the largest entry in this column is brought up before
        // dividing by it.
        std::swap(f[col], f[pivot]);
        const double d = f[col][col];
        for (double &v : f[col])
            v /= d;
        for (int r = 0; r < 4; ++r)
            if (r != col) {
                const double m = f[r][col];
                for (int k = 0; k < 8; ++k)
                    f[r][k] -= m * f[col][k];
            }
    }
    // Diagonal entry (2,2) of the inverse sits at f[2][6] and belongs to f; entry (1,1) sits at
    // f[1][5] and belongs to α.
    return {std::sqrt(f[2][6]), std::sqrt(f[1][5])};
}

TestSound stiffString(double f0, double b, int rate, double seconds, double snrDb, unsigned seed)
{
    // Seeding with seed + 1 keeps the phase draws apart from the noise generator, which
    // renderSound seeds with seed.
    std::mt19937 generator(seed + 1);
    std::uniform_real_distribution<double> phase(0, 2 * M_PI);
    std::vector<Sinusoid> partials;
    for (int k = 1; k <= 32; ++k) {
        // For example, f0 = 100, B = 0.0001 and k = 10 give 1000·√1.01 ≈ 1005 Hz, damped at 0.5 +
        // 2.01 ≈ 2.5 s⁻¹.
        const double f = k * f0 * std::sqrt(1 + b * k * k);
        if (f >= 0.45 * rate)
            break;
        partials.push_back({f, 0.5 + 0.002 * f, 0.25 / k, phase(generator)});
    }
    return renderSound(partials, rate, seconds, snrDb, seed);
}

TestSound beatingPair(double f, double split, int rate, double seconds, double snrDb, unsigned seed)
{
    std::mt19937 generator(seed + 1);
    std::uniform_real_distribution<double> phase(0, 2 * M_PI);
    const double p0 = phase(generator), p1 = phase(generator);
    return renderSound({{f, 0.5, 0.3, p0}, {f + split, 0.5, 0.3, p1}}, rate, seconds, snrDb, seed);
}

TestSound modalSound(int modes, double lowest, int rate, double seconds, unsigned seed)
{
    std::mt19937 generator(seed + 1);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> frequencies;
    while (int(frequencies.size()) < modes) {
        // lowest·2^(5u), with u uniform in [0, 1), spreads the draws over five octaves on a log
        // scale.
        const double f = lowest * std::exp2(5 * unit(generator));
        bool apart = true;
        for (double g : frequencies)
            apart = apart && std::fabs(std::log(f / g)) > std::log(1.015);
        if (apart)
            frequencies.push_back(f);
    }
    // The lowest mode is the one the sound is heard at: strong, and at the bottom of the range.
    frequencies[0] = lowest;
    std::vector<Sinusoid> components;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        // 100^u puts the damping log-uniformly between 0.5 and 50 s⁻¹. The first mode is at 0 dB
        // and the others go down to −40 dB; −20 dB, for example, gives an amplitude of 0.03.
        const double damping = 0.5 * std::pow(100.0, unit(generator));
        const double db = i == 0 ? 0.0 : -40.0 * unit(generator);
        const double sign = unit(generator) < 0.5 ? -1.0 : 1.0;
        components.push_back({frequencies[i], damping, 0.3 * sign * std::pow(10.0, db / 20), 0.0});
    }
    // Components come out in rising frequency.
    std::sort(components.begin(), components.end(),
              [](const Sinusoid &a, const Sinusoid &b) { return a.frequency < b.frequency; });
    return renderSound(components, rate, seconds, 40.0, seed);
}

} // namespace zibtest
