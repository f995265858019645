#ifndef DIALOGKEYS_H
#define DIALOGKEYS_H

class QDialog;
class QKeyEvent;

/// Return and Enter press the default button of the window they are pressed in, and never one of
/// another window. QDialog looks for its default button among all its descendants, the windows
/// it opened included (the interval list dialog's melody editor, the main window's tool windows),
/// so that a Return in a field of a dialog without a default button of its own pressed the first
/// visible one of a window it had opened. A dialog calls this first in its keyPressEvent: true
/// when event was Return or Enter (pressed, or nothing of its own to press), which it must not
/// pass to QDialog.
bool pressOwnDefaultButton(QDialog *dialog, QKeyEvent *event);

#endif
