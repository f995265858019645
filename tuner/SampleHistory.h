#ifndef SAMPLEHISTORY_H
#define SAMPLEHISTORY_H

#include <QtGlobal>

#include <vector>

/// The last seconds of what the tuner captured, whatever its analysis keeps: the partials window's
/// "Entrée du micro" analyses them. The Analyseur appends the first channel of every frame it is
/// given, on the thread that writes into it; a reader on that same thread takes a copy (latest()).
class SampleHistory
{
public:
    /// Holds up to seconds of sound (at least one sample) at the rate set.
    explicit SampleHistory(double seconds = 2.0);

    /// The rate of the samples that follow, Hz; a new rate empties the history (its samples would
    /// be taken at the wrong rate).
    void setRate(int rate);
    int rate() const { return m_rate; }
    /// The most samples held: seconds × rate, at least 1.
    long capacity() const { return long(m_ring.size()); }

    /// Appends n samples (full scale ±1); the oldest beyond the capacity go.
    void append(const float *samples, long n);
    /// Empties the history; total() starts again from 0.
    void clear();

    /// The samples held, at most capacity().
    long size() const { return m_size; }
    /// The samples appended since the history was last emptied: a reader knows whether new ones
    /// came since it last looked.
    quint64 total() const { return m_total; }
    /// The last n samples held (all of them when fewer), oldest first.
    std::vector<double> latest(long n) const;

private:
    double m_seconds;
    int m_rate = 0;
    std::vector<float> m_ring;
    long m_next = 0; ///< where the next sample goes
    long m_size = 0;
    quint64 m_total = 0;
};

#endif
