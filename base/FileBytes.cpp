/*
 * Reads a file's bytes for the format readers and turns each failure into a FileResult with its
 * FileProblem.
 */
#include "base/FileBytes.h"

#include <QFile>

FileResult<QByteArray> FileBytes::read(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A failed open is Unreadable when the path exists, for example when permission is denied,
        // and Missing otherwise.
        const FileProblem problem = file.exists() ? FileProblem::Unreadable : FileProblem::Missing;
        return FileResult<QByteArray>::failure(problem, tr("Impossible d'ouvrir le fichier : %1").arg(file.errorString()));
    }
    // Reading one byte past the limit tells a file of exactly maxBytes, which is kept, from a
    // larger one: with maxBytes 10, getting 11 bytes means the file is too large.
    const QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes + 1);
    // The size in the message is truncated to whole Mo, so a limit of 1.5 Mo reads as 1.
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        return FileResult<QByteArray>::failure(FileProblem::Malformed,
                                               tr("Le fichier dépasse %1 Mo").arg(maxBytes / (1024 * 1024)));
    if (file.error() != QFileDevice::NoError)
        return FileResult<QByteArray>::failure(FileProblem::Unreadable,
                                               tr("Impossible de lire le fichier : %1").arg(file.errorString()));
    return bytes;
}
