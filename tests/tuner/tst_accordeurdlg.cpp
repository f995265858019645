// The tuner window without an audio device: its controls, the labels it computes, the needle and
// the deviation shown for a detected frequency, and what it does when there is nothing to capture.
// Detections are injected as the analyser reports them: its freq, then analysee().

#include "tuner/AccordeurDlg.h"
#include "pitch/Pitch.h"
#include "tests/support/Child.h"
#include "tests/support/FakeMainWindow.h"
#include "tests/support/SettingsStore.h"
#include "tuner/Analyseur.h"
#include "tuner/PitchMethod.h"
#include "tuner/Strobe.h"
#include "tuner/VuMetre.h"
#include "tests/support/TextFit.h"

#include <QtTest>

#include <cmath>

#include <QComboBox>
#include <QDial>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSettings>
#include <QSlider>

namespace {

/// A tuner without any input device, and its controls.
/// Picks an entry of a list as the user does.
void choose(QComboBox *liste, const QString &texte)
{
    const int i = liste->findText(texte);
    QVERIFY2(i >= 0, qPrintable(texte));
    liste->setCurrentIndex(i);
    emit liste->activated(i);
}

/// The tuner window. Most tests read the display of "Autocorrélation" on 512 points, which the
/// user picks (the window opens on "Précise", 8192 points); AsOpened leaves the window as it opens.
/// It opens on an empty settings store, unless Kept keeps what earlier tuners remembered.
struct Tuner
{
    enum Start { AsOpened, OnAutocorrelation };

    SettingsStore store;
    AccordeurDlg d{QList<QAudioDeviceInfo>()};
    QComboBox *method = child<QComboBox>(&d, "methodeBox");
    QComboBox *window = child<QComboBox>(&d, "fenetreBox");
    QComboBox *points = child<QComboBox>(&d, "nbPointsBox");
    QComboBox *device = child<QComboBox>(&d, "deviceBox");
    QComboBox *fech = child<QComboBox>(&d, "fechBox");
    QDial *needle = child<QDial>(&d, "aiguille");
    QLabel *note = child<QLabel>(&d, "labelNote");
    QLabel *deviation = child<QLabel>(&d, "labelEcart");
    QLabel *target = child<QLabel>(&d, "labelCible");
    QLabel *resolution = child<QLabel>(&d, "labelResolution");
    QLabel *minMax = child<QLabel>(&d, "labelMinMax");
    QLCDNumber *lcd = child<QLCDNumber>(&d, "lcd");
    QSlider *noiseFloor = child<QSlider>(&d, "bruitSlider");
    QPushButton *button = child<QPushButton>(&d, "boutonAnalyse");
    VuMetre *vuMetre = child<VuMetre>(&d, "vuMetre");
    Strobe *strobe = child<Strobe>(&d, "strobe");

    explicit Tuner(Start start = OnAutocorrelation, SettingsStore::State state = SettingsStore::Emptied)
        : store(state)
    {
        d.show();
        if (start == OnAutocorrelation) {
            choose(method, QString::fromUtf8("Autocorrélation"));
            choose(points, QStringLiteral("512"));
        }
    }

    /// What the analyser reports after a detection of f Hz.
    void detect(float f)
    {
        d.analyseur()->freq = f;
        emit d.analyseur()->analysee();
    }

    bool needleIsRed() const { return needle->palette().color(QPalette::Button) == QColor(Qt::red); }
    bool needleHasTheDialogsColour() const
    {
        return needle->palette().color(QPalette::Button) == d.palette().color(QPalette::Button);
    }
};

} // namespace

class TestAccordeurDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void controls();
    void tooltips_data();
    void tooltips();
    void layout();
    void windowGrows();
    void partialsThroughTheMainWindow();

    void deviation_data();
    void deviation();
    void noPitchDetected();
    void noTarget();
    void detectedNote();
    void target();

    void precise_data();
    void precise();
    void heldReading();
    void needleInTenths();
    void strobe();
    void fontsFrom9To14Points_data();
    void fontsFrom9To14Points();
    void wholeWindowAtEveryFontSize_data();
    void wholeWindowAtEveryFontSize();

    void eightThousandPoints();
    void frequencyRange_data();
    void frequencyRange();
    void preciseFrequencyRange_data();
    void preciseFrequencyRange();
    void resolution_data();
    void resolution();
    void parametersToTheAnalyser();
    void floorAndLevel();

    void withoutInput();
    void noInput();

    void rememberedChoices_data();
    void rememberedChoices();
    void invalidStoredValues_data();
    void invalidStoredValues();
    void rememberedDevice();
};

