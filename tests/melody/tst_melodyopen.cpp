// The main window opens a new melody editor on a list each time it is asked, as a non-modal
// child of the window that asks; a closed editor goes with its render. Return pressed in the
// window that opened it stays there.

#include "MelodyTest.h"

#include "app/Diapason.h"
#include "melody/MelodyDlg.h"

#include <QtTest>

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

class TestMelodyOpen : public QObject
{
    Q_OBJECT

private slots:
    void newEditorEachTime()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        Diapason w;
        QDialog parent(&w);
        const ListInterv list = defaultList();
        w.openMelodyEditor(&parent, list);
        w.openMelodyEditor(&parent, steps(5, QStringLiteral("Pentatonique")));
        const QList<MelodyDlg *> editors = parent.findChildren<MelodyDlg *>();
        QCOMPARE(editors.size(), 2);
        for (MelodyDlg *e : editors) {
            QVERIFY(e->isVisible());
            QVERIFY(!e->isModal());
            QCOMPARE(e->windowTitle(), QString::fromUtf8("ZIB 0.10 - Synthèse d'une mélodie"));
        }
        QCOMPARE(editors[0]->nbDeg(), 24);
        QCOMPARE(editors[1]->nbDeg(), 5);
        QCOMPARE(child<QGroupBox>(editors[1], "intervallesGroup")->title(),
                 QStringLiteral("Intervalles : Pentatonique"));

        QPointer<MelodyDlg> first = editors[0];
        first->close();
        QTRY_VERIFY(first.isNull());
        QCOMPARE(parent.findChildren<MelodyDlg *>().size(), 1);
    }

    // From the running main window: "Liste", then the interval list dialog's "Mélodie", opens an
    // editor on the default list, a child of that dialog.
    void fromTheIntervalListDialog()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        Diapason w;
        w.show();
        QTest::mouseClick(child<QPushButton>(&w, "listeButton"), Qt::LeftButton);
        auto *intervals = child<QDialog>(&w, "intervDlg");
        QTRY_VERIFY(intervals->isVisible());
        // The list renamed in its title field: the editor names it as the field shows it.
        auto *title = child<QLineEdit>(intervals, "titreEdit");
        title->setFocus();
        QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(title, QStringLiteral("Ma gamme"));
        auto *melody = child<QPushButton>(intervals, "melodieButton");
        QVERIFY(melody->isEnabled());
        QTest::mouseClick(melody, Qt::LeftButton);
        const QList<MelodyDlg *> editors = intervals->findChildren<MelodyDlg *>();
        QCOMPARE(editors.size(), 1);
        QVERIFY(editors[0]->isVisible());
        QCOMPARE(editors[0]->windowTitle(), QString::fromUtf8("ZIB 0.10 - Synthèse d'une mélodie"));
        QCOMPARE(editors[0]->nbDeg(), 24);
        QCOMPARE(editors[0]->degres.at(14).frac, 1.5f);
        QCOMPARE(child<QGroupBox>(editors[0], "intervallesGroup")->title(), QStringLiteral("Intervalles : Ma gamme"));
    }

    // Entrée in the interval list dialog's cents field acts in that dialog: the melody editor it
    // opened does not synthesise. In the editor, the same key presses its own "Synthétiser".
    void returnStaysInItsWindow()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        Diapason w;
        w.show();
        QTest::mouseClick(child<QPushButton>(&w, "listeButton"), Qt::LeftButton);
        auto *intervals = child<QDialog>(&w, "intervDlg");
        QTRY_VERIFY(intervals->isVisible());
        QTest::mouseClick(child<QPushButton>(intervals, "melodieButton"), Qt::LeftButton);
        MelodyDlg *editor = intervals->findChild<MelodyDlg *>();
        QVERIFY(editor && editor->isVisible());
        QTest::mouseClick(child<QPushButton>(editor, "nouveauButton"), Qt::LeftButton);
        auto *synthesise = child<QPushButton>(editor, "synthButton");
        QVERIFY(synthesise->isEnabled() && synthesise->isDefault());
        QSignalSpy pressed(synthesise, &QPushButton::clicked);

        QApplication::setActiveWindow(intervals);
        auto *cents = child<QLineEdit>(intervals, "intervalEdit");
        cents->setFocus();
        cents->clear();
        QTest::keyClicks(cents, QStringLiteral("700"));
        QTest::keyClick(cents, Qt::Key_Return);
        QTest::keyClick(cents, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(pressed.count(), 0);
        QVERIFY(intervals->isVisible());

        QApplication::setActiveWindow(editor);
        auto *tempo = child<QLineEdit>(editor, "tempoEdit");
        tempo->setFocus();
        QTest::keyClick(tempo, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
    }
};

QTEST_MAIN(TestMelodyOpen)
#include "tst_melodyopen.moc"
