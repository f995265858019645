#ifndef DIALOGKEYS_H
#define DIALOGKEYS_H

#include <functional>

class QAbstractButton;
class QDialog;
class QKeyEvent;
class QPushButton;
class QString;
class QWidget;

/// Return and Enter press the default button of the window they are pressed in, and never one of
/// another window. QDialog looks for its default button among all its descendants, the windows
/// it opened included (the interval list dialog's melody editor, the main window's tool windows),
/// so that a Return in a field of a dialog without a default button of its own pressed the first
/// visible one of a window it had opened. A dialog calls this first in its keyPressEvent: true
/// when event was Return or Enter (pressed, or nothing of its own to press), which it must not
/// pass to QDialog.
bool pressOwnDefaultButton(QDialog *dialog, QKeyEvent *event);

/// A push button named `name` (what tests find it by) that is no default button: in a dialog a
/// push button becomes the default one when it has the focus (autoDefault), so that Return in a
/// field pressed the last button clicked.
QPushButton *plainButton(const QString &text, const char *name, QWidget *parent);

/// Gives a tool window's "Nouveau", "Ouvrir" and "Enregistrer" buttons the platform's keys for
/// new, open and save (Ctrl+N, Ctrl+O, Ctrl+S on Linux), pressed while their window is active. A
/// disabled button ignores its key as it ignores a click.
void giveFileKeys(QAbstractButton *newButton, QAbstractButton *openButton, QAbstractButton *saveButton);

/// Space plays or stops in window: action runs, unless the control with the focus takes Space
/// itself. A text field types it (it claims the key before any shortcut); a button, a check box
/// or a checkable group is pressed as Space always pressed it. Elsewhere (a slider, the dial, a
/// list, a drop-down list) Space is the window's. Held down, it acts once.
void giveSpaceKey(QWidget *window, std::function<void()> action);

#endif
