/*
 * Turns a melody into 16-bit samples. render sizes a zeroed float mix with mixLength, then, for
 * each note in turn, fills a reused buffer with synthNote and adds it into the mix at its date
 * through addEnveloped, which tracks the running peak; progress is asked after each note. The mix
 * is then scaled by that peak into 16-bit samples. The length helpers share the formula 60 / tempo
 * × beats × fEch and differ only in how they round. Running out of memory is caught and reported
 * as an outcome rather than thrown.
 */
#include "melody/MelodyRender.h"

#include "melody/MelodyRules.h"
#include "pitch/Pitch.h"
#include "synth/Modmod.h"
#include "synth/Nyquist.h"
#include "synth/Sample16.h"
#include "synth/ShapePhase.h"
#include "synth/WaveShapes.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// Loudest sample of a normalised melody: a little below full scale.
constexpr double kPeakSample = 32760.0;
// Running peak a mix starts from, so that a silent melody stays silent.
constexpr float kPeakFloor = 0.01f;

// std::round rounds halves away from zero: 5512.5 gives 5513.
qint64 nearest(float x)
{
    return qint64(std::round(x));
}

// mix[s + k] += g(k)·v[k] for k in [from, to), g(k) = base + (k − origin)·slope, keeping the
// peak. Written out so the compiler can vectorise it.
void addRamp(float *mix, qint64 mixLength, qint64 s, const float *v, qint64 from, qint64 to,
             float base, float origin, float slope, float *peak)
{
    // Clipped to the end of the mix; when from is already at or past the clip, the loop does
    // nothing.
    to = std::min(to, mixLength - s);
    float m = *peak;
    for (qint64 k = from; k < to; ++k) {
        float &out = mix[s + k];
        // The gain is measured from origin, so at k = origin it equals base, whatever sample the
        // ramp starts at.
        out += (base + (float(k) - origin) * slope) * v[k];
        m = std::max(m, std::fabs(out));
    }
    *peak = m;
}

// The first sample index not below x (x ≥ 0), as the stage loops `while (k < x)` stop.
qint64 firstAtOrAbove(float x, qint64 n)
{
    // !(x > 0) also sends NaN to 0. Examples: 2.3 gives 3, 3 gives 3, and anything at or above n
    // gives n.
    if (!(x > 0.0f))
        return 0;
    const float c = std::ceil(x);
    return c >= float(n) ? n : qint64(c);
}

} // namespace

float MelodyRender::samplesPerBeat() const
{
    // Example: at 120 bpm and 44100 Hz, 0.5 × 44100 = 22050 samples per beat.
    return 60.0f / tempo * float(fEch);
}

qint64 MelodyRender::mixLength() const
{
    const float x = 60.0f / tempo * duree * float(fEch);
    // Rounded up, so the buffer is never shorter than the count writtenLength rounds to; 4 beats
    // at 120 bpm and 44100 Hz give exactly 88200 for both.
    return x > 0.0f ? qint64(std::ceil(x)) : 0;
}

qint64 MelodyRender::writtenLength() const
{
    const float x = 60.0f / tempo * duree * float(fEch);
    // Capped by mixLength, so the written count never runs past the buffer.
    return x > 0.0f ? std::min(nearest(x), mixLength()) : 0;
}

qint64 MelodyRender::noteLength(float dur) const
{
    const float n = dur * samplesPerBeat();
    // Example: 0.25 beat at 22050 samples per beat is 5512.5, which rounds to 5513; a zero or
    // negative duration gives 0.
    return n > 0.0f ? nearest(n) : 0;
}

float MelodyRender::frequency(const Note &note) const
{
    return freqRef * pitch::ratioOfOctavesAndCents(note.oct, note.cents);
}

int MelodyRender::firstNoteAboveNyquist() const
{
    // Returns the first such note in the order of notes, not the highest one.
    for (int i = 0; i < notes.size(); ++i)
        if (!belowNyquist(frequency(notes[i]), fEch))
            return i;
    return -1;
}

void MelodyRender::synthNote(const Note &note, float *buf, qint64 n) const
{
    const float f = frequency(note);
    const float a = note.ampl;
    if (forme == WaveShape::Sine) {
        // Radians per sample; each note starts at phase 0.
        const float w = float(2.0 * M_PI * double(f) / double(fEch));
        for (qint64 i = 0; i < n; ++i)
            buf[i] = a * std::sin(float(i) * w);
    } else if (isPeriodicShape(forme)) {
        // Each note gets its own ShapePhase.
        ShapePhase phase(f, float(fEch));
        for (qint64 i = 0; i < n; ++i)
            buf[i] = a * unitShape(forme, phase.nextFraction());
    } else if (forme == WaveShape::Modal && modele) {
        modele->normalise(float(std::sqrt(2.0 * M_PI * double(f))));
        // The impulse, and so the note, grows roughly as a: fEch / 0 leaves the bank silent.
        modele->initialiseImp(float(fEch) / a);
        // All three calls run again for every note, before its blocks are drawn from the bank.
        modele->oscils(f, fEch);
        // Blocks of 65536 keep each count within int. Example: n = 150000 gives 65536, 65536 and
        // 18928.
        constexpr qint64 kBlock = 1 << 16;
        for (qint64 i = 0; i < n; i += kBlock)
            modele->actualiseBloc(buf + i, int(std::min(kBlock, n - i)));
    } else {
        // An unknown shape, or Modal without a bank, writes silence; the note still counts in the
        // length and the progress.
        std::fill(buf, buf + n, 0.0f);
    }
}