void TestAccordeurDlg::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestAccordeurDlg::controls()
{
    Tuner a(Tuner::AsOpened);
    QCOMPARE(a.d.windowTitle(), QStringLiteral("ZIB 0.10 - Accordeur"));
    // It opens at its least size and can be enlarged.
    QCOMPARE(a.d.size(), a.d.minimumSize());
    QCOMPARE(a.d.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(!a.d.isModal());

    const QStringList methodes{utf8("Autocorrélation"), QStringLiteral("Cepstre"), QStringLiteral("HPS"),
                               utf8("Précise")};
    const QStringList fenetres{QStringLiteral("Rectangulaire"), QStringLiteral("Hann"), QStringLiteral("Hamming"),
                               QStringLiteral("Blackman")};
    const QStringList points{QStringLiteral("512"), QStringLiteral("1024"), QStringLiteral("2048"),
                             QStringLiteral("4096"), QStringLiteral("8192")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(a.method->itemText(i), methodes[i]);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(a.window->itemText(i), fenetres[i]);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(a.points->itemText(i), points[i]);
    QCOMPARE(a.method->count(), 4);
    QCOMPARE(a.window->count(), 4);
    QCOMPARE(a.points->count(), 5);
    // "Précise" on 8192 points from the start: the first reading of a tone is right.
    QCOMPARE(a.method->currentIndex(), int(PitchMethod::Precise));
    QCOMPARE(a.window->currentIndex(), 0);
    QCOMPARE(a.points->currentText(), QStringLiteral("8192"));
    // Its needle counts tenths of a cent, as "Précise" shows them.
    QCOMPARE(a.needle->minimum(), -490);
    QCOMPARE(a.needle->maximum(), 500);
    // The analyser reads as the window shows.
    QCOMPARE(a.d.analyseur()->nbPoints, 8192);
    QCOMPARE(a.d.analyseur()->methode, int(PitchMethod::Precise));
    // "Fenêtre" counts only for the spectral methods, and is offered only for them.
    QVERIFY(!a.window->isEnabled());
    const QList<bool> windowUsed{false, true, true, false};
    a.method->setFocus();
    for (int i : {2, 1, 0}) {
        while (a.method->currentIndex() != i)
            QTest::keyClick(a.method, i > a.method->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(a.window->isEnabled(), windowUsed[i]);
    }

    QCOMPARE(a.noiseFloor->orientation(), Qt::Horizontal);
    QVERIFY(a.noiseFloor->width() >= 250);
    QCOMPARE(a.noiseFloor->minimum(), 0);
    QCOMPARE(a.noiseFloor->maximum(), 50);
    QCOMPARE(a.noiseFloor->tickPosition(), QSlider::TicksAbove);
    QCOMPARE(a.noiseFloor->tickInterval(), 5);
    QCOMPARE(a.noiseFloor->value(), 5);

    QCOMPARE(a.needle->minimum(), -49);
    QCOMPARE(a.needle->maximum(), 50);
    QCOMPARE(a.needle->singleStep(), 1);
    QVERIFY(a.needle->notchesVisible());
    QCOMPARE(a.needle->notchTarget(), 2.0);
    QVERIFY(std::min(a.needle->width(), a.needle->height()) >= 75);
    QVERIFY(!a.needle->isEnabled());
    QCOMPARE(a.needle->value(), 12);

    QCOMPARE(a.lcd->segmentStyle(), QLCDNumber::Flat);
    QCOMPARE(a.lcd->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(a.note->text(), QStringLiteral("---"));
    QCOMPARE(a.deviation->text(), QStringLiteral("---"));
    QVERIFY(a.target->wordWrap());
    QVERIFY(a.target->hasScaledContents());
    QCOMPARE(a.target->alignment(), Qt::AlignCenter);
    QVERIFY(a.target->width() >= 80); // or what its widest name needs
    QCOMPARE(a.target->font().pointSize(), 12);
    QCOMPARE(a.target->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(a.resolution->width() >= 80);
    // Wide enough for the widest range.
    QVERIFY(a.minMax->width() >= 80);
    QVERIFY(a.minMax->fontMetrics().horizontalAdvance(QStringLiteral("172 - 24000 Hz")) <= a.minMax->contentsRect().width());
    QCOMPARE(a.button->text(), QStringLiteral("Analyse"));

    QCOMPARE(a.vuMetre->height(), 20);
    QVERIFY(a.vuMetre->width() >= 250);
    QCOMPARE(a.vuMetre->level(), 0.0);
    QCOMPARE(a.vuMetre->noiseFloor(), 0.1);
    QCOMPARE(a.d.analyseur()->minLevel, 0.1f);
    // The analyser follows the method chosen last, on the points the window opened with.
    QCOMPARE(a.d.analyseur()->nbPoints, 8192);
    QCOMPARE(a.d.analyseur()->methode, int(PitchMethod::Autocorrelation));
    QCOMPARE(a.d.analyseur()->fenType, 0);
}

void TestAccordeurDlg::tooltips_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("texte");

    QTest::newRow("button") << "boutonAnalyse"
                            << utf8("Analyser le signal à l'entrée du microphone.\nLa détection ne se déclenche que si "
                                    "le niveau du signal dépasse le niveau du bruit plancher");
    QTest::newRow("devices") << "deviceBox" << utf8("Choisir un système audio parmi ceux disponibles");
    QTest::newRow("rates") << "fechBox"
                           << utf8("Fréquence d'échantillonage du signal :\n- Pour l'autocorrélation, prendre des "
                                   "valeurs élevées (valeurs recommandées 44100 ou plus).\n- Pour les méthodes "
                                   "spectrales, le choix des valeurs élevées diminue la résolution,\nsauf si on "
                                   "choisit aussi un grand nombre de points.");
    QTest::newRow("target") << "labelCible"
                            << utf8("Note cible définie dans la fenêtre de dialogue prinipale : fréquence 2");
    QTest::newRow("methods") << "methodeBox"
                             << utf8("Algorithmes de detection : Autocorrélation (méthode temporelle), Cepstre et "
                                     "HPS (méthodes spectrales)");
    QTest::newRow("windows") << "fenetreBox"
                             << utf8("Fenêtres temporelles utilisées dans les méthodes spectrales (Cpestre et HPS) "
                                     "pour minimiser les distorsions du spectre");
    QTest::newRow("noise floor") << "bruitSlider"
                                 << utf8("Déterminer le niveau minimum du signal pour le distinguer du bruit.\n"
                                         "L'analyse ne se déclenche que si le niveau du signal à l'entrée du "
                                         "microphone dépasse le niveau du bruit.\nChoisir un niveau élevé, en "
                                         "fonction du niveau du signal capté en entrée.");
    QTest::newRow("needle") << "aiguille"
                            << utf8("Si la note détectée est proche de la notre cible,\nl'aiguille devient rouge et "
                                    "indique la différence en cents entre les deux valeurs");
    QTest::newRow("points") << "nbPointsBox"
                            << utf8("Nombre d'échantillons utilisés dans l'analyse ou taille de la fenêtre "
                                    "temporelle.\nDans les méthodes spectrales (cepstre et HPS), le choix des valeurs "
                                    "élévées augmente la résolution,\nmais alourdit les calculs (valeurs "
                                    "recommandées 4048 ou plus).\nPour l'autocorrélation, ce nombre détermine la "
                                    "fréquence la plus basse détectable, alors que la résolution\nne dépend que de "
                                    "la fréquence d'échantillonnage (valeur recommandée 2024).\nVoir la résolution "
                                    "et les fréquences Min-Max");
}

void TestAccordeurDlg::tooltips()
{
    QFETCH(QString, nom);
    QFETCH(QString, texte);
    Tuner a;
    QWidget *w = a.d.findChild<QWidget *>(nom);
    QVERIFY(w);
    QCOMPARE(w->toolTip(), texte);
}

// Left: the analysis parameters, the audio input and the noise floor, top to bottom; right: the
// detected note above the tuning group, then the button.
void TestAccordeurDlg::layout()
{
    Tuner a;
    QMap<QString, QGroupBox *> groupes;
    for (QGroupBox *g : a.d.findChildren<QGroupBox *>())
        groupes.insert(g->title(), g);
    const QStringList titres{utf8("Paramètres d'Analyse"), utf8("Entrée Audio"), utf8("Bruit Plancher"),
                             utf8("Note Détectée"), utf8("Accordage")};
    for (const QString &t : titres)
        QVERIFY2(groupes.contains(t), qPrintable(t));
    auto haut = [&](const char *t) { return groupes.value(utf8(t))->geometry().top(); };
    auto gauche = [&](const char *t) { return groupes.value(utf8(t))->geometry().left(); };
    QVERIFY(haut("Paramètres d'Analyse") < haut("Entrée Audio"));
    QVERIFY(haut("Entrée Audio") < haut("Bruit Plancher"));
    QVERIFY(haut("Note Détectée") < haut("Accordage"));
    QVERIFY(gauche("Paramètres d'Analyse") < gauche("Note Détectée"));
    QVERIFY(haut("Accordage") < a.button->geometry().top());

    QVERIFY(groupes.value(utf8("Paramètres d'Analyse"))->isAncestorOf(a.method));
    QVERIFY(groupes.value(utf8("Paramètres d'Analyse"))->isAncestorOf(a.minMax));
    QVERIFY(groupes.value(utf8("Entrée Audio"))->isAncestorOf(a.device));
    QVERIFY(groupes.value(utf8("Entrée Audio"))->isAncestorOf(a.fech));
    QVERIFY(groupes.value(utf8("Bruit Plancher"))->isAncestorOf(a.vuMetre));
    QVERIFY(a.noiseFloor->geometry().top() < a.vuMetre->geometry().top());
    QVERIFY(groupes.value(utf8("Note Détectée"))->isAncestorOf(a.lcd));
    QVERIFY(a.lcd->geometry().top() < a.note->geometry().top());
    QVERIFY(groupes.value(utf8("Accordage"))->isAncestorOf(a.needle));
    QVERIFY(a.target->geometry().top() < a.needle->geometry().top());
    QVERIFY(a.needle->geometry().top() < a.deviation->geometry().top());
}

// The window opens at its least size and can be enlarged: the needle (round, so larger both ways),
// the strobe, the level meter and the noise slider take the room, the two sides alike.
void TestAccordeurDlg::windowGrows()
{
    Tuner a(Tuner::AsOpened);
    QVERIFY(QTest::qWaitForWindowExposed(&a.d));
    QCOMPARE(a.d.size(), a.d.minimumSize());
    const auto smaller = [](const QSize &s) { return std::min(s.width(), s.height()); };
    const int needle = smaller(a.needle->size());
    const int strobe = a.strobe->width();
    const int meter = a.vuMetre->width();
    const int slider = a.noiseFloor->width();

    a.d.resize(a.d.size() + QSize(300, 200));
    QTRY_COMPARE(a.d.size(), a.d.minimumSize() + QSize(300, 200));
    QVERIFY2(smaller(a.needle->size()) >= needle + 100, qPrintable(QString::number(smaller(a.needle->size()))));
    const QString widths = QStringLiteral("strobe %1 → %2, meter %3 → %4, slider %5 → %6")
                               .arg(strobe).arg(a.strobe->width()).arg(meter).arg(a.vuMetre->width())
                               .arg(slider).arg(a.noiseFloor->width());
    // The two sides share the width.
    QVERIFY2(a.strobe->width() >= strobe + 50, qPrintable(widths));
    QVERIFY2(a.vuMetre->width() >= meter + 50, qPrintable(widths));
    QVERIFY2(a.noiseFloor->width() >= slider + 50, qPrintable(widths));
    QVERIFY2(a.strobe->width() + a.vuMetre->width() >= strobe + meter + 250, qPrintable(widths));
    const QStringList cut = zibtest::cutTexts(&a.d);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
}

// "Partiels" asks the main window for the partials window, this tuner its parent, its capture
// what the window may analyse; without a main window it is disabled.
void TestAccordeurDlg::partialsThroughTheMainWindow()
{
    Tuner a(Tuner::AsOpened);
    QPushButton *partiels = child<QPushButton>(&a.d, "partielsButton");
    QCOMPARE(partiels->text(), QStringLiteral("Partiels"));
    QVERIFY(!partiels->isEnabled());
    FakeMainWindow main;
    a.d.setMainWindow(&main);
    QVERIFY(partiels->isEnabled());
    partiels->click();
    QCOMPARE(main.partialsParents, QList<QWidget *>{&a.d});
    // What it hears, for "Entrée du micro": the history every analyser of the tuner fills.
    QVERIFY(a.d.sampleHistory());
    QCOMPARE(main.microphones, QList<const SampleHistory *>{a.d.sampleHistory().get()});
    QCOMPARE(a.d.analyseur()->history, a.d.sampleHistory().get());
    a.d.setMainWindow(nullptr);
    QVERIFY(!partiels->isEnabled());
}

// The deviation of a detection from the target, after a first detection of 445 Hz has put the
// needle at 20 in red. Cents by 1200·log2(D/T): 445/440 19.56, 460/440 76.96, 430/440 −39.80,
// 441/440 3.93, 1700/440 2339.95 (2 octaves −60.05).
void TestAccordeurDlg::deviation_data()
{
    QTest::addColumn<float>("detectee");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("aiguille");
    QTest::addColumn<bool>("rouge");

    QTest::newRow("445 Hz") << 445.f << "0 oct+19.6" << 20 << true;
    QTest::newRow("880 Hz: an octave, needle unmoved") << 880.f << "1 oct0.0" << 20 << false;
    QTest::newRow("460 Hz: too far, needle unmoved") << 460.f << "0 oct+77.0" << 20 << false;
    QTest::newRow("430 Hz") << 430.f << "0 oct-39.8" << -40 << true;
    QTest::newRow("441 Hz") << 441.f << "0 oct+3.9" << 4 << true;
    QTest::newRow("440 Hz") << 440.f << "0 oct0.0" << 0 << true;
    QTest::newRow("220 Hz") << 220.f << "-1 oct0.0" << 20 << false;
    QTest::newRow("1700 Hz") << 1700.f << "2 oct-60.0" << 20 << false;
    // The edges of the red band, ±50 cents: inside, the needle goes to the whole cent (the dial
    // stops at −49); outside, it stays where it was.
    const auto at = [](double cents) { return float(440.0 * std::pow(2.0, cents / 1200.0)); };
    QTest::newRow("+49.6 cents") << at(49.6) << "0 oct+49.6" << 50 << true;
    QTest::newRow("-49.6 cents") << at(-49.6) << "0 oct-49.6" << -49 << true;
    QTest::newRow("+50.5 cents") << at(50.5) << "0 oct+50.5" << 20 << false;
    QTest::newRow("-50.5 cents") << at(-50.5) << "0 oct-50.5" << 20 << false;
}

void TestAccordeurDlg::deviation()
{
    QFETCH(float, detectee);
    QFETCH(QString, texte);
    QFETCH(int, aiguille);
    QFETCH(bool, rouge);

    Tuner a;
    MusicalNote cible(440.f, 440.f);
    a.d.setNoteCible(&cible);
    a.detect(445.f);
    QCOMPARE(a.needle->value(), 20);
    QVERIFY(a.needleIsRed());

    a.detect(detectee);
    QCOMPARE(a.deviation->text(), texte);
    QCOMPARE(a.needle->value(), aiguille);
    if (rouge) {
        QVERIFY(a.needleIsRed());
    } else {
        QVERIFY(a.needleHasTheDialogsColour());
        QVERIFY(!a.needleIsRed());
    }
    // Red for every colour group: the needle is disabled, so it is drawn with the disabled one.
    const QPalette p = a.needle->palette();
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Button) == QColor(Qt::red), rouge);
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Button) == QColor(Qt::red), rouge);
    QCOMPARE(a.lcd->value(), double(detectee));
}

