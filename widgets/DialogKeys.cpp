#include "widgets/DialogKeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

bool pressOwnDefaultButton(QDialog *dialog, QKeyEvent *event)
{
    // The keys and modifiers QDialog takes as pressing its default button.
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (modifiers && !(modifiers & Qt::KeypadModifier && key == Qt::Key_Enter))
        return false;
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->window() == dialog && button->isDefault() && button->isVisible()) {
            if (button->isEnabled())
                button->click();
            break;
        }
    }
    event->accept();
    return true;
}
