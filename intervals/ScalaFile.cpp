/*
 * Reads and writes Scala .scl scale files. parse runs a state machine over ScalaLines
 * (description, pitch count, then that many pitches) after putting a unison first and collecting
 * comments. read adds the byte limit and drops a comment equal to the file's own name. Writing
 * goes the other way. pitches drops one unison, and pitchLine keeps a description that already
 * reads as the interval's size or puts a value from valueText before it. serialise assembles
 * comments, title, count and pitch lines, which write passes to SafeFile. parsePitch serves both
 * ways, so what is written reads back as the same values.
 */
#include "intervals/ScalaFile.h"

#include "base/FileBytes.h"
#include "base/SafeFile.h"
#include "intervals/ScalaLines.h"
#include "pitch/Pitch.h"

#include <QFileInfo>

#include <cmath>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

/// Reads the digits of word from *pos on. False when there is none; the value stops growing once
/// it passes ScalaFile::kMaxTerm, so that no number of digits can overflow it.
bool readTerm(const QString &word, int *pos, qint64 *value)
{
    const int start = *pos;
    qint64 v = 0;
    for (; *pos < word.size() && isDigit(word.at(*pos)); ++*pos) {
        // Past kMaxTerm the value stops growing but stays above it, so parsePitch still reports
        // TooLarge.
        if (v <= ScalaFile::kMaxTerm)
            v = v * 10 + (word.at(*pos).unicode() - '0');
    }
    *value = v;
    // True only when a digit was read; *pos is left after the last one.
    return *pos > start;
}

/// A sign at *pos, passed over; true for "-".
bool readSign(const QString &word, int *pos)
{
    if (*pos < word.size() && (word.at(*pos) == QLatin1Char('-') || word.at(*pos) == QLatin1Char('+')))
        return word.at((*pos)++) == QLatin1Char('-');
    return false;
}

/// text on one line (line breaks become spaces), trimmed and at most ScalaLines::kMaxLineLength
/// characters less room for a value.
QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.trimmed().left(ScalaLines::kMaxLineLength - 64);
}

/// The value the export writes for a size: the simplest ratio that comes back to it, else cents.
QString valueText(double cents)
{
    const double x = pitch::ratioOfCents(cents);
    // Denominators rise from 1, so the simplest ratio within the tolerance wins: 1200 cents gives
    // x = 2, and d = 1, n = 2 returns "2/1".
    for (int d = 1; d <= ScalaFile::kMaxExportDenominator; ++d) {
        const double n = std::round(x * d);
        // n < 1 skips a denominator too small for a ratio below one.
        if (n < 1 || n > ScalaFile::kMaxTerm)
            continue;
        if (std::fabs(pitch::centsOfTerms(n, d) - cents) <= ScalaFile::kExportTolerance)
            return QString::number(qint64(n)) + QLatin1Char('/') + QString::number(d);
    }
    // Six decimals; the dot makes parsePitch read it back as cents.
    return QString::number(cents, 'f', 6);
}

Interval unison()
{
    Interval i;
    i.cent = 0;
    i.frac = 1;
    // Scala files do not list the unison, so parse puts it first.
    i.desc = QStringLiteral("1/1");
    return i;
}

} // namespace

ScalaFile::PitchError ScalaFile::parsePitch(const QString &word, double *cents, double *ratio)
{
    // A dot marks a value in cents; anything else must be an integer or a ratio.
    if (word.contains(QLatin1Char('.'))) {
        int pos = 0;
        readSign(word, &pos);
        qint64 ignored = 0;
        const bool whole = readTerm(word, &pos, &ignored);
        // After an optional sign and digits the next character must be the dot; "1.2.3" fails
        // later, as pos stops short of the end.
        if (pos >= word.size() || word.at(pos) != QLatin1Char('.'))
            return PitchError::NotAValue;
        ++pos;
        const bool fraction = readTerm(word, &pos, &ignored);
        // At least one side of the dot needs digits, so "." alone is refused.
        if (pos != word.size() || (!whole && !fraction))
            return PitchError::NotAValue;
        bool ok = false;
        // "408." and ".5" in the form every number reader takes.
        QString normal = word;
        if (!fraction)
            normal += QLatin1Char('0');
        if (!whole)
            normal.insert(normal.indexOf(QLatin1Char('.')), QLatin1Char('0'));
        const double c = normal.toDouble(&ok);
        // A magnitude above kMaxCents is refused, not read as a huge ratio.
        if (!ok || !std::isfinite(c) || std::fabs(c) > kMaxCents)
            return PitchError::OutOfRange;
        *cents = c;
        *ratio = pitch::ratioOfCents(c);
        return PitchError::None;
    }

    int pos = 0;
    bool negative = readSign(word, &pos);
    qint64 n = 0;
    qint64 d = 1;
    // With no slash the word is n/1: "2" is 1200 cents.
    if (!readTerm(word, &pos, &n))
        return PitchError::NotAValue;
    if (pos < word.size()) {
        if (word.at(pos) != QLatin1Char('/'))
            return PitchError::NotAValue;
        ++pos;
        // A sign on either term counts, so "3/-2" is negative.
        negative |= readSign(word, &pos);
        if (!readTerm(word, &pos, &d) || pos != word.size())
            return PitchError::NotAValue;
    }
    // The zero denominator is tested first, so "-1/0" reports it rather than the sign.
    if (d == 0)
        return PitchError::ZeroDenominator;
    if (n > kMaxTerm || d > kMaxTerm)
        return PitchError::TooLarge;
    // "0/5" and "-3/2" are refused here.
    if (negative || n == 0)
        return PitchError::NotPositive;
    // Each term's logarithm apart: the quotient of two terms near 2^31 keeps every digit.
    *cents = pitch::centsOfTerms(double(n), double(d));
    *ratio = double(n) / double(d);
    return PitchError::None;
}

