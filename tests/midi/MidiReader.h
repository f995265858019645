#ifndef ZIBTEST_MIDIREADER_H
#define ZIBTEST_MIDIREADER_H

// A reader of Standard MIDI Files and of the MIDI Tuning Standard written for the tests from the
// published standards, independent of the writers under test (it shares no code with midi/): it
// cuts a file into its events, and plays them on a model of a synthesiser that follows the
// standards as fluidsynth does, to tell the frequency each note sounds at.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace miditest {

/// One event of a track: a channel message (status 0x80 … 0xEF and its data), a system
/// exclusive message (bytes from F0 to F7, as sent), or a meta event (FF, its type, its data).
struct Event
{
    qint64 tick = 0;
    QByteArray bytes;
    bool isMeta() const { return quint8(bytes.at(0)) == 0xFF; }
    bool isSysEx() const { return quint8(bytes.at(0)) == 0xF0; }
    int status() const { return quint8(bytes.at(0)) & 0xF0; }
    int channel() const { return quint8(bytes.at(0)) & 0x0F; }
    int data(int k) const { return quint8(bytes.at(k + 1)); }
};

struct File
{
    int format = -1;
    int division = 0;
    QVector<QVector<Event>> tracks;
    QString error; ///< empty when the file read whole and well
};

/// Reads a file: the header chunk, then every track chunk, with running status.
File read(const QByteArray &bytes);

/// The frequency of a tuning word [xx yy zz], Hz; nothing for 7F 7F 7F ("no change").
std::optional<double> wordFrequency(quint8 xx, quint8 yy, quint8 zz);

/// A note as a synthesiser sounds it.
struct Note
{
    qint64 on = 0;
    qint64 off = -1; ///< −1 while it sounds
    int channel = 0;
    int key = 0;
    int velocity = 0;
    double hz = 0;
};

/// A synthesiser that follows the MIDI Tuning Standard: tuning programs in banks filled by bulk
/// tuning dumps (08 01) and real-time single note tuning changes (08 02, bank 0), which a channel
/// applies only once it selects a program (registered parameters 3 and 4, as fluidsynth does);
/// pitch bends of the range registered parameter 0 sets (2 semitones until then). Without a tuning,
/// key k sounds at 440·2^((k − 69)/12).
class Synthesiser
{
public:
    /// Plays the events in order; false, with why, for what the standards forbid (a note on a key
    /// already sounding on its channel, a system exclusive message that is not whole, a bulk
    /// dump whose checksum is wrong).
    bool play(const QVector<Event> &events);

    QVector<Note> notes;
    QString why;
    /// Single note tuning changes and dumps received.
    int tuningMessages = 0;
    /// Per channel: the bend range set by registered parameter 0, semitones (−1 until then), and
    /// the tuning program selected (−1 until then).
    std::array<double, 16> bendRange;
    std::array<int, 16> tuningProgram;
    std::array<int, 16> tuningBank;
    /// Names of the tunings received by dump, by program.
    QMap<int, QByteArray> names;

private:
    struct Channel
    {
        int parameterMsb = 127;
        int parameterLsb = 127;
        int bend = 8192;
    };
    std::array<Channel, 16> m_channels;
    QMap<int, std::array<std::optional<double>, 128>> m_tunings; ///< by bank × 128 + program

    bool sysEx(const QByteArray &m);
    double frequency(int channel, int key) const;
};

/// Cents from b to a.
double cents(double a, double b);

} // namespace miditest

#endif
