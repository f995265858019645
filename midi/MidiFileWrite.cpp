/*
 * Writes MIDI bytes through SafeFile and turns a failed write into a French sentence naming the
 * file, keeping the original problem code. It also appends an extension when one is absent.
 */
#include "midi/MidiFileWrite.h"

#include "base/SafeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

FileResult<> writeMidiBytes(const QString &path, const QByteArray &bytes)
{
    return namingFile(path, SafeFile::writeFile(path, bytes));
}

FileResult<> namingFile(const QString &path, const FileResult<> &written)
{
    if (written)
        return written;
    // Only the file name, not its directory, appears in the sentence.
    return FileResult<>::failure(written.problem(),
                                 QCoreApplication::translate("MidiFiles", "Le fichier %1 n'a pas pu être écrit : %2")
                                     .arg(QFileInfo(path).fileName(), written.reason()));
}

QString withMidiExtension(const QString &name, const QString &extension)
{
    return name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
}
