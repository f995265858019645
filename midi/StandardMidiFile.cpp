/*
 * Builds a format-0 Standard MIDI File in memory. Events are collected with a tick, a rank and
 * their insertion index; bytes() sorts them by tick, then rank, then insertion, and writes the
 * delta time before each. The static helpers make the raw event bytes: channel messages with 7-bit
 * data bytes, meta events for tempo and track name, and system exclusive events in the file's
 * length-prefixed form. add may be called in any order, and bytes() sorts a copy, leaving the
 * collected events as they are.
 */
#include "midi/StandardMidiFile.h"

#include <QtEndian>

#include <algorithm>

namespace {

QByteArray bigEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray bigEndian16(quint16 v)
{
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray channelMessage(int status, int channel, int first, int second)
{
    QByteArray m(3, '\0');
    m[0] = char(status | (channel & 0x0F));
    m[1] = char(first & 0x7F);
    m[2] = char(second & 0x7F);
    return m;
}

} // namespace

StandardMidiFile::StandardMidiFile(int ticksPerQuarter)
    : m_ticksPerQuarter(ticksPerQuarter)
{
}

void StandardMidiFile::add(qint64 tick, Rank rank, const QByteArray &event)
{
    // Ticks are clamped to 0 … kMaxTick. The current count of events serves as the insertion index
    // that breaks ties in bytes().
    m_events.append({std::clamp<qint64>(tick, 0, kMaxTick), rank, m_events.size(), event});
}

QByteArray StandardMidiFile::bytes() const
{
    QVector<Event> events = m_events;
    // std::sort is not stable, so the insertion index as the last key makes the order of equal
    // tick and rank events follow add order.
    std::sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
        if (a.tick != b.tick)
            return a.tick < b.tick;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.order < b.order;
    });
    QByteArray track;
    qint64 last = 0;
    for (const Event &e : events) {
        // Deltas are never negative, because the events are sorted by tick.
        track += variableLength(quint32(e.tick - last));
        track += e.bytes;
        last = e.tick;
    }
    // The end-of-track meta event closes the track at delta 0, after the last event.
    track += variableLength(0);
    track += QByteArray("\xFF\x2F\x00", 3);

    // Header chunk: length 6, format 0, one track, and the ticks a quarter note as the division.
    QByteArray file = "MThd" + bigEndian32(6) + bigEndian16(0) + bigEndian16(1) + bigEndian16(quint16(m_ticksPerQuarter));
    file += "MTrk" + bigEndian32(quint32(track.size())) + track;
    return file;
}

QByteArray StandardMidiFile::variableLength(quint32 value)
{
    value &= kMaxTick;
    QByteArray b(1, char(value & 0x7F));
    // Seven bits a byte, most significant first, every byte but the last with its high bit set.
    // 960 gives 7 and 64, written 87 40; 0 gives the single byte 00.
    while (value >>= 7)
        b.prepend(char(0x80 | (value & 0x7F)));
    return b;
}

QByteArray StandardMidiFile::noteOn(int channel, int key, int velocity)
{
    return channelMessage(0x90, channel, key, velocity);
}

QByteArray StandardMidiFile::noteOff(int channel, int key)
{
    return channelMessage(0x80, channel, key, 0);
}

QByteArray StandardMidiFile::programChange(int channel, int program)
{
    QByteArray m(2, '\0');
    m[0] = char(0xC0 | (channel & 0x0F));
    m[1] = char(program & 0x7F);
    return m;
}

QByteArray StandardMidiFile::controlChange(int channel, int controller, int value)
{
    return channelMessage(0xB0, channel, controller, value);
}

QByteArray StandardMidiFile::pitchBend(int channel, int value)
{
    const int v = std::clamp(value, 0, 16383);
    // The 14-bit value is sent low 7 bits first, then high 7 bits: 8192 gives 00 40.
    return channelMessage(0xE0, channel, v & 0x7F, v >> 7);
}

QByteArray StandardMidiFile::tempo(quint32 microsecondsPerQuarter)
{
    QByteArray m("\xFF\x51\x03", 3);
    // The meta event holds three bytes, so longer quarter notes are capped at 0xFFFFFF µs.
    const quint32 t = std::min<quint32>(microsecondsPerQuarter, 0xFFFFFF);
    m.append(char(t >> 16)).append(char((t >> 8) & 0xFF)).append(char(t & 0xFF));
    return m;
}

QByteArray StandardMidiFile::trackName(const QString &name)
{
    const QByteArray text = name.toUtf8();
    // The length counts UTF-8 bytes, not characters.
    return QByteArray("\xFF\x03", 2) + variableLength(quint32(text.size())) + text;
}

QByteArray StandardMidiFile::sysEx(const QByteArray &message)
{
    // The message's first byte is dropped and F0 is written again before the length. The length
    // counts the rest, including its closing F7.
    const QByteArray rest = message.mid(1);
    return QByteArray(1, char(0xF0)) + variableLength(quint32(rest.size())) + rest;
}
