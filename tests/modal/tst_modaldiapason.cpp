// The model editor opened from the main window: "Paramètres" with "synthèse", one editor at a time,
// and a model selected in it saved by "Sauv. Fréq 1" as a WAV file that decays as its damping says,
// read back by sox.

#include "EditorTest.h"

#include "app/Diapason.h"
#include "tuner/AccordeurDlg.h"
#include "synth/Generator.h"
#include "synth/Modmod.h"
#include "tests/support/SettingsStore.h"
#include "tests/support/WavReaders.h"

#include <QPointer>
#include <QProcess>
#include <QSlider>
#include <QStandardPaths>
#include <QtEndian>

#include <cmath>

namespace {

/// The main window with its messages closed as they show.
struct Window
{
    SettingsStore store{SettingsStore::Emptied}; // opens as on a first start
    Diapason w;
    MessageWatcher messages{&w};
    QString saveAnswer;

    Window()
    {
        w.setSavePrompt([this](QWidget *, const QString &, const QString &, const QString &) { return saveAnswer; });
        w.show();
    }

    QPushButton *button(const char *name) { return child<QPushButton>(&w, name); }

    QList<MMod_Dom *> editors() { return w.findChildren<MMod_Dom *>(); }

    /// "synthèse", then "Paramètres": the editor that shows.
    MMod_Dom *openEditor()
    {
        child<QComboBox>(&w, "formeCombo")->setCurrentIndex(5);
        Editor::click(button("parametresButton"));
        for (MMod_Dom *e : editors())
            if (e->isVisible())
                return e;
        return nullptr;
    }
};

/// One mode typed into a new model: ratio, damping (s⁻¹), weight.
void typeMode(MMod_Dom *editor, int row, const QString &ratio, const QString &amort, const QString &poids)
{
    auto *table = child<QTableWidget>(editor, "table");
    Editor::click(child<QPushButton>(editor, "ajouterButton"));
    Editor::typeIntoCell(table, row, 0, ratio);
    Editor::typeIntoCell(table, row, 1, amort);
    Editor::typeIntoCell(table, row, 2, poids);
}

/// RMS of the file from start seconds over length seconds, as sox measures it (full scale 1).
double soxRms(const QString &path, double start, double length)
{
    QProcess sox;
    sox.start(QStandardPaths::findExecutable(QStringLiteral("sox")),
              {path, QStringLiteral("-n"), QStringLiteral("trim"), QString::number(start), QString::number(length),
               QStringLiteral("stat")});
    if (!sox.waitForFinished(30000))
        return -1;
    const QString out = QString::fromLocal8Bit(sox.readAllStandardError());
    for (const QString &line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("RMS     amplitude:")))
            return line.section(QLatin1Char(':'), 1).trimmed().toDouble();
    return -1;
}

/// RMS of the loop "Jouer" plays for the bank at freq Hz, amplitude 1, 44100 Hz (full scale 1).
double playedRms(Modmod *bank, float freq, float seconds)
{
    Generator loop(nullptr, freq, 44100, seconds, 1.0f, bank);
    loop.start();
    QByteArray bytes;
    while (bytes.size() < 2 * loop.nbEch) { // the reads stop at the loop's end
        const QByteArray part = loop.read(2 * loop.nbEch - bytes.size());
        if (part.isEmpty())
            break;
        bytes += part;
    }
    double sum = 0;
    const int n = bytes.size() / 2;
    for (int k = 0; k < n; ++k) {
        const double sample = qFromLittleEndian<qint16>(bytes.constData() + 2 * k);
        sum += sample * sample;
    }
    return n > 0 ? std::sqrt(sum / n) / 32768 : 0;
}

/// Moves the main window's "Volume" slider by steps dB with the arrow keys.
void raiseVolume(Diapason *w, int steps)
{
    auto *slider = child<QSlider>(w, "volumeSlider");
    slider->setFocus();
    for (int k = 0; k < std::abs(steps); ++k)
        QTest::keyClick(slider, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
}

} // namespace

