/*
 * Starts the program: it names the application, lets WorkingFolder::choose pick a working folder
 * from the current folder, the program's folder, the data path and the user's folder, makes that
 * folder current, and then makes the catalogues and the main window before running the event loop.
 */
#include "app/Catalogues.h"
#include "app/Diapason.h"
#include "app/WorkingFolder.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#ifndef ZIB_DATA_FROM_PROGRAM
// The data path handed to WorkingFolder::choose next to the program's folder, unless the build
// defines it otherwise.
#define ZIB_DATA_FROM_PROGRAM "../share/zib"
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Name the settings store, ~/.config/zib/zib.conf on Linux (StoredSettings), and the user's own
    // folder, ~/.local/share/zib (named here from the application alone, as before the organisation).
    QCoreApplication::setOrganizationName(QStringLiteral("zib"));
    QCoreApplication::setApplicationName(QStringLiteral("zib"));
    QString error;
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                               QLatin1Char('/') + QCoreApplication::applicationName();
    const QString folder = WorkingFolder::choose(QDir::currentPath(), QCoreApplication::applicationDirPath(),
                                                 QStringLiteral(ZIB_DATA_FROM_PROGRAM), userFolder, &error);
    // The folder is made current before the catalogues and the window exist, so anything they open
    // by a relative path opens there.
    QDir::setCurrent(folder);

    Catalogues catalogues;
    Diapason fenetre;
    fenetre.show();
    // A folder that was only partly prepared is still used; the warning, parented to the window
    // already shown, only reports error.
    if (!error.isEmpty())
        QMessageBox::warning(&fenetre, fenetre.windowTitle(),
                             QCoreApplication::translate("main", "Le dossier de travail %1 n'a pas pu être préparé "
                                                                 "entièrement : %2")
                                 .arg(QDir::toNativeSeparators(folder), error));
    return app.exec();
}
