// The main window driven as a user drives it: typing into its fields, pressing the note buttons,
// turning the dial and the octave, and reading every control back.

#include "app/Diapason.h"
#include "app/globals.h"
#include "intervals/IntervDlg.h"
#include "intervals/ListInterv.h"
#include "melody/MelodyDlg.h"
#include "modal/MMod_Dom.h"
#include "pitch/MusicalNote.h"
#include "widgets/DecimalField.h"
#include "widgets/DecimalValidator.h"
#include "MainWindowTest.h"
#include "tests/support/SettingsStore.h"
#include "tests/support/TextFit.h"

#include <QtTest>
#include <QClipboard>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDial>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolTip>

#include <cmath>

namespace {

/// The controls of one main window, by the names the window gives them. It opens on an empty
/// settings store, unless Kept keeps what earlier windows remembered.
struct Window
{
    // Declared before w, so it is built first (members initialise in declaration order): the store
    // is emptied or kept before the Diapason reads any remembered setting.
    SettingsStore store;
    // The window under test. Each control pointer below is looked up by object name from it, which
    // works only because w is declared above them.
    Diapason w;
    QLineEdit *freq1 = child<QLineEdit>(&w, "freq1Edit");
    QLabel *status = child<QLabel>(&w, "statusLabel");
    QButtonGroup *notes = child<QButtonGroup>(&w, "notesGroup");
    QSpinBox *la4 = child<QSpinBox>(&w, "la4Spin");
    QComboBox *alteration = child<QComboBox>(&w, "alterCombo");
    QSpinBox *octave = child<QSpinBox>(&w, "octaveSpin");
    QDial *dial = child<QDial>(&w, "correctionDial");
    QLineEdit *cents = child<QLineEdit>(&w, "centsEdit");
    QLineEdit *decimal = child<QLineEdit>(&w, "decimalEdit");
    // Holds the interval in the unit chosen in unitsCombo: index 0 is cents, 1 savarts, 2 commas,
    // as the interval tests set them.
    QLineEdit *units = child<QLineEdit>(&w, "unitesEdit");
    QComboBox *unitsCombo = child<QComboBox>(&w, "unitesCombo");
    QLineEdit *fraction = child<QLineEdit>(&w, "fractionEdit");
    QLineEdit *freq2 = child<QLineEdit>(&w, "freq2Edit");
    QComboBox *waveform = child<QComboBox>(&w, "formeCombo");
    QPushButton *parameters = child<QPushButton>(&w, "parametresButton");
    QGroupBox *volume = child<QGroupBox>(&w, "volumeGroup");

    // The window is shown at once, so visibility, geometry and focus checks see it as a user
    // would. Kept is passed only where a test wants settings from an earlier window.
    explicit Window(SettingsStore::State state = SettingsStore::Emptied) : store(state) { w.show(); }

    /// Pastes a new Frequency 1 over the whole field: one edit, no intermediate values.
    void pasteFreq1(const QString &texte)
    {
        // Pasting over the selection replaces the whole text in one edit, so the window sees only
        // the final value and never a partial one such as "44" on the way to "445".
        QGuiApplication::clipboard()->setText(texte);
        freq1->setFocus();
        freq1->selectAll();
        QTest::keyClick(freq1, Qt::Key_V, Qt::ControlModifier);
        // On failure QCOMPARE returns from this helper only; the test is still marked failed.
        QCOMPARE(freq1->text(), texte);
    }

    /// Replaces the Frequency 1 text keystroke by keystroke: every intermediate value is computed.
    void typeFreq1(const QString &texte)
    {
        freq1->setFocus();
        freq1->selectAll();
        // Backspace clears the selected text first. An empty string therefore leaves the field
        // empty, which unreadableInputsIgnored relies on.
        QTest::keyClick(freq1, Qt::Key_Backspace);
        // One key event per character, so the window recomputes after each one: "445" passes
        // through "4" and "44" before its last digit.
        QTest::keyClicks(freq1, texte);
    }

    /// Replaces a field's text keystroke by keystroke.
    static void typeInto(QLineEdit *champ, const QString &texte)
    {
        champ->setFocus();
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Backspace);
        QTest::keyClicks(champ, texte);
    }

    // Compares the field's Base colour with one fixed colour. The tests expect it when the
    // fraction was derived from another field, and not when it was typed.
    bool fractionIsGrey() const { return fraction->palette().color(QPalette::Base) == QColor(205, 205, 193); }

    // Ids run from 1 (Do) to 7 (Si), as layout checks; 6 is La.
    void pressNote(int id) { QTest::mouseClick(notes->button(id), Qt::LeftButton); }
};

/// The questions of the tool windows with unsaved work, answered in turn as they open: each
/// answer is the text of a button ("Save", "Discard", "Cancel"), or "Escape" pressed on the box;
/// Cancel once the answers run out. The text of each question is kept.
class Questions : public QObject
{
public:
    // Consumed from the front, one per question box; an empty list answers Cancel.
    QStringList answers;
    // Each entry is the box's text and informative text joined by a bar, in the order the boxes
    // were met.
    QStringList asked;

    // A repeating 5 ms timer keeps firing inside the modal loop a QMessageBox runs, so boxes
    // opened during close() get answered. Parenting it to this object stops it when Questions is
    // destroyed.
    Questions()
    {
        auto *timer = new QTimer(this);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                // Only visible boxes that offer Discard are answered, so other message boxes on
                // screen are left alone.
                if (!box || !box->isVisible() || !(box->standardButtons() & QMessageBox::Discard))
                    continue;
                asked << box->text() + QLatin1Char('|') + box->informativeText();
                const QString answer = answers.isEmpty() ? QStringLiteral("Cancel") : answers.takeFirst();
                // Escape goes to the box as a key press rather than through a button, so the test
                // covers the box's own handling of that key.
                if (answer == QLatin1String("Escape")) {
                    QTest::keyClick(box, Qt::Key_Escape);
                    continue;
                }
                // Clicks the button whose text equals the answer. A click hides the box, so the
                // next tick does not see it again.
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == answer)
                        b->click();
            }
        });
        timer->start();
    }
};

// Registered through QDesktopServices::setUrlHandler, so a URL the window asks to open is recorded
// here instead of reaching a browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to open, in order. The help test checks its size to know whether a page was
    // opened.
    QList<QUrl> urls;
public slots:
    // Must be a slot: setUrlHandler calls it by name, hence Q_OBJECT and the moc include at the
    // end.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, which reads them with QFETCH. Every test builds its own Window, so no state
// carries from one test to the next except the global values the window writes.
class TestDiapason : public QObject
{
    Q_OBJECT

private slots:
    void initialState();
    void boardControls_data();
    void boardControls();
    void layout();

    // Note buttons, A4, typed frequencies, the dial, the octave, the status label, help and
    // closing.
    void notesPressed_data();
    void notesPressed();
    void respellingCFlat();
    void pitchOfA4();
    void typedFrequency_data();
    void typedFrequency();
    void typing445();
    void frequency1Bounds_data();
    void frequency1Bounds();
    void octaveOutOfBoundsThenBack_data();
    void octaveOutOfBoundsThenBack();
    void dialRetunesFrequency1();
    void correctionRefused();
    void frequency2OutOfBounds();
    void blinking();
    void synthesisEnablesParameters();
    void help();
    void escapeDoesNotClose();
    void closingAsksTheToolWindows_data();
    void closingAsksTheToolWindows();

    // The interval fields: units, decimal ratio and fraction, each recomputing the others and
    // Frequency 2.
    void intervalInUnits_data();
    void intervalInUnits();
    void decimalInterval_data();
    void decimalInterval();
    void unitChange();
    void typedFraction_data();
    void typedFraction();
    void unreadableInputsIgnored();
    void intervalOfAList();

    // Layout under different font sizes, growth, and how typing and refusals show in the fields.
    void textsFitAtEveryFontSize_data();
    void textsFitAtEveryFontSize();
    void windowGrows();
    void nothingMovesWhileTheStatusBlinks();
    void typedFrequencyStaysAsTyped_data();
    void typedFrequencyStaysAsTyped();
    void noTypedFrequencyMoves();
    void typedKeyByKey_data();
    void typedKeyByKey();
    void notePressUsesTheDialsCorrection_data();
    void notePressUsesTheDialsCorrection();
    void outOfRangeTextCannotBeTyped_data();
    void outOfRangeTextCannotBeTyped();
    void decimalCommaIsAPoint_data();
    void decimalCommaIsAPoint();
    void writtenTextIsNoRefusal();

    // Settings remembered between windows, and stored values the window must ignore.
    void rememberedSettings_data();
    void rememberedSettings();
    void invalidStoredSettings_data();
    void invalidStoredSettings();
};

