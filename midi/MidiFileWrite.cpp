#include "midi/MidiFileWrite.h"

#include "base/SafeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

FileResult<> writeMidiBytes(const QString &path, const QByteArray &bytes)
{
    SafeFile file(path);
    if (file.open() && file.writeAll(bytes) && file.commit())
        return FileResult<>();
    const QString reason = file.errorString();
    file.cancel();
    return FileResult<>::failure(FileProblem::NotWritten,
                                 QCoreApplication::translate("MidiFiles", "Le fichier %1 n'a pas pu être écrit : %2")
                                     .arg(QFileInfo(path).fileName(), reason));
}

QString withMidiExtension(const QString &name, const QString &extension)
{
    return name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
}
