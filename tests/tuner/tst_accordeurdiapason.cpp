// The tuners the main window opens: a new one on every press of "Accordeur", all kept open, and
// only the latest one follows Frequency 2.

#include "app/Diapason.h"
#include "tests/support/Child.h"
#include "intervals/IntervDlg.h"
#include "pitch/MusicalNote.h"
#include "tuner/AccordeurDlg.h"
#include "pitch/Pitch.h"
#include "tuner/Analyseur.h"
#include "tuner/PitchMethod.h"
#include "tuner/Strobe.h"

#include <QtTest>

#include <cmath>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>

namespace {

struct Window
{
    Diapason w;
    QPushButton *tunerButton = child<QPushButton>(&w, "accordeurButton");
    QLineEdit *freq1 = child<QLineEdit>(&w, "freq1Edit");
    QLineEdit *decimal = child<QLineEdit>(&w, "decimalEdit");

    Window() { w.show(); }

    /// Presses "Accordeur" and returns the tuner it opened.
    AccordeurDlg *openTuner()
    {
        const QList<AccordeurDlg *> avant = w.findChildren<AccordeurDlg *>();
        QTest::mouseClick(tunerButton, Qt::LeftButton);
        for (AccordeurDlg *d : w.findChildren<AccordeurDlg *>()) {
            if (!avant.contains(d))
                return d;
        }
        return nullptr;
    }

    /// Frequency 1 on C4, Werckmeister III opened in the interval list, and the tuner's target
    /// checked to the list: the list's dialog, or null when the list did not open.
    IntervDlg *tuneToWerckmeister(AccordeurDlg *tuner)
    {
        paste(freq1, QStringLiteral("261.626"));
        QTest::mouseClick(child<QPushButton>(&w, "listeButton"), Qt::LeftButton);
        auto *intervals = child<IntervDlg>(&w, "intervDlg");
        if (!intervals->loadDom(QStringLiteral("interval_lists/werckmeister_3.int")))
            return nullptr;
        intervals->constrListDeg();
        QTest::mouseClick(child<QCheckBox>(tuner, "listTargetCheck"), Qt::LeftButton);
        return intervals;
    }

    /// Replaces a field's text as one edit.
    static void paste(QLineEdit *champ, const QString &texte)
    {
        QGuiApplication::clipboard()->setText(texte);
        champ->setFocus();
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
    }
};

QString targetText(AccordeurDlg *d)
{
    return child<QLabel>(d, "labelCible")->text();
}

} // namespace

class TestTunerFromMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aNewTunerEachPress();
    void onlyTheLatestFollowsFrequency2();
    void closedTunerIsForgotten();
    void sameNoteAsTheWindow();
    void tunesToTheOpenIntervalList();
    void strobeFollowsTheListDegree();
    void listDegreeNamesUseTheRoom();
};

void TestTunerFromMainWindow::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestTunerFromMainWindow::aNewTunerEachPress()
{
    Window f;
    AccordeurDlg *premier = f.openTuner();
    QVERIFY(premier);
    AccordeurDlg *second = f.openTuner();
    QVERIFY(second);
    QVERIFY(premier != second);
    QVERIFY(premier->isVisible());
    QVERIFY(second->isVisible());
    QVERIFY(!second->isModal());
    QVERIFY(!second->isSizeGripEnabled());
    QCOMPARE(second->parent(), &f.w);
    QCOMPARE(second->windowTitle(), QStringLiteral("ZIB 0.10 - Accordeur"));
    // The target is Frequency 2: La 4 at 440 Hz, with the resolution at that target.
    QCOMPARE(targetText(second), utf8("La♮4\n440"));
    QCOMPARE(targetText(premier), utf8("La♮4\n440"));
    QCOMPARE(child<QLabel>(second, "labelResolution")->text().isEmpty(), false);
    QVERIFY(child<QLabel>(second, "labelResolution")->text() != QStringLiteral("0.0"));
}

// Frequency 2 = Frequency 1 × the decimal ratio; each change renames the target of the latest tuner.
void TestTunerFromMainWindow::onlyTheLatestFollowsFrequency2()
{
    Window f;
    AccordeurDlg *premier = f.openTuner();
    AccordeurDlg *second = f.openTuner();
    Window::paste(f.freq1, QStringLiteral("445"));
    QCOMPARE(targetText(second), utf8("La♮4+20\n445"));
    QCOMPARE(targetText(premier), utf8("La♮4\n440"));

    Window::paste(f.decimal, QStringLiteral("1.5"));
    QCOMPARE(targetText(second), utf8("Mi♮5+22\n667.5"));
    QCOMPARE(targetText(premier), utf8("La♮4\n440"));

    // The deviation of a detection follows the new target at once: 441 against 667.5 Hz is
    // 1200·log2(441/667.5) = −717.6 cents, one octave down and +482.4.
    second->analyseur()->freq = 441.0f;
    emit second->analyseur()->analysee();
    QCOMPARE(child<QLabel>(second, "labelEcart")->text(), QStringLiteral("-1 oct+482.4"));
}

// A closed tuner is deleted; Frequency 2 changes afterwards touch none (AddressSanitizer would
// see it), and the next press opens a fresh one that follows.
void TestTunerFromMainWindow::closedTunerIsForgotten()
{
    Window f;
    AccordeurDlg *premier = f.openTuner();
    QPointer<AccordeurDlg> second = f.openTuner();
    second->close();
    QTRY_VERIFY(second.isNull());
    Window::paste(f.freq1, QStringLiteral("445"));
    QCOMPARE(targetText(premier), utf8("La♮4\n440"));
    AccordeurDlg *troisieme = f.openTuner();
    QCOMPARE(targetText(troisieme), utf8("La♮4+20\n445"));
    Window::paste(f.freq1, QStringLiteral("440"));
    QCOMPARE(targetText(troisieme), utf8("La♮4\n440"));
}

