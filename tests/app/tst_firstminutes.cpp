// The README's "first five minutes", step by step, as a new user presses and types them, with the
// real sound server: what each step says the window shows, and what it says is heard, captured back
// from what the server plays (in the test script, the null sink's monitor, which is also the
// tuner's default input). The struck-bar recipe has its own test beside the model editor's.

#include "app/Diapason.h"
#include "intervals/IntervDlg.h"
#include "tuner/AccordeurDlg.h"
#include "MainWindowTest.h"

#include "tests/support/AudioCheck.h"
#include "tests/support/AudioRecorder.h"
#include "tests/support/SettingsStore.h"
#include "tests/support/ToneMeasurement.h"

#include <QtTest>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>

#include <cmath>
#include <complex>

using namespace zibtest;

namespace {

constexpr int kCapture = 48000;

struct Window
{
    SettingsStore store{SettingsStore::Emptied}; // a new user's first start
    Diapason w;

    Window() { w.show(); }

    QPushButton *button(const char *name) { return child<QPushButton>(&w, name); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QLineEdit *field(const char *name) { return child<QLineEdit>(&w, name); }
    QString frequency1() { return field("freq1Edit")->text(); }
    QString frequency2() { return field("freq2Edit")->text(); }

    /// Clicks a note's radio button by its name.
    void chooseNote(const QString &name)
    {
        for (QAbstractButton *b : w.findChild<QButtonGroup *>(QStringLiteral("notesGroup"))->buttons())
            if (b->text() == name)
                QTest::mouseClick(b, Qt::LeftButton);
    }

    /// Types a value over the octave box's, a key a character.
    void typeOctave(int octave)
    {
        auto *spin = child<QSpinBox>(&w, "octaveSpin");
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, QString::number(octave));
    }