void TestDiapason::initialState()
{
    Window f;
    QCOMPARE(f.w.windowTitle(), utf8("ZIB - Diapason Numérique v0.10"));
    // It opens at its least size and can be enlarged.
    QCOMPARE(f.w.size(), f.w.minimumSize());
    QCOMPARE(f.w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(f.freq1->text(), QStringLiteral("440"));
    // Id 6 is La, alteration index 1 is the natural, and octave 4: La 4 at 440 Hz.
    QCOMPARE(f.notes->checkedId(), 6);
    QCOMPARE(f.la4->value(), 440);
    QCOMPARE(f.alteration->currentIndex(), 1);
    QCOMPARE(f.octave->value(), 4);
    QCOMPARE(f.dial->value(), 0);
    QCOMPARE(f.cents->text(), QStringLiteral("0"));
    // The opening text of Frequency 2 has one decimal and no natural sign. After any recomputation
    // the same pitch reads "440:La♮4", as pitchOfA4 and the interval tests expect.
    QCOMPARE(f.freq2->text(), QStringLiteral("440.0:La 4"));
    QVERIFY(f.status->text().isEmpty());
    // The target note starts at 440 with note 6 and no name yet.
    QCOMPARE(f.w.targetNote()->freq, 440.f);
    QCOMPARE(f.w.targetNote()->note, 6);
    QVERIFY(f.w.targetNote()->nomNote.isEmpty());
    // freq1, idNote and octnew are globals from app/globals.h. The window keeps them equal to its
    // controls, so the tests read them back alongside the widgets.
    QCOMPARE(freq1, 440.0);
    QCOMPARE(idNote, 6);
    QCOMPARE(octnew, 4);

    auto *jouer1 = child<QPushButton>(&f.w, "jouer1Button");
    // Diapason is a QDialog (see result() in escapeDoesNotClose), so its default button is the one
    // Enter presses.
    QVERIFY(jouer1->isDefault());
    // The parameters button and the volume group stay disabled until the waveform is "synthèse",
    // index 5; synthesisEnablesParameters checks both directions.
    QVERIFY(!f.parameters->isEnabled());
    QVERIFY(!f.volume->isEnabled());
    QVERIFY(!child<QPushButton>(&f.w, "stopButton")->isEnabled());
    QVERIFY(!child<QCheckBox>(&f.w, "boucleCheck")->isChecked());
    QCOMPARE(child<QComboBox>(&f.w, "fechCombo")->currentText(), QStringLiteral("44100"));
    // Six waveforms, so valid indices are 0 to 5; invalidStoredSettings relies on 6 being out of
    // range.
    QCOMPARE(f.waveform->count(), 6);
    QCOMPARE(f.waveform->itemText(5), utf8("synthèse"));
}

void TestDiapason::boardControls_data()
{
    // Each row gives an object name, the text to read back (empty skips that check) and the exact
    // tooltip (empty means none).
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("bulle");

    QTest::newRow("freq1") << "freq1Edit" << "440" << utf8("Fréquence 1 (référence) de 10 à 17000 Hz");
    QTest::newRow("aide") << "aideButton" << "&Aide" << "";
    // A spin box has no text column here; only its tooltip is compared.
    QTest::newRow("la4") << "la4Spin" << "" << utf8("Frequence de reference pour La4 de 435 à 445");
    QTest::newRow("alter") << "alterCombo" << utf8("bécarre") << utf8("Choisir une altération : bémol, bécarre, dièze");
    QTest::newRow("octave") << "octaveSpin" << "" << utf8("Choisir l'octave entre -2 et 10");
    QTest::newRow("dial") << "correctionDial" << "" << utf8("Correction par pas de 1 cent");
    QTest::newRow("cents") << "centsEdit" << "0" << utf8("Correction de -49 à +49 cents");
    QTest::newRow("unites") << "unitesCombo" << "En cents" << utf8("Choix de l'unité de mesure pour les intervalles");
    QTest::newRow("unitesEdit") << "unitesEdit" << "0" << utf8("Intervalle en cents, en savarts ou commas");
    QTest::newRow("decimal") << "decimalEdit" << "1" << utf8("Intervalle sous forme décimal : exemple 1.5 pour la quinte");
    QTest::newRow("fraction") << "fractionEdit" << "1/1" << "";
    QTest::newRow("liste") << "listeButton" << "Liste" << utf8("Cliquer pour choisir un degré dans une liste");
    // The tooltip ends with a space, and QCOMPARE needs it exactly.
    QTest::newRow("freq2") << "freq2Edit" << "440.0:La 4" << utf8("Freq 2 = Freq 1 + Intervalle ");
    QTest::newRow("forme") << "formeCombo" << "sinus" << utf8("Forme du signal : sinus, triangle, parabole, etc.");
    // The two lines of this tooltip are joined by a newline inside the string.
    QTest::newRow("volume") << "volumeSlider" << "" << utf8("Augmenter ou diminuer l'amplitude.\nAttention le changement de volume n'a d'effet que pour les enregistrements");
    // Two leading spaces keep the label's width when the value gains a minus sign, as "-50 dB" in
    // textsFitAtEveryFontSize.
    QTest::newRow("dB") << "dbLabel" << "  0 dB" << "";
    QTest::newRow("parametres") << "parametresButton" << utf8("Paramètres") << utf8("Actif dans le cas d'une synthèse modale");
    QTest::newRow("fech") << "fechCombo" << "44100" << utf8("Fréquence d'échantillonnage");
    QTest::newRow("duree") << "dureeEdit" << "1" << utf8("Durée du son enregistré, de 0.01 à 120 secondes");
    QTest::newRow("accordeur") << "accordeurButton" << "Accordeur" << "";
    QTest::newRow("jouer1") << "jouer1Button" << "Jouer Freq &1" << "";
    QTest::newRow("jouer2") << "jouer2Button" << "Jouer Freq &2" << "";
    QTest::newRow("sauv1") << "sauv1Button" << utf8("Sauv. Fréq 1") << utf8("Enregistrer Fréq. 1 dans un fichier");
    QTest::newRow("sauv2") << "sauv2Button" << utf8("Sauv. Fréq 2") << utf8("Enregistrer Fréq. 2 dans un fichier");
    QTest::newRow("ouvrir") << "ouvrirButton" << "&Ouvrir" << "";
    QTest::newRow("boucle") << "boucleCheck" << "En boucle" << "Pour jouer le fichier en boucle";
    QTest::newRow("stop") << "stopButton" << "&Stop" << "";
}

void TestDiapason::boardControls()
{
    QFETCH(QString, nom);
    QFETCH(QString, texte);
    QFETCH(QString, bulle);
    Window f;
    // Looked up by the row's name; VERIFY2 prints that name when no such child exists.
    QWidget *c = f.w.findChild<QWidget *>(nom);
    QVERIFY2(c, qPrintable(nom));
    QCOMPARE(c->toolTip(), bulle);
    // Rows without text stop after the tooltip check.
    if (texte.isEmpty())
        return;
    QString lu;
    // The four widget kinds do not overlap, so at most one branch reads a text. Any other kind
    // leaves lu empty and fails against a non-empty expected text.
    if (auto *e = qobject_cast<QLineEdit *>(c))
        lu = e->text();
    else if (auto *b = qobject_cast<QAbstractButton *>(c))
        lu = b->text();
    else if (auto *l = qobject_cast<QLabel *>(c))
        lu = l->text();
    else if (auto *cb = qobject_cast<QComboBox *>(c))
        lu = cb->currentText();
    QCOMPARE(lu, texte);
}

void TestDiapason::layout()
{
    Window f;
    // A4 spans 430 to 450, which invalidStoredSettings uses for its "below 430" row.
    QCOMPARE(f.la4->minimum(), 430);
    QCOMPARE(f.la4->maximum(), 450);
    QCOMPARE(f.octave->minimum(), -2);
    QCOMPARE(f.octave->maximum(), 10);
    // The dial covers whole cents from -49 to +49; a deviation beyond ±49 shows only in the cents
    // display, with decimals.
    QCOMPARE(f.dial->minimum(), -49);
    QCOMPARE(f.dial->maximum(), 49);
    QVERIFY(f.dial->notchesVisible());
    // StrongFocus lets the dial take focus by Tab and by click, so arrow keys can step it.
    QCOMPARE(f.dial->focusPolicy(), Qt::StrongFocus);
    QVERIFY(std::min(f.dial->width(), f.dial->height()) >= 75);
    // Cents and Frequency 2 are outputs only; the window writes them.
    QVERIFY(f.cents->isReadOnly());
    QVERIFY(f.freq2->isReadOnly());
    QVERIFY(f.freq2->width() >= 82);
    QCOMPARE(f.freq2->palette().color(QPalette::Text), QColor(Qt::red));
    // The mask allows up to six digits on each side of a fixed bar, with at least one digit before
    // it; typedFraction's "999999/999998" is the widest accepted.
    QCOMPARE(child<QLineEdit>(&f.w, "fractionEdit")->inputMask(), QStringLiteral("000009/d00000"));
    auto *slider = child<QSlider>(&f.w, "volumeSlider");
    QCOMPARE(slider->minimum(), -50);
    QCOMPARE(slider->maximum(), 50);
    QCOMPARE(slider->tickInterval(), 20);
    QCOMPARE(child<QLabel>(&f.w, "ondeLabel")->size(), QSize(90, 40));
    // ReturnByValue gives a copy of the pixmap, and the test only needs it to be non-null.
    QVERIFY(!child<QLabel>(&f.w, "ondeLabel")->pixmap(Qt::ReturnByValue).isNull());

    const QStringList notes = {"Do", utf8("Ré"), "Mi", "Fa", "Sol", "La", "Si"};
    for (int id = 1; id <= 7; ++id)
        QCOMPARE(f.notes->button(id)->text(), notes[id - 1]);
    // Exclusive group: pressing one note unchecks the previous one, so checkedId names a single
    // note.
    QVERIFY(f.notes->exclusive());

    // Validators: a point as decimal separator whatever the locale; bounds of each field.
    int pos = 0;
    // pos is required by validate() but plays no part in these checks.
    QString s = QStringLiteral("440.125");
    // Frequency 1 takes up to three decimals, so 440.125 passes and 440.1255 does not.
    QCOMPARE(f.freq1->validator()->validate(s, pos), QValidator::Acceptable);
    s = QStringLiteral("440.1255");
    QVERIFY(f.freq1->validator()->validate(s, pos) != QValidator::Acceptable);
    s = QStringLiteral("16000");
    // The validator accepts 16000 even though the window refuses anything above 15000;
    // frequency1Bounds covers that second check.
    QCOMPARE(f.freq1->validator()->validate(s, pos), QValidator::Acceptable);
    s = QStringLiteral("0.000001");
    // The decimal ratio takes six decimals, down to 0.000001.
    QCOMPARE(f.decimal->validator()->validate(s, pos), QValidator::Acceptable);
    s = QStringLiteral("-20000");
    QCOMPARE(child<QLineEdit>(&f.w, "unitesEdit")->validator()->validate(s, pos), QValidator::Acceptable);
    s = QStringLiteral("0.001");
    // Below the 0.01 s shortest duration named in the field's tooltip.
    QVERIFY(child<QLineEdit>(&f.w, "dureeEdit")->validator()->validate(s, pos) != QValidator::Acceptable);
}

void TestDiapason::notesPressed_data()
{
    // true chooses the alteration before the note, false after it. The tests show the two orders
    // give different notes.
    QTest::addColumn<bool>("alterationDabord");
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("alterIndex");
    // Frequency 1 to six significant digits, matching QString::number(freq1, 'g', 6) in
    // notesPressed.
    QTest::addColumn<QString>("freq1Texte");
    // Frequency 2 reads value, colon, note with its alteration sign, then octave. The value has
    // four significant digits, as typedFrequencyStaysAsTyped shows.
    QTest::addColumn<QString>("freq2Texte");
    QTest::addColumn<int>("noteCochee");
    QTest::addColumn<int>("alterFinale");
    QTest::addColumn<int>("octaveFinale");

    // Do4 lies 9 semitones below La4: 440 × 2^(−9/12) ≈ 261.626, and 261.6 to four digits in
    // Frequency 2.
    QTest::newRow("Do") << false << 1 << 1 << "261.626" << utf8("261.6:Do♮4") << 1 << 1 << 4;
    QTest::newRow("Sol") << false << 5 << 1 << "391.995" << utf8("392:Sol♮4") << 5 << 1 << 4;
    // Flat first, then Si: 440 × 2^(1/12) ≈ 466.164, Si♭4.
    QTest::newRow("bémol, then Si") << true << 7 << 0 << "466.164" << utf8("466.2:Si♭4") << 7 << 0 << 4;
    QTest::newRow("Do, then dièze") << false << 1 << 2 << "277.183" << utf8("277.2:Do♯4") << 1 << 2 << 4;
    // The sharp takes the dial's correction, not the +0.0023 cents left by the 6-digit rounding
    // of Mi4 (329.628).
    QTest::newRow("Mi, then dièze: Fa") << false << 3 << 2 << "349.228" << utf8("349.2:Fa♮4") << 4 << 1 << 4;
    // Ré flat is respelled as Do sharp: note 1, alteration index 2.
    QTest::newRow("Ré, then bémol: Do dièze") << false << 2 << 0 << "277.183" << utf8("277.2:Do♯4") << 1 << 2 << 4;
    // Do flat falls below Do4, so it becomes Si natural in octave 3: 440 × 2^(−14/12) ≈ 246.942.
    QTest::newRow("Do, then bémol: Si3") << false << 1 << 0 << "246.942" << utf8("246.9:Si♮3") << 7 << 1 << 3;
    QTest::newRow("bémol, then Do: Si3") << true << 1 << 0 << "246.942" << utf8("246.9:Si♮3") << 7 << 1 << 3;
}

void TestDiapason::notesPressed()
{
    QFETCH(bool, alterationDabord);
    QFETCH(int, note);
    QFETCH(int, alterIndex);
    QFETCH(QString, freq1Texte);
    QFETCH(QString, freq2Texte);
    QFETCH(int, noteCochee);
    QFETCH(int, alterFinale);
    QFETCH(int, octaveFinale);
    Window f;
    if (alterationDabord) {
        f.alteration->setCurrentIndex(alterIndex);
        f.pressNote(note);
    } else {
        f.pressNote(note);
        f.alteration->setCurrentIndex(alterIndex);
    }
    QCOMPARE(f.freq1->text(), freq1Texte);
    QCOMPARE(f.freq2->text(), freq2Texte);
    QCOMPARE(f.notes->checkedId(), noteCochee);
    QCOMPARE(f.alteration->currentIndex(), alterFinale);
    QCOMPARE(f.octave->value(), octaveFinale);
    // None of these rows may leave a correction on the dial: each lands on a tempered note.
    QCOMPARE(f.dial->value(), 0);
    QCOMPARE(f.cents->text(), QStringLiteral("0"));
    QVERIFY(f.status->text().isEmpty());
    // The global must print to the same six digits as the field, so both hold the same value.
    QCOMPARE(QString::number(freq1, 'g', 6), freq1Texte);
    QCOMPARE(idNote, noteCochee);
    QCOMPARE(octnew, octaveFinale);
}

// A flat chosen first stays for the next note pressed: "Do" then lands on Si natural, octave 3,
// and its button is the one left checked.
// A new A4 fires nothing by itself; the next note press and the naming of Frequency 2 use it.
void TestDiapason::pitchOfA4()
{
    Window f;
    const QString freq2 = f.freq2->text();
    // Selecting the spin box text lets the typed digits replace 440 rather than add to it.
    f.la4->setFocus();
    f.la4->selectAll();
    QTest::keyClicks(f.la4, QStringLiteral("442"));
    QCOMPARE(f.la4->value(), 442);
    // Changing A4 does not retune Frequency 1 or rename Frequency 2 on its own.
    QCOMPARE(f.freq1->text(), QStringLiteral("440"));
    QCOMPARE(f.freq2->text(), freq2);

    // La now sounds at the new A4.
    f.pressNote(6);
    QCOMPARE(f.freq1->text(), QStringLiteral("442"));
    QCOMPARE(f.freq2->text(), utf8("442:La♮4"));
    f.pressNote(1);
    // Do4 against A4 = 442: 442 × 2^(−9/12) ≈ 262.815.
    QCOMPARE(f.freq1->text(), QStringLiteral("262.815"));
    QCOMPARE(f.freq2->text(), utf8("262.8:Do♮4"));
    Window::typeInto(f.freq1, QStringLiteral("440"));
    // 440 is now named against 442: 1200·log2(440/442) ≈ −7.85 cents, shown as −8 on La4.
    QCOMPARE(f.freq2->text(), utf8("440:La♮4-8"));
}

void TestDiapason::respellingCFlat()
{
    Window f;
    f.alteration->setCurrentIndex(0);
    // The flat alone moves La4 down one semitone: 440 × 2^(−1/12) ≈ 415.305.
    QCOMPARE(f.freq1->text(), QStringLiteral("415.305"));
    // With the flat still chosen, Do is Do♭4, the pitch of Si3, 246.942. The controls are
    // respelled to Si natural in octave 3.
    f.pressNote(1);
    QCOMPARE(f.freq1->text(), QStringLiteral("246.942"));
    QCOMPARE(f.notes->checkedId(), 7);
    QCOMPARE(f.alteration->currentIndex(), 1);
    QCOMPARE(f.octave->value(), 3);
    QCOMPARE(f.freq2->text(), utf8("246.9:Si♮3"));
    QCOMPARE(octnew, 3);
    QCOMPARE(idNote, 7);
    // The alter global also returns to the natural, 0.
    QCOMPARE(alter, 0.f);
}

void TestDiapason::typedFrequency_data()
{
    // Columns: the pasted text, the expected note id, alteration index, octave, dial position,
    // cents display and Frequency 2.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("alter");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("dial");
    QTest::addColumn<QString>("cents");
    QTest::addColumn<QString>("freq2");

    // When the dial moves, the cents display shows its whole cents, across an octave too.
    QTest::newRow("445") << "445" << 6 << 1 << 4 << 20 << "20" << utf8("445:La♮4+20");
    // 660 is 1.5 × 440: 701.955 cents above La4, Mi5 plus 1.955, so the dial reads 2.
    QTest::newRow("660") << "660" << 3 << 1 << 5 << 2 << "2" << utf8("660:Mi♮5+2");
    QTest::newRow("659.255") << "659.255" << 3 << 1 << 5 << 0 << "0" << utf8("659.3:Mi♮5");
    // Mi6 exactly; Frequency 2 keeps four digits, 1319.
    QTest::newRow("1318.51") << "1318.51" << 3 << 1 << 6 << 0 << "0" << utf8("1319:Mi♮6");
    // Above 9999 the four-digit value switches to exponent form.
    QTest::newRow("12345.6") << "12345.6" << 5 << 1 << 9 << -28 << "-28" << utf8("1.235e+04:Sol♮9-28");
    // 1200·log2(430/440) ≈ −39.8, so the dial shows −40.
    QTest::newRow("430") << "430" << 6 << 1 << 4 << -40 << "-40" << utf8("430:La♮4-40");
    // Just above the 10 Hz floor; the window spells it as Mi flat in octave −1, 49 cents sharp.
    QTest::newRow("10.001") << "10.001" << 3 << 0 << -1 << 49 << "49" << utf8("10:Mi♭-1+49");
    QTest::newRow("15000") << "15000" << 7 << 0 << 9 << 10 << "10" << utf8("1.5e+04:Si♭9+10");
}

void TestDiapason::typedFrequency()
{
    QFETCH(QString, texte);
    QFETCH(int, note);
    QFETCH(int, alter);
    QFETCH(int, octave);
    QFETCH(int, dial);
    QFETCH(QString, cents);
    QFETCH(QString, freq2);
    Window f;
    // Pasted so that only the final value is computed; typedKeyByKey covers keystroke entry.
    f.pasteFreq1(texte);
    QCOMPARE(f.notes->checkedId(), note);
    QCOMPARE(f.alteration->currentIndex(), alter);
    QCOMPARE(f.octave->value(), octave);
    QCOMPARE(f.dial->value(), dial);
    QCOMPARE(f.cents->text(), cents);
    QCOMPARE(f.freq2->text(), freq2);
    QVERIFY(f.status->text().isEmpty());
    // freq1 holds the text as a double, and the target note holds it as a float; neither is
    // rounded to the note.
    QCOMPARE(freq1, texte.toDouble());
    QCOMPARE(f.w.targetNote()->freq, texte.toFloat());
}

// From 440, the user selects the last digit and types 5: the dial moves from 0 to 20 and the
// cents display shows the dial's whole cents.
void TestDiapason::typing445()
{
    Window f;
    f.freq1->setFocus();
    // Caret after "440"; Shift+Left selects the last 0, which the typed 5 replaces.
    f.freq1->setCursorPosition(3);
    QTest::keyClick(f.freq1, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(f.freq1, QStringLiteral("5"));
    QCOMPARE(f.freq1->text(), QStringLiteral("445"));
    QCOMPARE(f.notes->checkedId(), 6);
    QCOMPARE(f.alteration->currentIndex(), 1);
    QCOMPARE(f.octave->value(), 4);
    QCOMPARE(f.dial->value(), 20);
    QCOMPARE(f.cents->text(), QStringLiteral("20"));
    // cornew is the correction global, and it matches the dial.
    QCOMPARE(cornew, 20.f);
    // Recomputing leaves the caret where the typing left it.
    QCOMPARE(f.freq1->cursorPosition(), 3);
    QCOMPARE(f.freq2->text(), utf8("445:La♮4+20"));
}

void TestDiapason::frequency1Bounds_data()
{
    QTest::addColumn<QString>("texte");
    // refusee: the status says "Fréquence non permise"; recalculee: Frequency 2 changed.
    QTest::addColumn<bool>("refusee");
    QTest::addColumn<bool>("recalculee");

    // Exactly 10 Hz gives neither a refusal nor a recomputation: accepted frequencies lie above 10
    // and up to 15000.
    QTest::newRow("10 is silent") << "10" << false << false;
    QTest::newRow("9.999 refused") << "9.999" << true << false;
    QTest::newRow("15000.1 refused") << "15000.1" << true << false;
    // Passes the field's validator (see layout), but the window refuses it.
    QTest::newRow("16000 refused") << "16000" << true << false;
    QTest::newRow("10.001 accepted") << "10.001" << false << true;
    QTest::newRow("15000 accepted") << "15000" << false << true;
}

void TestDiapason::frequency1Bounds()
{
    QFETCH(QString, texte);
    QFETCH(bool, refusee);
    QFETCH(bool, recalculee);
    Window f;
    // Sol4 gives a starting point that differs from the pasted values, so a recomputation shows as
    // a change in Frequency 2.
    f.pressNote(5); // a known state to compare against: Sol4
    const QString freq2Avant = f.freq2->text();
    f.pasteFreq1(texte);
    QCOMPARE(f.status->text().contains(utf8("Fréquence non permise")), refusee);
    // The status is empty exactly when the value was not refused.
    QCOMPARE(f.status->text().isEmpty(), !refusee);
    QCOMPARE(f.freq2->text() != freq2Avant, recalculee);
    // A value that was not recomputed leaves the note control and the target note on Sol.
    if (!recalculee) {
        QCOMPARE(f.notes->checkedId(), 5);
        QCOMPARE(f.w.targetNote()->note, 5);
    }
}

void TestDiapason::octaveOutOfBoundsThenBack_data()
{
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("octaveRefusee");
    QTest::addColumn<QString>("texteRefuse");
    QTest::addColumn<QString>("texteRetour");

    // Do4 divided by 2^6: 261.626 / 64 ≈ 4.08791, below the 10 Hz floor.
    QTest::newRow("Do-2") << 1 << -2 << "4.08791" << "261.626";
    // Si4 multiplied by 2^6: 493.883 × 64 ≈ 31608.5, above the 15000 ceiling.
    QTest::newRow("Si10") << 7 << 10 << "31608.5" << "493.883";
}

void TestDiapason::octaveOutOfBoundsThenBack()
{
    QFETCH(int, note);
    QFETCH(int, octaveRefusee);
    QFETCH(QString, texteRefuse);
    QFETCH(QString, texteRetour);
    Window f;
    f.pressNote(note);
    const QString freq2Valide = f.freq2->text();
    // The out-of-range frequency is still written into Frequency 1 and octnew follows, but the
    // status refuses it and Frequency 2 keeps the last valid value.
    f.octave->setValue(octaveRefusee);
    QCOMPARE(f.freq1->text(), texteRefuse);
    QVERIFY(f.status->text().contains(utf8("Fréquence non permise")));
    QCOMPARE(f.freq2->text(), freq2Valide);
    QCOMPARE(octnew, octaveRefusee);

    // Returning to octave 4 clears the refusal; Frequency 2 was never changed.
    f.octave->setValue(4);
    QCOMPARE(f.freq1->text(), texteRetour);
    QVERIFY(f.status->text().isEmpty());
    QCOMPARE(f.freq2->text(), freq2Valide);
}

void TestDiapason::dialRetunesFrequency1()
{
    Window f;
    for (int k = 0; k < 20; ++k)
        f.dial->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(f.dial->value(), 20);
    // 440 × 2^(20/1200) ≈ 445.113.
    QCOMPARE(f.freq1->text(), QStringLiteral("445.113"));
    QCOMPARE(f.cents->text(), QStringLiteral("20"));
    QCOMPARE(f.notes->checkedId(), 6);
    QCOMPARE(f.freq2->text(), utf8("445.1:La♮4+20"));
    // Not compared exactly: the correction is read back from Frequency 1, which is rounded to six
    // digits.
    QVERIFY(std::fabs(cornew - 20) < 0.01);

    f.dial->setValue(-5);
    // 440 × 2^(−5/1200) ≈ 438.731.
    QCOMPARE(f.freq1->text(), QStringLiteral("438.731"));
    QCOMPARE(f.cents->text(), QStringLiteral("-5"));
}

void TestDiapason::correctionRefused()
{
    Window f;
    f.dial->setValue(12);
    const QString freq1Avant = f.freq1->text();
    const float correctionAvant = cornew;
    // Collects the texts of the messages the window shows; one is expected below.
    Messages messages(&f.w);
    // Calls the window's "correction" method by name with a cents text, as if 60 had been entered
    // past the dial's range.
    QVERIFY(QMetaObject::invokeMethod(&f.w, "correction", Q_ARG(QString, QStringLiteral("60"))));
    QCOMPARE(messages.texts, QStringList{QStringLiteral("La correction en cent ne doit pas depasser 49 cents")});
    QCOMPARE(f.freq1->text(), freq1Avant);
    // The cents display still shows the earlier correction, printed with six significant digits.
    QCOMPARE(f.cents->text(), QString::number(correctionAvant, 'g', 6));
    QCOMPARE(f.dial->value(), 12);
    QCOMPARE(cornew, correctionAvant);
}

void TestDiapason::frequency2OutOfBounds()
{
    Window f;
    // setText puts 40 in the ratio without typing, so only the typing of Frequency 1 below is
    // tested.
    f.decimal->setText(QStringLiteral("40"));
    f.typeFreq1(QStringLiteral("400"));
    // 400 × 40 = 16000, above what Frequency 2 may reach.
    QVERIFY(f.status->text().contains(utf8("Fréquence 2 non permise")));
    // The rest of the recomputation still takes place.
    QCOMPARE(f.freq2->text(), utf8("1.6e+04:Si♮9+21"));
}

void TestDiapason::blinking()
{
    Window f;
    // 9 Hz is below the floor, so the status shows a refusal and starts to blink.
    f.typeFreq1(QStringLiteral("9"));
    QVERIFY(f.status->text().contains(utf8("Fréquence non permise")));
    QVERIFY(f.status->isVisible());
    // Blinking is a hide followed by a show, each within 1.5 s.
    QTRY_VERIFY_WITH_TIMEOUT(f.status->isHidden(), 1500);
    QTRY_VERIFY_WITH_TIMEOUT(!f.status->isHidden(), 1500);
    f.typeFreq1(QStringLiteral("440"));
    QVERIFY(f.status->text().isEmpty());
    // 700 ms is long enough for a blink to hide the label had it gone on, so the check shows the
    // blinking stopped.
    QTest::qWait(700);
    QVERIFY(!f.status->isHidden()); // blinking stopped
}

void TestDiapason::synthesisEnablesParameters()
{
    Window f;
    // Going from 5 to 2, back to 5, then to 0 checks that the controls are enabled and disabled in
    // both directions.
    for (int i : {5, 2, 5, 0}) {
        f.waveform->setCurrentIndex(i);
        QCOMPARE(f.parameters->isEnabled(), i == 5);
        QCOMPARE(f.volume->isEnabled(), i == 5);
    }
}

void TestDiapason::help()
{
    UrlRecorder recorder;
    // Both schemes are routed to the recorder, so neither the local page nor a web page opens for
    // real.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    Window f;
    Messages messages(&f.w);
    auto *aide = child<QPushButton>(&f.w, "aideButton");

    QTest::mouseClick(aide, Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 1);
    QVERIFY(recorder.urls[0].isLocalFile());
    // The page is looked for beside the program's current directory, under doc/index.html.
    QVERIFY(recorder.urls[0].toLocalFile().endsWith(QLatin1String("/doc/index.html")));
    QVERIFY(QFile::exists(recorder.urls[0].toLocalFile()));
    QVERIFY(messages.texts.isEmpty());

    // Without the help page beside the program: the user is told where it should be, and no web
    // page stands in for it.
    QTemporaryDir ailleurs;
    const QString ici = QDir::currentPath();
    // An empty temporary directory as the current directory means the page cannot be found. The
    // directory is restored right after the click so the next step finds the page again.
    QDir::setCurrent(ailleurs.path());
    QTest::mouseClick(aide, Qt::LeftButton);
    QDir::setCurrent(ici);
    // No URL was opened, neither the missing file nor any https page.
    QCOMPARE(recorder.urls.size(), 1);
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY(messages.texts[0].startsWith(utf8("La page d'aide est introuvable")));
    // The message names the absolute path where the page was sought, in native separators.
    QVERIFY(messages.texts[0].contains(QDir::toNativeSeparators(QDir(ailleurs.path()).absoluteFilePath("doc/index.html"))));

    // No program to show it: the user is told where the page is, to open it by hand.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QTest::mouseClick(aide, Qt::LeftButton);
    QCOMPARE(messages.texts.size(), 2);
    QVERIFY(messages.texts[1].startsWith(utf8("Aucun navigateur n'a pu afficher l'aide")));
    QVERIFY(messages.texts[1].contains(QDir::toNativeSeparators(QDir::current().absoluteFilePath("doc/index.html"))));
}

// Escape would close the main window, and with it the program.
void TestDiapason::escapeDoesNotClose()
{
    Window f;
    // Waits until the window is on screen so the key event reaches a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(&f.w));
    QTest::keyClick(&f.w, Qt::Key_Escape);
    QVERIFY(f.w.isVisible());
    // Escape neither accepted nor rejected the dialog in any way that closed it.
    QCOMPARE(f.w.result(), int(QDialog::Rejected)); // nothing was done either way
    f.freq1->setFocus();
    // Escape pressed inside a field does not close the window either.
    QTest::keyClick(f.freq1, Qt::Key_Escape);
    QVERIFY(f.w.isVisible());
}

void TestDiapason::closingAsksTheToolWindows_data()
{
    // Columns: the names of the tool windows to modify (space separated), the answers in order,
    // whether the window closes, the questions expected in order, and the files expected in the
    // temporary folder.
    QTest::addColumn<QString>("modified");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("saved");

    const QString list = utf8("La liste a été modifiée|Fermer sans enregistrer ?");
    const QString melody = utf8("La mélodie a été modifiée|Fermer sans enregistrer ?");
    const QString model = utf8("Le modèle a été modifié|Fermer sans enregistrer ?");
    QTest::newRow("list, Cancel") << "list" << QStringList{"Cancel"} << false << QStringList{list} << QStringList();
    QTest::newRow("list, Escape") << "list" << QStringList{"Escape"} << false << QStringList{list} << QStringList();
    QTest::newRow("list, Discard") << "list" << QStringList{"Discard"} << true << QStringList{list} << QStringList();
    // Save writes through the prompt's "sauve" path; the list adds its own ".int" extension.
    QTest::newRow("list, Save") << "list" << QStringList{"Save"} << true << QStringList{list} << QStringList{"sauve.int"};
    QTest::newRow("melody, Cancel") << "melody" << QStringList{"Cancel"} << false << QStringList{melody} << QStringList();
    // The melody saves as "sauve.mel".
    QTest::newRow("melody, Save") << "melody" << QStringList{"Save"} << true << QStringList{melody} << QStringList{"sauve.mel"};
    QTest::newRow("model, Cancel") << "model" << QStringList{"Cancel"} << false << QStringList{model} << QStringList();
    QTest::newRow("model, Discard") << "model" << QStringList{"Discard"} << true << QStringList{model} << QStringList();
    // A Cancel at the last keeps the first, though its answer was Discard.
    QTest::newRow("all, the last cancelled") << "list melody model" << QStringList{"Discard", "Discard", "Cancel"}
                                             << false << QStringList{list, melody, model} << QStringList();
    QTest::newRow("all, discarded") << "list melody model" << QStringList{"Discard", "Discard", "Discard"} << true
                                    << QStringList{list, melody, model} << QStringList();
    // With nothing unsaved, closing asks nothing and goes through.
    QTest::newRow("nothing modified") << "" << QStringList() << true << QStringList() << QStringList();
}

// Closing the main window ends the program: every tool window with unsaved work asks first, and
// a Cancel at any keeps the program, the windows and their work.
void TestDiapason::closingAsksTheToolWindows()
{
    QFETCH(QString, modified);
    QFETCH(QStringList, answers);
    QFETCH(bool, closes);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, saved);
    QTemporaryDir dir;
    // Replaces each tool window's save dialog, so Save needs no user and writes into the temporary
    // folder.
    const auto savePrompt = [&dir](QWidget *, const QString &, const QString &, const QString &) {
        return dir.filePath(QStringLiteral("sauve"));
    };
    Window f;
    QTest::mouseClick(child<QPushButton>(&f.w, "listeButton"), Qt::LeftButton);
    // The Liste button opens the interval list window, found by its object name.
    auto *list = f.w.findChild<IntervDlg *>(QStringLiteral("intervDlg"));
    QVERIFY(list && list->isVisible());
    list->setSavePrompt(savePrompt);
    QTest::mouseClick(child<QPushButton>(list, "melodieButton"), Qt::LeftButton);
    // QPointer becomes null if the melody window is deleted, so the checks after closing can tell
    // a destroyed window from a hidden one.
    QPointer<MelodyDlg> melody = list->findChild<MelodyDlg *>();
    QVERIFY(melody && melody->isVisible());
    melody->setSavePrompt(savePrompt);
    // "synthèse" enables the parameters button, which opens the model editor.
    f.waveform->setCurrentIndex(5);
    QTest::mouseClick(f.parameters, Qt::LeftButton);
    auto *model = f.w.findChild<MMod_Dom *>(QStringLiteral("modelEditor"));
    QVERIFY(model && model->isVisible());
    model->setSavePrompt(savePrompt);

    if (modified.contains(QLatin1String("list"))) {
        QTest::keyClicks(child<QLineEdit>(list, "intervalEdit"), QStringLiteral("550"));
        QTest::mouseClick(child<QPushButton>(list, "ajouterButton"), Qt::LeftButton);
        // Adding a 550 cent interval grows the list from 24 to 25 entries.
        QCOMPARE(list->liste().liste.size(), 25);
    }
    if (modified.contains(QLatin1String("melody"))) {
        QTest::mouseClick(child<QPushButton>(melody, "nouveauButton"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(melody, "ajouterButton"), Qt::LeftButton);
    }
    if (modified.contains(QLatin1String("model"))) {
        QTest::mouseClick(child<QPushButton>(model, "creerButton"), Qt::LeftButton);
        QTest::keyClicks(child<QLineEdit>(model, "titreEdit"), QStringLiteral(" bis"));
    }

    // Created just before close() so its timer runs during the close and answers the boxes it
    // raises.
    Questions questions;
    questions.answers = answers;
    f.w.close();
    QCOMPARE(questions.asked, asked);
    QCOMPARE(f.w.isVisible(), !closes);
    QCOMPARE(list->isVisible(), !closes);
    QCOMPARE(bool(melody) && melody->isVisible(), !closes);
    QCOMPARE(model->isVisible(), !closes);
    // Only the files written by a Save are in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), saved);
    if (closes)
        return;
    // Kept, the work is there, and still unsaved: the next close asks again.
    QCOMPARE(list->liste().liste.size(), modified.contains(QLatin1String("list")) ? 25 : 24);
    QCOMPARE(list->isModified(), modified.contains(QLatin1String("list")));
    QCOMPARE(melody->isModified(), modified.contains(QLatin1String("melody")));
    QCOMPARE(model->isModified(), modified.contains(QLatin1String("model")));
}

void TestDiapason::intervalInUnits_data()
{
    // Unit index 0 is cents, 1 savarts, 2 commas.
    QTest::addColumn<int>("unite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<QString>("freq2");

    // 2^(700/1200) ≈ 1.49831; 440 × 1.49831 ≈ 659.3, Mi5 exactly.
    QTest::newRow("700 cents") << 0 << "700" << "1.49831" << "442/295" << utf8("659.3:Mi♮5");
    QTest::newRow("702 cents") << 0 << "702" << "1.50004" << "18725/12483" << utf8("660:Mi♮5+2");
    QTest::newRow("-1200 cents") << 0 << "-1200" << "0.5" << "1/2" << utf8("220:La♮3");
    QTest::newRow("0 cents") << 0 << "0" << "1" << "1/1" << utf8("440:La♮4");
    // Savarts are 1000·log10 of the ratio: 1000·log10(2) ≈ 301.03, an octave.
    QTest::newRow("301.03 savarts") << 1 << "301.03" << "2" << "2/1" << utf8("880:La♮5");
    // One comma is a ratio of 1.01364: 440 × 1.01364 ≈ 446, about 23 cents above La4.
    QTest::newRow("a comma") << 2 << "1" << "1.01364" << "223/220" << utf8("446:La♮4+23");
    // 2^(900/1200) ≈ 1.68179; 440 × 1.68179 ≈ 740, Fa♯5.
    QTest::newRow("900 cents") << 0 << "900" << "1.68179" << "2669/1587" << utf8("740:Fa♯5");
}

void TestDiapason::intervalInUnits()
{
    QFETCH(int, unite);
    QFETCH(QString, texte);
    QFETCH(QString, decimal);
    QFETCH(QString, fraction);
    QFETCH(QString, freq2);
    Window f;
    f.unitsCombo->setCurrentIndex(unite);
    Window::typeInto(f.units, texte);
    QCOMPARE(f.units->text(), texte);
    QCOMPARE(f.decimal->text(), decimal);
    QCOMPARE(f.fraction->text(), fraction);
    // A fraction computed from another field is shown grey.
    QVERIFY(f.fractionIsGrey());
    QCOMPARE(f.freq2->text(), freq2);
}

void TestDiapason::decimalInterval_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("cents");
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<QString>("freq2");

    // 1200·log2(1.5) ≈ 701.955.
    QTest::newRow("fifth") << "1.5" << "701.955" << "3/2" << utf8("660:Mi♮5+2");
    // 440 × 1.25 = 550, about 14 cents under Do♯5 at 554.37.
    QTest::newRow("third") << "1.25" << "386.314" << "5/4" << utf8("550:Do♯5-14");
    QTest::newRow("octave") << "2" << "1200" << "2/1" << utf8("880:La♮5");
    // 1.059463 is close to a tempered semitone, 99.9999 cents; the fraction is the nearest one the
    // field can hold.
    QTest::newRow("semitone") << "1.059463" << "99.9999" << "196/185" << utf8("466.2:Si♭4");
    QTest::newRow("1.026") << "1.026" << "44.4369" << "513/500" << utf8("451.4:La♮4+44");
    // The next convergent, 2097145/87381, would not fit in the field's six digits.
    QTest::newRow("24.000011") << "24.000011" << "5501.96" << "24/1" << utf8("1.056e+04:Mi♮9+2");
}

void TestDiapason::decimalInterval()
{
    QFETCH(QString, texte);
    QFETCH(QString, cents);
    QFETCH(QString, fraction);
    QFETCH(QString, freq2);
    Window f;
    Window::typeInto(f.decimal, texte);
    QCOMPARE(f.units->text(), cents);
    QCOMPARE(f.fraction->text(), fraction);
    QVERIFY(f.fractionIsGrey());
    QCOMPARE(f.freq2->text(), freq2);
}

void TestDiapason::unitChange()
{
    Window f;
    Window::typeInto(f.decimal, QStringLiteral("1.5"));
    // Frequency 2 before any unit change; a change of unit only converts the display.
    const QString freq2 = f.freq2->text();
    const QStringList attendus = {QStringLiteral("176.091"), QStringLiteral("29.9213"), QStringLiteral("701.955")};
    for (int i = 0; i < 3; ++i) {
        // Indices 1, 2, 0 in turn: savarts 1000·log10(1.5) ≈ 176.091, then commas, then back to
        // cents. 701.955 / 29.9213 gives about 23.46 cents per comma.
        f.unitsCombo->setCurrentIndex((i + 1) % 3);
        QCOMPARE(f.units->text(), attendus[i]);
        QCOMPARE(f.decimal->text(), QStringLiteral("1.5"));
        QCOMPARE(f.freq2->text(), freq2);
    }

    Window::typeInto(f.decimal, QStringLiteral("2"));
    f.unitsCombo->setCurrentIndex(1);
    // The ratio 2 in savarts, then 1200 in cents.
    QCOMPARE(f.units->text(), QStringLiteral("301.03"));
    f.unitsCombo->setCurrentIndex(0);
    QCOMPARE(f.units->text(), QStringLiteral("1200"));
}

void TestDiapason::typedFraction_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("cents");
    QTest::addColumn<QString>("freq2");
    QTest::newRow("5/4") << "5/4" << "1.25" << "386.314" << utf8("550:Do♯5-14");
    QTest::newRow("3/2") << "3/2" << "1.5" << "701.955" << utf8("660:Mi♮5+2");
    // 999999/999998 is 1 + 1e−6: 1200·log2 of that ≈ 0.00173 cents. The decimal shows 1, and
    // Frequency 2 is La4 unchanged.
    QTest::newRow("six digits each side") << "999999/999998" << "1" << "0.00173124" << utf8("440:La♮4");
}

void TestDiapason::typedFraction()
{
    QFETCH(QString, texte);
    QFETCH(QString, decimal);
    QFETCH(QString, cents);
    QFETCH(QString, freq2);
    Window f;
    Window::typeInto(f.fraction, texte);
    QCOMPARE(f.fraction->text(), texte);
    QCOMPARE(f.decimal->text(), decimal);
    QCOMPARE(f.units->text(), cents);
    // A typed fraction is not grey, unlike one derived from the other fields.
    QVERIFY(!f.fractionIsGrey());
    QCOMPARE(f.freq2->text(), freq2);
}

// Text that cannot be a ratio leaves the interval and Frequency 2 as they were; a fraction with a
// zero part says why.
void TestDiapason::unreadableInputsIgnored()
{
    Window f;
    Window::typeInto(f.decimal, QStringLiteral("1.5"));
    // Takes a snapshot of units, fraction, Frequency 2 and freq1 to compare after each unreadable
    // entry.
    const auto etat = [&f] {
        return QStringList{f.units->text(), f.fraction->text(), f.freq2->text(), QString::number(freq1)};
    };
    const QStringList avant = etat();

    Window::typeInto(f.decimal, QString()); // empty
    QCOMPARE(etat(), avant);
    Window::typeInto(f.decimal, QStringLiteral("."));
    // After a lone point only Frequency 2 and freq1 are held to their earlier values; units and
    // fraction are not compared.
    QCOMPARE(etat().mid(2), avant.mid(2));
    Window::typeInto(f.decimal, QStringLiteral("1.5"));

    // The field's mask keeps the bar: a lone numerator reads "3/". A zero part says why in the
    // status label; a fraction still being typed says nothing, and takes back a refusal of the
    // fraction it no longer holds.
    const QString zeroNumerator = utf8("Fraction : numérateur nul");
    const QString zeroDenominator = utf8("Fraction : dénominateur nul");
    const QList<QPair<const char *, QString>> cases = {
        {"0/4", zeroNumerator}, {"3/0", zeroDenominator}, {"/4", QString()},
        {"1/0", zeroDenominator}, {"3", QString()}, {"0/5", zeroNumerator}};
    for (const auto &c : cases) {
        f.fraction->setFocus();
        f.fraction->selectAll();
        // Delete clears the selected digits; the mask keeps the bar in place.
        QTest::keyClick(f.fraction, Qt::Key_Delete);
        QTest::keyClicks(f.fraction, QString::fromLatin1(c.first));
        QCOMPARE(f.decimal->text(), QStringLiteral("1.5"));
        QCOMPARE(f.freq2->text(), avant[2]);
        // On failure the message names the case and the status text that was shown.
        QVERIFY2(c.second.isEmpty() ? f.status->text().isEmpty() : f.status->text().contains(c.second),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.first), f.status->text())));
    }
    // The next good fraction takes the refusal back.
    Window::typeInto(f.fraction, QStringLiteral("5/4"));
    QCOMPARE(f.decimal->text(), QStringLiteral("1.25"));
    QVERIFY(f.status->text().isEmpty());
}