class TestModalDiapason : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parametersOpensOneEditor();
    void selectedModelIsTheMainWindows();
    void savedFileDecays_data();
    void savedFileDecays();
    void silentModelSaysSo();
    void struckBarRecipeRingsDown();
    void tunerCaptureIsTheTunerOnTheScreen();

private:
    QTemporaryDir m_dir;
};

void TestModalDiapason::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty(), "sox is missing: install Debian's sox");
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

// "Paramètres" is there with "synthèse" only; it opens an editor unless one is on the screen, and
// a new, empty one once that one is closed.
void TestModalDiapason::parametersOpensOneEditor()
{
    Window f;
    QPushButton *parametres = f.button("parametresButton");
    QVERIFY(!parametres->isEnabled());
    QVERIFY(f.editors().isEmpty());
    MMod_Dom *first = f.openEditor();
    QVERIFY(first);
    QVERIFY(parametres->isEnabled());
    QCOMPARE(first->windowTitle(), QString::fromUtf8("ZIB-Edition d'un modèle de synthèse"));
    QVERIFY(!first->isModal());
    QCOMPARE(first->parentWidget(), &f.w);

    Editor::click(parametres);
    QCOMPARE(f.editors().size(), 1);

    Editor::click(child<QPushButton>(first, "nouveauButton"));
    QVERIFY(first->document());
    QPointer<MMod_Dom> closed = first;
    first->close();
    // The closed editor, hidden, goes when the new one comes.
    Editor::click(parametres);
    QCOMPARE(f.editors().size(), 1);
    QVERIFY(!closed);
    MMod_Dom *second = f.openEditor();
    QVERIFY(second);
    QVERIFY(!second->document());

    child<QComboBox>(&f.w, "formeCombo")->setCurrentIndex(0);
    QVERIFY(!parametres->isEnabled());
}

