#include "widgets/FilePrompt.h"

#include <QFileDialog>

FilePrompt saveFilePrompt()
{
    return [](QWidget *parent, const QString &caption, const QString &folder, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    };
}

FilePrompt openFilePrompt()
{
    return [](QWidget *parent, const QString &caption, const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    };
}
