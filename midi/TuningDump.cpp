/*
 * Turns an interval list into the bytes of a MIDI Tuning Standard dump. keyFrequencies gives each
 * MIDI key a frequency from the list's keyboard, with 0 for a key it cannot place. dump hands
 * those frequencies to MidiTuning::bulkDump and refuses the result when every key comes back
 * unchanged. write passes dump's bytes, or its refusal, on to writeMidiBytes.
 */
#include "midi/TuningDump.h"

#include "intervals/ListInterv.h"
#include "midi/MidiFileWrite.h"
#include "pitch/Pitch.h"

#include <cmath>

std::array<double, MidiTuning::kKeys> TuningDump::keyFrequencies(const ListInterv &list, double frequency1)
{
    std::array<double, MidiTuning::kKeys> hz{};
    const KeyboardMapping keyboard = list.keyboard(frequency1);
    const QList<Interval> pitches = list.scalePitches();
    double tonic = 0;
    QString why;
    // A failed degree-zero frequency, or one that is zero, negative, NaN or infinite, leaves every
    // key at 0; the !(tonic > 0) form also catches NaN.
    if (!keyboard.degreeZeroFrequency(pitches, &tonic, &why) || !(tonic > 0) || !std::isfinite(tonic))
        return hz;
    // The bound on kKeys stops a keyboard whose last note lies beyond key 127 from writing past
    // the array; negative keys are skipped below.
    for (int key = keyboard.firstNote; key <= keyboard.lastNote && key < MidiTuning::kKeys; ++key) {
        double cents = 0;
        if (key >= 0 && keyboard.centsOfKey(key, pitches, &cents, &why)) {
            const double f = tonic * pitch::ratioOfCents(cents);
            // A product that overflows to infinity is stored as 0, the same as a key the keyboard
            // leaves alone.
            hz[size_t(key)] = std::isfinite(f) ? f : 0.0;
        }
    }
    return hz;
}

FileResult<TuningDump::Dump> TuningDump::dump(const ListInterv &list, double frequency1, const QString &name, int program)
{
    Dump d;
    d.bytes = MidiTuning::bulkDump(keyFrequencies(list, frequency1), program, name, &d.unchanged);
    // Equal to kKeys means no key at all would be retuned, so the dump would change nothing.
    if (d.unchanged == MidiTuning::kKeys)
        return FileResult<Dump>::failure(FileProblem::BadValue,
                                         tr("Aucune touche ne peut être accordée : le clavier ne donne à aucune une "
                                            "fréquence entre %1 et %2 Hz")
                                             .arg(MidiTuning::lowestFrequency(), 0, 'f', 4)
                                             .arg(MidiTuning::highestFrequency(), 0, 'f', 1));
    return d;
}

FileResult<> TuningDump::write(const QString &path, const ListInterv &list, double frequency1, const QString &name,
                               int program)
{
    const FileResult<Dump> d = dump(list, frequency1, name, program);
    // The refusal is passed on with its problem and reason, and nothing is written.
    if (!d)
        return FileResult<>::failure(d);
    return writeMidiBytes(path, d->bytes);
}

QString TuningDump::withExtension(const QString &name)
{
    return withMidiExtension(name, QStringLiteral(".syx"));
}
