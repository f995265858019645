#ifndef READERROR_H
#define READERROR_H

#include <QCoreApplication>
#include <QString>

/// What a window adds under its message about a file it could not read: which file, at which
/// line, and why, so that the user knows where to look.
class ReadError
{
    Q_DECLARE_TR_FUNCTIONS(ReadError)

public:
    /// "<b>name</b>, ligne line : reason" — rich text; the line is left out when it is 0 (no line
    /// to blame), and only the file's name is shown, not its folder.
    static QString where(const QString &path, int line, const QString &reason);
};

#endif
