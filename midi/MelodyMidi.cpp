/*
 * Turns a rendered melody into the bytes of a one-track MIDI file and writes it, with optional
 * Scala scale and keyboard files beside it. serialise keeps the sounding notes, converts their
 * dates to ticks, refuses any note outside the file's time or the variant's frequency range, and
 * sorts the notes by start tick. It then fills a StandardMidiFile with setup events and hands the
 * sorted notes to one of two allocators: tuningChanges retunes keys on one channel, and pitchBends
 * spreads the notes over channels and bends each one. Both allocators assume the notes arrive in
 * start order and that every frequency passed playable for their variant.
 */
#include "midi/MelodyMidi.h"

#include "intervals/KeyboardMapping.h"
#include "intervals/ListInterv.h"
#include "intervals/ScalaFile.h"
#include "melody/MelodyRender.h"
#include "midi/MidiFileWrite.h"
#include "midi/MidiTuning.h"
#include "midi/StandardMidiFile.h"
#include "pitch/Pitch.h"

#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using Rank = StandardMidiFile::Rank;

/// A note as the file places it.
struct Placed
{
    qint64 on = 0;   ///< ticks
    qint64 off = 0;  ///< ticks, after on
    // Frequency from MelodyRender::frequency, already accepted by playable for the chosen variant
    // when the Placed is built.
    double hz = 0;
    int velocity = 0;
    float date = 0;  ///< beats, to name the note in a refusal
};

// Marks a key or channel that has never sounded. It lies so far below any tick that both `endsAt
// <= on` and `endsAt <= on - settleTicks` hold. Being half the minimum, it does not overflow when
// compared.
constexpr qint64 kNever = std::numeric_limits<qint64>::min() / 2;

QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

/// The MIDI key nearest a fractional note number, or −1 beyond 0 … 127.
int nearestKey(double note)
{
    // For example, 60.4 rounds to 60, while 127.6 rounds to 128 and gives −1.
    const double k = std::round(note);
    return k >= 0 && k <= 127 ? int(k) : -1;
}

/// The keys from the one nearest note outwards, nearer first.
std::array<int, MidiTuning::kKeys> keysByDistance(double note)
{
    std::array<int, MidiTuning::kKeys> keys;
    for (int k = 0; k < MidiTuning::kKeys; ++k)
        keys[size_t(k)] = k;
    // stable_sort keeps ties in key order, so for a note at exactly 60.5 key 60 comes before key
    // 61. For 60.3 the order starts 60, 61, 59, 62.
    std::stable_sort(keys.begin(), keys.end(),
                     [note](int a, int b) { return std::fabs(a - note) < std::fabs(b - note); });
    return keys;
}

/// Whether a note sounds: some amplitude, and at least a tick long.
bool sounds(const MelodyRender::Note &note)
{
    // Both ends are rounded to ticks before they are compared. A note at beat 1 lasting 0.0004
    // beat gives 960 and round(960.384) = 960, so it is left out.
    return MelodyMidi::velocity(note.ampl) > 0 &&
           std::round((double(note.date) + double(note.dur)) * MelodyMidi::kTicksPerBeat) >
               std::round(double(note.date) * MelodyMidi::kTicksPerBeat);
}

bool playable(double hz, MelodyMidi::Variant variant)
{
    // TuningChanges accepts any frequency a tuning word can hold. PitchBends needs a finite
    // positive frequency whose nearest key lies within 0 … 127, since the bend covers the
    // remaining fraction.
    if (variant == MelodyMidi::Variant::TuningChanges)
        return MidiTuning::encode(hz).has_value();
    return hz > 0 && std::isfinite(hz) && nearestKey(pitch::midiNoteOfFrequency(hz)) >= 0;
}

/// The first of candidates that `take` accepts, or −1.
template <class Candidates, class Take>
int firstOf(const Candidates &candidates, Take take)
{
    for (int c : candidates)
        if (take(c))
            return c;
    return -1;
}

