/*
 * Reads and writes Scala keyboard mappings, and turns a mapping and a scale into the pitch of a
 * key. parse() walks the lines that ScalaLines splits out and counts the seven header fields with
 * `field`. Each field is checked against its kRules row before it is stored. Every word after the
 * seventh field is a mapping entry. centsOfKey() places a note in its repeating pattern and adds
 * degreeCents() of the entry to whole formal octaves. degreeZeroFrequency() and frequency1For()
 * build on it. serialise() writes the fields back in the same order, each under a comment line, so
 * parse() reads its output again.
 */
#include "intervals/KeyboardMapping.h"

#include "base/FileBytes.h"
#include "base/SafeFile.h"
#include "intervals/ScalaLines.h"
#include "pitch/Pitch.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

/// The seven fields before the mapping, in file order.
enum Field { MapSize, FirstNote, LastNote, MiddleNote, ReferenceNote, ReferenceFrequency, OctaveDegree, kFields };

// Bounds of one integer field, inclusive. The frequency row's 0 … 0 is never consulted, because
// parse() handles that field before any range check.
struct FieldRule
{
    const char *name; ///< French, of the "KeyboardMapping" context
    int lowest;
    int highest;
};

// Indexed by Field, so the rows must stay in the enum's order; fieldName() and serialise() rely on
// it as well.
const FieldRule kRules[kFields] = {
    {QT_TRANSLATE_NOOP("KeyboardMapping", "la taille de la table"), 0, KeyboardMapping::kMaxMapSize},
    {QT_TRANSLATE_NOOP("KeyboardMapping", "la première note"), 0, 127},
    {QT_TRANSLATE_NOOP("KeyboardMapping", "la dernière note"), 0, 127},
    {QT_TRANSLATE_NOOP("KeyboardMapping", "la note centrale"), 0, 127},
    {QT_TRANSLATE_NOOP("KeyboardMapping", "la note de référence"), 0, 127},
    {QT_TRANSLATE_NOOP("KeyboardMapping", "la fréquence de référence"), 0, 0},
    {QT_TRANSLATE_NOOP("KeyboardMapping", "le degré de l'octave"), 0, KeyboardMapping::kMaxDegree},
};