    /// Types text over a field's, a key a character.
    void type(const char *name, const QString &text)
    {
        QLineEdit *edit = field(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    void chooseWaveform(const QString &name)
    {
        auto *combo = child<QComboBox>(&w, "formeCombo");
        combo->setCurrentIndex(combo->findText(name));
        QCOMPARE(combo->currentText(), name);
    }
};

QString describe(const ToneMeasurement &m)
{
    return describeTone(m, kCapture);
}

/// The beat rate in Hz of what sounds near `band` Hz: the level of the band, read every 10 ms
/// through a 100 ms Hann window (10 Hz wide: both tones of a beating pair, no other harmonic of
/// these chords), and the strongest rate of its swings between 0.5 and 5 Hz; with it, how deep
/// the swings are (the standard deviation of the level over its mean).
struct Beats
{
    double rate = 0;
    double depth = 0;
};

Beats beatsNear(const QVector<qint16> &samples, double band)
{
    const int window = kCapture / 10;
    const int hop = kCapture / 100;
    QVector<double> level;
    for (int start = 0; start + window <= samples.size(); start += hop) {
        std::complex<double> sum;
        for (int n = 0; n < window; ++n) {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * n / window);
            sum += hann * samples[start + n] * std::polar(1.0, -2 * M_PI * band * n / kCapture);
        }
        level << std::abs(sum);
    }
    double mean = 0;
    for (double v : level)
        mean += v;
    mean /= level.size();
    double variance = 0;
    for (double v : level)
        variance += (v - mean) * (v - mean);
    Beats beats;
    beats.depth = std::sqrt(variance / level.size()) / mean;
    const double levelRate = double(kCapture) / hop;
    double strongest = 0;
    for (double rate = 0.5; rate <= 5.0; rate += 0.01) {
        std::complex<double> sum;
        for (int k = 0; k < level.size(); ++k)
            sum += (level[k] - mean) * std::polar(1.0, -2 * M_PI * rate * k / levelRate);
        if (std::abs(sum) > strongest) {
            strongest = std::abs(sum);
            beats.rate = rate;
        }
    }
    return beats;
}

} // namespace

class TestFirstMinutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZIB_REQUIRE_AUDIO(NeedsOutputAndInput); }

    // "Tune a guitar string against Frequency 2": Mi, octave 2 reads 82.407 Hz; "Accordeur" opens
    // on "Précise" with 8192 points; "Analyse" hears "Jouer Freq 1" as E2, needle red, the
    // deviation to a tenth of a cent, within a tenth of a cent of 0.
    void tuneAGuitarString()
    {
        Window f;
        f.chooseNote(QStringLiteral("Mi"));
        f.typeOctave(2);
        QCOMPARE(f.frequency1(), QStringLiteral("82.407"));
        QCOMPARE(f.frequency2(), utf8("82.41:Mi♮2"));

        f.click("accordeurButton");
        auto *tuner = f.w.findChild<AccordeurDlg *>();
        QVERIFY(tuner && tuner->isVisible());
        QCOMPARE(child<QComboBox>(tuner, "methodeBox")->currentText(), utf8("Précise"));
        QCOMPARE(child<QComboBox>(tuner, "nbPointsBox")->currentText(), QStringLiteral("8192"));

        f.click("jouer1Button");
        QCOMPARE(f.button("jouer1Button")->text(), QStringLiteral("&Stop"));
        auto *analyse = child<QPushButton>(tuner, "boutonAnalyse");
        QTest::mouseClick(analyse, Qt::LeftButton);
        QCOMPARE(analyse->text(), QStringLiteral("Stop"));
        auto *note = child<QLabel>(tuner, "labelNote");
        auto *deviation = child<QLabel>(tuner, "labelEcart");
        QTRY_VERIFY_WITH_TIMEOUT(note->text().contains(utf8("Mi♮2")), 5000);
        QTest::qWait(500); // a few readings more, settled
        const QString shown = deviation->text();
        QVERIFY2(shown.startsWith(QLatin1String("0 oct")), qPrintable(shown));
        QVERIFY2(QRegularExpression(QStringLiteral("^0 oct[-+]?\\d+\\.\\d$")).match(shown).hasMatch(), qPrintable(shown));
        QVERIFY2(std::fabs(shown.mid(5).toDouble()) <= 0.1, qPrintable(shown));
        QCOMPARE(child<QDial>(tuner, "aiguille")->palette().color(QPalette::Button), QColor(Qt::red));

        QTest::mouseClick(analyse, Qt::LeftButton);
        f.click("jouer1Button");
        QCOMPARE(f.button("jouer1Button")->text(), QStringLiteral("Jouer Freq &1"));
        tuner->close();
    }

    // "Hear a just fifth against a tempered one": "rampe", La 4 at 440 Hz, 1.5 typed in "En
    // décimal" reads 660:Mi♮5+2, and the two tones together hold still near 1320 Hz (A's third
    // harmonic on E's second); 700 typed in "En cents" gives 659.255 Hz, and the chord beats there
    // about 1.5 times a second (3 × 440 − 2 × 659.255 = 1.49 Hz).
    void hearAJustFifthAgainstATemperedOne()
    {
        Window f;
        f.chooseWaveform(utf8("rampe"));
        f.chooseNote(QStringLiteral("La"));
        f.typeOctave(4);
        QCOMPARE(f.frequency1(), QStringLiteral("440"));
        f.type("decimalEdit", QStringLiteral("1.5"));
        QCOMPARE(f.frequency2(), utf8("660:Mi♮5+2"));

        f.click("jouer1Button");
        f.click("jouer2Button");
        QCOMPARE(f.button("jouer2Button")->text(), QStringLiteral("&Stop"));
        QTest::qWait(150);
        AudioRecorder still;
        const Beats just = beatsNear(still.record(kCapture, 2500), 1320);
        QVERIFY2(just.depth < 0.05, qPrintable(QStringLiteral("level swings by %1").arg(just.depth)));

        f.click("jouer2Button");
        f.type("unitesEdit", QStringLiteral("700"));
        QCOMPARE(f.frequency2(), utf8("659.3:Mi♮5"));
        f.click("jouer2Button");
        QTest::qWait(150);
        AudioRecorder beating;
        const Beats tempered = beatsNear(beating.record(kCapture, 2500), 1319.25);
        QVERIFY2(tempered.depth > 0.3, qPrintable(QStringLiteral("level swings by %1").arg(tempered.depth)));
        QVERIFY2(std::fabs(tempered.rate - 1.49) < 0.1, qPrintable(QStringLiteral("%1 beats a second").arg(tempered.rate)));

        // Frequency 2 alone is the tempered E.
        f.click("jouer1Button");
        QTest::qWait(150);
        const ToneMeasurement e = listenTone(kCapture, 1000);
        QVERIFY2(e.valid && std::fabs(e.frequency - 659.255) < 0.05, qPrintable(describe(e)));
        f.click("jouer2Button");
        QCOMPARE(f.button("jouer2Button")->text(), QStringLiteral("Jouer Freq &2"));
    }

    // "Open a tuning": "Liste" opens the usual intervals; "Ouvrir" loads Werckmeister III from
    // interval_lists/; a click on an interval in the tree moves Frequency 2 there; "Jouer Liste"
    // sounds; with the list open, the tuner's "Cible : liste d'intervalles" can be checked.
    void openATuning()
    {
        Window f;
        f.click("listeButton");
        auto *list = f.w.findChild<IntervDlg *>(QStringLiteral("intervDlg"));
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->liste().liste.size(), 24);
        list->setOpenPrompt([](QWidget *, const QString &, const QString &folder, const QString &) {
            return folder + QStringLiteral("/werckmeister_3.int");
        });
        QTest::mouseClick(child<QPushButton>(list, "ouvrirButton"), Qt::LeftButton);
        QVERIFY2(list->liste().liste.size() >= 12, qPrintable(QString::number(list->liste().liste.size())));
        QVERIFY(child<QLabel>(list, "fichierLabel")->text().contains(QLatin1String("werckmeister_3")));

        QTreeView *tree = list->treeView();
        tree->expandAll();
        const QString before = f.frequency2();
        const QModelIndex category = tree->model()->index(tree->model()->rowCount() - 1, 0);
        const QModelIndex interval = tree->model()->index(0, 0, category);
        QVERIFY(interval.isValid());
        tree->scrollTo(interval);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(interval).center());
        QVERIFY2(f.frequency2() != before, qPrintable(f.frequency2()));

        auto *play = child<QPushButton>(list, "jouerListeButton");
        QTest::mouseClick(play, Qt::LeftButton);
        // A step a "Durée" (1 s), the first one from the press.
        const ToneMeasurement heard = listenTone(kCapture, 2500);
        QVERIFY2(heard.valid, qPrintable(describe(heard)));
        QCOMPARE(play->text(), QStringLiteral("&Stop"));
        QTest::mouseClick(play, Qt::LeftButton);
        QTRY_COMPARE(play->text(), QStringLiteral("Jouer Liste"));

        f.click("accordeurButton");
        auto *tuner = f.w.findChild<AccordeurDlg *>();
        auto *target = child<QCheckBox>(tuner, "listTargetCheck");
        QVERIFY(target->isEnabled());
        QTest::mouseClick(target, Qt::LeftButton);
        QVERIFY(tuner->targetsList());
        tuner->close();
        list->close();
    }
};

QTEST_MAIN(TestFirstMinutes)
#include "tst_firstminutes.moc"