// A detector that found no pitch reports 0 Hz: no note, no deviation, the needle stays.
void TestAccordeurDlg::noPitchDetected()
{
    Tuner a;
    MusicalNote cible(440.f, 440.f);
    a.d.setNoteCible(&cible);
    a.detect(445.f);
    a.detect(0.f);
    QCOMPARE(a.note->text(), QStringLiteral("---"));
    QCOMPARE(a.deviation->text(), QStringLiteral("---"));
    QCOMPARE(a.needle->value(), 20);
    QVERIFY(a.needleHasTheDialogsColour());
    QCOMPARE(a.lcd->value(), 0.0);
}

// A target of 0 Hz, or none, disables the deviation display.
void TestAccordeurDlg::noTarget()
{
    Tuner a;
    MusicalNote zero(0.f, 440.f);
    a.d.setNoteCible(&zero);
    a.detect(445.f);
    QCOMPARE(a.deviation->text(), QStringLiteral("---"));
    QCOMPARE(a.needle->value(), 12);
    a.d.setNoteCible(nullptr);
    a.detect(300.f);
    QCOMPARE(a.deviation->text(), QStringLiteral("---"));
    a.d.afficheCible();
    QCOMPARE(a.target->text(), QStringLiteral("---"));
    a.d.calculPrecision();
}