// QT_TRANSLATE_NOOP only marks the strings, so the translation happens here, on each call, in the
// "KeyboardMapping" context.
QString fieldName(int field)
{
    return QCoreApplication::translate("KeyboardMapping", kRules[field].name);
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

/// A whole number with an optional sign; values beyond ±10^9 stop growing, so that no number of
/// digits overflows and any range check still refuses them.
bool readInteger(const QString &word, qint64 *value)
{
    // An empty word, or a lone sign, is refused. A digit is added only while v < 10^9, so v stays
    // below 10^10 and qint64 cannot overflow; "00012" gives 12.
    int pos = 0;
    const bool negative = word.startsWith(QLatin1Char('-'));
    if (negative || word.startsWith(QLatin1Char('+')))
        ++pos;
    if (pos == word.size())
        return false;
    qint64 v = 0;
    for (; pos < word.size(); ++pos) {
        if (!isDigit(word.at(pos)))
            return false;
        if (v < 1000000000)
            v = v * 10 + (word.at(pos).unicode() - '0');
    }
    *value = negative ? -v : v;
    return true;
}

/// A decimal number: digits with at most one point ("440", "440.", "261.6255653").
/// A frequency as the reader takes it back: decimals only, six of them for 1 Hz and more, and
/// for a lower frequency as many as keep seven significant digits (0.000000 would be refused).
/// The decimals follow the exponent of the value rounded to those seven digits, the very
/// rounding the text makes: a frequency written and read back is written again alike, even
/// when the rounding carries into the next power of ten (0.0000099999999 is 0.00001000000).
QString frequencyText(double hz)
{
    // For 440, "4.400000e+02" gives exponent 2 and six decimals, "440.000000". The 'f' format
    // never writes an exponent, which readDecimal() would refuse.
    const QString rounded = QString::number(hz, 'e', 6);
    const int exponent = rounded.mid(rounded.indexOf(QLatin1Char('e')) + 1).toInt();
    return QString::number(hz, 'f', 6 + std::max(0, -exponent));
}

// Accepts an optional sign, digits and at most one point, with at least one digit: ".5" and "440."
// pass, while "." and "1e3" fail. A second point makes ++points reach 2, so it is refused.
bool readDecimal(const QString &word, double *value)
{
    int pos = word.startsWith(QLatin1Char('+')) || word.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    int points = 0;
    for (; pos < word.size(); ++pos) {
        if (isDigit(word.at(pos)))
            ++digits;
        else if (word.at(pos) == QLatin1Char('.') && ++points == 1)
            continue;
        else
            return false;
    }
    if (digits == 0)
        return false;
    QString normal = word;
    if (normal.endsWith(QLatin1Char('.')))
        normal += QLatin1Char('0');
    bool ok = false;
    *value = normal.toDouble(&ok);
    // A string of digits too long for a double is refused rather than kept as infinity.
    return ok && std::isfinite(*value);
}

// Rounds toward minus infinity, where C++ division truncates toward zero: floorDiv(-1, 12) is -1
// and floorDiv(13, 12) is 1.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

/// The cents of degree k of the scale (any integer: a degree beyond the period, or below 0, is
/// so many periods away from one within). False when the scale has no such degree.
bool degreeCents(qint64 k, const QList<Interval> &pitches, double *cents)
{
    // Degree 0 is the unison even for an empty scale. Other degrees need at least one pitch.
    if (k == 0) {
        *cents = 0;
        return true;
    }
    const int n = pitches.size();
    if (n == 0)
        return false;
    const qint64 periods = floorDiv(k, n);
    const qint64 within = k - periods * n;
    *cents = double(periods) * pitches.last().cent + (within == 0 ? 0.0 : double(pitches.at(int(within) - 1).cent));
    return true;
}

} // namespace

