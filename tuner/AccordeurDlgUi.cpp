/*
 * Builds the tuner window's widgets, sizes the text labels to the widest text each can show, then
 * lays them out in two columns. Analysis parameters, input and noise floor go on the left; the
 * detected note and the tuning go on the right. setupUi keeps that order: texts are measured in
 * the font that polishing gives, and the layout places widgets already built. The dialog reaches
 * the widgets through the public pointers. It formats the note label with readingMarkup, the same
 * markup widestReadingSize measures, so no reading outgrows the reserved width.
 */
#include "tuner/AccordeurDlgUi.h"

#include "pitch/MusicalNote.h"
#include "pitch/Pitch.h"
#include "tuner/PitchMethod.h"
#include "tuner/Strobe.h"
#include "tuner/VuMetre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

void AccordeurDlgUi::setupUi(QDialog *dialog)
{
    createWidgets(dialog);
    // A style sheet gives the widgets their font when they are polished: the texts are measured in
    // the font they are shown in.
    dialog->ensurePolished();
    sizeToTexts();
    layOut(dialog);
}

void AccordeurDlgUi::createWidgets(QDialog *dialog)
{
    // Every widget is parented to the dialog, which owns and deletes them; layOut only places
    // them.
    vuMetre = new VuMetre(dialog);
    vuMetre->setObjectName(QStringLiteral("vuMetre"));

    boutonAnalyse = new QPushButton(tr("Analyse"), dialog);
    boutonAnalyse->setObjectName(QStringLiteral("boutonAnalyse"));
    boutonAnalyse->setToolTip(tr("Analyser le signal à l'entrée du microphone.\nLa détection ne se "
                                   "déclenche que si le niveau du signal dépasse le niveau du bruit plancher"));

    partielsButton = new QPushButton(tr("Partiels"), dialog);
    partielsButton->setObjectName(QStringLiteral("partielsButton"));
    // Not auto-default, so it does not become the default button when it has focus.
    partielsButton->setAutoDefault(false);
    partielsButton->setToolTip(tr("Ouvrir la fenêtre des partiels d'un son : fréquences, inharmonicité, "
                                  "décroissances"));

    methodeBox = new QComboBox(dialog);
    methodeBox->setObjectName(QStringLiteral("methodeBox"));
    // A method's index in this list is the index the dialog passes to the analyser.
    methodeBox->addItems({tr("Autocorrélation"), tr("Cepstre"), tr("HPS"), tr("Précise")});
    methodeBox->setToolTip(tr("Algorithmes de detection : Autocorrélation (méthode temporelle), Cepstre "
                                "et HPS (méthodes spectrales)"));

    fenetreBox = new QComboBox(dialog);
    fenetreBox->setObjectName(QStringLiteral("fenetreBox"));
    fenetreBox->addItems({tr("Rectangulaire"), tr("Hann"), tr("Hamming"), tr("Blackman")});
    fenetreBox->setToolTip(tr("Fenêtres temporelles utilisées dans les méthodes spectrales (Cpestre et "
                                "HPS) pour minimiser les distorsions du spectre"));
    // "Précise" on 8192 points reads a tone right from the start, within a cent; it needs no window.
    methodeBox->setCurrentIndex(PitchMethod::Precise);
    // Set after the default method is chosen, so the window combo starts greyed when that method
    // uses no window.
    fenetreBox->setEnabled(PitchMethod::usesWindow(methodeBox->currentIndex()));

    nbPointsBox = new QComboBox(dialog);
    nbPointsBox->setObjectName(QStringLiteral("nbPointsBox"));
    nbPointsBox->addItems({QStringLiteral("512"), QStringLiteral("1024"), QStringLiteral("2048"),
                             QStringLiteral("4096"), QStringLiteral("8192")});
    // The last item, 8192 points, is the default.
    nbPointsBox->setCurrentIndex(nbPointsBox->count() - 1);
    nbPointsBox->setToolTip(
        tr("Nombre d'échantillons utilisés dans l'analyse ou taille de la fenêtre temporelle.\nDans les "
           "méthodes spectrales (cepstre et HPS), le choix des valeurs élévées augmente la résolution,\n"
           "mais alourdit les calculs (valeurs recommandées 4048 ou plus).\nPour l'autocorrélation, ce "
           "nombre détermine la fréquence la plus basse détectable, alors que la résolution\nne dépend "
           "que de la fréquence d'échantillonnage (valeur recommandée 2024).\nVoir la résolution et les "
           "fréquences Min-Max"));

    deviceBox = new QComboBox(dialog);
    deviceBox->setObjectName(QStringLiteral("deviceBox"));
    deviceBox->setToolTip(tr("Choisir un système audio parmi ceux disponibles"));

    fechBox = new QComboBox(dialog);
    fechBox->setObjectName(QStringLiteral("fechBox"));
    fechBox->setToolTip(
        tr("Fréquence d'échantillonage du signal :\n- Pour l'autocorrélation, prendre des valeurs élevées "
           "(valeurs recommandées 44100 ou plus).\n- Pour les méthodes spectrales, le choix des valeurs "
           "élevées diminue la résolution,\nsauf si on choisit aussi un grand nombre de points."));

    aiguille = new QDial(dialog);
    aiguille->setObjectName(QStringLiteral("aiguille"));
    // Cents from −49 to 50; the dialog's scaleNeedle multiplies the range by ten for "Précise".
    aiguille->setRange(-49, 50);
    aiguille->setSingleStep(1);
    aiguille->setNotchesVisible(true);
    // Notches about 2 pixels apart.
    aiguille->setNotchTarget(2.0);
    // Round, at least 75 pixels across, larger when the window grows.
    aiguille->setMinimumSize(75, 75);
    aiguille->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Disabled: the dial only shows the deviation and the user cannot turn it.
    aiguille->setEnabled(false);
    // A starting position; scaleNeedle converts it, 12 cents to 120 tenths, when the needle
    // switches to "Précise".
    aiguille->setValue(12);
    aiguille->setToolTip(tr("Si la note détectée est proche de la notre cible,\nl'aiguille devient rouge "
                              "et indique la différence en cents entre les deux valeurs"));

    strobe = new Strobe(dialog);
    strobe->setObjectName(QStringLiteral("strobe"));
    strobe->setToolTip(tr("Stroboscope de la méthode Précise : les barres défilent vers la droite quand la "
                          "note est trop haute,\nvers la gauche quand elle est trop basse, d'autant plus "
                          "vite qu'elle s'écarte de la cible,\net s'arrêtent quand elle est juste"));
    // Shown with "Précise" only; its room is kept, so that the window does not change.
    QSizePolicy strobePolicy = strobe->sizePolicy();
    strobePolicy.setRetainSizeWhenHidden(true);
    strobe->setSizePolicy(strobePolicy);
    strobe->setVisible(false);

    lcd = new QLCDNumber(dialog);
    lcd->setObjectName(QStringLiteral("lcd"));
    lcd->setSegmentStyle(QLCDNumber::Flat);
    // Seven digit positions for the detected frequency.
    lcd->setDigitCount(7);
    QPalette rouge = lcd->palette();
    // The digits are drawn in the WindowText colour.
    rouge.setColor(QPalette::WindowText, Qt::red);
    lcd->setPalette(rouge);

    const QString tirets = QStringLiteral("---");
    labelNote = new QLabel(tirets, dialog);
    labelNote->setObjectName(QStringLiteral("labelNote"));
    labelEcart = new QLabel(tirets, dialog);
    labelEcart->setObjectName(QStringLiteral("labelEcart"));
    labelEcart->setAlignment(Qt::AlignCenter);
    labelCible = new QLabel(tirets, dialog);
    labelCible->setObjectName(QStringLiteral("labelCible"));
    // Word wrap and the line break the dialog inserts give the two lines that sizeToTexts reserves
    // room for.
    labelCible->setWordWrap(true);
    labelCible->setScaledContents(true);
    labelCible->setAlignment(Qt::AlignCenter);
    QFont police = labelCible->font();
    police.setPointSize(12);
    labelCible->setFont(police);
    QPalette cible = labelCible->palette();
    cible.setColor(QPalette::WindowText, Qt::red);
    labelCible->setPalette(cible);
    labelCible->setToolTip(tr("Note cible définie dans la fenêtre de dialogue prinipale : fréquence 2"));

    listTargetCheck = new QCheckBox(tr("Cible : liste d'intervalles"), dialog);
    listTargetCheck->setObjectName(QStringLiteral("listTargetCheck"));
    // The dialog enables it only while an interval list dialog is open.
    listTargetCheck->setEnabled(false);
    listTargetCheck->setToolTip(tr("Mesurer l'écart au degré le plus proche de la liste d'intervalles ouverte,\n"
                                     "joué sur Fréquence 1, au lieu de Fréquence 2"));

    labelResolution = new QLabel(dialog);
    labelResolution->setObjectName(QStringLiteral("labelResolution"));
    labelMinMax = new QLabel(dialog);
    labelMinMax->setObjectName(QStringLiteral("labelMinMax"));

    bruitSlider = new QSlider(Qt::Horizontal, dialog);
    bruitSlider->setObjectName(QStringLiteral("bruitSlider"));
    bruitSlider->setMinimumWidth(250);
    // The dialog divides by 50, so the default 5 is a floor of 0.1.
    bruitSlider->setRange(0, 50);
    bruitSlider->setTickPosition(QSlider::TicksAbove);
    bruitSlider->setTickInterval(5);
    bruitSlider->setValue(5);
    bruitSlider->setToolTip(
        tr("Déterminer le niveau minimum du signal pour le distinguer du bruit.\nL'analyse ne se déclenche "
           "que si le niveau du signal à l'entrée du microphone dépasse le niveau du bruit.\nChoisir un "
           "niveau élevé, en fonction du niveau du signal capté en entrée."));
}