// Detected notes are named against A4 = 440 Hz, with their deviation in whole cents.
void TestAccordeurDlg::detectedNote()
{
    Tuner a;
    a.detect(441.f);
    QCOMPARE(a.note->text(), utf8("<font size=5>La♮4+4</font>"));
    a.detect(261.63f);
    QCOMPARE(a.note->text(), utf8("<font size=5>Do♮4</font>"));
    a.detect(466.16f);
    QCOMPARE(a.note->text(), utf8("<font size=5>Si♭4</font>"));
    QCOMPARE(a.d.noteDetectee().freq, 466.16f);
}

void TestAccordeurDlg::target()
{
    Tuner a;
    MusicalNote cible(445.f, 440.f);
    a.d.setNoteCible(&cible);
    a.d.afficheCible();
    QCOMPARE(a.target->text(), utf8("La♮4+20\n445"));
    cible.freq = 466.1637615f;
    cible.setNote();
    a.d.afficheCible();
    QCOMPARE(a.target->text(), utf8("Si♭4\n466.164"));
}

// "Précise" reads to a tenth of a cent: the note label with one decimal (±0.0 in tune), the
// deviation, and the needle in tenths, after a first reading of 445 Hz (19.56 cents: 196). Each
// reading is shown as measured, however far from the one before. Cents by 1200·log2(D/T):
// 441.5/440 5.892, 436.2/440 −15.016, 880.5/440 1200.98; the notes against their tempered
// pitch: 82.41/82.4069 +0.065, 466.16/466.1638 −0.014, 27.5 = La♮0.
void TestAccordeurDlg::precise_data()
{
    QTest::addColumn<float>("detectee");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("ecart");
    QTest::addColumn<int>("aiguille");
    QTest::addColumn<bool>("rouge");

    QTest::newRow("441.5 Hz") << 441.5f << utf8("La♮4+5.9") << "0 oct+5.9" << 59 << true;
    QTest::newRow("440 Hz: in tune") << 440.f << utf8("La♮4±0.0") << "0 oct0.0" << 0 << true;
    QTest::newRow("436.2 Hz") << 436.2f << utf8("La♮4-15.0") << "0 oct-15.0" << -150 << true;
    QTest::newRow("440.01 Hz: 0.04 cents") << 440.01f << utf8("La♮4±0.0") << "0 oct0.0" << 0 << true;
    QTest::newRow("440.03 Hz: 0.12 cents") << 440.03f << utf8("La♮4+0.1") << "0 oct+0.1" << 1 << true;
    QTest::newRow("880.5 Hz: an octave, needle unmoved") << 880.5f << utf8("La♮5+1.0") << "1 oct+1.0" << 196 << false;
    QTest::newRow("low E, 82.41 Hz") << 82.41f << utf8("Mi♮2+0.1") << "-2 oct-499.9" << 196 << false;
    QTest::newRow("466.16 Hz") << 466.16f << utf8("Si♭4±0.0") << "0 oct+100.0" << 196 << false;
    QTest::newRow("27.5 Hz") << 27.5f << utf8("La♮0±0.0") << "-4 oct0.0" << 196 << false;
}