// "Selectionner" gives the main window its model; a later editor's selection replaces it and the
// earlier model stays whole.
void TestModalDiapason::selectedModelIsTheMainWindows()
{
    Window f;
    QVERIFY(!f.w.modele());
    MMod_Dom *editor = f.openEditor();
    Editor::click(child<QPushButton>(editor, "nouveauButton"));
    typeMode(editor, 0, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"));
    Editor::click(child<QPushButton>(editor, "selectionnerButton"));
    Modmod *first = f.w.modele();
    QVERIFY(first);
    QCOMPARE(first, editor->modmod());

    QPointer<MMod_Dom> closed = editor;
    editor->close();
    MMod_Dom *other = f.openEditor();
    QVERIFY(!closed); // the closed editor went; the model it selected did not
    QCOMPARE(f.w.modele(), first); // a new editor starts empty and leaves the model alone
    Editor::click(child<QPushButton>(other, "creerButton"));
    Editor::click(child<QPushButton>(other, "selectionnerButton"));
    QVERIFY(f.w.modele() != first);
    QCOMPARE(first->nbMod, 1);
    QCOMPARE(first->freq[0], 1.f);
}

void TestModalDiapason::savedFileDecays_data()
{
    QTest::addColumn<bool>("law");
    QTest::addColumn<QString>("external");
    QTest::addColumn<QString>("hysteresis");
    QTest::addColumn<double>("rate");

    QTest::newRow("the table's damping") << false << "0" << "0" << 3.0;
    QTest::newRow("the law in Hz: 1 + 0.01 × 220") << true << "1" << "0.01" << 3.2;
    QTest::newRow("the law with coefficients 0") << true << "0" << "0" << 0.0;
}

// One mode of ratio 1 and damping 3 s⁻¹, saved at 220 Hz for 2 s: its level falls by e^(−rate) from
// 0.2 s to 1.2 s, rate the table's damping, or the damping law at 220 Hz with "Coeff. Amort".
void TestModalDiapason::savedFileDecays()
{
    QFETCH(bool, law);
    QFETCH(QString, external);
    QFETCH(QString, hysteresis);
    QFETCH(double, rate);

    Window f;
    MMod_Dom *editor = f.openEditor();
    Editor::click(child<QPushButton>(editor, "nouveauButton"));
    typeMode(editor, 0, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1"));
    child<QCheckBox>(editor, "amortCheck")->setChecked(law);
    Editor::type(child<QLineEdit>(editor, "externeEdit"), external);
    Editor::type(child<QLineEdit>(editor, "hysteresisEdit"), hysteresis);
    Editor::click(child<QPushButton>(editor, "selectionnerButton"));

    Editor::type(child<QLineEdit>(&f.w, "freq1Edit"), QStringLiteral("220"));
    Editor::type(child<QLineEdit>(&f.w, "dureeEdit"), QStringLiteral("2"));
    static int saved = 0;
    f.saveAnswer = m_dir.filePath(QStringLiteral("mode%1.wav").arg(++saved));
    QFile::remove(f.saveAnswer);
    Editor::click(f.button("sauv1Button"));
    f.messages.settle();
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    zibtest::checkWavWithReaders(f.saveAnswer, 44100, 88200, QStringLiteral("Frequence Fondamentale : 220"));

    const double early = soxRms(f.saveAnswer, 0.2, 0.1);
    const double late = soxRms(f.saveAnswer, 1.2, 0.1);
    QVERIFY2(early > 0.1, qPrintable(QString::number(early)));
    const double measured = std::log(early / late) / 1.0;
    QVERIFY2(std::fabs(measured - rate) < 0.05 * std::max(rate, 1.0),
             qPrintable(QStringLiteral("decay %1 s⁻¹, expected %2").arg(measured).arg(rate)));
}

// "Jouer" a model that gives no sound at the frequency (its one mode above half the sample rate)
// says so instead of playing silence under a "&Stop", or blaming the audio output.
void TestModalDiapason::silentModelSaysSo()
{
    Window f;
    MMod_Dom *editor = f.openEditor();
    Editor::click(child<QPushButton>(editor, "nouveauButton"));
    typeMode(editor, 0, QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("1"));
    Editor::click(child<QPushButton>(editor, "selectionnerButton"));
    Editor::type(child<QLineEdit>(&f.w, "freq1Edit"), QStringLiteral("440"));
    Editor::click(f.button("jouer1Button"));
    f.messages.settle();
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0].section(QLatin1Char('|'), 1),
             QString::fromUtf8("Le modèle ne sonne pas à cette fréquence"));
    QCOMPARE(f.button("jouer1Button")->text(), QString::fromUtf8("Jouer Freq &1"));
}