void AccordeurDlgUi::sizeToTexts()
{
    // The minimum comes from a composed widest reading, so no reading widens the window later.
    labelNote->setMinimumSize(widestReadingSize());
    // The widest deviation: a pitch eleven octaves and a half from the target.
    labelEcart->setMinimumWidth(labelEcart->fontMetrics().horizontalAdvance(QStringLiteral("-11 oct-599.9")) + 4);

    // Two lines, the widest name Frequency 2 can have (10 … 15000 Hz, octaves −1 … 9) above the
    // widest frequency: the window does not grow when the target changes. A list's degree is
    // shortened to the label's width, which grows with the window.
    const QFontMetrics cibleMetrics(labelCible->font());
    // At least 80 pixels; each measured text adds a 4-pixel margin.
    int largeurCible = 80;
    MusicalNote nom(0.0f, 440.0f);
    // Each of the twelve notes of octave −1 is named with a deviation of −49 cents, and the widest
    // name sets the width.
    for (int semitone = 0; semitone < 12; ++semitone) {
        nom.freq = float(pitch::midiNoteFrequency(semitone)); // octave −1
        nom.setNote();
        nom.ecart = -49.0f;
        nom.setNomNote();
        largeurCible = std::max(largeurCible, cibleMetrics.horizontalAdvance(nom.nomNote) + 4);
    }
    largeurCible = std::max(largeurCible, cibleMetrics.horizontalAdvance(QStringLiteral("14999.9")) + 4);
    // Room for two lines plus 2 pixels.
    labelCible->setMinimumSize(largeurCible, 2 * cibleMetrics.lineSpacing() + 2);

    // 80 pixels, or what the widest text takes in this font: the window does not grow later.
    const QFontMetrics metrics(labelMinMax->font());
    // The resolution's widest text is taken as four digits, a point and one decimal.
    labelResolution->setMinimumWidth(std::max(80, metrics.horizontalAdvance(QStringLiteral("0000.0")) + 4));
    labelMinMax->setMinimumWidth(std::max(80, metrics.horizontalAdvance(QStringLiteral("000 - 00000 Hz")) + 4));
}

