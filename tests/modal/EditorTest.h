#ifndef EDITORTEST_H
#define EDITORTEST_H

// What the model editor's tests share: its controls by name, typing into its table as a user
// does, and its message boxes read and closed as they open.

#include "modal/MMod_Dom.h"
#include "tests/support/Child.h"
#include "tests/support/SettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

/// Every message box shown by a window (modal or not), recorded as "title|text" with the texts of
/// its buttons, and closed as soon as it shows. The question a modified model asks before it goes is recorded apart, as
/// "text|informative text", and answered with questionAnswer (Discard, as a user who means to
/// drop the model, unless the test chooses).
class MessageWatcher : public QObject
{
public:
    QStringList shown;
    QList<QStringList> buttons; ///< of each box of shown
    QStringList questions;
    QMessageBox::StandardButton questionAnswer = QMessageBox::Discard;

    explicit MessageWatcher(QWidget *window)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, this, [this, window] {
            for (QMessageBox *box : window->findChildren<QMessageBox *>()) {
                if (box->isVisible() && box->objectName() == QLatin1String("modeleModifie")) {
                    questions << box->text() + QLatin1Char('|') + box->informativeText();
                    box->button(questionAnswer)->click();
                } else if (box->isVisible()) {
                    shown << box->windowTitle() + QLatin1Char('|') + box->text();
                    QStringList texts;
                    for (const QAbstractButton *b : box->buttons())
                        texts << b->text();
                    buttons << texts;
                    box->done(QMessageBox::Ok);
                }
            }
        });
        timer->start();
    }

    /// Waits for the boxes that do not block to be shown.
    void settle() { QTest::qWait(30); }
};

/// One model editor and its controls, opened on an empty settings store (as on a first start).
struct Editor
{
    SettingsStore store{SettingsStore::Emptied};
    MMod_Dom d;
    QLabel *fileLabel = child<QLabel>(&d, "fichierLabel");
    QLineEdit *titleEdit = child<QLineEdit>(&d, "titreEdit");
    QLineEdit *authorEdit = child<QLineEdit>(&d, "auteurEdit");
    QLabel *modeCount = child<QLabel>(&d, "partielsLabel");
    QTextEdit *description = child<QTextEdit>(&d, "descEdit");
    QTableWidget *table = child<QTableWidget>(&d, "table");
    QPushButton *openButton = child<QPushButton>(&d, "ouvrirButton");
    QPushButton *addButton = child<QPushButton>(&d, "ajouterButton");
    QPushButton *removeButton = child<QPushButton>(&d, "supprimerButton");
    QPushButton *newButton = child<QPushButton>(&d, "nouveauButton");
    QPushButton *saveButton = child<QPushButton>(&d, "enregistrerButton");
    QCheckBox *dampingCheck = child<QCheckBox>(&d, "amortCheck");
    QPushButton *selectButton = child<QPushButton>(&d, "selectionnerButton");
    QComboBox *structure = child<QComboBox>(&d, "structureCombo");
    QLabel *picture = child<QLabel>(&d, "imageLabel");
    QLineEdit *modes = child<QLineEdit>(&d, "modesEdit");
    QLineEdit *point = child<QLineEdit>(&d, "pointEdit");
    QLineEdit *externalEdit = child<QLineEdit>(&d, "externeEdit");
    QLineEdit *hysteresisEdit = child<QLineEdit>(&d, "hysteresisEdit");
    QLineEdit *internalEdit = child<QLineEdit>(&d, "interneEdit");
    QPushButton *applyButton = child<QPushButton>(&d, "appliquerButton");
    QPushButton *createButton = child<QPushButton>(&d, "creerButton");
    QPushButton *analyseButton = child<QPushButton>(&d, "analyserButton");
    QComboBox *source = child<QComboBox>(&d, "sourceCombo");
    QPushButton *cancelButton = child<QPushButton>(&d, "annulerAnalyseButton");
    QLineEdit *startEdit = child<QLineEdit>(&d, "debutEdit");
    QLineEdit *endEdit = child<QLineEdit>(&d, "finEdit");
    QLineEdit *modesWanted = child<QLineEdit>(&d, "modesVoulusEdit");
    QPushButton *listenOriginalButton = child<QPushButton>(&d, "ecouterOriginalButton");
    QPushButton *listenModelButton = child<QPushButton>(&d, "ecouterModeleButton");
    QLabel *residualLabel = child<QLabel>(&d, "residuLabel");
    QLabel *dampingResidualLabel = child<QLabel>(&d, "residuAmortLabel");
    QLabel *partLabel = child<QLabel>(&d, "partieLabel");
    QComboBox *tuning = child<QComboBox>(&d, "accordCombo");
    MessageWatcher messages{&d};
    QString saveAnswer;
    QString openAnswer;
    QString soundAnswer;
    QStringList prompts; ///< caption | folder | filter of every file prompt, in order

    explicit Editor(MainWindow *mainWindow = nullptr) : d(mainWindow)
    {
        const auto prompt = [this](const QString *answer) {
            return [this, answer](QWidget *, const QString &caption, const QString &folder, const QString &filter) {
                prompts << caption + QLatin1Char('|') + folder + QLatin1Char('|') + filter;
                return *answer;
            };
        };
        d.setSavePrompt(prompt(&saveAnswer));
        d.setOpenPrompt(prompt(&openAnswer));
        d.setSoundPrompt(prompt(&soundAnswer));
        d.show();
    }

    static void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

    /// "Analyser un son…", then waits for its analysis, which runs on a thread of its own, to end.
    void analyse()
    {
        click(analyseButton);
        QTRY_VERIFY_WITH_TIMEOUT(!d.analysing(), 60000);
    }

    /// Types text, one key a character; accented letters as a keyboard layout that has them sends
    /// them (QTest's own keyClicks knows only ASCII).
    static void typeKeys(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    /// Replaces a field's text keystroke by keystroke.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        typeKeys(field, text);
    }

    /// "Créer" for a structure, a number of modes and a point typed into their fields.
    void create(int structureIndex, const QString &n, const QString &x)
    {
        structure->setCurrentIndex(structureIndex);
        type(modes, n);
        type(point, x);
        click(createButton);
    }

    /// Types text into a cell: select it, F2, the keys, Enter.
    void typeCell(int row, int column, const QString &text) { typeIntoCell(table, row, column, text); }

    /// The same in any table.
    static void typeIntoCell(QTableWidget *table, int row, int column, const QString &text)
    {
        // The editor of an earlier cell is deleted later: let it go first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        table->setFocus();
        table->setCurrentCell(row, column);
        QTest::keyClick(table->viewport(), Qt::Key_F2);
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : table->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        QVERIFY(editor);
        editor->selectAll();
        typeKeys(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    }
};

#endif