void TestDiapason::intervalOfAList()
{
    // Passed as given to addInterv for each interval added.
    const int bornes[8] = {200, 400, 500, 700, 900, 1100, 1200, 1250};
    ListInterv liste;
    for (const auto &c : {std::make_pair(701.955f, 1.5f), std::make_pair(386.314f, 1.25f)}) {
        Interval i;
        i.cent = c.first;
        i.frac = c.second;
        liste.addInterv(&i, bornes);
    }
    Window f;
    // Index 1 gives the fifth although it was added first, so degrees do not follow the order of
    // addition.
    f.w.deg2interv(liste, 1);
    QCOMPARE(f.units->text(), QStringLiteral("701.955"));
    QCOMPARE(f.decimal->text(), QStringLiteral("1.5"));
    QCOMPARE(f.fraction->text(), QStringLiteral("3/2"));
    QVERIFY(f.fractionIsGrey());
    QCOMPARE(f.freq2->text(), utf8("660:Mi♮5+2"));

    f.unitsCombo->setCurrentIndex(1);
    // With savarts chosen, degree 0 shows 1000·log10(1.25) ≈ 96.9101.
    f.w.deg2interv(liste, 0);
    QCOMPARE(f.units->text(), QStringLiteral("96.9101"));
    QCOMPARE(f.fraction->text(), QStringLiteral("5/4"));

    // An index outside the two degrees leaves the interval as it was.
    for (int horsListe : {-1, 2}) {
        f.w.deg2interv(liste, horsListe);
        QCOMPARE(f.decimal->text(), QStringLiteral("1.25"));
    }
}

