/*
 * Plays the list row by row on two timers: a repeating step timer calls step, which advances the
 * ListWalk and asks the host what the row sounds. step then starts a tone or passes on at once.
 * When the walk ends, a single-shot timer calls stop a second later, which releases the tone and
 * emits finished. The host gives the step length and tone settings at each step, and it is told of
 * refused or failed tones. The tone is one AudioPlay in m_tone, deleted and remade at each
 * sounding row.
 */
#include "intervals/ListPlayback.h"

#include "pitch/Pitch.h"
#include "synth/AudioPlay.h"
#include "synth/Nyquist.h"

ListPlayback::ListPlayback(Host *host, QObject *parent)
    : QObject(parent), m_host(host)
{
    // Only the stop timer fires once; the step timer repeats until stopped.
    m_stopTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, &ListPlayback::step);
    connect(&m_stopTimer, &QTimer::timeout, this, &ListPlayback::stop);
}

ListPlayback::~ListPlayback()
{
    m_stepTimer.stop();
    m_stopTimer.stop();
    // Deleting the tone needs nothing of the subclass.
    delete m_tone;
}

void ListPlayback::start(const QVector<int> &rows, int lastPosition)
{
    releaseTone();
    m_walk = ListWalk(rows, lastPosition);
    m_stopTimer.stop();
    m_stepTimer.start(m_host->stepMs());
}

void ListPlayback::stop()
{
    m_stepTimer.stop();
    m_stopTimer.stop();
    releaseTone();
    emit finished();
}

bool ListPlayback::playing() const
{
    return toneSounding() || m_stepTimer.isActive();
}

bool ListPlayback::toneSounding() const
{
    return m_tone && m_tone->sounding();
}

void ListPlayback::step()
{
    // On the walk's end the step timer stops, but the row below still plays, and its tone is held
    // until the stop timer calls stop 1000 ms later.
    const bool ended = m_walk.step();
    if (ended) {
        m_stepTimer.stop();
        m_stopTimer.start(1000);
    }
    // Read at every step, so a duration changed during playback applies from the next row.
    m_stepTimer.setInterval(m_host->stepMs());

    const Step row = m_host->visit(m_walk.row(), m_walk.position());
    silenceTone();
    if (!row.sounds) {
        // Categories and unchecked intervals are passed at once.
        if (m_stepTimer.isActive())
            m_stepTimer.setInterval(1);
        return;
    }

    const ToneSettings settings = m_host->toneSettings();
    const float f = row.frequency;
    // Both limits are needed: at a 22050 Hz rate, 12000 Hz is within range but refused as
    // AboveNyquist.
    if (pitch::inToneRange(f) && belowNyquist(f, settings.sampleRate)) {
        playRow(f, settings);
        return;
    }
    // The playback goes on with the next row once the message is read.
    const bool stepping = m_stepTimer.isActive();
    // The timer waits while the host shows its message, and restarts only if it was stepping, so
    // the held last tone is not disturbed.
    m_stepTimer.stop();
    m_host->refuse(pitch::inToneRange(f) ? Refusal::AboveNyquist : Refusal::OutOfRange, f, settings.sampleRate);
    if (stepping)
        m_stepTimer.start();
}

void ListPlayback::playRow(float hz, const ToneSettings &settings)
{
    if (settings.lacksModel()) {
        stop();
        m_host->fail(Failure::NoModel);
        return;
    }
    // The previous row's player is deleted before a new one is made.
    releaseTone();
    switch (startTone(hz, settings)) {
    case ToneStart::Started:
        emit toneStarted();
        return;
    case ToneStart::SilentModel:
        // A "&Stop" over silence would pass a failure for a playing list.
        stop();
        m_host->fail(Failure::SilentModel);
        return;
    case ToneStart::NoOutput:
        stop();
        m_host->fail(Failure::NoOutput);
        return;
    }
}

ToneStart ListPlayback::startTone(float hz, const ToneSettings &settings)
{
    m_tone = new AudioPlay(settings.sampleRate);
    m_tone->setParent(this);
    return m_tone->start(hz, 1, settings);
}

void ListPlayback::silenceTone()
{
    if (toneSounding())
        m_tone->sortie->stop();
}

void ListPlayback::releaseTone()
{
    delete m_tone;
    m_tone = nullptr;
}
