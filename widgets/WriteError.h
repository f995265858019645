#ifndef WRITEERROR_H
#define WRITEERROR_H

#include <QCoreApplication>
#include <QString>

class QWidget;

/// The box that says a file was not written: critical, titled "Erreur", with the window's
/// message, and for its one button the system's reason ("No space left on device"), so that a
/// full disk is not taken for a missing folder. Modal: it returns once the user closed it.
class WriteError
{
    Q_DECLARE_TR_FUNCTIONS(WriteError)

public:
    /// "Impossible d'ouvrir le fichier pour écriture": the message of the windows that say no
    /// more than that the file was not written.
    static QString text();

    /// Shows the box over parent. objectName names it for the tests; reason is the system's (an
    /// empty reason leaves the button its "OK").
    static void show(QWidget *parent, const QString &reason, const QString &objectName,
                     const QString &message = text());
};

#endif
