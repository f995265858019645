/*
 * Shows a modal critical error box whose only button carries the system's reason, or a plain OK
 * when there is none.
 */
#include "widgets/WriteError.h"

#include <QMessageBox>

QString WriteError::text()
{
    return tr("Impossible d'ouvrir le fichier pour écriture");
}

void WriteError::show(QWidget *parent, const QString &reason, const QString &objectName, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, tr("Erreur"), message, QMessageBox::NoButton, parent);
    box.setObjectName(objectName);
    if (reason.isEmpty())
        box.addButton(QMessageBox::Ok);
    else
        box.addButton(reason, QMessageBox::AcceptRole);
    box.exec();
}