void TestAccordeurDlg::precise()
{
    QFETCH(float, detectee);
    QFETCH(QString, note);
    QFETCH(QString, ecart);
    QFETCH(int, aiguille);
    QFETCH(bool, rouge);

    Tuner a;
    a.method->setCurrentIndex(3);
    MusicalNote cible(440.f, 440.f);
    a.d.setNoteCible(&cible);
    a.detect(445.f);
    QCOMPARE(a.note->text(), utf8("<font size=5>La♮4+19.6</font>"));
    QCOMPARE(a.needle->value(), 196);

    a.detect(detectee);
    QCOMPARE(a.note->text(), QStringLiteral("<font size=5>") + note + QStringLiteral("</font>"));
    QCOMPARE(a.deviation->text(), ecart);
    QCOMPARE(a.needle->value(), aiguille);
    QCOMPARE(a.needleIsRed(), rouge);
    QCOMPARE(a.lcd->value(), double(detectee));
    QVERIFY(!a.d.readingHeld());
}

// "Précise" keeps its last reading, greyed and marked, through a buffer below the noise floor or
// without a pitch; the next reading replaces it. The other methods show "---" for no pitch and
// hold nothing, and a reading of another method is not held by "Précise".
void TestAccordeurDlg::heldReading()
{
    Tuner a;
    MusicalNote cible(440.f, 440.f);
    a.d.setNoteCible(&cible);
    a.method->setCurrentIndex(3);
    const QString figee = utf8("<font size=5 color=#808080>La♮4+5.9</font> <font color=#808080>(figée)</font>");

    // Nothing to hold yet.
    emit a.d.analyseur()->belowNoiseFloor();
    QCOMPARE(a.note->text(), QStringLiteral("---"));
    QVERIFY(!a.d.readingHeld());

    a.detect(441.5f);
    emit a.d.analyseur()->belowNoiseFloor();
    QVERIFY(a.d.readingHeld());
    QCOMPARE(a.note->text(), figee);
    QCOMPARE(a.deviation->text(), QStringLiteral("0 oct+5.9"));
    QCOMPARE(a.needle->value(), 59);
    QCOMPARE(a.lcd->value(), 441.5);

    a.detect(440.f);
    QVERIFY(!a.d.readingHeld());
    QCOMPARE(a.note->text(), utf8("<font size=5>La♮4±0.0</font>"));

    // A buffer above the floor without a pitch (noise): the reading stays, held.
    a.detect(441.5f);
    a.detect(0.f);
    QVERIFY(a.d.readingHeld());
    QCOMPARE(a.note->text(), figee);
    QCOMPARE(a.lcd->value(), 441.5);
    QCOMPARE(a.d.noteDetectee().freq, 441.5f);
    QCOMPARE(a.deviation->text(), QStringLiteral("0 oct+5.9"));

    // Another method: no pitch is no pitch, and its readings are never held.
    a.method->setCurrentIndex(0);
    QVERIFY(!a.d.readingHeld());
    a.detect(441.f);
    QCOMPARE(a.note->text(), utf8("<font size=5>La♮4+4</font>"));
    emit a.d.analyseur()->belowNoiseFloor();
    QCOMPARE(a.note->text(), utf8("<font size=5>La♮4+4</font>"));
    a.method->setCurrentIndex(3);
    a.detect(0.f);
    QCOMPARE(a.note->text(), QStringLiteral("---"));
    QVERIFY(!a.d.readingHeld());
}

// "Précise" moves the needle by tenths: its range and steps scale by ten, and the position it
// shows stays where it was when the method changes.
void TestAccordeurDlg::needleInTenths()
{
    Tuner a;
    const int notches = a.needle->notchSize();
    a.method->setCurrentIndex(3);
    QCOMPARE(a.needle->minimum(), -490);
    QCOMPARE(a.needle->maximum(), 500);
    QCOMPARE(a.needle->singleStep(), 10);
    QCOMPARE(a.needle->pageStep(), 100);
    QCOMPARE(a.needle->value(), 120);
    QCOMPARE(a.needle->notchSize(), 10 * notches);

    MusicalNote cible(440.f, 440.f);
    a.d.setNoteCible(&cible);
    a.detect(438.f); // −7.89 cents
    QCOMPARE(a.needle->value(), -79);
    a.method->setCurrentIndex(2);
    QCOMPARE(a.needle->minimum(), -49);
    QCOMPARE(a.needle->maximum(), 50);
    QCOMPARE(a.needle->singleStep(), 1);
    QCOMPARE(a.needle->pageStep(), 10);
    QCOMPARE(a.needle->value(), -8);
    QCOMPARE(a.needle->notchSize(), notches);
    a.method->setCurrentIndex(1);
    QCOMPARE(a.needle->value(), -8);
}

