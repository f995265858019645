/*
 * Finds the list degree nearest to a frequency: the frequency's cents above the tonic are compared
 * with each finite interval, shifted by the whole number of 1200-cent octaves nearest, and the
 * smallest absolute deviation wins.
 */
#include "intervals/NearestDegree.h"

#include "intervals/ListInterv.h"
#include "pitch/Pitch.h"

#include <cmath>

NearestDegree NearestDegree::find(const ListInterv &liste, double tonic, double freq)
{
    NearestDegree nearest;
    // Written as negations so that NaN, for which every comparison fails, is refused too.
    if (!(tonic > 0) || !(freq > 0) || !std::isfinite(tonic) || !std::isfinite(freq))
        return nearest;
    const double above = pitch::centsOfRatio(freq / tonic); // cents above the tonic
    double best = INFINITY;
    for (int i = 0; i < liste.liste.size(); ++i) {
        const double cent = liste.liste.at(i).cent;
        if (!std::isfinite(cent))
            continue;
        // E.g. 1250 cents above and an interval of 0: round(1.04) = 1, deviation 50.
        const double octaves = std::round((above - cent) / 1200.0);
        const double deviation = above - cent - 1200.0 * octaves;
        // Strictly less, so of two as near the first is kept.
        if (std::fabs(deviation) < std::fabs(best)) {
            best = deviation;
            nearest.index = i;
            nearest.frequency = tonic * pitch::ratioOfCents(cent + 1200.0 * octaves);
            nearest.deviation = deviation;
        }
    }
    return nearest;
}
