/*
 * Cuts a Standard MIDI File into its header fields and one event list per track, then plays a
 * track on a model synthesiser that keeps, per channel, registered parameters, tuning selection
 * and pitch bend to tell each note's frequency. read walks the chunks in order, decoding delta
 * times and running status, and stops at the first problem with its reason in File::error.
 * Synthesiser::play needs the events in order: a note's frequency is fixed when its note on
 * arrives, from the tunings, selection and bend received so far, so later tuning messages,
 * controllers and bends change only later notes.
 */
#include "MidiReader.h"

#include <cmath>

namespace miditest {

namespace {

// Reads n bytes starting at at, most significant first; the caller keeps at + n within b. The
// bytes 00 00 03 C0 give 960.
quint32 bigEndian(const QByteArray &b, int at, int n)
{
    quint32 v = 0;
    for (int k = 0; k < n; ++k)
        v = (v << 8) | quint8(b.at(at + k));
    return v;
}

/// A variable-length number at *pos; false past the end or beyond 4 bytes.
bool variable(const QByteArray &b, int *pos, quint32 *value)
{
    *value = 0;
    // Each byte carries seven bits, and a set high bit means another follows: 81 48 gives (1 << 7)
    // | 0x48 = 200. *pos moves past every byte read, even when false is returned.
    for (int k = 0; k < 4; ++k) {
        if (*pos >= b.size())
            return false;
        const quint8 c = quint8(b.at((*pos)++));
        *value = (*value << 7) | (c & 0x7F);
        if (!(c & 0x80))
            return true;
    }
    return false;
}

// Program change (Cx) and channel pressure (Dx) take one data byte; every other channel status
// takes two.
int dataBytes(int status)
{
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
        return 1;
    default:
        return 2;
    }
}

} // namespace

File read(const QByteArray &bytes)
{
    File f;
    // The header is "MThd", a length of 6, then the format, the track count and the division, two
    // bytes each: 14 bytes in all.
    if (bytes.size() < 14 || !bytes.startsWith("MThd") || bigEndian(bytes, 4, 4) != 6) {
        f.error = QStringLiteral("no header chunk");
        return f;
    }
    f.format = int(bigEndian(bytes, 8, 2));
    const int tracks = int(bigEndian(bytes, 10, 2));
    f.division = int(bigEndian(bytes, 12, 2));
    int pos = 14;
    for (int t = 0; t < tracks; ++t) {
        // Each track is "MTrk", a four-byte length, then its events up to end.
        if (pos + 8 > bytes.size() || bytes.mid(pos, 4) != "MTrk") {
            f.error = QStringLiteral("track %1: no chunk").arg(t);
            return f;
        }
        const int length = int(bigEndian(bytes, pos + 4, 4));
        const int end = pos + 8 + length;
        if (end > bytes.size()) {
            f.error = QStringLiteral("track %1 longer than the file").arg(t);
            return f;
        }
        pos += 8;
        QVector<Event> events;
        qint64 tick = 0;
        int running = 0;
        bool ended = false;
        while (pos < end && !ended) {
            quint32 delta = 0;
            // A delta time must be followed by an event inside the chunk.
            if (!variable(bytes, &pos, &delta) || pos >= end) {
                f.error = QStringLiteral("track %1: a delta time cut").arg(t);
                return f;
            }
            tick += delta;
            Event e;
            e.tick = tick;
            const quint8 first = quint8(bytes.at(pos));
            if (first == 0xFF) {
                quint32 n = 0;
                // A meta event is FF, its type, a variable length, then its data. The stored bytes
                // keep FF and the type but drop the length, so data(0) is the type.
                int p = pos + 2;
                if (!variable(bytes, &p, &n) || p + int(n) > end) {
                    f.error = QStringLiteral("track %1: a meta event cut").arg(t);
                    return f;
                }
                e.bytes = bytes.mid(pos, 2) + bytes.mid(p, int(n));
                // End of Track (type 2F) stops the loop; the check after the loop then requires
                // that it closed the chunk exactly.
                ended = quint8(bytes.at(pos + 1)) == 0x2F;
                pos = p + int(n);
            } else if (first == 0xF0) {
                quint32 n = 0;
                int p = pos + 1;
                if (!variable(bytes, &p, &n) || p + int(n) > end) {
                    f.error = QStringLiteral("track %1: a system exclusive event cut").arg(t);
                    return f;
                }
                // The length is dropped; the data, which ends with F7 as sent, follows F0.
                e.bytes = QByteArray(1, char(0xF0)) + bytes.mid(p, int(n));
                pos = p + int(n);
            } else {
                // A first byte below 0x80 is data and reuses the last channel status. With none
                // yet, running is 0 and the check below refuses it. Statuses F1 to FE other than
                // FF are refused here as well.
                int status = running;
                if (first & 0x80) {
                    status = first;
                    ++pos;
                }
                if (!(status & 0x80) || status >= 0xF0) {
                    f.error = QStringLiteral("track %1: no status at %2").arg(t).arg(pos);
                    return f;
                }
                running = status;
                const int n = dataBytes(status);
                if (pos + n > end) {
                    f.error = QStringLiteral("track %1: a message cut").arg(t);
                    return f;
                }
                e.bytes = QByteArray(1, char(status)) + bytes.mid(pos, n);
                pos += n;
            }
            events.append(e);
        }
        if (!ended || pos != end) {
            f.error = QStringLiteral("track %1: End of Track missing or not last").arg(t);
            return f;
        }
        f.tracks.append(events);
    }
    // The tracks read so far are still returned alongside this error.
    if (pos != bytes.size())
        f.error = QStringLiteral("bytes after the last track");
    return f;
}