namespace {

/// A frequency, to 3 decimals, whose deviation from the nearest tempered note is cents.
QString frequencyWithDeviation(int semitonesFromA4, double cents)
{
    // 440 × 2^((100·n + cents)/1200), printed with three decimals. For (0, −49.4) that is 440 ×
    // 2^(−0.041167) ≈ 427.622.
    return QString::number(440.0 * std::pow(2.0, (semitonesFromA4 * 100 + cents) / 1200), 'f', 3);
}

} // namespace

void TestDiapason::textsFitAtEveryFontSize_data()
{
    // Adds the points and styleSheet rows fetched below.
    zibtest::addFontSizeRows();
}

// Every control with the widest text it can show, the window sized once at its start.
void TestDiapason::textsFitAtEveryFontSize()
{
    QFETCH(int, points);
    QFETCH(bool, styleSheet);
    // Held until the end of the test, so the window below is built with this font setting.
    const zibtest::ApplicationFontSize fontSize(points, styleSheet);
    Window f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.w));
    // Lists every text that does not fit, logs them with the named state, and returns false; it
    // returns true when none is cut.
    const auto whole = [&f](const char *state) {
        const QStringList cut = zibtest::cutTexts(&f.w);
        return cut.isEmpty() ? true : (qWarning("%s: %s", state, qPrintable(cut.join(QLatin1String("; ")))), false);
    };
    QVERIFY(whole("at start"));

    f.pasteFreq1(QStringLiteral("12345.6"));
    QCOMPARE(f.freq2->text(), utf8("1.235e+04:Sol♮9-28"));
    QVERIFY(whole("12345.6 Hz"));

    // The cents display at its widest: a deviation that rounds beyond the dial's last notch.
    f.pasteFreq1(frequencyWithDeviation(0, -49.4));
    f.pasteFreq1(frequencyWithDeviation(0, -49.99));
    // Past the dial's last notch the display shows the deviation with two decimals, its widest
    // form.
    QCOMPARE(f.cents->text(), QStringLiteral("-49.99"));
    QVERIFY(whole("-49.99 cents"));

    // Frequency 2 at both ends of what it can reach, refused in the status label.
    Window::typeInto(f.decimal, QStringLiteral("0.000001"));
    // 12.345 × 0.000001 ≈ 1.2345e−05 Hz, refused as Frequency 2 but still displayed.
    f.pasteFreq1(QStringLiteral("12.345"));
    QVERIFY(f.freq2->text().startsWith(QLatin1String("1.234e-05:")));
    QVERIFY(f.status->text().contains(utf8("Fréquence 2 non permise")));
    QVERIFY(whole("Frequency 2 at 1.2e-05 Hz"));
    Window::typeInto(f.decimal, QStringLiteral("120"));
    // 14999.999 × 120 ≈ 1.8e+06 Hz.
    f.pasteFreq1(QStringLiteral("14999.999"));
    QVERIFY(f.freq2->text().startsWith(QLatin1String("1.8e+06:")));
    QVERIFY(whole("Frequency 2 at 1.8e+06 Hz"));

    Window::typeInto(f.fraction, QStringLiteral("1/0"));
    QVERIFY(f.status->text().contains(utf8("Fraction : dénominateur nul")));
    QVERIFY(whole("a fraction refused"));
    Window::typeInto(f.fraction, QStringLiteral("0/1"));
    QVERIFY(f.status->text().contains(utf8("Fraction : numérateur nul")));
    QVERIFY(whole("a fraction refused"));

    // Passes the validator but is above 15000, so the status shows the longest refusal text.
    f.typeFreq1(QStringLiteral("15999.999"));
    QVERIFY(f.status->text().contains(utf8("Fréquence non permise")));
    Window::typeInto(f.units, QStringLiteral("-19999.999"));
    Window::typeInto(f.decimal, QStringLiteral("119.999999"));
    Window::typeInto(f.fraction, QStringLiteral("999999/999999"));
    Window::typeInto(child<QLineEdit>(&f.w, "dureeEdit"), QStringLiteral("119.99"));
    f.waveform->setCurrentIndex(5);
    child<QSlider>(&f.w, "volumeSlider")->setValue(-50);
    QCOMPARE(child<QLabel>(&f.w, "dbLabel")->text(), QStringLiteral("-50 dB"));
    QVERIFY(whole("widest fields"));

    // The buttons' other texts: a tone playing, a file stopped.
    for (const char *name : {"jouer1Button", "jouer2Button"})
        child<QPushButton>(&f.w, name)->setText(QStringLiteral("&Stop"));
    child<QPushButton>(&f.w, "stopButton")->setText(QStringLiteral("&Continuer"));
    QVERIFY(whole("buttons"));
    // The texts fit without the window growing.
    QCOMPARE(f.w.size(), f.w.minimumSize()); // the window did not grow to make room

    f.w.resize(f.w.size() + QSize(300, 200));
    // QTRY waits for the resize to take effect before the texts are checked again.
    QTRY_COMPARE(f.w.size(), f.w.minimumSize() + QSize(300, 200));
    QVERIFY(whole("the window enlarged"));
}

