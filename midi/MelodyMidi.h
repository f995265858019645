#ifndef MELODYMIDI_H
#define MELODYMIDI_H

#include "base/FileResult.h"

#include <QCoreApplication>
#include <QString>

class ListInterv;
class MelodyRender;

/// A melody as a Standard MIDI File (format 0, StandardMidiFile) that other synthesisers play in
/// tune: every note at the frequency its degree, its octave and the reference frequency give it,
/// the very frequency of the WAV synthesis (MelodyRender::frequency), at the melody's tempo (a
/// beat is a quarter note, kTicksPerBeat ticks), its amplitude as its velocity (velocity()). The
/// envelope and the waveform are the synthesiser's business: a General MIDI program may be
/// chosen for every channel used.
///
/// MIDI keys are equal-tempered semitones; a note between them is reached one of two ways, the
/// user's choice:
/// - TuningChanges, for synthesisers that follow the MIDI Tuning Standard: all the notes on
///   channel 1 (0), each on a key retuned to its exact frequency by a real-time single note tuning
///   change just before it (MidiTuning::noteChange, to 0.0031 cent) of tuning program 0, bank 0,
///   which the channel selects first (MidiTuning::tuningSelection): some synthesisers apply a
///   tuning received only to the channels that select it. A note takes the key nearest its
///   pitch that is silent; a key already at the frequency is not retuned, and of the others the
///   nearest that has been silent for kReleaseSeconds (so that a change, which applies to
///   sounding notes too, does not bend another note's release), else the nearest silent one. At
///   most 128 notes may sound together.
/// - PitchBends, for those that do not: each sounding note on a channel of its own (the 15 of
///   channels 1 … 16 but the percussion's 10), on the key nearest its pitch, the channel bent to
///   the exact frequency (to 0.0122 cent) just before it, with a bend range of
///   kBendRangeSemitones set first on every channel used (registered parameter 0), the General
///   MIDI default, so that a synthesiser that ignores that parameter plays in tune too. A channel
///   already bent so is taken first, then the one silent for the longest time. At most 15 notes
///   may sound together.
///
/// A note of no amplitude, or shorter than a tick, is silent and left out.
class MelodyMidi
{
    Q_DECLARE_TR_FUNCTIONS(MelodyMidi)

public:
    enum class Variant { TuningChanges, PitchBends };

    static constexpr int kTicksPerBeat = 960;
    static constexpr int kBendRangeSemitones = 2;
    /// The tuning program (of bank 0) the tuning changes fill and channel 1 selects.
    static constexpr int kTuningProgram = 0;
    static constexpr double kReleaseSeconds = 2.0;
    /// Channels the pitch bends may take: all but the percussion's.
    static constexpr int kMelodicChannels = 15;
    static constexpr int kPercussionChannel = 9;
    /// Beats a minute a file holds (a quarter note of 2^24 − 1 µs up to one of 1 µs, rounded in).
    static constexpr float kLowestTempo = 4;
    static constexpr float kHighestTempo = 60000000;

    struct Options
    {
        Variant variant = Variant::TuningChanges;
        /// A General MIDI program, 0 … 127, set on every channel used; −1 for none (the
        /// synthesiser's own, a piano in General MIDI).
        int program = -1;
        /// The track name (the melody's title); none when empty.
        QString title;
    };

    /// The file's bytes. Refused (FileProblem::BadValue), with a French reason naming the note by
    /// its date, when a note lies outside what the variant can play (firstNoteOutOfRange()),
    /// when too many notes sound together, or when the tempo or a date is no number a file holds.
    static FileResult<QByteArray> serialise(const MelodyRender &melody, const Options &options);

    /// Writes serialise() to path through SafeFile; its refusal, or the file's (MidiFileWrite).
    static FileResult<> write(const QString &path, const MelodyRender &melody, const Options &options);

    /// Writes the list's scale and its keyboard beside a MIDI file, so that a synthesiser that
    /// reads Scala files can take the tuning: the path without its ".mid" or ".midi" with ".scl"
    /// and ".kbm". The scale is the list's pitches above 1/1 within its period, the period last
    /// (ListInterv::scalePitches), with title and description; the mapping puts its degrees on
    /// successive keys, degree 0 on MIDI note 60 at freqRef, the melody's reference frequency.
    /// The scale is written first; a refusal names the file that failed.
    static FileResult<> writeScalaFiles(const QString &midiPath, const ListInterv &list, const QString &title,
                                        const QString &description, double freqRef);

    /// The velocity of an amplitude 0 … 1: round(127 × ampl), at least 1 for a note that sounds,
    /// at most 127; 0 for ampl ≤ 0 (or not a number): a silent note.
    static int velocity(float ampl);

    /// The frequencies a variant can play, Hz: the words of the MIDI Tuning Standard
    /// (MidiTuning::lowestFrequency() … highestFrequency()), or keys 0 … 127 bent half a semitone
    /// either way.
    static double lowestFrequency(Variant variant);
    static double highestFrequency(Variant variant);

    /// The index in melody.notes of the first sounding note whose frequency the variant cannot
    /// play; −1 when it plays them all.
    static int firstNoteOutOfRange(const MelodyRender &melody, Variant variant);

    /// The name a save writes: name with ".mid" added unless it ends with ".mid" or ".midi" (in
    /// any case).
    static QString withExtension(const QString &name);
    /// The Scala files written beside midiPath (writeScalaFiles).
    static QString scalePath(const QString &midiPath);
    static QString mappingPath(const QString &midiPath);
};

#endif
