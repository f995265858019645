#ifndef ANALYSIS_BANDESTIMATE_H
#define ANALYSIS_BANDESTIMATE_H

#include "analysis/BandSignals.h"
#include "analysis/DampedSinusoids.h"

#include <vector>

namespace analysis {

/// A damped sinusoid of the sound, A·e^(−αt)·cos(2πft + φ), t from the start of the part.
struct DampedComponent
{
    double frequency = 0;          ///< Hz
    double damping = 0;            ///< α, s⁻¹
    double amplitude = 0;          ///< A ≥ 0, full scale 1
    double phase = 0;              ///< φ, radians
    double frequencyDeviation = 0; ///< Hz, standard deviation (Cramér–Rao, this component alone)
    double dampingDeviation = 0;   ///< s⁻¹
    double signalToNoise = 0;      ///< its energy in the band over the noise's variance
};

/// The damped sinusoids of the sound within the flat part of a band, by the high-resolution
/// estimate of ExponentialFitter (order 0: chosen by ESTER) on the band cut where it has faded
/// into its noise, strongest first. Components whose energy stands less than minSignalToNoise
/// above the noise (the band's, or what the model leaves if that is more), that grow, or that fade
/// within 8 samples of the band, are left out. Those beyond the flat part but within the band go
/// to beyond, when given: a component the band sees at its edge, whose own band should be looked at.
std::vector<DampedComponent> componentsInBand(const Band &band, const ExponentialFitter &fitter, int order = 0,
                                              double minSignalToNoise = 30.0,
                                              std::vector<DampedComponent> *beyond = nullptr);

/// The number of samples of a band before its power (smoothed over 8 samples) falls for good to
/// within 6 dB of its noise (of its quietest when the noise is not known), at least 16.
int samplesBeforeNoise(const Band &band);

} // namespace analysis

#endif
