/*
 * Reads and writes interval lists as XML: a root holding a header element (title and author
 * attributes, a desc child) followed by a list element of interval elements with cent, frac and
 * desc attributes, plus optional period and number attributes on the list. Saving goes serialise,
 * createDom (the template, then intervToDom for each interval), updateHead, then UTF-8 bytes
 * handed to SafeFile. Loading goes read, then parse, which checks nesting depth before Qt parses
 * and then checks the period and each interval in turn, stopping at the first bad one with its
 * line. Every check judges values as asWritten rounds them, so a list that loads saves again
 * within the bounds. The header and the list are found by position (the first child element and
 * its next sibling), not by tag name.
 */
#include "intervals/IntervalListFile.h"

#include "base/FileBytes.h"
#include "base/SafeFile.h"
#include "base/XmlDepth.h"
#include "pitch/Pitch.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QTextStream>

#include <cmath>
#include <limits>

namespace {

// Tag and attribute names shared by reading and writing, so both sides match.
const QString kRoot = QStringLiteral("intervalList");
const QString kCent = QStringLiteral("cent");
const QString kFrac = QStringLiteral("frac");
const QString kPeriod = QStringLiteral("period");

/// The value a save writes again for v, to 6 significant digits; a 6-digit decimal comes back
/// from a float unchanged, so judging this value judges the saved file too.
double asWritten(double v)
{
    // Beyond a float's range it stays as it is, far beyond every bound.
    if (!(std::fabs(v) <= double(std::numeric_limits<float>::max())))
        return v;
    // Round trip through the six-digit text a save produces: 1200.0004 is written "1200" and
    // judged as 1200, and 3.14159265 is judged as 3.14159.
    return double(IntervalListFile::formatNumber(float(v)).toFloat());
}

/// Reads a number attribute into *value; otherwise the French reason, for which what names the
/// value ("la taille", "le rapport").
QString readNumber(const QDomElement &e, const QString &name, double *value)
{
    // A missing attribute and an unreadable one get separate reasons; the name only chooses
    // between the size wording and the ratio wording.
    if (!e.hasAttribute(name))
        return name == kCent ? IntervalListFile::tr("la taille en cents manque")
                             : IntervalListFile::tr("le rapport manque");
    const QString text = e.attribute(name);
    bool ok = false;
    *value = text.toDouble(&ok);
    // NaN and infinities parse as doubles with ok set, so finiteness is checked apart from ok.
    if (ok && std::isfinite(*value))
        return QString();
    return name == kCent ? IntervalListFile::tr("la taille « %1 » n'est pas un nombre fini").arg(text.left(40))
                         : IntervalListFile::tr("le rapport « %1 » n'est pas un nombre fini").arg(text.left(40));
}

/// Reads interval e into *interval; an empty text when its values, as a save writes them again,
/// are within the bounds, otherwise the French reason.
QString readInterval(const QDomElement &e, Interval *interval)
{
    double cent = 0;
    double frac = 0;
    QString why = readNumber(e, kCent, &cent);
    // The cents bound is checked on the rounded value, before the ratio is even read, so the first
    // failing value decides the reason.
    if (why.isEmpty() && std::fabs(asWritten(cent)) > IntervalListFile::kMaxCents)
        why = IntervalListFile::tr("la taille %1 cents dépasse ±%2 cents")
                  .arg(e.attribute(kCent).left(40), QString::number(IntervalListFile::kMaxCents));
    if (why.isEmpty())
        why = readNumber(e, kFrac, &frac);
    // The ratio must be strictly positive after rounding; a ratio too small for six digits to keep
    // above zero is refused here rather than giving an infinite or undefined size below.
    if (why.isEmpty() && !(asWritten(frac) > 0))
        why = IntervalListFile::tr("le rapport %1 est nul ou négatif").arg(e.attribute(kFrac).left(40));
    if (why.isEmpty()) {
        // The ratio and the size must agree: the ratio's size in cents, as pitch::centsOfRatio
        // gives it, may differ from the stated size by at most kMaxMismatch, both taken as they
        // would be saved.
        const double size = pitch::centsOfRatio(asWritten(frac));
        if (std::fabs(size - asWritten(cent)) > IntervalListFile::kMaxMismatch)
            why = IntervalListFile::tr("le rapport %1 vaut %2 cents, à plus de %3 cents de la taille %4 cents")
                      .arg(e.attribute(kFrac).left(40), QString::number(size, 'g', 6),
                           QString::number(IntervalListFile::kMaxMismatch), e.attribute(kCent).left(40));
    }
    if (!why.isEmpty())
        return why;
    // Within the bounds, both are single-precision numbers.
    interval->cent = e.attribute(kCent).toFloat();
    interval->frac = e.attribute(kFrac).toFloat();
    interval->desc = e.attribute(QStringLiteral("desc"));
    return QString();
}

QDomElement listElement(const QDomDocument &doc)
{
    // The second child element of the document's root, whatever its name; it is null when the root
    // has fewer than two child elements.
    return doc.documentElement().firstChildElement().nextSiblingElement();
}

/// Reads the "period" of list into *period (0 without one); an empty text when it is a period,
/// otherwise the French reason.
QString readPeriod(const QDomElement &list, double *period)
{
    *period = 0;
    // A missing period is not an error; it leaves 0, which serialise treats as no period.
    if (!list.hasAttribute(kPeriod))
        return QString();
    const QString text = list.attribute(kPeriod);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return IntervalListFile::tr("la période « %1 » n'est pas un nombre fini").arg(text.left(40));
    // The range is an open bound at 0 and a closed one at kMaxCents, judged on the rounded value.
    const double written = asWritten(value);
    if (!(written > 0 && written <= IntervalListFile::kMaxCents))
        return IntervalListFile::tr("la période %1 cents sort de 0 … %2 cents")
            .arg(text.left(40), QString::number(IntervalListFile::kMaxCents));
    // As a save writes it, so that a list saved again keeps the period it was read with.
    *period = written;
    return QString();
}

} // namespace

