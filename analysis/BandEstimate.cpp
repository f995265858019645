#include "analysis/BandEstimate.h"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {
/// ESPRIT reads at least this many samples of a band, its rows a third of them: a faint partial that
/// sinks under the noise within a dozen samples is not resolved by four rows.
constexpr int kLeastFitSamples = 48;
} // namespace

int samplesBeforeNoise(const Band &band)
{
    const int n = int(band.samples.size());
    constexpr int kSmooth = 8;
    if (n <= 2 * kSmooth)
        return n;
    std::vector<double> power;
    double sum = 0;
    for (int m = 0; m < n; ++m) {
        sum += std::norm(band.samples[std::size_t(m)]);
        if (m >= kSmooth)
            sum -= std::norm(band.samples[std::size_t(m - kSmooth)]);
        if (m >= kSmooth - 1)
            power.push_back(sum / kSmooth);
    }
    const double noise = band.noiseVariance > 0 ? band.noiseVariance : *std::min_element(power.begin(), power.end());
    int last = int(power.size());
    while (last > 1 && power[std::size_t(last - 1)] < 4.0 * noise)
        --last;
    return std::min(n, std::max(16, last + kSmooth));
}

std::vector<DampedComponent> componentsInBand(const Band &band, const ExponentialFitter &fitter, int order,
                                              double minSignalToNoise, std::vector<DampedComponent> *beyond)
{
    std::vector<DampedComponent> found;
    const int n = std::max(samplesBeforeNoise(band), std::min(int(band.samples.size()), kLeastFitSamples));
    const ExponentialFit fit = fitter.fit(band.samples.data(), n, band.rate, order, int(band.samples.size()));
    // What the model leaves is an estimate of the noise from the band alone; a model of many
    // components leaves less than there is, and a component of the noise would then seem to stand
    // out. The band's noise, from the whole sound's spectrum, is the floor.
    const double noiseScale = fit.noiseVariance > 0 ? std::max(1.0, band.noiseVariance / fit.noiseVariance) : 1.0;
    for (const Exponential &e : fit.components) {
        // What fades within 8 samples of the band is the band's response to a transient, not a
        // component of it.
        if (e.damping < 0 || e.damping > band.rate / 8 || e.signalToNoise < minSignalToNoise * noiseScale)
            continue;
        const bool flat = std::fabs(e.frequency) <= band.flatHalfWidth();
        if (!flat && (!beyond || std::fabs(e.frequency) >= Band::kStop * band.rate))
            continue;
        DampedComponent c;
        c.frequency = band.centre + e.frequency;
        c.damping = e.damping;
        // Back from the band's first sample to the start of the part, and from the band's half of
        // the spectrum to the real sinusoid.
        const std::complex<double> atStart =
            e.amplitude * std::exp(std::complex<double>(e.damping, -2 * M_PI * e.frequency) * band.start);
        c.amplitude = 2.0 * std::abs(atStart) / std::max(band.gain(c.frequency), 1e-12);
        c.phase = std::arg(atStart);
        c.frequencyDeviation = e.frequencyDeviation * std::sqrt(noiseScale);
        c.dampingDeviation = e.dampingDeviation * std::sqrt(noiseScale);
        c.signalToNoise = e.signalToNoise / noiseScale;
        (flat ? found : *beyond).push_back(c);
    }
    return found;
}

} // namespace analysis
