#ifndef FILEBYTES_H
#define FILEBYTES_H

#include "base/FileResult.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

/// The bytes of a file, as every reader's read(path) takes them before its parse(bytes).
class FileBytes
{
    Q_DECLARE_TR_FUNCTIONS(FileBytes)

public:
    /// The whole file at path, or, with maxBytes ≥ 0, at most maxBytes of it: a larger file is
    /// refused (Malformed, "Le fichier dépasse N Mo") after reading no more than maxBytes + 1
    /// bytes, so that a device or a pipe cannot make it read for ever. Missing when there is no
    /// file at path, Unreadable when it cannot be opened or read; each with the system's words
    /// ("Impossible d'ouvrir le fichier : No such file or directory").
    static FileResult<QByteArray> read(const QString &path, qint64 maxBytes = -1);
};

#endif
