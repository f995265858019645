#ifndef FILEPROMPT_H
#define FILEPROMPT_H

#include <QString>

#include <functional>

class QWidget;

/// Asks the user for a file name; empty when cancelled. The arguments are the parent window, the
/// caption, the starting folder and the filter, as for QFileDialog. Every window that saves or
/// opens files holds its prompts as FilePrompts (setSavePrompt, setOpenPrompt), so that a test
/// answers in the user's place.
using FilePrompt =
    std::function<QString(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)>;

/// QFileDialog::getSaveFileName: the prompt of every save until a test replaces it.
FilePrompt saveFilePrompt();

/// QFileDialog::getOpenFileName: the prompt of every "Ouvrir" until a test replaces it.
FilePrompt openFilePrompt();

/// prompt, opening in the folder stored under key (StoredSettings::Key) instead of the one it is
/// given while that folder still exists, and storing the folder of each file the user names: a
/// prompt that comes back where the user last went.
FilePrompt rememberingFolder(FilePrompt prompt, const char *key);

#endif
