#ifndef ANALYSIS_TARGETSERIES_H
#define ANALYSIS_TARGETSERIES_H

#include <vector>

namespace analysis {

/// Where the partials of a sound should lie, as ratios to its fundamental: the harmonic series,
/// the stiff string fitted to the sound, or a given list (a modal model's ratios, a tuned bar's).
struct TargetSeries
{
    enum Kind {
        Harmonic,    ///< k
        StiffString, ///< k·√(1 + B·k²)/√(1 + B), B fitted to the sound
        Ratios,      ///< ratios[k − 1]
    };

    Kind kind = Harmonic;
    std::vector<double> ratios; ///< for Ratios, from the fundamental's 1

    static TargetSeries harmonic() { return {Harmonic, {}}; }
    static TargetSeries stiffString() { return {StiffString, {}}; }
    static TargetSeries of(std::vector<double> ratios) { return {Ratios, std::move(ratios)}; }
    /// The tunings of bars: a marimba's 1 : 4 : 10 and a xylophone's 1 : 3 : 6 (the arch cut
    /// under the bar puts them there), and a free bar's 1 : 2.75654 : 5.40392 (an Euler-Bernoulli
    /// bar free at both ends, untuned).
    static TargetSeries marimba() { return of({1.0, 4.0, 10.0}); }
    static TargetSeries xylophone() { return of({1.0, 3.0, 6.0}); }
    static TargetSeries freeBar() { return of({1.0, 2.75654, 5.40392}); }
    /// The modes of a model (its frequencies as ratios, in any order): the positive ones from the
    /// lowest up, divided by the lowest, so that the lowest is the fundamental's 1; none without
    /// a positive one.
    static TargetSeries ofModes(std::vector<double> modes);

    /// The ratio of partial k (from 1) to the fundamental, given the sound's B (for
    /// StiffString); 0 when the series has no partial k.
    double ratio(int k, double b) const;

    /// For Ratios: which of the given ratios each measured component is held to (its index), or
    /// −1. The components (frequencies in Hz with their amplitudes, in any order) are not numbered
    /// as the series is: a bar's recording holds weak components between its modes (a marimba's
    /// 785 and 1308 Hz, 37 dB under its 262 and 1046) that are no mode of its tuning. So ratio j
    /// goes to the strongest component within its reach of ratios[j]·fundamental — halfway, in
    /// log frequency, to the ratios beside it, half an octave at most — that none before took.
    std::vector<int> heldTo(const std::vector<double> &frequencies, const std::vector<double> &amplitudes,
                            double fundamental) const;
    /// For Ratios: the cents of each component from the ratio·fundamental it is held to (heldTo);
    /// NaN for a component no ratio holds.
    std::vector<double> centsFromHeld(const std::vector<double> &frequencies, const std::vector<double> &amplitudes,
                                      double fundamental) const;
};

} // namespace analysis

#endif