// The strobe band shows with "Précise" only, in room the window keeps for it; its bars drift at
// the deviation from the target in any octave (the octave above, one cent sharp, drifts as one
// cent sharp), follow a new target at the next reading, and stop while the reading is held or
// when there is none.
void TestAccordeurDlg::strobe()
{
    Tuner a;
    const QSize size = a.d.size();
    QVERIFY(!a.strobe->isVisible());
    a.method->setCurrentIndex(PitchMethod::Precise);
    QVERIFY(a.strobe->isVisible());
    QCOMPARE(a.d.size(), size);
    QVERIFY(!a.strobe->isActive());

    MusicalNote target(440.f, 440.f);
    a.d.setNoteCible(&target);
    a.detect(441.5f);
    QVERIFY(a.strobe->isActive());
    QVERIFY(std::fabs(a.strobe->deviation() - pitch::centsOfRatio(441.5 / 440.0)) < 1e-3);
    a.detect(440.f);
    QCOMPARE(a.strobe->deviation(), 0.0);
    QCOMPARE(a.strobe->speed(), 0.0);
    a.detect(880.5f);
    QVERIFY(std::fabs(a.strobe->deviation() - pitch::centsOfRatio(880.5 / 880.0)) < 1e-3);

    target.freq = 445.f;
    a.detect(441.5f);
    QVERIFY(std::fabs(a.strobe->deviation() - pitch::centsOfRatio(441.5 / 445.0)) < 1e-3);

    emit a.d.analyseur()->belowNoiseFloor();
    QVERIFY(a.d.readingHeld());
    QVERIFY(!a.strobe->isActive());
    a.detect(0.f);
    QVERIFY(!a.strobe->isActive());
    a.detect(445.f);
    QVERIFY(a.strobe->isActive());
    a.d.setNoteCible(nullptr);
    a.detect(445.f);
    QVERIFY(!a.strobe->isActive());

    a.d.setNoteCible(&target);
    a.detect(441.5f);
    a.method->setCurrentIndex(PitchMethod::Autocorrelation);
    QVERIFY(!a.strobe->isVisible());
    QVERIFY(!a.strobe->isActive());
    a.detect(441.5f);
    QVERIFY(!a.strobe->isActive());
    QCOMPARE(a.d.size(), size);
}

// In the user's font, 9 to 14 points: every method fits its list, and every reading of
// "Précise", held or not, fits the note label without widening it or the window.
void TestAccordeurDlg::fontsFrom9To14Points_data()
{
    zibtest::addFontSizeRows();
}

void TestAccordeurDlg::fontsFrom9To14Points()
{
    QFETCH(int, points);
    QFETCH(bool, styleSheet);
    const zibtest::ApplicationFontSize fontSize(points, styleSheet);
    {
        Tuner a;
        if (!styleSheet)
            QCOMPARE(a.d.font().pointSize(), points);
        for (int i = 0; i < a.method->count(); ++i) {
            const int texte = a.method->fontMetrics().horizontalAdvance(a.method->itemText(i));
            QVERIFY2(texte < a.method->width() - 16, qPrintable(a.method->itemText(i)));
        }
        QVERIFY(a.method->sizeHint().width() <= a.method->width());
        a.method->setCurrentIndex(3);
        QApplication::processEvents();
        const QSize taille = a.d.size();
        const QRect place = a.note->geometry();
        MusicalNote cible(440.f, 440.f);
        a.d.setNoteCible(&cible);
        for (int octave = 0; octave <= 8; ++octave) {
            for (int demiton = 0; demiton < 12; ++demiton) {
                for (float cents : {-49.9f, -0.04f, 49.9f}) {
                    const float demitons = float((octave - 4) * 12 + demiton - 9) + cents / 100;
                    const float f = 440.0f * std::pow(2.0f, demitons / 12);
                    a.detect(f);
                    emit a.d.analyseur()->belowNoiseFloor();
                    QApplication::processEvents();
                    QVERIFY2(a.note->sizeHint().width() <= a.note->width(), qPrintable(a.note->text()));
                    QCOMPARE(a.note->geometry(), place);
                    QCOMPARE(a.d.size(), taille);
                }
            }
        }
        QVERIFY(a.note->text().contains(utf8("Si♮8+49.9")));
    }
}

void TestAccordeurDlg::wholeWindowAtEveryFontSize_data()
{
    zibtest::addFontSizeRows();
}

// Every text of the window whole, with the widest of each: the targets Frequency 2 can name
// (10 to 15000 Hz), deviations of eleven octaves and a half, every method's labels, the list
// target's check box; the window keeps its size.
void TestAccordeurDlg::wholeWindowAtEveryFontSize()
{
    QFETCH(int, points);
    QFETCH(bool, styleSheet);
    const zibtest::ApplicationFontSize fontSize(points, styleSheet);
    {
        Tuner a;
        QVERIFY(QTest::qWaitForWindowExposed(&a.d));
        const QSize size = a.d.size();
        const auto whole = [&a](const QString &state) {
            const QStringList cut = zibtest::cutTexts(&a.d);
            if (!cut.isEmpty())
                qWarning("%s: %s", qPrintable(state), qPrintable(cut.join(QLatin1String("; "))));
            return cut.isEmpty();
        };
        QVERIFY(whole(QStringLiteral("at start")));
        MusicalNote target(440.f, 440.f);
        a.d.setNoteCible(&target);
        QStringList deviations;
        for (int method = 0; method < a.method->count(); ++method) {
            a.method->setCurrentIndex(method);
            for (double f = 10.0; f <= 15000.0; f *= std::pow(2.0, 1.0 / 12)) {
                for (double cents : {-49.4, 49.4}) {
                    target.freq = float(f * std::pow(2.0, cents / 1200));
                    target.setNote();
                    a.d.afficheCible();
                    a.d.calculPrecision();
                    QVERIFY(whole(QStringLiteral("target %1").arg(a.target->text())));
                }
            }
            for (float detected : {5.4f, 24000.f, 441.f}) {
                for (float far : {10.f, 15000.f, 440.f}) {
                    target.freq = far;
                    target.setNote();
                    a.d.afficheCible();
                    a.detect(detected);
                    QVERIFY(whole(QStringLiteral("deviation %1").arg(a.deviation->text())));
                    deviations << a.deviation->text();
                }
            }
        }
        QVERIFY(deviations.contains(QStringLiteral("-11 oct-527.7")));
        QVERIFY(deviations.contains(QStringLiteral("11 oct+274.6")));
        QCOMPARE(a.d.size(), size);
    }
}

