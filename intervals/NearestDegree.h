#ifndef NEARESTDEGREE_H
#define NEARESTDEGREE_H

class ListInterv;

/// The degree of an interval list nearest to a frequency, the list being played on its tonic
/// and repeated at its period (the octave, or the period of the scale it came from): the target a
/// tuner shows when a temperament, not one note, is being tuned.
struct NearestDegree
{
    int index = -1;        ///< position in the list; −1 when there is no target
    double frequency = 0;  ///< Hz: tonic · 2^((cent + P·k)/1200) for the nearest period k, P cents
    double deviation = 0;  ///< cents from that frequency to the one asked about, in [−P/2, P/2]

    /// The degree of liste whose pitch class (its cents modulo the list's period P =
    /// liste.periodCents(), on the list's tonic liste.tonic(frequency1) Hz) lies nearest to freq
    /// Hz, in cents; of two degrees as near, the first in the list. No target (index −1) when the
    /// list is empty or the tonic or freq is not a positive finite number.
    static NearestDegree find(const ListInterv &liste, double frequency1, double freq);
};

#endif
