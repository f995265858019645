#ifndef MIDIFILEWRITE_H
#define MIDIFILEWRITE_H

#include "base/FileResult.h"

#include <QByteArray>
#include <QString>

/// Writes bytes to path through SafeFile::writeFile: the old file, if any, stays as it was unless
/// all of them are written. A failure (FileProblem::NotWritten) gives a French sentence naming the
/// file and the system's reason (namingFile).
FileResult<> writeMidiBytes(const QString &path, const QByteArray &bytes);

/// written, or its failure told as a French sentence that names the file of path, since an export
/// writes several: "Le fichier gamme.syx n'a pas pu être écrit : No space left on device".
FileResult<> namingFile(const QString &path, const FileResult<> &written);

/// name with extension added unless it already ends with it, in any case ("air" and ".mid" give
/// "air.mid"; "air.MID" stays).
QString withMidiExtension(const QString &name, const QString &extension);

#endif
