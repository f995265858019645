/*
 * Converts frequencies to and from the MIDI Tuning Standard's three-byte words and builds the
 * standard's messages: the bulk dump, the real-time single note change and the controller sequence
 * that selects a tuning program. bulkDump encodes each frequency itself, writing kNoChange for one
 * that has no word, while noteChange takes words already encoded. Program, key, count and
 * controller bytes are masked to seven bits as they are appended.
 */
#include "midi/MidiTuning.h"

#include "pitch/Pitch.h"

#include <cmath>

namespace {

constexpr quint8 kSysEx = 0xF0;
constexpr quint8 kEndOfSysEx = 0xF7;
constexpr quint8 kNonRealTime = 0x7E;
constexpr quint8 kRealTime = 0x7F;
constexpr quint8 kTuningStandard = 0x08;
constexpr quint8 kBulkDump = 0x01;
constexpr quint8 kSingleNoteChange = 0x02;

/// The highest word that is a frequency, in steps above note 0: 7F 7F 7E.
constexpr qint64 kHighestStep = 127 * qint64(MidiTuning::kSteps) + MidiTuning::kSteps - 2;

QByteArray controller(int channel, int number, int value)
{
    QByteArray m(3, '\0');
    m[0] = char(0xB0 | (channel & 0x0F));
    m[1] = char(number & 0x7F);
    m[2] = char(value & 0x7F);
    return m;
}

void appendWord(QByteArray *bytes, const MidiTuning::Word &word)
{
    for (quint8 b : word)
        bytes->append(char(b));
}

} // namespace

double MidiTuning::lowestFrequency()
{
    return pitch::midiNoteFrequency(0.0);
}

double MidiTuning::highestFrequency()
{
    return pitch::midiNoteFrequency(double(kHighestStep) / kSteps);
}

std::optional<MidiTuning::Word> MidiTuning::encode(double hz)
{
    if (!(hz > 0) || !std::isfinite(hz))
        return std::nullopt;
    // The note number is rounded to whole steps. 440 Hz gives note 69 and 69 × 16384 = 1130496
    // steps; note 69.5 gives 1138688.
    const double steps = std::round(pitch::midiNoteOfFrequency(hz) * kSteps);
    if (!(steps >= 0 && steps <= double(kHighestStep)))
        return std::nullopt;
    const qint64 s = qint64(steps);
    // The semitone and its 14-bit fraction split into three bytes. 1138688 steps give semitone 69
    // and fraction 8192, so the word is 69, 8192 >> 7 = 64, and 0.
    const qint64 fraction = s % kSteps;
    return Word{{quint8(s / kSteps), quint8(fraction >> 7), quint8(fraction & 0x7F)}};
}

double MidiTuning::decode(const Word &word)
{
    // A byte above 7F cannot be a MIDI data byte, so such a word decodes to 0, like kNoChange.
    if (word == kNoChange || word[0] > 0x7F || word[1] > 0x7F || word[2] > 0x7F)
        return 0;
    return pitch::midiNoteFrequency(word[0] + double((word[1] << 7) | word[2]) / kSteps);
}

QByteArray MidiTuning::bulkDump(const std::array<double, kKeys> &hz, int program, const QString &name, int *unchanged)
{
    QByteArray dump;
    dump.reserve(kBulkDumpLength);
    dump.append(char(kSysEx));
    dump.append(char(kNonRealTime));
    dump.append(char(kAllDevices));
    dump.append(char(kTuningStandard));
    dump.append(char(kBulkDump));
    dump.append(char(program & 0x7F));
    dump.append(asciiName(name));
    // Counts the keys written as kNoChange, reported through unchanged when the caller asks.
    int left = 0;
    for (double f : hz) {
        const std::optional<Word> word = encode(f);
        if (!word)
            ++left;
        appendWord(&dump, word.value_or(kNoChange));
    }
    // Starting at index 1 skips F0, so the exclusive or covers 7E through the last word byte, name
    // included.
    quint8 checksum = 0;
    for (int k = 1; k < dump.size(); ++k)
        checksum ^= quint8(dump.at(k));
    dump.append(char(checksum & 0x7F));
    dump.append(char(kEndOfSysEx));
    if (unchanged)
        *unchanged = left;
    return dump;
}

QByteArray MidiTuning::noteChange(const QVector<KeyWord> &keys, int program)
{
    QByteArray m;
    m.append(char(kSysEx));
    m.append(char(kRealTime));
    m.append(char(kAllDevices));
    m.append(char(kTuningStandard));
    m.append(char(kSingleNoteChange));
    m.append(char(program & 0x7F));
    // The count is one 7-bit byte, so callers must split lists longer than kMaxKeysPerChange.
    m.append(char(keys.size() & 0x7F));
    for (const KeyWord &k : keys) {
        m.append(char(k.key & 0x7F));
        appendWord(&m, k.word);
    }
    m.append(char(kEndOfSysEx));
    return m;
}

QVector<QByteArray> MidiTuning::tuningSelection(int channel, int bank, int program)
{
    constexpr int kParameterMsb = 101;
    constexpr int kParameterLsb = 100;
    constexpr int kDataEntry = 6;
    constexpr int kTuningProgram = 3;
    constexpr int kTuningBank = 4;
    constexpr int kNull = 127;
    // Bank first, then program, each selected, set by data entry, and followed by the null
    // parameter.
    return {controller(channel, kParameterMsb, 0),     controller(channel, kParameterLsb, kTuningBank),
            controller(channel, kDataEntry, bank),     controller(channel, kParameterMsb, 0),
            controller(channel, kParameterLsb, kTuningProgram), controller(channel, kDataEntry, program),
            controller(channel, kParameterMsb, kNull), controller(channel, kParameterLsb, kNull)};
}

QByteArray MidiTuning::asciiName(const QString &name)
{
    QByteArray ascii;
    // Decomposed, an accented letter is its letter followed by marks, which are left out.
    for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
        // Checked before each character, so at most kNameLength characters are kept even when
        // marks are skipped.
        if (ascii.size() == kNameLength)
            break;
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const ushort u = c.unicode();
        // After decomposition, é has become e plus a mark, so it yields e. Other characters
        // outside printable ASCII become '?'.
        ascii.append(u >= 0x20 && u <= 0x7E ? char(u) : '?');
    }
    // Pads with blanks to exactly kNameLength bytes, keeping the dump's length fixed.
    return ascii.leftJustified(kNameLength, ' ');
}