// The window can be enlarged: its volume slider, a pixel or more for each of its 100 decibels,
// takes the height it is given, the dial of the cents the room of its group.
void TestDiapason::windowGrows()
{
    Window f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.w));
    // The window must be able to grow beyond the 300 × 200 added below.
    QVERIFY(f.w.maximumSize().width() > f.w.minimumSize().width() + 300);
    QVERIFY(f.w.maximumSize().height() > f.w.minimumSize().height() + 200);
    auto *slider = child<QSlider>(&f.w, "volumeSlider");
    QVERIFY(slider->height() >= 100);
    const int least = slider->height();
    const QSize groups = child<QGroupBox>(&f.w, "volumeGroup")->size();
    const auto across = [](const QWidget *w) { return std::min(w->width(), w->height()); };
    const int dial = across(f.dial);

    f.w.resize(f.w.size() + QSize(300, 200));
    // Of the 200 pixels of extra height, at least 100 go to the slider.
    QTRY_VERIFY(slider->height() >= least + 100);
    // The dial's smaller side grows by at least 100; on failure both sizes are printed.
    QVERIFY2(across(f.dial) >= dial + 100, qPrintable(QStringLiteral("%1 → %2").arg(dial).arg(across(f.dial))));
    QVERIFY(child<QGroupBox>(&f.w, "volumeGroup")->height() > groups.height());
}