// README.md's "Make a struck-bar sound", step by step, with the damping it gives ("Externe" 1,
// "Hystérésis" 0.002; the fields start at 0, which rings for ever): the free bar selected from the
// editor dies away, and its file, saved at its own level, reaches the played one as the messages say. At 440 Hz with "Coeff. Amort" checked, as the editor opens, mode i is damped by
// 1 + 0.002 × 440 × ratio s⁻¹, so the saved sound loses at least e^(−1.88 × 1.4), about 24 dB, between
// 0.1 s and 1.5 s; at 0 it would hold its level.
void TestModalDiapason::struckBarRecipeRingsDown()
{
    Window f;
    MMod_Dom *editor = f.openEditor();
    auto *structure = child<QComboBox>(editor, "structureCombo");
    structure->setCurrentIndex(structure->findText(QStringLiteral("Barre lib-lib")));
    QCOMPARE(structure->currentIndex(), 9);
    Editor::type(child<QLineEdit>(editor, "modesEdit"), QStringLiteral("8"));
    Editor::type(child<QLineEdit>(editor, "externeEdit"), QStringLiteral("1"));
    Editor::type(child<QLineEdit>(editor, "hysteresisEdit"), QStringLiteral("0.002"));
    Editor::click(child<QPushButton>(editor, "creerButton"));
    Editor::click(child<QPushButton>(editor, "selectionnerButton"));
    Modmod *bar = f.w.modele();
    QVERIFY(bar);
    QCOMPARE(bar->nbMod, 8);

    Editor::type(child<QLineEdit>(&f.w, "dureeEdit"), QStringLiteral("2"));
    f.saveAnswer = m_dir.filePath(QStringLiteral("barre.wav"));
    Editor::click(f.button("sauv1Button"));
    f.messages.settle();
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.shown[0].contains(QLatin1String("augmenter le volume de 19 dB")),
             qPrintable(f.messages.shown[0]));
    QVERIFY(QFile::exists(f.saveAnswer));

    // The synthesis at 440 Hz left the law's damping in the bank.
    for (int i = 0; i < bar->nbMod; ++i) {
        const double expected = 1 + 0.002 * 440 * double(bar->freq[i]);
        QVERIFY2(std::fabs(bar->amort[i] - expected) < 1e-3 * expected,
                 qPrintable(QStringLiteral("mode %1: %2 s⁻¹, expected %3").arg(i).arg(bar->amort[i]).arg(expected)));
    }
    const double early = soxRms(f.saveAnswer, 0.1, 0.1);
    const double late = soxRms(f.saveAnswer, 1.5, 0.1);
    QVERIFY2(early > 0 && late >= 0, "sox could not read the file");
    QVERIFY2(late < early / 15, qPrintable(QStringLiteral("RMS %1 at 0.1 s, %2 at 1.5 s").arg(early).arg(late)));

    // The file comes 19 dB below the played tone; raised by the dB the message names, it saturates
    // by less than one and is refused, and one less gives a file as loud as the tone (within 1 dB).
    const QString louder = m_dir.filePath(QStringLiteral("barre-forte.wav"));
    f.saveAnswer = louder;
    raiseVolume(&f.w, 19);
    f.messages.shown.clear();
    Editor::click(f.button("sauv1Button"));
    f.messages.settle();
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.shown[0].contains(QLatin1String("Baisser le volume de 1 dB")), qPrintable(f.messages.shown[0]));
    QVERIFY(!QFile::exists(louder));
    raiseVolume(&f.w, -1);
    f.messages.shown.clear();
    Editor::click(f.button("sauv1Button"));
    f.messages.settle();
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    const double saved = soxRms(louder, 0, 2);
    const double played = playedRms(bar, 440, 2);
    QVERIFY2(std::fabs(20 * std::log10(saved / played)) < 1,
             qPrintable(QStringLiteral("RMS %1 saved, %2 played").arg(saved).arg(played)));
}

// The model editor analyses the capture of the tuner opened last among those on the screen; with
// none, or one that has heard nothing, it says so.
void TestModalDiapason::tunerCaptureIsTheTunerOnTheScreen()
{
    Window f;
    QVERIFY(!f.w.tunerCapture());
    Editor::click(f.button("accordeurButton"));
    Editor::click(f.button("accordeurButton"));
    const QList<AccordeurDlg *> tuners = f.w.findChildren<AccordeurDlg *>();
    QCOMPARE(tuners.size(), 2);
    QVERIFY(tuners[0]->sampleHistory() != tuners[1]->sampleHistory());
    QCOMPARE(f.w.tunerCapture(), tuners[1]->sampleHistory());

    MMod_Dom *editor = f.openEditor();
    QVERIFY(editor);
    child<QComboBox>(editor, "sourceCombo")->setCurrentIndex(MMod_DomUi::TunerSource);
    Editor::click(child<QPushButton>(editor, "analyserButton"));
    QVERIFY(!editor->analysing());
    f.messages.settle();
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.shown.front().contains(QString::fromUtf8("L'accordeur n'a encore rien entendu")),
             qPrintable(f.messages.shown.front()));

    tuners[1]->close();
    QCOMPARE(f.w.tunerCapture(), tuners[0]->sampleHistory());
    tuners[0]->close();
    QVERIFY(!f.w.tunerCapture());
    Editor::click(child<QPushButton>(editor, "analyserButton"));
    f.messages.settle();
    QCOMPARE(f.messages.shown.size(), 2);
    QVERIFY2(f.messages.shown.back().contains(QString::fromUtf8("L'accordeur n'est pas ouvert")),
             qPrintable(f.messages.shown.back()));
}

QTEST_MAIN(TestModalDiapason)
#include "tst_modaldiapason.moc"