void MelodyRender::addEnveloped(float *mix, qint64 mixLength, qint64 s, const float *v, qint64 n,
                                const QVector<Point> &points, float *peak)
{
    // A note starting at or past the end of the mix, or one with no samples, adds nothing.
    if (s >= mixLength || n <= 0)
        return;
    const float nf = float(n);
    if (points.isEmpty()) {
        // No points: a constant gain of 1.
        addRamp(mix, mixLength, s, v, 0, n, 1.0f, 0.0f, 0.0f, peak);
        return;
    }
    qint64 k = 0;
    const Point &first = points.first();
    if (first.time > 0.0f) {
        const float e = nf * first.time;
        const qint64 end = firstAtOrAbove(e, n);
        // The gain rises from 0 at k = 0 toward first.ampl at sample e. Example: n = 1000, time
        // 0.1, ampl 0.8 give e = 100 and a slope of 0.008, so the gain reaches 0.792 at k = 99.
        addRamp(mix, mixLength, s, v, k, end, 0.0f, 0.0f, first.ampl / e, peak);
        k = std::max(k, end);
    }
    for (int j = 0; j + 1 < points.size(); ++j) {
        const Point &p = points[j];
        const Point &q = points[j + 1];
        const qint64 end = firstAtOrAbove(nf * q.time, n);
        // Also skips two points at the same time, before their slope, which would divide by zero,
        // is computed.
        if (end <= k)
            continue;
        const float slope = (q.ampl - p.ampl) / ((q.time - p.time) * nf);
        addRamp(mix, mixLength, s, v, k, end, p.ampl, nf * p.time, slope, peak);
        k = end;
    }
    const Point &last = points.last();
    if (last.time < 1.0f && k < n) {
        // The slope is negative because last.time is below 1, so the gain falls from last.ampl to
        // 0 at the note's end.
        const float slope = last.ampl / ((last.time - 1.0f) * nf);
        addRamp(mix, mixLength, s, v, k, n, last.ampl, nf * last.time, slope, peak);
    }
}

MelodyRender::Outcome MelodyRender::render(std::unique_ptr<qint16[]> *tampon, qint64 *nbEch,
                                           qint64 *nbEchMix, const Progress &progress) const
{
    const qint64 total = mixLength();
    const float c = samplesPerBeat();
    qint64 work = 0;
    // The total of the note lengths, the denominator of every progress call.
    for (const Note &note : notes)
        work += noteLength(note.dur);

    try {
        // A length too large to allocate throws, and is caught below as OutOfMemory.
        std::vector<float> mix(size_t(total), 0.0f);
        std::vector<float> buffer;
        float peak = kPeakFloor;
        qint64 done = 0;
        for (const Note &note : notes) {
            const qint64 n = noteLength(note.dur);
            buffer.resize(size_t(n));
            synthNote(note, buffer.data(), n);
            const float start = note.date * c;
            // A date at or below 0 starts the note at sample 0.
            addEnveloped(mix.data(), total, start > 0.0f ? nearest(start) : 0, buffer.data(), n,
                         enveloppe, &peak);
            done += n;
            // Returning here leaves tampon, nbEch and nbEchMix untouched.
            if (progress && !progress(done, work))
                return Outcome::Cancelled;
        }
        // Assigning an empty vector frees the buffer's storage before the sample array is
        // allocated.
        buffer = std::vector<float>();

        // At least one element, so tampon holds an array even when the mix is empty.
        std::unique_ptr<qint16[]> samples(new qint16[size_t(std::max<qint64>(total, 1))]);
        const double m = double(peak);
        for (qint64 k = 0; k < total; ++k)
            samples[k] = toSample16(double(mix[size_t(k)]) * kPeakSample / m);
        *tampon = std::move(samples);
        *nbEch = total;
        *nbEchMix = writtenLength();
        return Outcome::Done;
    } catch (const std::bad_alloc &) {
        return Outcome::OutOfMemory;
    } catch (const std::length_error &) {
        return Outcome::OutOfMemory;
    }
}