void TestDiapason::nothingMovesWhileTheStatusBlinks()
{
    Window f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.w));
    // Geometry of every widget before any refusal shows, to compare against each phase of the
    // blink.
    const auto before = zibtest::geometries(&f.w);
    const auto unmoved = [&] {
        const QStringList moved = zibtest::movedWidgets(before, zibtest::geometries(&f.w));
        return moved.isEmpty() ? true : (qWarning("moved: %s", qPrintable(moved.join(QLatin1String(", ")))), false);
    };
    // One refusal below the floor and one above the ceiling, each followed through hidden and
    // shown phases.
    for (const char *refused : {"9", "15000.5"}) {
        f.typeFreq1(QString::fromLatin1(refused));
        QVERIFY(!f.status->text().isEmpty());
        QVERIFY(unmoved());
        QTRY_VERIFY_WITH_TIMEOUT(f.status->isHidden(), 1500);
        QVERIFY(unmoved());
        QTRY_VERIFY_WITH_TIMEOUT(!f.status->isHidden(), 1500);
        QVERIFY(unmoved());
    }
    Window::typeInto(f.decimal, QStringLiteral("100"));
    // 440 × 100 = 44000, refused as Frequency 2.
    f.typeFreq1(QStringLiteral("440"));
    QVERIFY(f.status->text().contains(utf8("Fréquence 2 non permise")));
    QVERIFY(unmoved());
    // A ratio of 1 clears the refusal; nothing may move then either.
    Window::typeInto(f.decimal, QStringLiteral("1"));
    QVERIFY(f.status->text().isEmpty());
    QVERIFY(unmoved());
}

