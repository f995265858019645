// The keys of the tool windows' files: Ctrl+N, Ctrl+O and Ctrl+S press the window's "Nouveau",
// "Ouvrir" and "Enregistrer" (the melody editor's "Enregister"), and only in the active window.

#include "intervals/IntervDlg.h"
#include "intervals/ListInterv.h"
#include "melody/MelodyDlg.h"
#include "modal/MMod_Dom.h"
#include "tests/support/Child.h"
#include "tests/support/FakeMainWindow.h"

#include <QtTest>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

/// A tool window by name ("liste", "melodie", "modele"), its file prompts answered with nothing.
std::unique_ptr<QDialog> toolWindow(const QString &name, MainWindow *main)
{
    const FilePrompt cancelled = [](QWidget *, const QString &, const QString &, const QString &) {
        return QString();
    };
    if (name == QLatin1String("liste")) {
        auto w = std::make_unique<IntervDlg>(main);
        w->setOpenPrompt(cancelled);
        w->setSavePrompt(cancelled);
        return w;
    }
    if (name == QLatin1String("melodie")) {
        auto w = std::make_unique<MelodyDlg>(main, ListInterv());
        w->setOpenPrompt(cancelled);
        w->setSavePrompt(cancelled);
        return w;
    }
    auto w = std::make_unique<MMod_Dom>(main);
    w->setOpenPrompt(cancelled);
    w->setSavePrompt(cancelled);
    return w;
}

/// Closes every modal message box as it opens (the melody editor's "Pas de note à enregistrer").
class BoxCloser : public QObject
{
public:
    BoxCloser()
    {
        auto *timer = new QTimer(this);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, this, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                    box->done(0);
        });
        timer->start();
    }
};

} // namespace

class TestFileKeys : public QObject
{
    Q_OBJECT

private slots:
    void keysPressTheirButton_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        const struct { const char *window, *save; } windows[] = {
            {"liste", "enregistrerButton"}, {"melodie", "enregisterButton"}, {"modele", "enregistrerButton"}};
        for (const auto &w : windows) {
            QTest::addRow("%s, Ctrl+N", w.window) << w.window << int(Qt::Key_N) << "nouveauButton";
            QTest::addRow("%s, Ctrl+O", w.window) << w.window << int(Qt::Key_O) << "ouvrirButton";
            QTest::addRow("%s, Ctrl+S", w.window) << w.window << int(Qt::Key_S) << w.save;
        }
    }

    void keysPressTheirButton()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(QString, button);
        FakeMainWindow main;
        BoxCloser closer;
        const std::unique_ptr<QDialog> w = toolWindow(window, &main);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *pressed = child<QPushButton>(w.get(), qPrintable(button));
        // The melody editor's "Enregister" waits for a melody: here only the key is in question.
        pressed->setEnabled(true);
        QSignalSpy clicks(pressed, &QAbstractButton::clicked);
        QList<QSignalSpy *> others;
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b != pressed)
                others << new QSignalSpy(b, &QAbstractButton::clicked);

        // Pressed in a field of the window, as the user types.
        QWidget *focus = w->focusWidget() ? w->focusWidget() : w.get();
        QTest::keyClick(focus, Qt::Key(key), Qt::ControlModifier);
        QTRY_COMPARE(clicks.count(), 1);
        for (QSignalSpy *s : others)
            QCOMPARE(s->count(), 0);
        qDeleteAll(others);
    }

    // A disabled button ignores its key as it ignores a click.
    void disabledButtonIgnoresItsKey()
    {
        FakeMainWindow main;
        const std::unique_ptr<QDialog> w = toolWindow(QStringLiteral("melodie"), &main);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *save = child<QPushButton>(w.get(), "enregisterButton");
        QVERIFY(!save->isEnabled());
        QSignalSpy clicks(save, &QAbstractButton::clicked);
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QTest::qWait(200);
        QCOMPARE(clicks.count(), 0);
    }
};

QTEST_MAIN(TestFileKeys)
#include "tst_filekeys.moc"
