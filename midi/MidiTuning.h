#ifndef MIDITUNING_H
#define MIDITUNING_H

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <array>
#include <optional>

/// Frequencies as the MIDI Tuning Standard writes them, and the two of its messages ZIB sends
/// (MIDI Manufacturers Association, "MIDI Tuning Standard", part of the MIDI 1.0 standard's
/// detailed document, and its extensions CA-020/CA-021).
///
/// A frequency is three 7-bit data bytes [xx yy zz]: xx the equal-tempered semitone at or below
/// it (MIDI note numbers: 0 is 8.1758 Hz, 69 is A4 at 440 Hz), yy zz the fraction of a semitone
/// above it in units of 1/16384 semitone (100/16384 = 0.0061 cent), yy its 7 high bits and zz its
/// 7 low ones. The highest value, 7F 7F 7F, is reserved: it means "no change" for that key. So a
/// word holds 8.1758 Hz (note 0) up to note 127 + 16382/16384, 13289.7 Hz.
///
/// A synthesiser keeps tunings in numbered tuning programs (0 … 127, grouped in banks); it tunes
/// a channel with one only once the channel selects it, by the registered parameters 3 (tuning
/// program) and 4 (tuning bank): see tuningSelection().
class MidiTuning
{
public:
    using Word = std::array<quint8, 3>;
    static constexpr int kKeys = 128;
    /// A word's fraction: 2^14 steps a semitone.
    static constexpr int kSteps = 16384;
    /// The device ID of a message for every device.
    static constexpr quint8 kAllDevices = 0x7F;
    /// Length of the bulk tuning dump, F0 and F7 included.
    static constexpr int kBulkDumpLength = 408;
    /// Characters of a tuning's name in the dump.
    static constexpr int kNameLength = 16;
    /// Keys one single note tuning change may retune (its count is one data byte).
    static constexpr int kMaxKeysPerChange = 127;

    /// "No change": the reserved word 7F 7F 7F.
    static constexpr Word kNoChange{{0x7F, 0x7F, 0x7F}};

    /// The frequencies a word holds, Hz: note 0 and note 127 + 16382/16384.
    static double lowestFrequency();
    static double highestFrequency();

    /// The word of a frequency in Hz: its note number rounded to the nearest 1/16384 of a
    /// semitone (so within 0.0031 cent of it). None for a frequency outside lowestFrequency() …
    /// highestFrequency() or not a finite number.
    static std::optional<Word> encode(double hz);
    /// The frequency of a word, Hz; 0 for kNoChange or a byte above 7F.
    static double decode(const Word &word);

    /// The bulk tuning dump of 128 keys, a non-real-time universal system exclusive message of
    /// kBulkDumpLength bytes:
    ///
    ///     F0           start of system exclusive
    ///     7E           universal non-real-time
    ///     7F           device ID: every device
    ///     08           sub-ID 1: MIDI Tuning Standard
    ///     01           sub-ID 2: bulk tuning dump
    ///     tt           tuning program, 0 … 127
    ///     16 bytes     the tuning's name, ASCII (asciiName)
    ///     xx yy zz     × 128: the word of key 0, of key 1, … of key 127
    ///     cs           checksum: the exclusive or of every byte from 7E to the last zz, its
    ///                  high bit cleared
    ///     F7           end of system exclusive
    ///
    /// hz[k] is the frequency of key k; a key whose frequency has no word (0, or outside the
    /// range) is written kNoChange and counted in *unchanged when given.
    static QByteArray bulkDump(const std::array<double, kKeys> &hz, int program, const QString &name,
                               int *unchanged = nullptr);

    struct KeyWord
    {
        int key = 0; ///< MIDI key, 0 … 127
        Word word{};
    };

    /// The real-time single note tuning change of tuning program `program`, which retunes the
    /// keys given at once, sounding notes included:
    ///
    ///     F0 7F 7F 08 02 tt ll [kk xx yy zz] × ll F7
    ///
    /// (universal real-time, every device, MIDI Tuning Standard, single note tuning change, the
    /// program, the count of keys, then each key and its word). At most kMaxKeysPerChange keys.
    static QByteArray noteChange(const QVector<KeyWord> &keys, int program);

    /// The controller messages by which a channel (0 … 15) selects tuning program `program` of
    /// bank `bank`: registered parameter 4 (tuning bank select) then 3 (tuning program select),
    /// each as controllers 101 = 0, 100 = the parameter, 6 = its value, then the null parameter
    /// (101 = 100 = 127) so that a later data entry changes nothing. Three-byte channel messages,
    /// one after the other.
    static QVector<QByteArray> tuningSelection(int channel, int bank, int program);

    /// A name as the dump holds it: kNameLength printable ASCII characters, accented letters
    /// without their accent, any other character "?", blanks after it.
    static QByteArray asciiName(const QString &name);
};

#endif
