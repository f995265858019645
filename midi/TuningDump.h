#ifndef TUNINGDUMP_H
#define TUNINGDUMP_H

#include "base/FileResult.h"
#include "midi/MidiTuning.h"

#include <QCoreApplication>
#include <QString>

#include <array>

class ListInterv;

/// The ".syx" file that retunes a synthesiser's keyboard to an interval list: one MIDI Tuning
/// Standard bulk tuning dump (MidiTuning::bulkDump) of the 128 keys, each at the frequency the
/// list gives it on its keyboard (ListInterv::keyboard): the keyboard mapping imported onto the
/// list, or else the list's degrees on successive keys with degree 0 on MIDI note 60 at
/// Frequency 1, repeating at the list's period.
class TuningDump
{
    Q_DECLARE_TR_FUNCTIONS(TuningDump)

public:
    /// The frequency of each MIDI key, Hz: degree 0's frequency (ListInterv::tonic, on
    /// frequency1 when the list has no mapping of its own) raised by the size of the key's degree
    /// on the keyboard. 0 for a key the keyboard leaves alone: before its first note or after its
    /// last, unmapped, or of a degree the list lacks; all 0 when the keyboard's reference key
    /// plays no degree.
    static std::array<double, MidiTuning::kKeys> keyFrequencies(const ListInterv &list, double frequency1);

    struct Dump
    {
        QByteArray bytes;  ///< the whole file: one bulk tuning dump
        /// Keys written "no change": left alone by the keyboard, or beyond what a word holds
        /// (MidiTuning::lowestFrequency() … highestFrequency()).
        int unchanged = 0;
    };

    /// The dump of tuning program `program` (0 … 127) named `name` (the list's title). Refused
    /// (FileProblem::BadValue) when no key would be retuned.
    static FileResult<Dump> dump(const ListInterv &list, double frequency1, const QString &name, int program = 0);

    /// Writes dump() to path through SafeFile; its refusal, or the file's (MidiFileWrite). Who
    /// wants to say how many keys stay unchanged asks dump() first.
    static FileResult<> write(const QString &path, const ListInterv &list, double frequency1, const QString &name,
                              int program = 0);

    /// The name an export writes: name with ".syx" added unless it ends with it (in any case).
    static QString withExtension(const QString &name);
};

#endif
