/*
 * Keeps an interval list sorted by cents with a count per size category. The counts are updated
 * one interval at a time by addInterv() and remInterv(), or rebuilt by classInterv(). The same
 * `bornes` must be passed on every call, or the counts stop matching the list. scalePitches()
 * folds the list into its period as Scala-style pitches, and tonic() and keyboard() hand these to
 * KeyboardMapping.
 */
#include "intervals/ListInterv.h"

#include "pitch/Pitch.h"

#include <algorithm>
#include <cmath>

namespace {

/// Ascending cents; a NaN size sorts last, so the ordering stays strict and weak.
bool bySize(const Interval &a, const Interval &b)
{
    // A NaN `a` is never before anything, and a NaN `b` is after every number, so two NaNs compare
    // equal.
    if (std::isnan(a.cent))
        return false;
    return std::isnan(b.cent) || a.cent < b.cent;
}

} // namespace

ListInterv::ListInterv()
    : nbCat{}
{
}

void ListInterv::setEnt(const QString &a, const QString &b, const QString &c, const QString &d)
{
    entete = {a, d, b, c};
}

int ListInterv::categorie(float cent, const int *bornes)
{
    // With bornes[0] = 100, a size of exactly 100 is not in category 0. NaN fails every comparison
    // and gives -1.
    for (int k = 0; k < kNbCategories - 1; ++k) {
        if (cent < bornes[k])
            return k;
    }
    return cent <= bornes[kNbCategories - 1] ? kNbCategories - 1 : -1;
}

void ListInterv::addInterv(const Interval *interval, const int *bornes)
{
    const float c = interval->cent;
    // Inserting before the first strictly larger size keeps the list sorted without a full sort,
    // and places equal sizes after the older ones. A NaN size matches nothing and goes last.
    const auto place = std::find_if(liste.begin(), liste.end(), [c](const Interval &i) { return i.cent > c; });
    liste.insert(place, *interval);
    const int k = categorie(interval->cent, bornes);
    if (k >= 0)
        ++nbCat[k];
}

void ListInterv::remInterv(int index, const int *bornes)
{
    if (index < 0 || index >= liste.size())
        return;
    // The category is taken before removal, while the element still exists.
    const int k = categorie(liste.at(index).cent, bornes);
    liste.removeAt(index);
    if (k >= 0)
        --nbCat[k];
}

void ListInterv::setList(const QList<Interval> &list, const int *bornes)
{
    liste = list;
    classInterv(bornes);
}

void ListInterv::classInterv(const int *bornes)
{
    std::fill(std::begin(nbCat), std::end(nbCat), 0);
    std::stable_sort(liste.begin(), liste.end(), bySize);
    for (const Interval &i : liste) {
        const int k = categorie(i.cent, bornes);
        if (k >= 0)
            ++nbCat[k];
    }
}

double ListInterv::periodCents() const
{
    return std::isfinite(period) && period > 0 ? period : 1200.0;
}

double ListInterv::fold(double cents, double period)
{
    // fmod keeps the sign of `cents`, so with a period of 1200, -100 becomes 1100; 2399.9998 falls
    // within kSameDegree of 1200 and becomes 0.
    double c = std::fmod(cents, period);
    if (c < 0)
        c += period;
    // A size just below a whole number of periods, or one whose remainder rounds up to the
    // period, is degree 0.
    return c > period - kSameDegree || c >= period ? 0.0 : c;
}

QList<Interval> ListInterv::scalePitches() const
{
    const double p = periodCents();
    QVector<std::pair<double, int>> folded;
    folded.reserve(liste.size());
    for (int k = 0; k < liste.size(); ++k) {
        // Non-finite sizes would fold to NaN and are left out.
        if (std::isfinite(liste.at(k).cent))
            folded.append({fold(liste.at(k).cent, p), k});
    }
    std::stable_sort(folded.begin(), folded.end(),
                     [](const std::pair<double, int> &a, const std::pair<double, int> &b) { return a.first < b.first; });
    QList<Interval> pitches;
    double last = 0; // the unison, which a scale implies
    for (const auto &[cents, k] : folded) {
        // A size within kSameDegree of the last kept pitch is dropped, and so is one near the
        // unison. Of equal folded sizes, the stable sort keeps the earliest in list order.
        if (cents - last < kSameDegree)
            continue;
        Interval pitch = liste.at(k);
        // A size moved by whole periods takes the ratio of its new size.
        if (double(pitch.cent) != cents) {
            pitch.cent = float(cents);
            pitch.frac = float(pitch::ratioOfCents(cents));
        }
        pitches << pitch;
        last = cents;
    }
    Interval top;
    top.cent = float(p);
    top.frac = float(pitch::ratioOfCents(p));
    for (const Interval &i : liste) {
        if (std::fabs(double(i.cent) - p) < kSameDegree) {
            top.desc = i.desc;
            break;
        }
    }
    pitches << top;
    return pitches;
}

double ListInterv::tonic(double frequency1) const
{
    if (!mapping)
        return frequency1;
    double hz = 0;
    QString why;
    // The reason is discarded; any failure, or a non-positive frequency, falls back to frequency1.
    if (mapping->degreeZeroFrequency(scalePitches(), &hz, &why) && std::isfinite(hz) && hz > 0)
        return hz;
    return frequency1;
}

KeyboardMapping ListInterv::keyboard(double frequency1) const
{
    if (mapping)
        return *mapping;
    // The size counts the period too, so forScale() makes the last degree, the period, the octave
    // degree: 11 degrees plus the octave give 12.
    return KeyboardMapping::forScale(scalePitches().size(), frequency1);
}