void AccordeurDlgUi::layOut(QDialog *dialog)
{
    // Kept as members because the dialog disables these two groups while capturing; the noise
    // floor group stays enabled, so the floor can be adjusted during capture.
    paramGroup = new QGroupBox(tr("Paramètres d'Analyse"), dialog);
    paramGroup->setObjectName(QStringLiteral("paramGroup"));
    auto *paramForm = new QFormLayout(paramGroup);
    paramForm->addRow(tr("Méthode de détection"), methodeBox);
    paramForm->addRow(tr("Fenêtre"), fenetreBox);
    paramForm->addRow(tr("Nombre de points"), nbPointsBox);
    paramForm->addRow(tr("Résolution (cents)"), labelResolution);
    paramForm->addRow(tr("Fréquences Min-Max"), labelMinMax);

    entreeGroup = new QGroupBox(tr("Entrée Audio"), dialog);
    entreeGroup->setObjectName(QStringLiteral("entreeGroup"));
    auto *entreeForm = new QFormLayout(entreeGroup);
    entreeForm->addRow(tr("Système (driver)"), deviceBox);
    entreeForm->addRow(tr("Freq Ech (Hz)"), fechBox);

    auto *bruitGroup = new QGroupBox(tr("Bruit Plancher"), dialog);
    auto *bruitLayout = new QVBoxLayout(bruitGroup);
    bruitLayout->addWidget(bruitSlider);
    bruitLayout->addWidget(vuMetre);

    auto *gauche = new QVBoxLayout;
    gauche->addWidget(paramGroup);
    gauche->addWidget(entreeGroup);
    gauche->addWidget(bruitGroup);

    auto *noteGroup = new QGroupBox(tr("Note Détectée"), dialog);
    auto *noteLayout = new QVBoxLayout(noteGroup);
    noteLayout->addWidget(lcd);
    noteLayout->addWidget(labelNote, 0, Qt::AlignHCenter);

    auto *accordageGroup = new QGroupBox(tr("Accordage"), dialog);
    auto *accordageLayout = new QVBoxLayout(accordageGroup);
    accordageLayout->addWidget(listTargetCheck);
    accordageLayout->addWidget(labelCible);
    // Stretch 1: the needle takes the height the window gains.
    accordageLayout->addWidget(aiguille, 1);
    accordageLayout->addWidget(strobe);
    accordageLayout->addWidget(labelEcart, 0, Qt::AlignHCenter);

    auto *droite = new QVBoxLayout;
    droite->addWidget(noteGroup);
    droite->addWidget(accordageGroup);
    auto *boutons = new QHBoxLayout;
    // Stretches on both sides centre the two buttons.
    boutons->addStretch(1);
    boutons->addWidget(boutonAnalyse);
    boutons->addWidget(partielsButton);
    boutons->addStretch(1);
    droite->addLayout(boutons);

    // Width to spare goes to both sides alike.
    auto *principal = new QHBoxLayout(dialog);
    principal->addLayout(gauche, 1);
    principal->addLayout(droite, 1);
}