FileResult<KeyboardMapping> KeyboardMapping::parse(const QByteArray &bytes)
{
    const ScalaLines lines(bytes);
    if (!lines.error().isEmpty())
        return FileResult<KeyboardMapping>::failure(FileProblem::Malformed, lines.error(), lines.errorLine());

    KeyboardMapping m;
    m.mapping.clear();
    int field = 0;
    // Blank and comment lines are skipped, and only the first word of a line is read. `field`
    // advances once per header value, so a value's meaning depends only on its order.
    for (int i = 0; i < lines.count(); ++i) {
        const QString &line = lines.at(i);
        const int number = i + 1;
        if (ScalaLines::isComment(line) || ScalaLines::isIndentedComment(line))
            continue;
        const QString word = ScalaLines::firstWord(line);
        if (word.isEmpty())
            continue;
        // A long word is cut to 40 characters so that it cannot flood the message.
        const QString shown = word.left(40);
        // Not what the field takes at all, or a value out of its range.
        const auto malformed = [number](const QString &why) {
            return ScalaLines::refusal<KeyboardMapping>(FileProblem::Malformed, number, why);
        };
        const auto refuse = [number](const QString &why) {
            return ScalaLines::refusal<KeyboardMapping>(FileProblem::BadValue, number, why);
        };

        // The reference frequency is a decimal, not an integer, so it is read here, ahead of the
        // integer fields. 0 Hz is refused; kMaxFrequency itself is accepted.
        if (field == ReferenceFrequency) {
            double hz = 0;
            if (!readDecimal(word, &hz))
                return malformed(tr("« %1 » n'est pas une fréquence (%2)").arg(shown, fieldName(field)));
            if (!(hz > 0 && hz <= kMaxFrequency))
                return refuse(tr("%1 vaut %2 Hz, hors de 0 … %3 Hz").arg(fieldName(field), shown, QString::number(kMaxFrequency, 'f', 0)));
            m.referenceFrequency = hz;
            ++field;
            continue;
        }
        if (field < kFields) {
            qint64 v = 0;
            if (!readInteger(word, &v))
                return malformed(tr("« %1 » n'est pas un nombre entier (%2)").arg(shown, fieldName(field)));
            // The range is checked on the 64-bit value, so the narrowing to int below cannot wrap.
            if (v < kRules[field].lowest || v > kRules[field].highest)
                return refuse(tr("%1 vaut %2, hors de %3 … %4")
                                  .arg(fieldName(field), shown, QString::number(kRules[field].lowest),
                                       QString::number(kRules[field].highest)));
            const int value = int(v);
            switch (field) {
            case MapSize: m.mapSize = value; break;
            case FirstNote: m.firstNote = value; break;
            case LastNote:
                // Fields arrive in order, so firstNote is already set here. An equal first and
                // last note is allowed.
                if (value < m.firstNote)
                    return refuse(tr("la dernière note (%1) est avant la première (%2)").arg(value).arg(m.firstNote));
                m.lastNote = value;
                break;
            case MiddleNote: m.middleNote = value; break;
            case ReferenceNote: m.referenceNote = value; break;
            case OctaveDegree: m.octaveDegree = value; break;
            }
            ++field;
            continue;
        }

        // With a map size of 0, every entry is refused. Fewer entries than mapSize are accepted.
        if (m.mapping.size() >= m.mapSize)
            return malformed(tr("entrée de trop : la table en a %1").arg(m.mapSize));
        // "x" or "X" marks an unmapped key, stored as -1.
        if (word.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0) {
            m.mapping << -1;
            continue;
        }
        qint64 degree = 0;
        if (!readInteger(word, &degree))
            return malformed(tr("« %1 » n'est ni un degré ni « x »").arg(shown));
        if (degree < 0 || degree > kMaxDegree)
            return refuse(tr("le degré %1 sort de 0 … %2").arg(shown).arg(kMaxDegree));
        m.mapping << int(degree);
    }
    // A missing field is reported one line past the end of the file.
    if (field < kFields)
        return ScalaLines::refusal<KeyboardMapping>(FileProblem::Malformed, lines.count() + 1,
                                                    tr("%1 manque").arg(fieldName(field)));
    return m;
}

FileResult<KeyboardMapping> KeyboardMapping::read(const QString &path)
{
    // The size cap applies before parsing. Missing or Unreadable pass through unchanged.
    const FileResult<QByteArray> bytes = FileBytes::read(path, ScalaLines::kMaxBytes);
    if (!bytes)
        return FileResult<KeyboardMapping>::failure(bytes);
    return parse(bytes.value());
}

// octaveDegree = degrees names the last pitch, the period, as the formal octave. With 12 degrees,
// note 61 plays degree 1 and note 72 plays degree 0 one period up.
KeyboardMapping KeyboardMapping::forScale(int degrees, double frequency)
{
    KeyboardMapping m;
    m.mapSize = degrees;
    m.firstNote = 0;
    m.lastNote = 127;
    m.middleNote = 60;
    m.referenceNote = 60;
    m.referenceFrequency = frequency;
    m.octaveDegree = degrees;
    m.mapping.clear();
    for (int k = 0; k < degrees; ++k)
        m.mapping << k;
    return m;
}