QString ScalaFile::pitchErrorText(PitchError error, const QString &word)
{
    switch (error) {
    case PitchError::None:
        break;
    case PitchError::NotAValue:
        // Words are cut to 40 characters so a long token cannot swell the message.
        return tr("« %1 » n'est ni une valeur en cents ni un rapport").arg(word.left(40));
    case PitchError::NotPositive:
        return tr("le rapport %1 est nul ou négatif").arg(word.left(40));
    case PitchError::ZeroDenominator:
        return tr("le rapport %1 a un dénominateur nul").arg(word.left(40));
    case PitchError::TooLarge:
        return tr("un terme du rapport dépasse %1").arg(kMaxTerm);
    case PitchError::OutOfRange:
        return tr("%1 cents dépasse ±%2 cents").arg(word.left(40), QString::number(kMaxCents));
    }
    // None gives an empty text.
    return QString();
}

FileResult<ScalaFile::Scale> ScalaFile::parse(const QByteArray &bytes)
{
    const ScalaLines lines(bytes);
    // A fault ScalaLines found comes first, with its own line number.
    if (!lines.error().isEmpty())
        return FileResult<Scale>::failure(FileProblem::Malformed, lines.error(), lines.errorLine());
    const auto refuse = [](FileProblem problem, int number, const QString &text) {
        return ScalaLines::refusal<Scale>(problem, number, text);
    };

    enum class Expect { Description, Count, Pitches, Done };
    Expect expect = Expect::Description;
    Scale scale;
    // With the unison first, intervals.size() − 1 counts the pitches read.
    scale.intervals << unison();
    qint64 count = 0;
    int countLine = 0;
    for (int i = 0; i < lines.count(); ++i) {
        const QString &line = lines.at(i);
        const int number = i + 1;
        // Before the description only isComment lines are passed over; an indented one there
        // becomes the description.
        if (ScalaLines::isComment(line) || (expect != Expect::Description && ScalaLines::isIndentedComment(line))) {
            scale.comments << ScalaLines::commentText(line);
            continue;
        }
        if (expect == Expect::Description) {
            scale.description = line.trimmed();
            expect = Expect::Count;
            continue;
        }
        if (expect == Expect::Done)
            continue; // what follows the last pitch is no part of the scale
        const QString word = ScalaLines::firstWord(line);
        if (expect == Expect::Count) {
            if (word.isEmpty())
                return refuse(FileProblem::Malformed, number, tr("le nombre de hauteurs manque"));
            int pos = 0;
            // The count must be digits alone: "12a" or "-3" is malformed.
            if (!readTerm(word, &pos, &count) || pos != word.size())
                return refuse(FileProblem::Malformed, number,
                              tr("« %1 » n'est pas un nombre de hauteurs").arg(word.left(40)));
            if (count > kMaxPitches)
                return refuse(FileProblem::BadValue, number, tr("trop de hauteurs (au plus %1)").arg(kMaxPitches));
            countLine = number;
            // A count of 0 leaves a scale of the unison alone.
            expect = count == 0 ? Expect::Done : Expect::Pitches;
            continue;
        }
        if (word.isEmpty())
            continue; // a blank line between two pitches
        double cents = 0;
        double ratio = 1;
        const PitchError error = parsePitch(word, &cents, &ratio);
        if (error != PitchError::None)
            return refuse(error == PitchError::NotAValue ? FileProblem::Malformed : FileProblem::BadValue, number,
                          pitchErrorText(error, word));
        Interval pitch;
        pitch.cent = float(cents);
        pitch.frac = float(ratio);
        // The description keeps the whole line, value and any label.
        pitch.desc = line.trimmed();
        scale.intervals << pitch;
        if (scale.intervals.size() - 1 == count)
            expect = Expect::Done;
    }

    // A missing part is placed one past the last line.
    const int end = lines.count() + 1;
    switch (expect) {
    case Expect::Description:
        return refuse(FileProblem::Malformed, end, tr("la description manque"));
    case Expect::Count:
        return refuse(FileProblem::Malformed, end, tr("le nombre de hauteurs manque"));
    case Expect::Pitches:
        // Too few pitches are blamed on the count's line: "12" followed by ten pitches gives "12
        // hauteurs annoncées, 10 trouvées".
        return refuse(FileProblem::Malformed, countLine,
                      tr("%1 hauteurs annoncées, %2 trouvées").arg(count).arg(scale.intervals.size() - 1));
    case Expect::Done:
        break;
    }
    return scale;
}