QString AccordeurDlgUi::readingMarkup(const QString &name, bool held)
{
    // A live reading is the name at HTML font size 5. A held one is the same name in grey,
    // followed by "(figée)" in grey at the normal size.
    if (!held)
        return QStringLiteral("<font size=5>") + name + QStringLiteral("</font>");
    return QStringLiteral("<font size=5 color=#808080>") + name + QStringLiteral("</font> <font color=#808080>") +
           tr("(figée)") + QStringLiteral("</font>");
}

QSize AccordeurDlgUi::widestReadingSize()
{
    // A reading made of the widest of each part, in the label's font: the note's name and sign
    // among the twelve of "Précise" (octaves 0 … 8, 25 to about 5500 Hz), the widest digit for the
    // octave and the cents, the widest sign of the deviation. No reading is wider.
    const QFontMetrics metrics(labelNote->font());
    // The strict comparison keeps the first of equally wide candidates.
    const auto widest = [&metrics](const QStringList &candidates) {
        QString best;
        for (const QString &c : candidates)
            if (best.isEmpty() || metrics.horizontalAdvance(c) > metrics.horizontalAdvance(best))
                best = c;
        return best;
    };
    QStringList names;
    MusicalNote note(0.0f, 440.0f);
    for (int semitone = 0; semitone < 12; ++semitone) {
        // Octave 4 names carry a one-digit octave, so dropping the last character leaves the note
        // name alone.
        note.freq = float(pitch::midiNoteFrequency(60 + semitone)); // octave 4
        note.setNote();
        note.ecart = 0.0f;
        note.setNomNote();
        names << note.nomNote.left(note.nomNote.size() - 1); // without the octave
    }
    QStringList digits;
    for (char d = '0'; d <= '9'; ++d)
        digits << QString(QLatin1Char(d));
    const QString digit = widest(digits);
    const QString sign = widest({QStringLiteral("+"), QStringLiteral("-"), QString(QChar(0x00B1))});
    // Shaped as a reading: name, octave digit, deviation sign, two cent digits, point and tenth,
    // each part the widest of its kind.
    const QString name = widest(names) + digit + sign + digit + digit + QLatin1Char('.') + digit;
    // Measured in its held form, the wider one with "(figée)", through the label's own rich-text
    // size hint.
    labelNote->setText(readingMarkup(name, true));
    // The widths were compared in the label's own size, the reading is drawn larger: a character
    // more covers what the hinting of the larger size adds.
    const QSize size(labelNote->sizeHint().width() + metrics.averageCharWidth(), labelNote->sizeHint().height());
    // The label goes back to the dashes it was created with.
    labelNote->setText(QStringLiteral("---"));
    return size;
}