bool KeyboardMapping::centsOfKey(int note, const QList<Interval> &pitches, double *cents, QString *why) const
{
    // A 64-bit offset cannot overflow for any int note.
    const qint64 offset = qint64(note) - middleNote;
    const auto missing = [&](qint64 degree) {
        *why = tr("la gamme n'a pas de degré %1 : elle a %2 hauteurs").arg(degree).arg(pitches.size());
        return false;
    };
    if (mapSize == 0) {
        // Successive keys, successive degrees.
        return degreeCents(offset, pitches, cents) || missing(offset);
    }
    // With mapSize 12 and middle note 60, note 59 gives offset -1, so patterns -1 and key 11. The
    // result is mapping[11]'s cents minus one octave-degree size. Keys past the end of `mapping`
    // are unmapped.
    const qint64 patterns = floorDiv(offset, mapSize);
    const int key = int(offset - patterns * mapSize);
    const int degree = key < mapping.size() ? mapping.at(key) : -1;
    if (degree < 0) {
        *why = tr("la note %1 ne joue aucun degré de la gamme").arg(note);
        return false;
    }
    double within = 0;
    if (!degreeCents(degree, pitches, &within))
        return missing(degree);
    double octave = 0;
    // The octave degree is looked up only outside the first pattern. A scale lacking it still
    // sounds the keys from the middle note up to mapSize − 1 keys above it.
    if (patterns != 0 && !degreeCents(octaveDegree, pitches, &octave))
        return missing(octaveDegree);
    *cents = double(patterns) * octave + within;
    return true;
}

bool KeyboardMapping::degreeZeroFrequency(const QList<Interval> &pitches, double *hz, QString *why) const
{
    double cents = 0;
    // The reference key sounds `cents` above degree 0, so lowering the reference frequency by them
    // gives degree 0. For example, with key 69 at 440 Hz on forScale(12) of 12-tone equal
    // temperament, the key is 900 cents up and degree 0 is about 261.63 Hz.
    if (!centsOfKey(referenceNote, pitches, &cents, why))
        return false;
    *hz = referenceFrequency * pitch::ratioOfCents(-cents);
    return true;
}

bool KeyboardMapping::frequency1For(const QList<Interval> &liste, double *hz, QString *why) const
{
    double f = 0;
    if (!degreeZeroFrequency(ScalaFile::pitches(liste), &f, why))
        return false;
    // Far keys of far degrees overflow a double.
    if (std::isinf(f)) {
        *why = tr("la fréquence du degré 0 dépasse 10^308 Hz, hors de %1 … %2 Hz")
                   .arg(pitch::kLowestTone)
                   .arg(pitch::kHighestTone);
        return false;
    }
    if (!pitch::takesAsFrequency1(f)) {
        *why = tr("la fréquence du degré 0, %1 Hz, sort de %2 … %3 Hz")
                   .arg(QString::number(f, 'g', 6))
                   .arg(pitch::kLowestTone)
                   .arg(pitch::kHighestTone);
        return false;
    }
    *hz = f;
    return true;
}

QByteArray KeyboardMapping::serialise(const QString &fileName) const
{
    // The seven values in Field order. frequencyText() keeps a reread frequency writing the same
    // text again.
    const QString values[kFields] = {QString::number(mapSize),     QString::number(firstNote),
                                     QString::number(lastNote),    QString::number(middleNote),
                                     QString::number(referenceNote), frequencyText(referenceFrequency),
                                     QString::number(octaveDegree)};
    // A name is one line, even one with a line break in it.
    QString name = fileName;
    name.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // The first line is a comment holding the name, which parse() skips.
    QString text = QStringLiteral("! ") + name + QStringLiteral("\n!\n");
    for (int f = 0; f < kFields; ++f)
        text += QStringLiteral("! ") + fieldName(f) + QLatin1Char('\n') + values[f] + QLatin1Char('\n');
    text += QStringLiteral("! ") + tr("la table : le degré de chaque touche à partir de la note centrale") +
            QLatin1Char('\n');
    // -1 entries go out as "x", which parse() reads back as -1.
    for (int degree : mapping)
        text += (degree < 0 ? QStringLiteral("x") : QString::number(degree)) + QLatin1Char('\n');
    return text.toUtf8();
}

FileResult<> KeyboardMapping::write(const QString &path) const
{
    // Only the file's name, not its folder, goes into the header comment.
    return SafeFile::writeFile(path, serialise(QFileInfo(path).fileName()));
}