FileResult<ScalaFile::Scale> ScalaFile::read(const QString &path)
{
    const FileResult<QByteArray> bytes = FileBytes::read(path, ScalaLines::kMaxBytes);
    if (!bytes)
        return FileResult<Scale>::failure(bytes);
    FileResult<Scale> result = parse(bytes.value());
    if (result)
        result->comments.removeAll(QFileInfo(path).fileName());
    return result;
}

QList<Interval> ScalaFile::pitches(const QList<Interval> &liste)
{
    QList<Interval> p = liste;
    for (int k = 0; k < p.size(); ++k) {
        // Only the first 0-cent interval goes, the unison that parse puts back.
        if (p.at(k).cent == 0) {
            p.removeAt(k);
            break;
        }
    }
    return p;
}

QString ScalaFile::pitchLine(const Interval &interval)
{
    const QString desc = oneLine(interval.desc);
    double cents = 0;
    double ratio = 1;
    // A description whose first word already reads as this size is written unchanged; otherwise
    // the value goes in front, as "2/1 octave" for a description "octave" at 1200 cents.
    if (parsePitch(ScalaLines::firstWord(desc), &cents, &ratio) == PitchError::None &&
        std::fabs(cents - double(interval.cent)) <= kExportTolerance)
        return desc;
    const QString value = valueText(interval.cent);
    return desc.isEmpty() ? value : value + QLatin1Char(' ') + desc;
}

QByteArray ScalaFile::serialise(const QString &fileName, const QString &title, const QString &description,
                                const QList<Interval> &liste)
{
    const QList<Interval> scale = pitches(liste);
    QString text;
    text += QStringLiteral("! ") + oneLine(fileName) + QStringLiteral("\n!\n");
    const QString about = description.trimmed();
    if (!about.isEmpty()) {
        for (const QString &line : about.split(QLatin1Char('\n'))) {
            const QString comment = oneLine(line);
            text += (comment.isEmpty() ? QStringLiteral("!") : QStringLiteral("! ") + comment) + QLatin1Char('\n');
        }
        text += QStringLiteral("!\n");
    }
    // A title beginning with "!" would read as a comment: a blank before it keeps it the
    // description.
    const QString head = oneLine(title);
    text += (head.startsWith(QLatin1Char('!')) ? QStringLiteral(" ") : QString()) + head + QLatin1Char('\n');
    // The count is of the pitches without the unison.
    text += QLatin1Char(' ') + QString::number(scale.size()) + QStringLiteral("\n!\n");
    for (const Interval &i : scale)
        text += QLatin1Char(' ') + pitchLine(i) + QLatin1Char('\n');
    return text.toUtf8();
}

FileResult<> ScalaFile::write(const QString &path, const QString &title, const QString &description,
                              const QList<Interval> &liste)
{
    // The file's name, not its whole path, goes on the first comment line.
    return SafeFile::writeFile(path, serialise(QFileInfo(path).fileName(), title, description, liste));
}

QString ScalaFile::withExtension(const QString &name)
{
    // Compared without case, so a name ending in ".SCL" is kept as it is.
    return name.endsWith(QLatin1String(".scl"), Qt::CaseInsensitive) ? name : name + QLatin1String(".scl");
}

QString ScalaFile::mappingPath(const QString &sclPath)
{
    // Replaces the last four characters, so sclPath must end in a four-character extension such as
    // ".scl".
    return sclPath.left(sclPath.size() - 4) + QLatin1String(".kbm");
}
