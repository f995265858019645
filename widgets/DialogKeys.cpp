/*
 * Keyboard helpers: Return and Enter kept to the window's own default button, buttons that never
 * turn default, the platform's file keys, and Space as the window's action unless the focused
 * control takes it.
 */
#include "widgets/DialogKeys.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

QPushButton *plainButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

bool pressOwnDefaultButton(QDialog *dialog, QKeyEvent *event)
{
    // The keys and modifiers QDialog takes as pressing its default button.
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Any modifier refuses the key, except the keypad flag on Enter: Ctrl+Return returns false and
    // goes on to QDialog.
    if (modifiers && !(modifiers & Qt::KeypadModifier && key == Qt::Key_Enter))
        return false;
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        // findChildren also finds the buttons of windows the dialog opened, and window() == dialog
        // keeps only its own; a disabled default still ends the search, so no other button is
        // pressed.
        if (button->window() == dialog && button->isDefault() && button->isVisible()) {
            if (button->isEnabled())
                button->click();
            break;
        }
    }
    // Accepted even when nothing was clicked, so QDialog never looks further.
    event->accept();
    return true;
}

void giveFileKeys(QAbstractButton *newButton, QAbstractButton *openButton, QAbstractButton *saveButton)
{
    newButton->setShortcut(QKeySequence::New);
    openButton->setShortcut(QKeySequence::Open);
    saveButton->setShortcut(QKeySequence::Save);
}

void giveSpaceKey(QWidget *window, std::function<void()> action)
{
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), window);
    space->setAutoRepeat(false);
    QObject::connect(space, &QShortcut::activated, window, [window, action = std::move(action)] {
        QWidget *focus = window->focusWidget();
        if (auto *button = qobject_cast<QAbstractButton *>(focus)) {
            // A focused button or check box is pressed as Space would press it.
            button->animateClick();
            return;
        }
        auto *group = qobject_cast<QGroupBox *>(focus);
        if (group && group->isCheckable()) {
            group->setChecked(!group->isChecked());
            return;
        }
        action();
    });
}
