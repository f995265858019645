/*
 * Keeps the most recent mono samples in a fixed ring sized by setRate(), overwriting the oldest,
 * copying the newest out oldest first and counting every sample ever appended.
 */
#include "tuner/SampleHistory.h"

#include <algorithm>

SampleHistory::SampleHistory(double seconds)
    : m_seconds(seconds > 0 ? seconds : 0.0), m_ring(1, 0.0f)
{
}

void SampleHistory::setRate(int rate)
{
    if (rate == m_rate)
        return;
    m_rate = std::max(rate, 0);
    // Capacity is seconds × rate, at least 1: 2 s at 48000 Hz gives 96000 slots; the single slot
    // of the constructor keeps capacity() above 0 for the modulo in latest().
    m_ring.assign(std::size_t(std::max(1L, long(m_seconds * m_rate))), 0.0f);
    clear();
}

void SampleHistory::append(const float *samples, long n)
{
    const long capacity = this->capacity();
    // Only the last capacity samples can stay.
    const long skipped = std::max(0L, n - capacity);
    for (long i = skipped; i < n; ++i) {
        m_ring[std::size_t(m_next)] = samples[i];
        m_next = m_next + 1 == capacity ? 0 : m_next + 1;
    }
    m_size = std::min(capacity, m_size + n);
    m_total += quint64(std::max(0L, n));
}

void SampleHistory::clear()
{
    m_next = 0;
    m_size = 0;
    m_total = 0;
}

std::vector<double> SampleHistory::latest(long n) const
{
    const long count = std::clamp(n, 0L, m_size);
    std::vector<double> samples(static_cast<std::size_t>(count));
    const long capacity = this->capacity();
    // The oldest of the last count slots behind m_next: capacity 4, m_next 1 and count 3 give 2.
    long at = (m_next - count + capacity) % capacity;
    for (long i = 0; i < count; ++i) {
        samples[std::size_t(i)] = m_ring[std::size_t(at)];
        at = at + 1 == capacity ? 0 : at + 1;
    }
    return samples;
}
