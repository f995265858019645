/*
 * Decodes a Scala file's bytes into numbered lines and supplies the small text helpers its readers
 * share. The constructor tries UTF-8, falls back to Latin-1 on any bad or cut-off sequence, splits
 * at "\n" and drops each line's trailing "\r". It records only the first over-long line as the
 * error. The static helpers tell comment lines apart, split off a line's first word and build
 * "Ligne N : …" messages.
 */
#include "intervals/ScalaLines.h"

#include <QTextCodec>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

ScalaLines::ScalaLines(const QByteArray &bytes)
{
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString decoded = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars counts bytes that end inside an unfinished multi-byte sequence; either fault
    // sends the whole file to Latin-1, not just the bad part.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        decoded = QString::fromLatin1(bytes.constData(), bytes.size());
    else if (decoded.startsWith(QChar(0xFEFF)))
        decoded.remove(0, 1);

    // Without this return, empty bytes would split into one empty line instead of none.
    if (decoded.isEmpty())
        return;
    m_lines = decoded.split(QLatin1Char('\n'));
    // The "\n" ending the last line leaves an empty line after it.
    if (m_lines.size() > 1 && m_lines.last().isEmpty())
        m_lines.removeLast();
    for (int i = 0; i < m_lines.size(); ++i) {
        QString &line = m_lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The length is checked after the "\r" is chopped, so it does not count. Only the first
        // long line is kept, though every later line is still cleaned.
        if (line.size() > kMaxLineLength && m_error.isEmpty()) {
            m_errorLine = i + 1;
            m_error = atLine(m_errorLine, tr("ligne trop longue (plus de %1 caractères)").arg(kMaxLineLength));
        }
    }
}

bool ScalaLines::isComment(const QString &line)
{
    return line.startsWith(QLatin1Char('!'));
}

bool ScalaLines::isIndentedComment(const QString &line)
{
    for (const QChar c : line) {
        if (!isBlank(c))
            return c == QLatin1Char('!');
    }
    return false;
}

QString ScalaLines::commentText(const QString &line)
{
    // With no "!" found, indexOf gives −1 and mid(0) returns the whole line, trimmed.
    const int bang = line.indexOf(QLatin1Char('!'));
    return line.mid(bang + 1).trimmed();
}

QString ScalaLines::firstWord(const QString &line, QString *rest)
{
    // Example: "  5/4 E" gives "5/4" with rest "E"; a blank-only line gives an empty word and an
    // empty rest.
    int start = 0;
    while (start < line.size() && isBlank(line.at(start)))
        ++start;
    int end = start;
    while (end < line.size() && !isBlank(line.at(end)))
        ++end;
    if (rest)
        *rest = line.mid(end).trimmed();
    return line.mid(start, end - start);
}

QString ScalaLines::atLine(int number, const QString &text)
{
    return tr("Ligne %1 : %2").arg(QString::number(number), text);
}