void TestDiapason::typedFrequencyStaysAsTyped_data()
{
    QTest::addColumn<QString>("texte");
    // The two-decimal deviation rounds up to a half cent, which the dial rounds to the next cent.
    QTest::newRow("440.126") << "440.126";
    // Deviations beyond the dial's last notch, either side.
    QTest::newRow("49.7 cents") << frequencyWithDeviation(0, 49.7);
    // Three semitones above La4 is Do5, taken 49.8 cents flat.
    QTest::newRow("-49.8 cents") << frequencyWithDeviation(3, -49.8);
    // Seven digits across an octave.
    QTest::newRow("1234.567") << "1234.567";
    QTest::newRow("15.001") << "15.001";
    // Deviations just under each half cent, and at the edges of the dial, over four octaves.
    for (int semitone = -36; semitone <= 12; semitone += 7)
        for (double cents : {0.496, 1.4996, -0.497, 48.4999, 49.499, 49.9, -49.5, -49.99})
            QTest::addRow("%+d semitones %+.4f cents", semitone, cents) << frequencyWithDeviation(semitone, cents);
}

// Whatever the deviation of a typed Frequency 1, the field, the frequency and Frequency 2 keep it.
void TestDiapason::typedFrequencyStaysAsTyped()
{
    QFETCH(QString, texte);
    Window f;
    f.pasteFreq1(texte);
    QCOMPARE(f.freq1->text(), texte);
    QCOMPARE(freq1, texte.toDouble());
    QCOMPARE(f.w.targetNote()->freq, texte.toFloat());
    // Frequency 2 is the single-precision product with the ratio 1.
    QVERIFY(f.freq2->text().startsWith(QString::number(double(texte.toFloat()), 'g', 4) + QLatin1Char(':')));
}

// Every frequency from 20 to 2000 Hz in steps of 0.037 Hz, pasted over the field: none of them is
// moved by the respelling of the note controls.
void TestDiapason::noTypedFrequencyMoves()
{
    Window f;
    QStringList moved;
    // 20 + 0.037 × step up to 2000 gives steps 0 to 53513, 53514 frequencies.
    for (int step = 0; 20.0 + 0.037 * step <= 2000.0; ++step) {
        const QString text = QString::number(20.0 + 0.037 * step, 'f', 3);
        // Pasted inline rather than through pasteFreq1, so a mismatch is collected instead of
        // ending the test at the first one.
        QGuiApplication::clipboard()->setText(text);
        f.freq1->setFocus();
        f.freq1->selectAll();
        QTest::keyClick(f.freq1, Qt::Key_V, Qt::ControlModifier);
        if (f.freq1->text() != text || freq1 != text.toDouble())
            moved << text + QStringLiteral(" -> ") + f.freq1->text();
    }
    // Reports how many moved and lists the first ten.
    QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("%1 moved: ").arg(moved.size()) + moved.mid(0, 10).join(QLatin1String(", "))));
}

void TestDiapason::typedKeyByKey_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("dial");
    QTest::addColumn<QString>("cents");
    QTest::addColumn<int>("octave");
    // "44" on the way is Fa1: the octave comes back to 4 after the dial has reached 20.
    QTest::newRow("445") << "445" << 20 << "20" << 4;
    QTest::newRow("660") << "660" << 2 << "2" << 5;
    QTest::newRow("440.126") << "440.126" << 1 << "1" << 4;
    // The last digit leaves the dial where it was: the display keeps two decimals.
    QTest::newRow("1234.567") << "1234.567" << -14 << "-13.88" << 6;
}

void TestDiapason::typedKeyByKey()
{
    QFETCH(QString, texte);
    QFETCH(int, dial);
    QFETCH(QString, cents);
    QFETCH(int, octave);
    Window f;
    f.typeFreq1(texte);
    QCOMPARE(f.freq1->text(), texte);
    QCOMPARE(freq1, texte.toDouble());
    QCOMPARE(f.dial->value(), dial);
    QCOMPARE(f.cents->text(), cents);
    QCOMPARE(f.octave->value(), octave);
    QVERIFY(f.status->text().isEmpty());
}

void TestDiapason::notePressUsesTheDialsCorrection_data()
{
    QTest::addColumn<QList<int>>("avant");
    // Each row is a sequence of note ids pressed before the check; a value outside 1 to 7 sets the
    // octave instead.
    QTest::newRow("from start") << QList<int>{};
    QTest::newRow("after Do") << QList<int>{1};
    QTest::newRow("after Mi, Sol, Ré") << QList<int>{3, 5, 2};
    QTest::newRow("after Si, Fa, Do, Mi") << QList<int>{7, 4, 1, 3};
    QTest::newRow("after Do in octave -1") << QList<int>{-1, 1};
    QTest::newRow("after Sol in octave 8") << QList<int>{8, 5};
}

// With the dial at 0, the notes land on their tempered frequencies whatever was pressed before:
// the 6-digit rounding of one note does not leak into the next as a correction. A negative entry
// of the table is an octave to set first, 8 too.
void TestDiapason::notePressUsesTheDialsCorrection()
{
    QFETCH(QList<int>, avant);
    Window f;
    for (int pressed : avant) {
        if (pressed < 1 || pressed > 7)
            f.octave->setValue(pressed);
        else
            f.pressNote(pressed);
    }
    // Back to octave 4 with the dial at 0, so the expected values are the tempered ones.
    f.octave->setValue(4);
    QCOMPARE(f.dial->value(), 0);
    f.pressNote(1);
    QCOMPARE(f.freq1->text(), QStringLiteral("261.626"));
    f.pressNote(6);
    QCOMPARE(f.freq1->text(), QStringLiteral("440"));
    f.alteration->setCurrentIndex(0);
    // The flat moves La4 to 415.305, then Si with the flat gives 466.164.
    QCOMPARE(f.freq1->text(), QStringLiteral("415.305"));
    f.pressNote(7);
    QCOMPARE(f.freq1->text(), QStringLiteral("466.164"));
    QCOMPARE(f.cents->text(), QStringLiteral("0"));
}

void TestDiapason::outOfRangeTextCannotBeTyped_data()
{
    QTest::addColumn<QString>("champ");
    // frappe is typed key by key; reste is what the field holds once the refused keys are dropped.
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<QString>("reste");
    // A fifth 9 would make 99999, above 16000, so it is refused.
    QTest::newRow("Frequency 1 above 16000") << "freq1Edit" << "99999" << "9999";
    QTest::newRow("Frequency 1, 16000 is the top") << "freq1Edit" << "160001" << "16000";
    QTest::newRow("Frequency 1, 4 decimals") << "freq1Edit" << "440.1234" << "440.123";
    QTest::newRow("Frequency 1, no sign") << "freq1Edit" << "-440" << "440";
    // The e key is refused, so the digits before and after it join as 42.
    QTest::newRow("Frequency 1, no exponent") << "freq1Edit" << "4e2" << "42";
    QTest::newRow("Frequency 1, 1e3") << "freq1Edit" << "1e3" << "13";
    QTest::newRow("Frequency 1, a comma after a point") << "freq1Edit" << "440.5,2" << "440.52";
    QTest::newRow("duration 121") << "dureeEdit" << "121" << "12";
    // The last digit would go below 0.01 s and is refused.
    QTest::newRow("duration 0.001") << "dureeEdit" << "0.001" << "0.00";
    QTest::newRow("duration above 120") << "dureeEdit" << "999" << "99";
    QTest::newRow("duration, 3 decimals") << "dureeEdit" << "1.505" << "1.50";
    QTest::newRow("decimal ratio above 120") << "decimalEdit" << "999" << "99";
    QTest::newRow("decimal ratio, 7 decimals") << "decimalEdit" << "0.0000001" << "0.000000";
    QTest::newRow("units below -20000") << "unitesEdit" << "-99999" << "-9999";
    QTest::newRow("units above 20000") << "unitesEdit" << "30000" << "3000";
}