const char *const IntervalListFile::kTemplate =
    "<intervalList><header><desc>Description</desc></header><list></list></intervalList>";

QString IntervalListFile::formatNumber(float value)
{
    return QString::number(double(value), 'g', 6);
}

QString IntervalListFile::withExtension(const QString &name)
{
    return name.endsWith(QLatin1String(".int")) ? name : name + QLatin1String(".int");
}

bool IntervalListFile::createDom(QDomDocument *doc, const QList<Interval> &intervals)
{
    // The template is a fixed string; on failure the document is cleared so that no half-built
    // document is left behind.
    if (!doc->setContent(QByteArray(kTemplate))) {
        doc->clear();
        return false;
    }
    for (const Interval &i : intervals)
        intervToDom(i, doc);
    // The count on the list is set from the vector size; updateHead later sets it again from its
    // own count argument.
    listElement(*doc).setAttribute(QStringLiteral("number"), intervals.size());
    return true;
}

void IntervalListFile::intervToDom(const Interval &interval, QDomDocument *doc)
{
    QDomElement e = doc->createElement(QStringLiteral("interval"));
    e.setAttribute(QStringLiteral("cent"), formatNumber(interval.cent));
    e.setAttribute(QStringLiteral("frac"), formatNumber(interval.frac));
    e.setAttribute(QStringLiteral("desc"), interval.desc);
    listElement(*doc).appendChild(e);
}

void IntervalListFile::updateHead(QDomDocument *doc, const QString &title, const QString &author,
                                  const QString &description, int count)
{
    QDomElement header = doc->documentElement().firstChildElement();
    header.setAttribute(QStringLiteral("author"), author);
    header.setAttribute(QStringLiteral("title"), title);
    QDomElement desc = doc->createElement(QStringLiteral("desc"));
    desc.appendChild(doc->createTextNode(description));
    // Replacing the old desc rather than adding another keeps a single description element, which
    // parse reads as the header's first child element.
    const QDomElement old = header.firstChildElement(QStringLiteral("desc"));
    if (old.isNull())
        header.appendChild(desc);
    else
        header.replaceChild(desc, old);
    // The list is taken as the header's next sibling, the same position parse reads it from.
    header.nextSiblingElement().setAttribute(QStringLiteral("number"), count);
}