void TestAccordeurDlg::eightThousandPoints()
{
    Tuner a;
    a.points->setCurrentIndex(4);
    QCOMPARE(a.points->currentText(), QStringLiteral("8192"));
    QCOMPARE(a.d.analyseur()->nbPoints, 8192);
    a.points->setCurrentIndex(1);
    QCOMPARE(a.d.analyseur()->nbPoints, 1024);
}

// fech/N and fech/2 in whole hertz, rounded: 44100/4096 = 10.77, 48000/512 = 93.75,
// 22050/8192 = 2.69.
void TestAccordeurDlg::frequencyRange_data()
{
    QTest::addColumn<int>("fech");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("texte");

    QTest::newRow("44100, 4096") << 44100 << 3 << "11 - 22050 Hz";
    QTest::newRow("48000, 512") << 48000 << 0 << "94 - 24000 Hz";
    QTest::newRow("22050, 8192") << 22050 << 4 << "3 - 11025 Hz";
    QTest::newRow("8000, 1024") << 8000 << 1 << "8 - 4000 Hz";
}

// "Précise": the periods it searches, at most 2N/3 samples and 1/25 s, at least fech/5000
// samples: 44100/1764, 44100/341, 48000/1365, and 44100/8, 48000/9.
void TestAccordeurDlg::preciseFrequencyRange_data()
{
    QTest::addColumn<int>("fech");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("texte");

    QTest::newRow("44100, 8192") << 44100 << 4 << "25 - 5513 Hz";
    QTest::newRow("44100, 512") << 44100 << 0 << "129 - 5513 Hz";
    QTest::newRow("48000, 2048") << 48000 << 2 << "35 - 5333 Hz";
}

void TestAccordeurDlg::preciseFrequencyRange()
{
    QFETCH(int, fech);
    QFETCH(int, index);
    QFETCH(QString, texte);
    Tuner a;
    a.d.analyseur()->fech = fech;
    a.points->setCurrentIndex(index);
    a.method->setCurrentIndex(3);
    QCOMPARE(a.minMax->text(), texte);
    // Back to the other methods' range.
    a.method->setCurrentIndex(0);
    QCOMPARE(a.minMax->text(), QStringLiteral("%1 - %2 Hz").arg(qRound(double(fech) / (512 << index))).arg(fech / 2));
}

void TestAccordeurDlg::frequencyRange()
{
    QFETCH(int, fech);
    QFETCH(int, index);
    QFETCH(QString, texte);
    Tuner a;
    // No device: no rate, no range.
    QCOMPARE(a.minMax->text(), QStringLiteral("---"));
    a.d.analyseur()->fech = fech;
    a.points->setCurrentIndex(index);
    a.d.calcMinMaxFreq();
    QCOMPARE(a.minMax->text(), texte);
}

// Autocorrelation: the cents between adjacent lags at the target, 1200·log2(1 + f/fech)
// (440 Hz at 44100 Hz: 17.19; 660 Hz: 25.72); spectral methods: the bin width fech/N in Hz.
void TestAccordeurDlg::resolution_data()
{
    QTest::addColumn<QString>("methode");
    QTest::addColumn<float>("cible");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("texte");

    QTest::newRow("autocorrelation, 440 Hz") << utf8("Autocorrélation") << 440.f << 3 << "17.2";
    QTest::newRow("autocorrelation, 660 Hz") << utf8("Autocorrélation") << 660.f << 0 << "25.7";
    QTest::newRow("cepstrum, 4096") << QStringLiteral("Cepstre") << 440.f << 3 << "10.8";
    QTest::newRow("HPS, 8192") << QStringLiteral("HPS") << 440.f << 4 << "5.4";
    QTest::newRow("HPS, 512") << QStringLiteral("HPS") << 440.f << 0 << "86.1";
    QTest::newRow("precise: the step of its readings") << utf8("Précise") << 440.f << 2 << "0.1";
}

void TestAccordeurDlg::resolution()
{
    QFETCH(QString, methode);
    QFETCH(float, cible);
    QFETCH(int, points);
    QFETCH(QString, texte);
    Tuner a;
    MusicalNote note(cible, 440.f);
    a.d.setNoteCible(&note);
    a.d.analyseur()->fech = 44100;
    a.points->setCurrentIndex(points);
    a.method->setCurrentIndex(a.method->findText(methode));
    a.d.calculPrecision();
    QCOMPARE(a.resolution->text(), texte);
}

void TestAccordeurDlg::parametersToTheAnalyser()
{
    Tuner a;
    a.method->setCurrentIndex(2);
    a.window->setCurrentIndex(3);
    a.noiseFloor->setValue(25);
    QCOMPARE(a.d.analyseur()->methode, 2);
    QCOMPARE(a.d.analyseur()->fenType, 3);
    QCOMPARE(a.d.analyseur()->minLevel, 0.5f);
    a.noiseFloor->setValue(50);
    QCOMPARE(a.d.analyseur()->minLevel, 1.0f);
    QCOMPARE(a.vuMetre->noiseFloor(), 1.0);
}

// The meter follows the analyser's level at every chunk, and the slider's floor.
void TestAccordeurDlg::floorAndLevel()
{
    Tuner a;
    a.d.analyseur()->level = 0.37;
    emit a.d.analyseur()->update();
    QCOMPARE(a.vuMetre->level(), 0.37);
    a.noiseFloor->setValue(10);
    QCOMPARE(a.vuMetre->noiseFloor(), 0.2);
}