// The tuner reads the window's own note: no copy.
void TestTunerFromMainWindow::sameNoteAsTheWindow()
{
    Window f;
    AccordeurDlg *d = f.openTuner();
    f.w.targetNote()->freq = 880.0f;
    f.w.targetNote()->setNote();
    d->afficheCible();
    QCOMPARE(targetText(d), utf8("La♮5\n880"));
}

// With Werckmeister III open and Frequency 1 on C4, each detected pitch is measured against the
// list's nearest degree: the list's E reads 0.0 against "Mi"; closing the list goes back to
// Frequency 2.
void TestTunerFromMainWindow::tunesToTheOpenIntervalList()
{
    Window f;
    AccordeurDlg *tuner = f.openTuner();
    auto *check = child<QCheckBox>(tuner, "listTargetCheck");
    QVERIFY(!check->isEnabled());

    Window::paste(f.freq1, QStringLiteral("261.626"));
    QTest::mouseClick(child<QPushButton>(&f.w, "listeButton"), Qt::LeftButton);
    auto *intervals = child<IntervDlg>(&f.w, "intervDlg");
    QVERIFY(intervals->loadDom(QStringLiteral("interval_lists/werckmeister_3.int")));
    intervals->constrListDeg();
    QVERIFY(check->isEnabled());
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(tuner->targetsList());

    const auto detect = [tuner](double hz) {
        tuner->analyseur()->freq = float(hz);
        emit tuner->analyseur()->analysee();
    };
    const auto ecart = [tuner] { return child<QLabel>(tuner, "labelEcart")->text(); };
    detect(261.626 * std::exp2(390.225 / 1200)); // the list's E, 327.77 Hz
    QCOMPARE(ecart(), QStringLiteral("0 oct0.0"));
    QVERIFY2(targetText(tuner).startsWith(QStringLiteral("Mi ")), qPrintable(targetText(tuner)));
    QVERIFY2(targetText(tuner).endsWith(QStringLiteral("327.772")), qPrintable(targetText(tuner)));
    // The same E an octave up, 4 cents sharp: still Mi, against its own octave.
    detect(261.626 * std::exp2((390.225 + 1204) / 1200));
    QCOMPARE(ecart(), QStringLiteral("0 oct+4.0"));
    QVERIFY(targetText(tuner).startsWith(QStringLiteral("Mi ")));
    QVERIFY2(targetText(tuner).endsWith(QStringLiteral("655.544")), qPrintable(targetText(tuner)));
    // The equal-tempered E is 9.8 cents above Werckmeister's.
    detect(329.628);
    QCOMPARE(ecart(), QStringLiteral("0 oct+9.8"));

    intervals->close();
    QVERIFY(!check->isEnabled());
    QVERIFY(!check->isChecked());
    QVERIFY(!tuner->targetsList());
    QVERIFY(targetText(tuner).startsWith(QString::fromUtf8("Do♮4")));
    detect(261.626);
    QCOMPARE(ecart(), QStringLiteral("0 oct0.0"));
}

// A degree's name shows whole where the window has room for it: Werckmeister's "Sol (8/9·∜8)"
// at the size the window opens at (it read "Sol (8/…" in a label of a note name's width); the
// label, where a longer name is shortened, widens with the window.
void TestTunerFromMainWindow::listDegreeNamesUseTheRoom()
{
    Window f;
    AccordeurDlg *tuner = f.openTuner();
    QVERIFY(QTest::qWaitForWindowExposed(tuner));
    IntervDlg *intervals = f.tuneToWerckmeister(tuner);
    QVERIFY(intervals);
    const auto detect = [tuner](double hz) {
        tuner->analyseur()->freq = float(hz);
        emit tuner->analyseur()->analysee();
    };
    detect(261.626 * pitch::ratioOfCents(696.09)); // the list's G
    QCOMPARE(targetText(tuner).section(QLatin1Char('\n'), 0, 0), utf8("Sol (8/9·∜8)"));

    auto *label = child<QLabel>(tuner, "labelCible");
    const int width = label->width();
    tuner->resize(tuner->size() + QSize(300, 0));
    QTRY_VERIFY(label->width() >= width + 200);
    QCOMPARE(targetText(tuner).section(QLatin1Char('\n'), 0, 0), utf8("Sol (8/9·∜8)"));
    intervals->close();
}

// With "Précise", the strobe drifts at the deviation from the list's nearest degree, as the needle:
// still on Werckmeister's E, 9.8 cents sharp on the equal-tempered one.
void TestTunerFromMainWindow::strobeFollowsTheListDegree()
{
    Window f;
    AccordeurDlg *tuner = f.openTuner();
    child<QComboBox>(tuner, "methodeBox")->setCurrentIndex(PitchMethod::Precise);
    IntervDlg *intervals = f.tuneToWerckmeister(tuner);
    QVERIFY(intervals);
    QVERIFY(tuner->targetsList());
    auto *strobe = child<Strobe>(tuner, "strobe");
    const auto detect = [tuner](double hz) {
        tuner->analyseur()->freq = float(hz);
        emit tuner->analyseur()->analysee();
    };
    detect(261.626 * pitch::ratioOfCents(390.225)); // the list's E, 327.77 Hz
    QVERIFY(strobe->isActive());
    QVERIFY2(std::fabs(strobe->deviation()) < 0.01, qPrintable(QString::number(strobe->deviation())));
    detect(329.628);
    QVERIFY2(std::fabs(strobe->deviation() - 9.775) < 0.01, qPrintable(QString::number(strobe->deviation())));
    intervals->close();
}

QTEST_MAIN(TestTunerFromMainWindow)
#include "tst_accordeurdiapason.moc"