std::optional<double> wordFrequency(quint8 xx, quint8 yy, quint8 zz)
{
    if (xx == 0x7F && yy == 0x7F && zz == 0x7F)
        return std::nullopt;
    // xx is the semitone and yy zz a 14-bit fraction of it: 3C 40 00 gives note 60.5, so
    // 440·2^(−8.5/12) ≈ 269.4 Hz.
    const double note = xx + ((yy << 7) | zz) / 16384.0;
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

double cents(double a, double b)
{
    // cents(880, 440) is 1200.
    return 1200 * std::log2(a / b);
}

bool Synthesiser::play(const QVector<Event> &events)
{
    // Only these per-channel selections are reset; notes, received tunings, tuningMessages and the
    // channels' bends and parameters carry over from earlier calls.
    bendRange.fill(-1);
    tuningProgram.fill(-1);
    tuningBank.fill(0);
    for (const Event &e : events) {
        if (e.isMeta())
            continue;
        if (e.isSysEx()) {
            if (!sysEx(e.bytes))
                return false;
            continue;
        }
        const int c = e.channel();
        Channel &ch = m_channels[size_t(c)];
        switch (e.status()) {
        case 0x90:
            if (e.data(1) > 0) {
                for (const Note &n : notes) {
                    // A key still sounding (off < 0) on the same channel may not be struck again.
                    if (n.off < 0 && n.channel == c && n.key == e.data(0)) {
                        why = QStringLiteral("key %1 struck again on channel %2 at %3").arg(n.key).arg(c).arg(e.tick);
                        return false;
                    }
                }
                Note n;
                n.on = e.tick;
                n.channel = c;
                n.key = e.data(0);
                n.velocity = e.data(1);
                // The frequency is frozen here, so a later bend or tuning does not change this
                // note.
                n.hz = frequency(c, n.key);
                notes.append(n);
                break;
            }
            Q_FALLTHROUGH(); // velocity 0: a note off
        case 0x80:
            // The refusal above leaves at most one open note per key and channel to close.
            for (Note &n : notes)
                if (n.off < 0 && n.channel == c && n.key == e.data(0))
                    n.off = e.tick;
            break;
        case 0xB0:
            // Controllers 101 and 100 select a registered parameter. Data entry (6) then sets
            // parameter 0 (bend range in semitones), 3 (tuning program) or 4 (tuning bank).
            // Controller 38 adds cents to the bend range: a range of 2 with 50 becomes 2.5.
            if (e.data(0) == 101)
                ch.parameterMsb = e.data(1);
            else if (e.data(0) == 100)
                ch.parameterLsb = e.data(1);
            else if (e.data(0) == 6 && ch.parameterMsb == 0) {
                if (ch.parameterLsb == 0)
                    bendRange[size_t(c)] = e.data(1);
                else if (ch.parameterLsb == 3)
                    tuningProgram[size_t(c)] = e.data(1);
                else if (ch.parameterLsb == 4)
                    tuningBank[size_t(c)] = e.data(1);
            } else if (e.data(0) == 38 && ch.parameterMsb == 0 && ch.parameterLsb == 0)
                bendRange[size_t(c)] = std::floor(bendRange[size_t(c)]) + e.data(1) / 100.0;
            break;
        case 0xE0:
            // A 14-bit bend, low seven bits first; 8192 is no bend.
            ch.bend = e.data(0) | (e.data(1) << 7);
            break;
        default:
            break;
        }
    }
    return true;
}

bool Synthesiser::sysEx(const QByteArray &m)
{
    if (m.size() < 6 || quint8(m.at(m.size() - 1)) != 0xF7) {
        why = QStringLiteral("a system exclusive message without its F7");
        return false;
    }
    const quint8 universal = quint8(m.at(1));
    // Only universal messages (7E non-real-time, 7F real-time) with sub-ID 08 (tuning) are read.
    // Others are accepted and ignored.
    if ((universal != 0x7E && universal != 0x7F) || quint8(m.at(3)) != 0x08)
        return true; // not the tuning standard
    const quint8 kind = quint8(m.at(4));
    if (universal == 0x7E && kind == 0x01) {
        // A dump is F0 7E, device, 08 01, program (6 bytes), a 16-byte name, 128 three-byte words,
        // a checksum and F7: 408 bytes.
        if (m.size() != 408) {
            why = QStringLiteral("a bulk dump of %1 bytes").arg(m.size());
            return false;
        }
        quint8 sum = 0;
        // The checksum is the XOR of every byte from 7E through the last tuning word, kept to
        // seven bits.
        for (int k = 1; k < 406; ++k)
            sum ^= quint8(m.at(k));
        if ((sum & 0x7F) != quint8(m.at(406))) {
            why = QStringLiteral("a bulk dump's checksum is %1, not %2").arg(quint8(m.at(406))).arg(sum & 0x7F);
            return false;
        }
        const int program = quint8(m.at(5));
        names[program] = m.mid(6, 16);
        // A word of 7F 7F 7F leaves that key's earlier entry, or its absence, as it was.
        auto &tuning = m_tunings[program]; // bank 0
        for (int key = 0; key < 128; ++key) {
            const int at = 22 + 3 * key;
            const std::optional<double> f = wordFrequency(quint8(m.at(at)), quint8(m.at(at + 1)), quint8(m.at(at + 2)));
            if (f)
                tuning[size_t(key)] = f;
        }
        ++tuningMessages;
        return true;
    }
    if (universal == 0x7F && kind == 0x02) {
        const int program = quint8(m.at(5));
        const int count = quint8(m.at(6));
        // The header is F0 7F, device, 08 02, program, count; each key is then key xx yy zz, and
        // F7 ends the message. Two keys take 8 + 8 = 16 bytes.
        if (m.size() != 8 + 4 * count) {
            why = QStringLiteral("a single note tuning change of %1 keys in %2 bytes").arg(count).arg(m.size());
            return false;
        }
        auto &tuning = m_tunings[program]; // bank 0
        for (int k = 0; k < count; ++k) {
            const int at = 7 + 4 * k;
            const std::optional<double> f = wordFrequency(quint8(m.at(at + 1)), quint8(m.at(at + 2)), quint8(m.at(at + 3)));
            if (f)
                tuning[size_t(quint8(m.at(at)))] = f;
        }
        ++tuningMessages;
    }
    // Tuning messages of other kinds are accepted and ignored.
    return true;
}

double Synthesiser::frequency(int channel, int key) const
{
    double hz = 440.0 * std::pow(2.0, (key - 69) / 12.0);
    const int program = tuningProgram[size_t(channel)];
    // Tables are keyed bank × 128 + program, so bank 1 program 5 is 133. A table applies only once
    // the channel has selected a program and that table has been received.
    if (program >= 0 && m_tunings.contains(tuningBank[size_t(channel)] * 128 + program)) {
        const auto &tuning = m_tunings[tuningBank[size_t(channel)] * 128 + program];
        if (tuning[size_t(key)])
            hz = *tuning[size_t(key)];
    }
    // With a range of 2, a bend of 12288 raises the note by (4096/8192)·2 = 1 semitone.
    const double range = bendRange[size_t(channel)] < 0 ? 2.0 : bendRange[size_t(channel)];
    return hz * std::pow(2.0, (m_channels[size_t(channel)].bend - 8192) / 8192.0 * range / 12);
}

} // namespace miditest