// No input device at all: the window works as far as it can, and "Analyse" says there is no input.
void TestAccordeurDlg::withoutInput()
{
    Tuner a;
    QCOMPARE(a.device->count(), 0);
    QCOMPARE(a.fech->count(), 0);
    QVERIFY(!a.d.audioInput());
    QCOMPARE(a.resolution->text(), QStringLiteral("---"));
    QTest::mouseClick(a.button, Qt::LeftButton);
    QCOMPARE(a.button->text(), QStringLiteral("Analyse"));
    QVERIFY(!a.d.capturing());
    QVERIFY(a.note->text().contains(utf8("Pas d'entrée audio")));
    QVERIFY(child<QGroupBox>(&a.d, "paramGroup")->isEnabled());
    QVERIFY(child<QGroupBox>(&a.d, "entreeGroup")->isEnabled());

    // The window still computes what it can.
    MusicalNote cible(440.f, 440.f);
    a.d.setNoteCible(&cible);
    a.detect(445.f);
    QCOMPARE(a.deviation->text(), QStringLiteral("0 oct+19.6"));
    a.points->setCurrentIndex(4);
    a.method->setCurrentIndex(1);
    a.d.close();
}

// An entry that names no device (Qt lists one without a sound server) has no rate: nothing opens.
void TestAccordeurDlg::noInput()
{
    AccordeurDlg d(QList<QAudioDeviceInfo>{QAudioDeviceInfo()});
    auto *device = child<QComboBox>(&d, "deviceBox");
    QCOMPARE(device->count(), 1);
    QCOMPARE(child<QComboBox>(&d, "fechBox")->count(), 0);
    QVERIFY(!d.audioInput());
    choose(device, QString());
    QVERIFY(d.analyseur());
    QTest::mouseClick(child<QPushButton>(&d, "boutonAnalyse"), Qt::LeftButton);
    QVERIFY(!d.capturing());
    QCOMPARE(child<QLabel>(&d, "labelMinMax")->text(), QStringLiteral("---"));
}

// What the user chose in the tuner comes back in the next tuner, after the first is closed.
void TestAccordeurDlg::rememberedChoices_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("points");
    QTest::newRow("HPS, Blackman, 2048") << "HPS" << "Blackman" << "2048";
    QTest::newRow("Cepstre, Hann, 512") << "Cepstre" << "Hann" << "512";
    QTest::newRow(utf8("Autocorrélation, 4096").toUtf8()) << utf8("Autocorrélation") << "Rectangulaire" << "4096";
}

void TestAccordeurDlg::rememberedChoices()
{
    QFETCH(QString, method);
    QFETCH(QString, window);
    QFETCH(QString, points);
    {
        Tuner first(Tuner::AsOpened);
        choose(first.method, method);
        if (first.window->isEnabled())
            choose(first.window, window);
        choose(first.points, points);
        first.d.close();
    }
    Tuner next(Tuner::AsOpened, SettingsStore::Kept);
    QCOMPARE(next.method->currentText(), method);
    QCOMPARE(next.window->currentText(), window);
    QCOMPARE(next.points->currentText(), points);
    // The analyser and the labels read what the window shows, as after the user's choice.
    QCOMPARE(next.d.analyseur()->methode, next.method->currentIndex());
    QCOMPARE(next.d.analyseur()->fenType, next.window->currentIndex());
    QCOMPARE(next.d.analyseur()->nbPoints, points.toInt());
    QVERIFY(next.window->isEnabled() == PitchMethod::usesWindow(next.method->currentIndex()));
    QVERIFY(!next.strobe->isVisible());
    QCOMPARE(next.needle->maximum(), 50);

    // A first start, with nothing stored, opens as the tuner always did.
    Tuner fresh(Tuner::AsOpened);
    QCOMPARE(fresh.method->currentText(), utf8("Précise"));
    QCOMPARE(fresh.points->currentText(), QStringLiteral("8192"));
    QCOMPARE(fresh.window->currentIndex(), 0);
}

// A stored value the tuner cannot take (an edited or damaged file) is ignored: the default stays.
void TestAccordeurDlg::invalidStoredValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("method out of range") << "tuner/method" << QVariant(4);
    QTest::newRow("method negative") << "tuner/method" << QVariant(-1);
    QTest::newRow("method not a number") << "tuner/method" << QVariant(QStringLiteral("HPS"));
    QTest::newRow("method a fraction") << "tuner/method" << QVariant(QStringLiteral("1.5"));
    QTest::newRow("points not offered") << "tuner/points" << QVariant(QStringLiteral("1000"));
    QTest::newRow("points not a number") << "tuner/points" << QVariant(QStringLiteral("beaucoup"));
    QTest::newRow("window out of range") << "tuner/window" << QVariant(7);
    QTest::newRow("window empty") << "tuner/window" << QVariant(QString());
}

void TestAccordeurDlg::invalidStoredValues()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QSettings().clear();
    QSettings().setValue(key, value);
    Tuner a(Tuner::AsOpened, SettingsStore::Kept);
    QCOMPARE(a.method->currentText(), utf8("Précise"));
    QCOMPARE(a.points->currentText(), QStringLiteral("8192"));
    QCOMPARE(a.window->currentIndex(), 0);
    QCOMPARE(a.d.analyseur()->nbPoints, 8192);
}

// The input device chosen last is chosen again while it is there; a device gone gives the default.
void TestAccordeurDlg::rememberedDevice()
{
    const QList<QAudioDeviceInfo> inputs = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    if (inputs.size() < 2)
        QSKIP("fewer than two input devices here");
    QSettings().clear();
    QString chosen;
    {
        AccordeurDlg first(inputs);
        auto *device = child<QComboBox>(&first, "deviceBox");
        const int other = device->currentIndex() == 0 ? 1 : 0;
        chosen = device->itemText(other);
        choose(device, chosen);
        first.close();
    }
    {
        AccordeurDlg next(inputs);
        QCOMPARE(child<QComboBox>(&next, "deviceBox")->currentText(), chosen);
    }
    QSettings().setValue(QStringLiteral("tuner/device"), QStringLiteral("un micro débranché"));
    AccordeurDlg unplugged(inputs);
    const QAudioDeviceInfo defaultInput = QAudioDeviceInfo::defaultInputDevice();
    QCOMPARE(child<QComboBox>(&unplugged, "deviceBox")->currentIndex(),
             defaultInput.isNull() ? 0 : std::max(0, int(inputs.indexOf(defaultInput))));
}

QTEST_MAIN(TestAccordeurDlg)
#include "tst_accordeurdlg.moc"
