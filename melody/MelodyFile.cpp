/*
 * Reads and writes melody files as XML through Qt's DOM. parse rejects text that nests too deep,
 * then lets QDomDocument parse the rest and fills a MelodyDocument with readHeader and readNotes.
 * read loads the bytes through FileBytes and hands them to parse. write hands serialise(), the
 * dom() tree saved as UTF-8, to SafeFile. Values stay as strings both ways; only an undated note
 * makes the reader treat dates and durations as numbers.
 */
#include "melody/MelodyFile.h"

#include "base/FileBytes.h"
#include "base/SafeFile.h"
#include "base/XmlDepth.h"

#include "melody/MelodyRules.h"

#include <QTextStream>

namespace {

// Attribute names shared by the reader and the writer, so a name changed here changes both.
const QString kDate = QStringLiteral("date");
const QString kDeg = QStringLiteral("deg");
const QString kOct = QStringLiteral("oct");
const QString kDur = QStringLiteral("dur");
const QString kAmpl = QStringLiteral("ampl");
const QString kTime = QStringLiteral("time");

// The attribute's text, or fallback when the node has no such attribute (a non-element node
// has none).
QString attribute(const QDomNode &node, const QString &name, const QString &fallback)
{
    // toElement() of a non-element node is a null element, which gives the fallback.
    const QDomElement e = node.toElement();
    return !e.isNull() && e.hasAttribute(name) ? e.attribute(name) : fallback;
}

void readHeader(const QDomDocument &doc, MelodyDocument *melody)
{
    // The first header anywhere in the document. Without one, the element is null, so the title
    // and the composer read as empty strings.
    const QDomElement header = doc.elementsByTagName(QStringLiteral("header")).item(0).toElement();
    melody->title = header.attribute(QStringLiteral("title"));
    melody->composer = header.attribute(QStringLiteral("composer"));
    melody->description = doc.elementsByTagName(QStringLiteral("description")).item(0).toElement().text();

    // Cleared first, so a reused document keeps none of its old points.
    melody->points.clear();
    const QDomElement first = doc.elementsByTagName(QStringLiteral("point")).item(0).toElement();
    // Every sibling element after the first point is read as a point, whatever its tag; a missing
    // attribute reads as an empty string.
    for (QDomElement p = first; !p.isNull(); p = p.nextSiblingElement())
        melody->points.append({p.attribute(kTime), p.attribute(kAmpl)});
}

void readNotes(const QDomDocument &doc, MelodyDocument *melody)
{
    melody->notes.clear();
    // In a file written by dom(), the root's first child is the header and its second is music.
    const QDomNode music = doc.documentElement().childNodes().item(1);
    float end = 0.0f; // where the note just read ends, beats
    // Every node that is not a comment yields a note, element or not; a missing attribute takes
    // the fallback given below.
    for (QDomNode n = music.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isComment())
            continue;
        MelodyDocument::Note note;
        note.date = attribute(n, kDate, QString());
        note.dur = attribute(n, kDur, QStringLiteral("1"));
        note.ampl = attribute(n, kAmpl, QStringLiteral("1"));
        note.deg = attribute(n, kDeg, QStringLiteral("?"));
        note.oct = attribute(n, kOct, QStringLiteral("0"));
        // Example: an undated first note gets "0"; with dur "1.5", end becomes 1.5, so the next
        // undated note gets "1.5"; an end of 1/3 would be written "0.333333".
        if (note.date.isEmpty())
            note.date = QString::number(double(end), 'g', 6);
        // Updated after dated notes as well, so an undated note always follows the note just
        // before it.
        end = cellValue(note.date) + cellValue(note.dur);
        melody->notes.append(note);
    }
}

} // namespace

FileResult<MelodyDocument> MelodyFile::parse(const QByteArray &xml)
{
    QDomDocument doc;
    // Filled in by setContent only, so it stays 0 when the depth check fails first.
    int errorLine = 0; // where the parser stopped, so that the user can look there
    // Too deep for Qt's parser, which would overflow the stack.
    if (!XmlDepth::within(xml) || !doc.setContent(xml, nullptr, &errorLine))
        return FileResult<MelodyDocument>::failure(FileProblem::Malformed, tr("ce n'est pas une mélodie (XML)"),
                                                   errorLine);
    MelodyDocument melody;
    readHeader(doc, &melody);
    readNotes(doc, &melody);
    // Converts implicitly into a successful result.
    return melody;
}

FileResult<MelodyDocument> MelodyFile::read(const QString &path)
{
    const FileResult<QByteArray> bytes = FileBytes::read(path);
    // The failure keeps the problem and the message of the byte read.
    if (!bytes)
        return FileResult<MelodyDocument>::failure(bytes);
    return parse(bytes.value());
}

QDomDocument MelodyFile::dom(const MelodyDocument &melody)
{
    QDomDocument doc;
    // The declaration is created as a processing instruction, so it comes out first when the
    // document is saved.
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml-stylesheet"),
                                                    QStringLiteral("href=\"melody.xsl\" type=\"text/xsl\"")));
    QDomElement root = doc.createElement(QStringLiteral("melody"));
    doc.appendChild(root);

    QDomElement header = doc.createElement(QStringLiteral("header"));
    header.setAttribute(QStringLiteral("title"), melody.title);
    header.setAttribute(QStringLiteral("composer"), melody.composer);
    root.appendChild(header);
    QDomElement description = doc.createElement(QStringLiteral("description"));
    description.appendChild(doc.createTextNode(melody.description));
    // The description and the envelope are children of header; the reader finds both by tag name
    // wherever they are.
    header.appendChild(description);
    QDomElement enveloppe = doc.createElement(QStringLiteral("enveloppe"));
    header.appendChild(enveloppe);
    for (const MelodyDocument::EnvelopePoint &p : melody.points) {
        QDomElement point = doc.createElement(QStringLiteral("point"));
        point.setAttribute(kTime, p.time);
        point.setAttribute(kAmpl, p.ampl);
        enveloppe.appendChild(point);
    }

    QDomElement music = doc.createElement(QStringLiteral("music"));
    root.appendChild(music);
    for (const MelodyDocument::Note &n : melody.notes) {
        QDomElement note = doc.createElement(QStringLiteral("note"));
        note.setAttribute(kDate, n.date);
        note.setAttribute(kDeg, n.deg);
        note.setAttribute(kOct, n.oct);
        note.setAttribute(kDur, n.dur);
        note.setAttribute(kAmpl, n.ampl);
        music.appendChild(note);
    }
    return doc;
}

QByteArray MelodyFile::serialise(const MelodyDocument &melody)
{
    QByteArray bytes;
    QTextStream out(&bytes);
    // UTF-8, matching the encoding the declaration names.
    out.setCodec("UTF-8");
    dom(melody).save(out, 2);
    // The stream buffers its writes; without the flush, bytes can come back short or empty.
    out.flush();
    return bytes;
}

FileResult<> MelodyFile::write(const QString &path, const MelodyDocument &melody)
{
    return SafeFile::writeFile(path, serialise(melody));
}

QString MelodyFile::withExtension(const QString &name)
{
    const QString extension = QStringLiteral(".mel");
    // Example: "air.MEL" is kept as it is, while "air" becomes "air.mel".
    return name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
}
