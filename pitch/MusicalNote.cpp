/*
 * Names a frequency as its nearest tempered note. The constructor stores freq and la4 and lets
 * Freq2NoteOctCor fill octave, note, alteration and ecart through pointers. setNomNote only reads
 * those fields, so it shows whatever the last setNote left.
 */
#include "pitch/MusicalNote.h"

#include "pitch/CalculNote.h"

#include <QCoreApplication>

#include <cmath>

namespace {

const char *const kNomsNotes[7] = {
    QT_TRANSLATE_NOOP("MusicalNote", "Do"), QT_TRANSLATE_NOOP("MusicalNote", "Ré"),
    QT_TRANSLATE_NOOP("MusicalNote", "Mi"), QT_TRANSLATE_NOOP("MusicalNote", "Fa"),
    QT_TRANSLATE_NOOP("MusicalNote", "Sol"), QT_TRANSLATE_NOOP("MusicalNote", "La"),
    QT_TRANSLATE_NOOP("MusicalNote", "Si"),
};

const QChar kSignes[3] = {QChar(0x266D), QChar(0x266E), QChar(0x266F)};

} // namespace

MusicalNote::MusicalNote(float freq, float la4)
    : freq(freq), octave(0), note(0), alteration(0), ecart(0), la4(la4)
{
    setNote();
}

int MusicalNote::setNote()
{
    return Freq2NoteOctCor(freq, &note, &alteration, &octave, &ecart, la4);
}

void MusicalNote::setNomNote()
{
    // Guards both table lookups below: note indexes kNomsNotes from 1, and alteration indexes
    // kSignes from 0.
    if (note < 1 || note > 7 || alteration < 0 || alteration > 2) {
        nomNote.clear();
        return;
    }
    nomNote = QCoreApplication::translate("MusicalNote", kNomsNotes[note - 1]);
    nomNote += kSignes[alteration];
    nomNote += QString::number(octave);
    // Rounds half up: 2.5 gives 3 and −2.5 gives −2. A negative k prints its own minus sign, so
    // only a positive one needs the '+'.
    const int k = static_cast<int>(std::floor(ecart + 0.5f));
    if (k > 0)
        nomNote += QLatin1Char('+') + QString::number(k);
    else if (k < 0)
        nomNote += QString::number(k);
}