// Each key refused shows: the field flashes and a tip under it says what it takes, so that "1e3"
// leaving 13 in Frequency 1 does not pass for 13 typed. The flash ends by itself.
void TestDiapason::outOfRangeTextCannotBeTyped()
{
    QFETCH(QString, champ);
    QFETCH(QString, frappe);
    QFETCH(QString, reste);
    // A tip left by an earlier test would otherwise satisfy isVisible below.
    QToolTip::hideText();
    Window f;
    // The user types into the active window: its activation would hide a tip shown before.
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    auto *e = child<QLineEdit>(&f.w, qPrintable(champ));
    const QColor base = e->palette().color(QPalette::Base);
    Window::typeInto(e, frappe);
    QCOMPARE(e->text(), reste);
    // The field's Base colour switches to the flash colour within 200 ms of the refused key.
    QTRY_COMPARE_WITH_TIMEOUT(e->palette().color(QPalette::Base), DecimalField::kFlashColour, 200);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 1000);
    const auto *validator = qobject_cast<const DecimalValidator *>(e->validator());
    QVERIFY(validator);
    // The tip shows the validator's own hint, which mentions that both point and comma are taken.
    QCOMPARE(QToolTip::text(), validator->refusalHint());
    QVERIFY(QToolTip::text().contains(QStringLiteral("point ou virgule")));
    // The flash ends on its own within twice its length, back to the field's earlier colour.
    QTRY_COMPARE_WITH_TIMEOUT(e->palette().color(QPalette::Base), base, 2 * DecimalField::kFlashMs);
    QCOMPARE(e->text(), reste);
}

void TestDiapason::decimalCommaIsAPoint_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("freq2");
    // 1200·log2(440.5/440) ≈ 1.97, so La4 +2.
    QTest::newRow("Frequency 1") << "freq1Edit" << "440,5" << "440.5" << utf8("440.5:La♮4+2");
    // 440.125 is under half a cent above La4, so no deviation is shown.
    QTest::newRow("Frequency 1, three decimals") << "freq1Edit" << "440,125" << "440.125" << utf8("440.1:La♮4");
    QTest::newRow("decimal ratio") << "decimalEdit" << "1,5" << "1.5" << utf8("660:Mi♮5+2");
    QTest::newRow("cents") << "unitesEdit" << "701,955" << "701.955" << utf8("660:Mi♮5+2");
    QTest::newRow("negative cents") << "unitesEdit" << "-1200,0" << "-1200.0" << utf8("220:La♮3");
    // The duration does not touch Frequency 2, which keeps its opening text.
    QTest::newRow("duration") << "dureeEdit" << "1,5" << "1.5" << utf8("440.0:La 4");
}

// A French decimal comma, typed key by key, is the point: 440,5 is 440.5 Hz, not 4405 Hz, and no
// key is refused on the way.
void TestDiapason::decimalCommaIsAPoint()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, held);
    QFETCH(QString, freq2);
    QToolTip::hideText();
    Window f;
    // The user types into the active window: its activation would hide a tip shown before.
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    auto *e = child<QLineEdit>(&f.w, qPrintable(field));
    const QColor base = e->palette().color(QPalette::Base);
    Window::typeInto(e, typed);
    QCOMPARE(e->text(), held);
    QCOMPARE(f.freq2->text(), freq2);
    if (field == QLatin1String("freq1Edit"))
        QCOMPARE(freq1, held.toDouble());
    if (field == QLatin1String("dureeEdit"))
        QCOMPARE(f.w.duration(), held.toFloat());
    // Gives a flash or tip time to appear; neither may.
    QTest::qWait(50);
    QCOMPARE(e->palette().color(QPalette::Base), base);
    QVERIFY(!QToolTip::isVisible());
}

// The window writing into a field a text its validator would refuse (Si 10, 31608.5 Hz, above
// Frequency 1's 16000; the ratio of -20000 cents in exponent notation) refuses no key: nothing
// flashes.
void TestDiapason::writtenTextIsNoRefusal()
{
    QToolTip::hideText();
    Window f;
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    const QColor freq1Base = f.freq1->palette().color(QPalette::Base);
    const QColor decimalBase = f.decimal->palette().color(QPalette::Base);
    f.pressNote(7);
    f.octave->setValue(10);
    // Si10 at 31608.5 Hz is written by the window, above what the validator accepts.
    QCOMPARE(f.freq1->text(), QStringLiteral("31608.5"));
    // −20000 cents is a ratio of 2^(−20000/1200), which the window writes in exponent notation.
    Window::typeInto(f.units, QStringLiteral("-20000"));
    QString written = f.decimal->text();
    int pos = 0;
    QCOMPARE(f.decimal->validator()->validate(written, pos), QValidator::Invalid); // 9.61244e-06
    // Gives a flash time to appear; neither field may flash.
    QTest::qWait(50);
    QCOMPARE(f.freq1->palette().color(QPalette::Base), freq1Base);
    QCOMPARE(f.decimal->palette().color(QPalette::Base), decimalBase);
    QVERIFY(!QToolTip::isVisible());
}

// Expands to main(), which creates the application and runs the test slots. The definitions that
// follow still belong to TestDiapason, which declares them.
QTEST_MAIN(TestDiapason)
// A4, the waveform, the sample rate and the duration the user set come back in the next main
// window, after the first is closed; a first start opens as before.
void TestDiapason::rememberedSettings_data()
{
    QTest::addColumn<QString>("a4");
    QTest::addColumn<QString>("waveform");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("frequency1");
    QTest::addColumn<QString>("frequency2");
    // Another A4 opens on La 4 at it, as pressing "La" gives; 440 leaves the window as it opens.
    QTest::newRow("442, triangle, 48000, 2.5") << "442" << "triangle" << "48000" << "2.5" << "442" << utf8("442:La♮4");
    QTest::newRow("435, rampe, 22050, 0.25") << "435" << "rampe" << "22050" << "0.25" << "435" << utf8("435:La♮4");
    QTest::newRow("440, sinus, 32000, 30") << "440" << "sinus" << "32000" << "30" << "440" << "440.0:La 4";
}

void TestDiapason::rememberedSettings()
{
    QFETCH(QString, a4);
    QFETCH(QString, waveform);
    QFETCH(QString, rate);
    QFETCH(QString, duration);
    QFETCH(QString, frequency1);
    QFETCH(QString, frequency2);
    {
        // The braces destroy the first window before the next one opens.
        Window first;
        first.la4->setFocus();
        first.la4->selectAll();
        QTest::keyClicks(first.la4, a4);
        first.waveform->setCurrentIndex(first.waveform->findText(waveform));
        auto *rates = child<QComboBox>(&first.w, "fechCombo");
        QVERIFY(rates->findText(rate) >= 0);
        rates->setCurrentIndex(rates->findText(rate));
        auto *seconds = child<QLineEdit>(&first.w, "dureeEdit");
        // Redundant with typeInto, which selects again before replacing the text.
        seconds->selectAll();
        Window::typeInto(seconds, duration);
        // close() returning true means nothing blocked the close.
        QVERIFY(first.w.close());
    }
    // Kept keeps what the first window stored.
    Window next(SettingsStore::Kept);
    QCOMPARE(next.la4->value(), a4.toInt());
    QCOMPARE(next.waveform->currentText(), waveform);
    QCOMPARE(child<QComboBox>(&next.w, "fechCombo")->currentText(), rate);
    QCOMPARE(child<QLineEdit>(&next.w, "dureeEdit")->text(), duration);
    // What a tone starts with follows the window.
    QCOMPARE(next.w.freqEch(), rate.toInt());
    QCOMPARE(next.w.waveform(), next.waveform->currentIndex());
    QCOMPARE(double(next.w.duration()), duration.toDouble());
    // The window opens on La 4 at the remembered A4.
    QCOMPARE(next.freq1->text(), frequency1);
    QCOMPARE(next.notes->checkedId(), 6);
    QCOMPARE(next.octave->value(), 4);
    QCOMPARE(next.freq2->text(), frequency2);

    // The default Emptied store gives back every default.
    Window fresh;
    QCOMPARE(fresh.la4->value(), 440);
    QCOMPARE(fresh.freq1->text(), QStringLiteral("440"));
    QCOMPARE(fresh.waveform->currentText(), QStringLiteral("sinus"));
    QCOMPARE(child<QComboBox>(&fresh.w, "fechCombo")->currentText(), QStringLiteral("44100"));
    QCOMPARE(child<QLineEdit>(&fresh.w, "dureeEdit")->text(), QStringLiteral("1"));
}

// A stored value the window cannot take is ignored: the control keeps its default.
void TestDiapason::invalidStoredSettings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    // Below the spin box minimum of 430.
    QTest::newRow("A4 below 430") << "main/a4" << QVariant(400);
    QTest::newRow("A4 not whole") << "main/a4" << QVariant(QStringLiteral("441.5"));
    QTest::newRow("A4 not a number") << "main/a4" << QVariant(QStringLiteral("La"));
    // Six waveforms means index 6 is one past the last.
    QTest::newRow("waveform out of range") << "main/waveform" << QVariant(6);
    QTest::newRow("waveform negative") << "main/waveform" << QVariant(-2);
    QTest::newRow("rate not offered") << "main/sampleRate" << QVariant(QStringLiteral("12345"));
    QTest::newRow("rate not a number") << "main/sampleRate" << QVariant(QStringLiteral("rapide"));
    QTest::newRow("duration too long") << "main/duration" << QVariant(QStringLiteral("500"));
    QTest::newRow("duration zero") << "main/duration" << QVariant(QStringLiteral("0"));
    QTest::newRow("duration not a number") << "main/duration" << QVariant(QStringLiteral("1 min"));
}

void TestDiapason::invalidStoredSettings()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // Starts from empty application settings, then stores only the one bad value.
    QSettings().clear();
    QSettings().setValue(key, value);
    // Kept so that the window reads the bad value instead of an emptied store.
    Window f(SettingsStore::Kept);
    // Every control is checked, not only the one whose key was set, so a bad value cannot disturb
    // the others.
    QCOMPARE(f.la4->value(), 440);
    QCOMPARE(f.freq1->text(), QStringLiteral("440"));
    QCOMPARE(f.waveform->currentText(), QStringLiteral("sinus"));
    QCOMPARE(child<QComboBox>(&f.w, "fechCombo")->currentText(), QStringLiteral("44100"));
    QCOMPARE(child<QLineEdit>(&f.w, "dureeEdit")->text(), QStringLiteral("1"));
}

#include "tst_diapason.moc"
