#include "widgets/FilePrompt.h"

#include "widgets/StoredSettings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

/// name with the extension of the type chosen in the save dialog, "Accord (*.syx)", when it has
/// none of its own: a window that offers several types tells them apart by the extension.
QString withChosenSuffix(const QString &name, const QString &chosenFilter)
{
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*(\\.[A-Za-z0-9]+)")).match(chosenFilter);
    return m.hasMatch() ? name + m.captured(1) : name;
}

} // namespace

FilePrompt saveFilePrompt()
{
    return [](QWidget *parent, const QString &caption, const QString &folder, const QString &filter) {
        QString chosen;
        const QString name = QFileDialog::getSaveFileName(parent, caption, folder, filter, &chosen);
        return withChosenSuffix(name, chosen);
    };
}

FilePrompt openFilePrompt()
{
    return [](QWidget *parent, const QString &caption, const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    };
}

FilePrompt rememberingFolder(FilePrompt prompt, const char *key)
{
    return [prompt = std::move(prompt), key](QWidget *parent, const QString &caption, const QString &folder,
                                              const QString &filter) {
        const QString name = prompt(parent, caption, StoredSettings::folder(key, folder), filter);
        if (!name.isEmpty())
            StoredSettings::store(key, QFileInfo(name).absolutePath());
        return name;
    };
}