/// The tuning changes: every note on channel 0, on a key retuned to it.
FileResult<> tuningChanges(const QVector<Placed> &notes, int program, qint64 settleTicks, StandardMidiFile *file)
{
    constexpr int kChannel = 0;
    std::array<std::optional<MidiTuning::Word>, MidiTuning::kKeys> tuned;
    std::array<qint64, MidiTuning::kKeys> endsAt; ///< the tick the key's last note ends
    endsAt.fill(kNever);
    QMap<qint64, QVector<MidiTuning::KeyWord>> changes;

    for (const Placed &n : notes) {
        // The optional is dereferenced unchecked because serialise refuses, before calling here,
        // every note whose frequency encode rejects.
        const MidiTuning::Word word = *MidiTuning::encode(n.hz);
        const std::array<int, MidiTuning::kKeys> keys = keysByDistance(pitch::midiNoteOfFrequency(n.hz));
        const auto silent = [&](int k) { return endsAt[size_t(k)] <= n.on; };
        // First choice: a silent key already holding this exact word, so that no tuning change has
        // to be sent.
        int key = firstOf(keys, [&](int k) { return silent(k) && tuned[size_t(k)] == word; });
        if (key < 0)
            key = firstOf(keys, [&](int k) { return endsAt[size_t(k)] <= n.on - settleTicks; });
        if (key < 0)
            key = firstOf(keys, silent);
        // Reached only when all 128 keys are still sounding at this note's start.
        if (key < 0)
            return FileResult<>::failure(FileProblem::BadValue,
                                         MelodyMidi::tr("plus de 128 notes sonnent ensemble à la date %1").arg(g6(double(n.date))));
        // Only an actual change of word is recorded. Grouping the changes by tick lets all the
        // keys retuned at one tick go out in shared messages.
        if (tuned[size_t(key)] != word) {
            changes[n.on].append({key, word});
            tuned[size_t(key)] = word;
        }
        // Because the silence test is <=, a note starting exactly at this off tick may reuse the
        // key.
        endsAt[size_t(key)] = n.off;
        file->add(n.on, Rank::NoteOn, StandardMidiFile::noteOn(kChannel, key, n.velocity));
        file->add(n.off, Rank::NoteOff, StandardMidiFile::noteOff(kChannel, key));
    }
    // QMap iterates in ascending tick order. Each tick's changes are split into messages of at
    // most kMaxKeysPerChange keys, because noteChange writes the count in one 7-bit byte. For
    // example, 130 changes at one tick give two messages, of 127 and 3 keys.
    for (auto at = changes.cbegin(); at != changes.cend(); ++at) {
        for (int from = 0; from < at.value().size(); from += MidiTuning::kMaxKeysPerChange) {
            const QVector<MidiTuning::KeyWord> some = at.value().mid(from, MidiTuning::kMaxKeysPerChange);
            // Ranked Tuning, so that bytes() orders these messages against the note events of the
            // same tick by rank, not by the order in which they were added.
            file->add(at.key(), Rank::Tuning,
                      StandardMidiFile::sysEx(MidiTuning::noteChange(some, MelodyMidi::kTuningProgram)));
        }
    }
    // These setup events are added after the notes but still land at tick 0, because bytes() sorts
    // by tick and rank.
    if (program >= 0)
        file->add(0, Rank::Setup, StandardMidiFile::programChange(kChannel, program));
    // Channel 0 selects bank 0, program kTuningProgram, which is the program the changes above
    // fill.
    for (const QByteArray &m : MidiTuning::tuningSelection(kChannel, 0, MelodyMidi::kTuningProgram))
        file->add(0, Rank::Setup, m);
    return FileResult<>();
}

