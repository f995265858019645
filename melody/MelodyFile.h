#ifndef MELODYFILE_H
#define MELODYFILE_H

// The melody file (".mel"): an XML document with a header (title, composer, description,
// envelope points) and the notes, all data in attributes but the description.

#include "base/FileResult.h"
#include "melody/MelodyDocument.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDomDocument>
#include <QString>

/// The ".mel" file of a melody: parse(bytes), read(path), write(path, melody).
class MelodyFile
{
    Q_DECLARE_TR_FUNCTIONS(MelodyFile)

public:
    /// Reads a melody from its bytes. The reader is permissive: the header and the first `point`
    /// are found anywhere in the document, the points are that element and its following
    /// sibling elements, the notes are the child nodes (comments skipped) of the root's second
    /// child node, whatever its name. A note without `date` starts where the previous one ends
    /// (0 for the first), computed from the previous date and duration as numbers and written
    /// with 6 significant digits. Malformed when the text is not XML or nests deeper than
    /// XmlDepth::kMaxDepth, which the parser cannot take.
    static FileResult<MelodyDocument> parse(const QByteArray &xml);

    /// The same for the file at path; Missing when there is none, Unreadable when it cannot be
    /// read (FileBytes).
    static FileResult<MelodyDocument> read(const QString &path);

    /// The document a melody is written as: the XML declaration, the "xml-stylesheet"
    /// instruction naming "melody.xsl", then melody / header (title, composer; description,
    /// enveloppe / point time ampl) and music / note (date deg oct dur ampl), in the melody's
    /// order. Values are written as given: the caller formats them.
    static QDomDocument dom(const MelodyDocument &melody);

    /// The bytes write() writes: dom() in UTF-8, each level indented by 2 spaces.
    static QByteArray serialise(const MelodyDocument &melody);

    /// Writes serialise() to path through SafeFile: an existing file of that name is replaced
    /// only when everything was written, and stays intact otherwise, with the system's reason.
    static FileResult<> write(const QString &path, const MelodyDocument &melody);

    /// The name a melody is saved as: name itself when it ends with ".mel" (in any case),
    /// otherwise name + ".mel", so that the open prompt's filter shows the file (so "air.xml"
    /// becomes "air.xml.mel").
    static QString withExtension(const QString &name);
};

#endif
