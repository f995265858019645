#ifndef STANDARDMIDIFILE_H
#define STANDARDMIDIFILE_H

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

/// A Standard MIDI File of format 0 (MIDI Manufacturers Association, "Standard MIDI Files 1.0"):
/// the events of one track, each at its tick, written in time order.
///
///     "MThd" 00 00 00 06   the header chunk, 6 bytes long:
///     00 00                format 0, one track
///     00 01                one track chunk
///     tt tt                ticks per quarter note (the division)
///     "MTrk" ll ll ll ll   the track chunk and its length, then each event after its delta
///                          time (the ticks since the event before, as a variable-length number),
///                          ending with the meta event End of Track, FF 2F 00
///
/// Events at one tick are written in the order of their Rank, then in the order they were added:
/// a note that ends where another begins on the same key ends first, and a key is retuned, or a
/// channel bent, before the note that needs it sounds. Running status is not used: every
/// channel message carries its status byte.
class StandardMidiFile
{
public:
    /// The longest time a file may hold, ticks: the largest variable-length number.
    static constexpr qint64 kMaxTick = 0x0FFFFFFF;

    enum class Rank { Setup, NoteOff, Tuning, NoteOn };

    explicit StandardMidiFile(int ticksPerQuarter);

    int ticksPerQuarter() const { return m_ticksPerQuarter; }

    /// Adds event, as it stands in a track after its delta time (a channel message, a system
    /// exclusive event from sysEx(), a meta event), at tick (0 … kMaxTick).
    void add(qint64 tick, Rank rank, const QByteArray &event);

    /// The whole file. End of Track follows the last event.
    QByteArray bytes() const;

    /// A variable-length number: 7 bits a byte, most significant first, every byte but the last
    /// with its high bit set (0 … kMaxTick: 1 to 4 bytes).
    static QByteArray variableLength(quint32 value);

    // Events, channel 0 … 15, data 0 … 127.
    static QByteArray noteOn(int channel, int key, int velocity);
    static QByteArray noteOff(int channel, int key);
    static QByteArray programChange(int channel, int program);
    static QByteArray controlChange(int channel, int controller, int value);
    /// value 0 … 16383, 8192 the centre: least significant 7 bits first.
    static QByteArray pitchBend(int channel, int value);
    /// Meta event Set Tempo: FF 51 03 and microseconds per quarter note on 3 bytes.
    static QByteArray tempo(quint32 microsecondsPerQuarter);
    /// Meta event Sequence/Track Name: FF 03, the length, the text in UTF-8.
    static QByteArray trackName(const QString &name);
    /// A system exclusive message F0 … F7 as a track holds it: F0, the length of what follows,
    /// the rest of the message (its F7 included).
    static QByteArray sysEx(const QByteArray &message);

private:
    struct Event
    {
        qint64 tick;
        Rank rank;
        int order;
        QByteArray bytes;
    };

    int m_ticksPerQuarter;
    QVector<Event> m_events;
};

#endif
