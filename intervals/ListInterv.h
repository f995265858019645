#ifndef LISTINTERV_H
#define LISTINTERV_H

#include "intervals/Interval.h"
#include "intervals/KeyboardMapping.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

/// An interval list (a scale, a temperament): a header, the intervals in ascending order of cents,
/// and how many of them fall in each of eight size categories.
///
/// Categories are given by eight increasing upper bounds in whole cents (`bornes`), owned by the
/// caller and passed to every operation: an interval of c cents falls in the first category k of
/// 0 … 6 with c < bornes[k], otherwise in category 7 when c ≤ bornes[7]; above bornes[7] it stays in
/// the list, last, but is not counted. Since the list is sorted, the intervals of category k start
/// at position nbCat[0] + … + nbCat[k−1].
///
/// The degrees of a list repeat at its period: the octave, unless the list came from a Scala scale
/// whose last pitch is another interval (3/1 for a tritave scale, a stretched octave), which the
/// list keeps (`period`). A keyboard mapping imported onto the list stays with it too (`mapping`):
/// it sets the tonic the tuner tunes the list on, and the keys of a tuning dump.
class ListInterv
{
public:
    static constexpr int kNbCategories = 8;
    /// Two sizes this near, cents, are one degree once folded into the period (the octave onto
    /// the unison).
    static constexpr double kSameDegree = 0.0005;

    ListInterv();

    /// Header: first = a, second = d, third = b, fourth = c (the title goes first, the author fourth).
    void setEnt(const QString &a, const QString &b, const QString &c, const QString &d);

    /// Inserts a copy after every interval of the same or smaller size, and counts it.
    void addInterv(const Interval *interval, const int *bornes);

    /// Removes the interval at index and uncounts it; an index outside the list does nothing.
    void remInterv(int index, const int *bornes);

    /// Replaces the whole list, then sorts and recounts it.
    void setList(const QList<Interval> &list, const int *bornes);

    /// Sorts the list by cents (equal sizes keep their order) and recounts every category.
    void classInterv(const int *bornes);

    /// The category of a size in cents, or −1 above the last bound (or for NaN).
    static int categorie(float cent, const int *bornes);

    /// The period, cents, at which the degrees repeat: `period` when the list has one (a finite
    /// number above 0), otherwise the octave, 1200.
    double periodCents() const;

    /// cents folded into [0, period) by whole periods (period > 0); a size within kSameDegree
    /// below the period folds onto 0, as the period itself does.
    static double fold(double cents, double period);

    /// The list as the pitches above 1/1 of a Scala scale, numbered as a keyboard mapping numbers
    /// degrees 1 … n: the list's intervals folded into the period (fold), in ascending order,
    /// one for sizes within kSameDegree of each other (described by the first in list order),
    /// the unison left out; then the period itself, last, described by the list's interval of
    /// that size when there is one. For a scale imported with its period these are its pitches.
    QList<Interval> scalePitches() const;

    /// The frequency of degree 0, Hz: given by the imported mapping (its reference frequency
    /// lowered by the size of its reference note's key on scalePitches()), or frequency1 when
    /// the list has no mapping or it gives no finite frequency above 0.
    double tonic(double frequency1) const;

    /// The keyboard of the list: the imported mapping, or else scalePitches() on successive keys
    /// from MIDI note 60, which plays degree 0 at frequency1 (KeyboardMapping::forScale).
    KeyboardMapping keyboard(double frequency1) const;

    std::array<QString, 4> entete;
    QList<Interval> liste;
    int nbCat[kNbCategories];
    /// The period a Scala scale gave the list (its last pitch), cents; 0 when none did.
    double period = 0;
    /// The keyboard mapping imported onto the list, if any.
    std::optional<KeyboardMapping> mapping;
};

#endif