/// The pitch bends: each sounding note on a channel of its own, bent to it.
FileResult<> pitchBends(const QVector<Placed> &notes, int program, StandardMidiFile *file)
{
    constexpr int kCentre = 8192;
    QVector<int> channels;
    // Channels are listed in ascending order without the percussion channel, leaving
    // kMelodicChannels entries, so firstOf prefers lower channels.
    for (int c = 0; c < 16; ++c)
        if (c != MelodyMidi::kPercussionChannel)
            channels << c;
    std::array<qint64, 16> endsAt; ///< the tick the channel's last note ends
    std::array<int, 16> bend;      ///< the channel's bend, −1 before the first
    std::array<bool, 16> used{};
    endsAt.fill(kNever);
    bend.fill(-1);

    for (const Placed &n : notes) {
        const double note = pitch::midiNoteOfFrequency(n.hz);
        const int key = nearestKey(note);
        // The offset from the nearest key is scaled so that kBendRangeSemitones maps to 8192
        // steps. Note 60.25 gives key 60 and 8192 + round(0.25 / 2 × 8192) = 9216. The clamp keeps
        // the value within 14 bits.
        const int value = std::clamp(kCentre + int(std::lround((note - key) / MelodyMidi::kBendRangeSemitones * kCentre)),
                                     0, 2 * kCentre - 1);
        const auto silent = [&](int c) { return endsAt[size_t(c)] <= n.on; };
        // A silent channel bent so already: nothing to send, no release bent.
        int channel = firstOf(channels, [&](int c) { return silent(c) && bend[size_t(c)] == value; });
        // Otherwise the one silent for the longest time, whose release has faded most.
        if (channel < 0) {
            // The earliest endsAt wins, so a never-used channel, at kNever, is taken before any
            // used one. Because the comparison is strict, ties go to the lower channel.
            for (int c : channels)
                if (silent(c) && (channel < 0 || endsAt[size_t(c)] < endsAt[size_t(channel)]))
                    channel = c;
        }
        if (channel < 0)
            return FileResult<>::failure(
                FileProblem::BadValue,
                MelodyMidi::tr("plus de %1 notes sonnent ensemble à la date %2 : chacune a son canal, et le MIDI n'en a "
                               "que %1 pour les mélodies")
                    .arg(MelodyMidi::kMelodicChannels)
                    .arg(g6(double(n.date))));
        // A bend is sent only when the channel's value changes, at the note's own tick.
        if (bend[size_t(channel)] != value) {
            file->add(n.on, Rank::Tuning, StandardMidiFile::pitchBend(channel, value));
            bend[size_t(channel)] = value;
        }
        // used limits the setup below to the channels that actually carried a note.
        used[size_t(channel)] = true;
        endsAt[size_t(channel)] = n.off;
        file->add(n.on, Rank::NoteOn, StandardMidiFile::noteOn(channel, key, n.velocity));
        file->add(n.off, Rank::NoteOff, StandardMidiFile::noteOff(channel, key));
    }
    // Only used channels get a program and a bend range, so a melody never sounding more than two
    // notes at once configures two channels.
    for (int c : channels) {
        if (!used[size_t(c)])
            continue;
        if (program >= 0)
            file->add(0, Rank::Setup, StandardMidiFile::programChange(c, program));
        // The bend range, registered parameter 0: semitones, then cents; then the null parameter.
        for (const auto &[number, value] : {std::pair<int, int>{101, 0}, {100, 0}, {6, MelodyMidi::kBendRangeSemitones},
                                            {38, 0}, {101, 127}, {100, 127}})
            file->add(0, Rank::Setup, StandardMidiFile::controlChange(c, number, value));
    }
    return FileResult<>();
}

} // namespace

// NaN fails the > test, so it gives 0 like a negative amplitude. Amplitudes above 1 are capped,
// giving 127. For example, 0.5 gives lround(63.5) = 64, and 0.001 gives 0 before the clamp lifts
// it to 1.
int MelodyMidi::velocity(float ampl)
{
    if (!(ampl > 0.0f))
        return 0;
    return std::clamp(int(std::lround(127.0 * double(std::min(ampl, 1.0f)))), 1, 127);
}

double MelodyMidi::lowestFrequency(Variant variant)
{
    return variant == Variant::TuningChanges ? MidiTuning::lowestFrequency() : pitch::midiNoteFrequency(-0.5);
}

double MelodyMidi::highestFrequency(Variant variant)
{
    return variant == Variant::TuningChanges ? MidiTuning::highestFrequency() : pitch::midiNoteFrequency(127.5);
}

// Uses the same sounds and playable tests as serialise, so the note found is one serialise would
// also refuse for its frequency.
int MelodyMidi::firstNoteOutOfRange(const MelodyRender &melody, Variant variant)
{
    for (int i = 0; i < melody.notes.size(); ++i)
        if (sounds(melody.notes[i]) && !playable(double(melody.frequency(melody.notes[i])), variant))
            return i;
    return -1;
}