QByteArray IntervalListFile::serialise(const Contents &contents)
{
    QDomDocument doc(QStringLiteral("mon_xml"));
    if (!createDom(&doc, contents.intervals))
        return QByteArray();
    // The declaration and the stylesheet instruction are added only when the document does not
    // already start with a processing instruction, so they are never added twice.
    if (!doc.firstChild().isProcessingInstruction()) {
        const QDomNode declaration = doc.insertBefore(
            doc.createProcessingInstruction(QStringLiteral("xml"),
                                            QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
            doc.firstChild());
        doc.insertAfter(doc.createProcessingInstruction(QStringLiteral("xml-stylesheet"),
                                                        QStringLiteral("href=\"intervallist.xsl\" type=\"text/xsl\"")),
                        declaration);
    }
    updateHead(&doc, contents.title, contents.author, contents.description, contents.intervals.size());
    // A period of 0, a negative one or a non-finite one writes no attribute, which parse reads
    // back as 0.
    if (std::isfinite(contents.period) && contents.period > 0)
        listElement(doc).setAttribute(kPeriod, formatNumber(float(contents.period)));

    QByteArray bytes;
    QTextStream out(&bytes);
    // Explicit UTF-8 so the bytes match the encoding named in the declaration; the save indents by
    // 2 spaces.
    out.setCodec("UTF-8");
    doc.save(out, 2);
    out.flush();
    return bytes;
}

FileResult<> IntervalListFile::write(const QString &path, const Contents &contents)
{
    const QByteArray bytes = serialise(contents);
    // serialise returns no bytes only when the template fails to parse, so this failure reports
    // the template rather than the disk.
    if (bytes.isEmpty())
        return FileResult<>::failure(FileProblem::NotWritten,
                                     QCoreApplication::translate("IntervDlg", "Modèle de document XML invalide"));
    return SafeFile::writeFile(path, bytes);
}

FileResult<IntervalListFile::Contents> IntervalListFile::read(const QString &path)
{
    const FileResult<QByteArray> bytes = FileBytes::read(path);
    if (!bytes)
        return FileResult<Contents>::failure(bytes);
    return parse(bytes.value());
}

FileResult<IntervalListFile::Contents> IntervalListFile::parse(const QByteArray &bytes)
{
    QDomDocument doc;
    int errorLine = 0; // where the parser stopped, so that the user can look there
    // Too deep for Qt's parser, which would overflow the stack.
    const bool parsed = XmlDepth::within(bytes) && doc.setContent(bytes, nullptr, &errorLine);
    // The root is looked up by tag name anywhere in the document; a document without it is refused
    // as not an interval list.
    const QDomElement root = doc.elementsByTagName(kRoot).item(0).toElement();
    if (!parsed || root.isNull())
        return FileResult<Contents>::failure(FileProblem::Malformed, tr("ce n'est pas une liste d'intervalles"),
                                             parsed ? 0 : errorLine);

    Contents contents;
    const QDomElement header = root.firstChildElement();
    contents.title = header.attribute(QStringLiteral("title"));
    contents.author = header.attribute(QStringLiteral("author"));
    // The description is the text of the header's first child element, whatever its tag, matching
    // updateHead's position for desc.
    contents.description = header.firstChildElement().text();

    const QDomElement list = header.nextSiblingElement();
    // The period is checked before any interval, so a bad period is reported even when the
    // intervals are fine.
    const QString badPeriod = readPeriod(list, &contents.period);
    if (!badPeriod.isEmpty()) {
        const int line = list.lineNumber();
        return FileResult<Contents>::failure(FileProblem::BadValue,
                                             tr("Ligne %1 : %2").arg(QString::number(line), badPeriod), line);
    }
    // Every child element of the list is read as an interval, whatever its tag; the first one that
    // fails ends the read and nothing is returned.
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        Interval i;
        const QString why = readInterval(e, &i);
        if (!why.isEmpty()) {
            // Numbered from 1 among the list's elements: with three intervals already read, the
            // failing one is interval 4.
            const int number = contents.intervals.size() + 1;
            const QString name = e.attribute(QStringLiteral("desc"));
            const QString desc = name.isEmpty() ? QString() : tr(" (« %1 »)").arg(name.left(40));
            const int line = e.lineNumber();
            return FileResult<Contents>::failure(FileProblem::BadValue,
                                                 tr("Ligne %1 : intervalle %2%3 : %4")
                                                     .arg(QString::number(line), QString::number(number), desc, why),
                                                 line);
        }
        contents.intervals << i;
    }
    // A "number" that is not an integer reads as 0, as a missing one does.
    contents.number = list.attribute(QStringLiteral("number"));
    return contents;
}
