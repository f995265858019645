#include "intervals/NearestDegree.h"

#include "intervals/ListInterv.h"
#include "pitch/Pitch.h"

#include <cmath>

NearestDegree NearestDegree::find(const ListInterv &liste, double frequency1, double freq)
{
    NearestDegree nearest;
    const double tonic = liste.tonic(frequency1);
    if (!(tonic > 0) || !(freq > 0) || !std::isfinite(tonic) || !std::isfinite(freq))
        return nearest;
    const double period = liste.periodCents();
    const double above = pitch::centsOfRatio(freq / tonic); // cents above the tonic
    double best = INFINITY;
    for (int i = 0; i < liste.liste.size(); ++i) {
        const double cent = liste.liste.at(i).cent;
        if (!std::isfinite(cent))
            continue;
        const double periods = std::round((above - cent) / period);
        const double deviation = above - cent - period * periods;
        if (std::fabs(deviation) < std::fabs(best)) {
            best = deviation;
            nearest.index = i;
            nearest.frequency = tonic * pitch::ratioOfCents(cent + period * periods);
            nearest.deviation = deviation;
        }
    }
    return nearest;
}