FileResult<QByteArray> MelodyMidi::serialise(const MelodyRender &melody, const Options &options)
{
    const auto refuse = [](const QString &why) { return FileResult<QByteArray>::failure(FileProblem::BadValue, why); };
    // A quarter note of 1 µs up to 2^24 − 1 µs.
    if (!(melody.tempo >= kLowestTempo && melody.tempo <= kHighestTempo))
        return refuse(tr("le tempo %1 n'est pas un nombre de battements par minute").arg(g6(double(melody.tempo))));

    QVector<Placed> notes;
    // Silent notes are dropped before any check, so a silent note with an odd date or frequency
    // never causes a refusal.
    for (const MelodyRender::Note &note : melody.notes) {
        if (!sounds(note))
            continue;
        Placed p;
        p.velocity = velocity(note.ampl);
        p.date = note.date;
        // Dates in beats become ticks: beat 1.5 gives 1440.
        const double on = std::round(double(note.date) * kTicksPerBeat);
        const double off = std::round((double(note.date) + double(note.dur)) * kTicksPerBeat);
        // The negated form also refuses NaN dates, for which both comparisons are false.
        if (!(on >= 0 && off <= double(StandardMidiFile::kMaxTick)))
            return refuse(tr("la note à la date %1 sort du temps qu'un fichier MIDI peut tenir").arg(g6(double(note.date))));
        p.on = qint64(on);
        p.off = qint64(off);
        p.hz = double(melody.frequency(note));
        if (!playable(p.hz, options.variant))
            return refuse(tr("la note à la date %1 (%2 Hz) sort de l'étendue du MIDI, %3 … %4 Hz")
                              .arg(g6(double(note.date)), g6(p.hz), g6(lowestFrequency(options.variant)),
                                   g6(highestFrequency(options.variant))));
        notes.append(p);
    }
    // stable_sort keeps the melody's order among notes starting together. Both allocators need the
    // notes in start order, since their silence tests compare against earlier notes' off ticks.
    std::stable_sort(notes.begin(), notes.end(), [](const Placed &a, const Placed &b) { return a.on < b.on; });

    StandardMidiFile file(kTicksPerBeat);
    if (!options.title.isEmpty())
        file.add(0, Rank::Setup, StandardMidiFile::trackName(options.title));
    // Microseconds a minute divided by beats a minute: 120 gives 500000 µs a quarter note.
    file.add(0, Rank::Setup, StandardMidiFile::tempo(quint32(std::lround(60.0e6 / double(melody.tempo)))));
    // The release time converted to ticks at this tempo and rounded up, so that a key counts as
    // settled only after at least kReleaseSeconds.
    const qint64 settle = qint64(std::ceil(kReleaseSeconds * double(melody.tempo) / 60.0 * kTicksPerBeat));
    // A program outside 0 … 127 is treated as none, so no program change is written.
    const int program = options.program >= 0 && options.program <= 127 ? options.program : -1;
    const FileResult<> placed = options.variant == Variant::TuningChanges ? tuningChanges(notes, program, settle, &file)
                                                                          : pitchBends(notes, program, &file);
    if (!placed)
        return FileResult<QByteArray>::failure(placed);
    return file.bytes();
}

FileResult<> MelodyMidi::write(const QString &path, const MelodyRender &melody, const Options &options)
{
    const FileResult<QByteArray> bytes = serialise(melody, options);
    if (!bytes)
        return FileResult<>::failure(bytes);
    return writeMidiBytes(path, bytes.value());
}

FileResult<> MelodyMidi::writeScalaFiles(const QString &midiPath, const ListInterv &list, const QString &title,
                                         const QString &description, double freqRef)
{
    // The scale is written first. If it fails, the mapping is not attempted.
    const QList<Interval> pitches = list.scalePitches();
    const QString scl = scalePath(midiPath);
    const FileResult<> scale = namingFile(scl, ScalaFile::write(scl, title, description, pitches));
    if (!scale)
        return scale;
    const QString kbm = mappingPath(midiPath);
    // Each result goes through namingFile, so a failure names the .scl or the .kbm file that could
    // not be written.
    return namingFile(kbm, KeyboardMapping::forScale(pitches.size(), freqRef).write(kbm));
}

QString MelodyMidi::withExtension(const QString &name)
{
    // A name ending in .midi is kept as it is. Otherwise .mid is appended unless it is already
    // there: air gives air.mid, and air.MIDI stays.
    return name.endsWith(QLatin1String(".midi"), Qt::CaseInsensitive) ? name
                                                                      : withMidiExtension(name, QStringLiteral(".mid"));
}

namespace {

QString withoutMidiExtension(const QString &midiPath)
{
    // Strips whichever of the two extensions ends the path, in any case: air.MID gives air. A path
    // with neither, such as air.txt, is kept whole, so its scale becomes air.txt.scl.
    for (const char *extension : {".midi", ".mid"})
        if (midiPath.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return midiPath.left(midiPath.size() - int(qstrlen(extension)));
    return midiPath;
}

} // namespace

QString MelodyMidi::scalePath(const QString &midiPath)
{
    return withoutMidiExtension(midiPath) + QStringLiteral(".scl");
}

QString MelodyMidi::mappingPath(const QString &midiPath)
{
    return withoutMidiExtension(midiPath) + QStringLiteral(".kbm");
}
