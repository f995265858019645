/*
 * Builds the main window's controls, sizes each to the widest text it can show, and lays them out
 * in three columns: the reference note, then the interval and audio settings, then the actions.
 * setupUi drives the order. It creates the widgets group by group, then the message box, then
 * polishes the window so the style sheet's font is in place. Only then does sizeToTexts measure
 * the fields, buttons and status label, and layOut, last, builds the layouts from those sizes.
 * Field widths come from sample texts measured the way QLineEdit measures itself. Button widths
 * come from size hints taken over each text a button shows.
 */
#include "app/DiapasonUi.h"

#include "synth/SampleRates.h"
#include "widgets/DecimalField.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The widest texts each field can show: typed within its validator's bounds, or written by the
// program in the general format with 6 significant digits (4 for the Frequency 2 display).
const QStringList kWidestFrequency1 = {QStringLiteral("15999.999"), QStringLiteral("8888.888")};
const QStringList kWidestCents = {QStringLiteral("-49.99"), QStringLiteral("-49")};
const QStringList kWidestUnits = {QStringLiteral("-19999.999"), QStringLiteral("-23917.7")};
const QStringList kWidestDecimal = {QStringLiteral("119.999999"), QStringLiteral("0.000001")};
const QStringList kWidestFraction = {QStringLiteral("999999/999999"), QStringLiteral("888888/888888")};
const QStringList kWidestDuration = {QStringLiteral("119.99"), QStringLiteral("88.88")};

/// Frequency 2 (Frequency 1 up to 15000 Hz times a ratio from 10^-6 to 120, so 10^-5 to
/// 1.8·10^6 Hz, octaves −21 to 16) in 4 significant digits, a colon and the longest note names.
QStringList widestFrequency2()
{
    // Each of the three numbers is paired with both octaves, six texts in all, because which one
    // is widest depends on the font's digit and sign widths.
    QStringList texts;
    for (const char *number : {"1.235e+06", "1.235e-05", "8888"})
        for (const char *octave : {"-21", "16"})
            texts << QString::fromUtf8("%1:Sol\u266E%2-50").arg(QLatin1String(number), QLatin1String(octave));
    return texts;
}

/// The width a line edit needs to show each of texts whole, measured as the line edit measures
/// its own contents: its frame, its 2-pixel side margins and the cursor.
int lineEditWidth(const QLineEdit *edit, const QStringList &texts)
{
    // The font is read from the edit after polishing, so the widths follow the style sheet's font.
    const QFontMetrics metrics(edit->font());
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    QStyleOptionFrame option;
    option.initFrom(edit);
    // A frameless edit adds no frame width, matching how QLineEdit computes its own size hint.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = edit->textMargins();
    // Adds 2 pixels on each side plus 1 for the cursor, then the text margins. For example, a
    // widest text of 60 pixels with zero margins gives a contents width of 65, to which the style
    // adds its frame. Only the width of the result is used.
    const QSize contents(widest + 2 * 2 + 1 + margins.left() + margins.right(), metrics.height());
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
}

/// A field of the given least width, wider when its widest texts need it.
void fitFixedWidth(QLineEdit *edit, int leastWidth, const QStringList &widest)
{
    // For example, a least width of 81 with texts that need 95 gives 95; texts that need 70 give
    // 81.
    edit->setFixedWidth(std::max(leastWidth, lineEditWidth(edit, widest)));
}

/// A field that may be at most maxWidth wide, unless its widest texts need more; never narrower
/// than they need.
void fitMaximumWidth(QLineEdit *edit, int maxWidth, const QStringList &widest)
{
    // The minimum is what the texts need, so layouts never clip them. The maximum is raised to at
    // least that, so it never falls below the minimum. For example, a maxWidth of 60 with 72
    // needed pins the field at 72.
    const int needed = lineEditWidth(edit, widest);
    edit->setMinimumWidth(needed);
    edit->setMaximumWidth(std::max(maxWidth, needed));
}

/// The widest size hint of a button over the texts it shows in turn.
int buttonWidth(QPushButton *button, const QStringList &texts)
{
    // The hint of the current text is the starting width, so an empty list measures just that
    // text. The text is restored afterwards, so measuring leaves the button as it was.
    const QString shown = button->text();
    int widest = button->sizeHint().width();
    for (const QString &text : texts) {
        button->setText(text);
        widest = std::max(widest, button->sizeHint().width());
    }
    button->setText(shown);
    return widest;
}

// Applies the same rule as fitMaximumWidth to any widget whose needed width is already known: it
// is never narrower than needed and may grow up to maxWidth.
void raiseMaximumWidth(QWidget *widget, int maxWidth, int needed)
{
    widget->setMinimumWidth(needed);
    widget->setMaximumWidth(std::max(maxWidth, needed));
}

// Creates a button that already carries its object name and a pointing-hand cursor, for the
// clickable actions.
QPushButton *actionButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Returns the widget with its static type intact, so each control can be created, named and
// assigned in one expression.
template <class Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The four status messages are functions rather than literals, so sizeToTexts can measure every
// one of them in the current translation and the window can show them.
QString DiapasonUi::refusedFrequency1()
{
    return tr("<font color=red><b>Fréquence non permise</b></font>");
}

QString DiapasonUi::refusedFrequency2()
{
    return tr("<font color=red><b>Fréquence 2 non permise</b></font>");
}

QString DiapasonUi::zeroNumerator()
{
    return tr("<font color=red><b>Fraction : numérateur nul</b></font>");
}

QString DiapasonUi::zeroDenominator()
{
    return tr("<font color=red><b>Fraction : dénominateur nul</b></font>");
}

// The order matters. Widgets must exist before they are measured, polishing must come before
// measuring, and layOut reads size hints that sizeToTexts has already fixed.
void DiapasonUi::setupUi(QDialog *window)
{
    createReferenceControls(window);
    createIntervalControls(window);
    createAudioControls(window);
    createActionControls(window);
    message = named(new QMessageBox(window), "message");
    // Every message says what was refused or failed.
    message->setIcon(QMessageBox::Warning);
    // A path in a message can be copied.
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A style sheet gives the widgets their font when they are polished: the texts are measured in
    // the font they are shown in.
    window->ensurePolished();
    sizeToTexts();
    layOut(window);
}

void DiapasonUi::createReferenceControls(QDialog *window)
{
    freq1Edit = named(new QLineEdit(QStringLiteral("440"), window), "freq1Edit");
    DecimalField::bound(freq1Edit, 10, 16000, 3);
    freq1Edit->setToolTip(tr("Fréquence 1 (référence) de 10 à 17000 Hz"));
    freq1Label = new QLabel(tr("&Fréquence 1 "), window);
    freq1Label->setBuddy(freq1Edit);
    // 40 pixels is also the least height sizeToTexts gives the status label beside it, so the row
    // keeps one height.
    freq1Label->setFixedHeight(40);

    statusLabel = named(new QLabel(window), "statusLabel");
    statusLabel->setWordWrap(true);
    // Blinking hides the label: its room stays, so that the row does not move.
    QSizePolicy policy = statusLabel->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    statusLabel->setSizePolicy(policy);

    helpButton = named(new QPushButton(tr("&Aide"), window), "aideButton");

    notesGroup = named(new QButtonGroup(window), "notesGroup");
    notesGroup->setExclusive(true);
    const char *const names[7] = {QT_TR_NOOP("Do"), QT_TR_NOOP("Ré"), QT_TR_NOOP("Mi"), QT_TR_NOOP("Fa"),
                                  QT_TR_NOOP("Sol"), QT_TR_NOOP("La"), QT_TR_NOOP("Si")};
    // The button ids run from 1 to 7 in the order Do to Si, so 0 is never a note id.
    for (int id = 1; id <= 7; ++id)
        notesGroup->addButton(new QRadioButton(tr(names[id - 1]), window), id);
    // Id 6 is La, which matches the default 440 in freq1Edit and the octave 4 set below.
    notesGroup->button(6)->setChecked(true);

    la4Spin = named(new QSpinBox(window), "la4Spin");
    la4Spin->setRange(430, 450);
    la4Spin->setSingleStep(1);
    la4Spin->setValue(440);
    la4Spin->setToolTip(tr("Frequence de reference pour La4 de 435 à 445"));

    alterCombo = named(new QComboBox(window), "alterCombo");
    alterCombo->addItems({tr("bémol"), tr("bécarre"), tr("dièze")});
    // Index 1 is bécarre, the middle of bémol, bécarre and dièze.
    alterCombo->setCurrentIndex(1);
    alterCombo->setToolTip(tr("Choisir une altération : bémol, bécarre, dièze"));

    octaveSpin = named(new QSpinBox(window), "octaveSpin");
    octaveSpin->setRange(-2, 10);
    octaveSpin->setValue(4);
    octaveSpin->setToolTip(tr("Choisir l'octave entre -2 et 10"));

    creditLabel = new QLabel(tr("<small><i>ZIB, le diapason<br>numérique</i></small>"), window);
    forkLabel = new QLabel(window);
    forkLabel->setFixedSize(50, 60);

    correctionDial = named(new QDial(window), "correctionDial");
    // The dial moves in whole cents from −49 to 49. centsEdit is read-only, so it shows a value
    // the program writes there.
    correctionDial->setRange(-49, 49);
    correctionDial->setSingleStep(1);
    correctionDial->setNotchesVisible(true);
    correctionDial->setFocusPolicy(Qt::StrongFocus);
    // Round, at least 75 pixels across, filling the room of its group.
    correctionDial->setMinimumSize(75, 75);
    correctionDial->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    correctionDial->setToolTip(tr("Correction par pas de 1 cent"));

    centsEdit = named(new QLineEdit(QStringLiteral("0"), window), "centsEdit");
    centsEdit->setReadOnly(true);
    centsEdit->setAlignment(Qt::AlignCenter);
    centsEdit->setToolTip(tr("Correction de -49 à +49 cents"));
}

void DiapasonUi::createIntervalControls(QDialog *window)
{
    unitsCombo = named(new QComboBox(window), "unitesCombo");
    // The index order is cents, savarts, commas, and unitsEdit holds the interval in whichever
    // unit is chosen.
    unitsCombo->addItems({tr("En cents"), tr("En savarts"), tr("En commas")});
    unitsCombo->setToolTip(tr("Choix de l'unité de mesure pour les intervalles"));

    unitsEdit = named(new QLineEdit(QStringLiteral("0"), window), "unitesEdit");
    DecimalField::bound(unitsEdit, -20000, 20000, 3);
    unitsEdit->setToolTip(tr("Intervalle en cents, en savarts ou commas"));

    decimalEdit = named(new QLineEdit(QStringLiteral("1"), window), "decimalEdit");
    // The lower bound is above zero, so a typed ratio is never 0 or negative.
    DecimalField::bound(decimalEdit, 1e-6, 120, 6);
    decimalEdit->setToolTip(tr("Intervalle sous forme décimal : exemple 1.5 pour la quinte"));

    fractionEdit = named(new QLineEdit(window), "fractionEdit");
    // Under Qt's input mask rules, each side of the slash takes at most six digits, as
    // kWidestFraction assumes. The last numerator position requires a digit, and the first
    // denominator position accepts only 1 to 9.
    fractionEdit->setInputMask(QStringLiteral("000009/d00000"));
    fractionEdit->setText(QStringLiteral("1/1"));

    listButton = actionButton(tr("Liste"), "listeButton", window);
    listButton->setToolTip(tr("Cliquer pour choisir un degré dans une liste"));

    freq2Edit = named(new QLineEdit(QStringLiteral("440.0:La 4"), window), "freq2Edit");
    freq2Edit->setReadOnly(true);
    // Red text on the button colour sets this read-only result apart from the fields the user
    // types in.
    QPalette red = freq2Edit->palette();
    red.setColor(QPalette::Text, Qt::red);
    red.setColor(QPalette::Base, window->palette().color(QPalette::Button));
    freq2Edit->setPalette(red);
    freq2Edit->setToolTip(tr("Freq 2 = Freq 1 + Intervalle "));
}

void DiapasonUi::createAudioControls(QDialog *window)
{
    waveCombo = named(new QComboBox(window), "formeCombo");
    waveCombo->addItems({tr("sinus"), tr("triangle"), tr("parabole"), tr("carré"), tr("rampe"), tr("synthèse")});
    waveCombo->setToolTip(tr("Forme du signal : sinus, triangle, parabole, etc."));

    wavePicture = named(new QLabel(window), "ondeLabel");
    wavePicture->setFixedSize(90, 40);

    volumeGroup = named(new QGroupBox(tr("Volume"), window), "volumeGroup");
    volumeGroup->setAlignment(Qt::AlignHCenter);
    volumeGroup->setEnabled(false);
    volumeSlider = named(new QSlider(Qt::Vertical, volumeGroup), "volumeSlider");
    // The range of −50 to 50 matches the dB range of m_volume.
    volumeSlider->setRange(-50, 50);
    volumeSlider->setValue(0);
    volumeSlider->setTickPosition(QSlider::TicksRight);
    volumeSlider->setTickInterval(20);
    // A pixel or more for each decibel, and more when the window grows taller.
    volumeSlider->setMinimumHeight(kVolumeSliderLeastHeight);
    volumeSlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    volumeSlider->setToolTip(tr("Augmenter ou diminuer l'amplitude.\nAttention le changement de "
                                "volume n'a d'effet que pour les enregistrements"));
    dbLabel = named(new QLabel(QStringLiteral("  0 dB"), volumeGroup), "dbLabel");

    parametersButton = named(new QPushButton(tr("Paramètres"), window), "parametresButton");
    parametersButton->setEnabled(false);
    // Neither default nor auto-default, so Enter never presses this button and keeps going to
    // play1Button.
    parametersButton->setDefault(false);
    parametersButton->setAutoDefault(false);
    parametersButton->setToolTip(tr("Actif dans le cas d'une synthèse modale"));

    rateCombo = named(new QComboBox(window), "fechCombo");
    for (int rate : kSampleRates)
        rateCombo->addItem(QString::number(rate));
    rateCombo->setCurrentIndex(kDefaultSampleRateIndex);
    rateCombo->setToolTip(tr("Fréquence d'échantillonnage"));

    durationEdit = named(new QLineEdit(QStringLiteral("1"), window), "dureeEdit");
    // Two decimals make 0.01 seconds the shortest duration that can be typed.
    DecimalField::bound(durationEdit, 0.01, 120, 2);
    durationEdit->setToolTip(tr("Durée du son enregistré, de 0.01 à 120 secondes"));
}

void DiapasonUi::createActionControls(QDialog *window)
{
    tunerButton = named(new QPushButton(tr("Accordeur"), window), "accordeurButton");
    play1Button = actionButton(tr("Jouer Freq &1"), "jouer1Button", window);
    // Enter in the window plays Frequency 1.
    play1Button->setDefault(true);
    play2Button = actionButton(tr("Jouer Freq &2"), "jouer2Button", window);
    save1Button = actionButton(tr("Sauv. Fréq 1"), "sauv1Button", window);
    save1Button->setToolTip(tr("Enregistrer Fréq. 1 dans un fichier"));
    save2Button = actionButton(tr("Sauv. Fréq 2"), "sauv2Button", window);
    save2Button->setToolTip(tr("Enregistrer Fréq. 2 dans un fichier"));
    openButton = actionButton(tr("&Ouvrir"), "ouvrirButton", window);
    loopCheck = named(new QCheckBox(tr("En boucle"), window), "boucleCheck");
    loopCheck->setToolTip(tr("Pour jouer le fichier en boucle"));
    stopButton = actionButton(tr("&Stop"), "stopButton", window);
    // It starts disabled, since nothing plays when the window opens.
    stopButton->setEnabled(false);
}

void DiapasonUi::sizeToTexts()
{
    // For example, if the longest texts need 72 pixels, freq1Edit is held at 72; if they need 50,
    // it may grow from 50 up to 60.
    fitMaximumWidth(freq1Edit, 60, kWidestFrequency1);
    fitMaximumWidth(centsEdit, 40, kWidestCents);
    fitFixedWidth(unitsEdit, 81, kWidestUnits);
    fitFixedWidth(decimalEdit, 81, kWidestDecimal);
    fitFixedWidth(fractionEdit, 81, kWidestFraction);
    fitFixedWidth(freq2Edit, 82, widestFrequency2());
    fitFixedWidth(durationEdit, 35, kWidestDuration);

    // The status label holds the room of its widest message on one line.
    int statusWidth = 0;
    int statusHeight = 40;
    // Word wrap is off while measuring, so each size hint gives the one-line width of a message
    // rather than a wrapped one.
    statusLabel->setWordWrap(false);
    for (const QString &text : {refusedFrequency1(), refusedFrequency2(), zeroNumerator(), zeroDenominator()}) {
        // Each message is set in turn and its hint kept when it is larger, so the final size fits
        // the widest and tallest of the four.
        statusLabel->setText(text);
        statusWidth = std::max(statusWidth, statusLabel->sizeHint().width());
        statusHeight = std::max(statusHeight, statusLabel->sizeHint().height());
    }
    // The label is cleared and wrapping is restored, so it opens empty and still wraps if a
    // translation runs longer.
    statusLabel->clear();
    statusLabel->setWordWrap(true);
    // A fixed size means showing or clearing a message never moves the other widgets in the
    // Frequency 1 row.
    statusLabel->setFixedSize(statusWidth, statusHeight);

    // The spin boxes and combos stay at most 70 or 90 pixels wide unless their own hint asks for
    // more.
    raiseMaximumWidth(la4Spin, 70, la4Spin->sizeHint().width());
    raiseMaximumWidth(octaveSpin, 70, octaveSpin->sizeHint().width());
    raiseMaximumWidth(alterCombo, 70, alterCombo->sizeHint().width());
    raiseMaximumWidth(waveCombo, 90, waveCombo->sizeHint().width());

    raiseMaximumWidth(helpButton, 85, buttonWidth(helpButton, {}));
    raiseMaximumWidth(listButton, 81, buttonWidth(listButton, {}));
    // At least 90 pixels, the width of wavePicture above it in the same grid column.
    parametersButton->setFixedWidth(std::max(90, buttonWidth(parametersButton, {})));
    const QString stop = tr("&Stop");
    // The play buttons are also measured with "&Stop", so they do not resize when their text
    // changes while a tone plays.
    raiseMaximumWidth(play1Button, 85, buttonWidth(play1Button, {stop}));
    raiseMaximumWidth(play2Button, 85, buttonWidth(play2Button, {stop}));
    raiseMaximumWidth(save1Button, 85, buttonWidth(save1Button, {}));
    raiseMaximumWidth(save2Button, 85, buttonWidth(save2Button, {}));
    raiseMaximumWidth(openButton, 85, buttonWidth(openButton, {}));
    // The stop button is also measured with "&Continuer", the other text it may show.
    raiseMaximumWidth(stopButton, 85, buttonWidth(stopButton, {tr("&Continuer")}));

    const QFontMetrics metrics(dbLabel->font());
    // The label is sized to "-50 dB", the longest reading the slider's range can produce, plus 2
    // pixels, and never less than 35.
    dbLabel->setFixedWidth(std::max(35, metrics.horizontalAdvance(QStringLiteral("-50 dB")) + 2));
}

void DiapasonUi::layOut(QDialog *window)
{
    // Column 1: the reference frequency and its note.
    auto *referenceGroup = new QGroupBox(tr("Fréquence de référence"), window);
    auto *referenceLayout = new QVBoxLayout(referenceGroup);

    auto *freq1Row = new QHBoxLayout;
    freq1Row->addWidget(freq1Label);
    freq1Row->addWidget(freq1Edit);
    freq1Row->addWidget(statusLabel);
    freq1Row->addWidget(helpButton);
    referenceLayout->addLayout(freq1Row);

    auto *notesBox = new QGroupBox(tr("Notes musicales"), referenceGroup);
    auto *notesLayout = new QHBoxLayout(notesBox);
    notesLayout->setSpacing(2);
    for (QAbstractButton *b : notesGroup->buttons())
        notesLayout->addWidget(b);
    // The notes box is fixed at its hint, but at least 300 by 70, so resizing the window never
    // squeezes the seven radio buttons.
    notesBox->setFixedSize(notesBox->sizeHint().expandedTo(QSize(300, 70)));
    referenceLayout->addWidget(notesBox);
    referenceLayout->addSpacing(10);

    auto *noteForm = new QFormLayout;
    noteForm->addRow(tr("Diapason La 4"), la4Spin);
    noteForm->addRow(tr("Altération"), alterCombo);
    noteForm->addRow(tr("Octave"), octaveSpin);
    auto *creditRow = new QHBoxLayout;
    creditRow->addWidget(creditLabel);
    creditRow->addWidget(forkLabel);
    auto *noteColumn = new QVBoxLayout;
    noteColumn->addLayout(noteForm);
    noteColumn->addLayout(creditRow);

    auto *deviationGroup = new QGroupBox(tr("Ecart en Cents"), referenceGroup);
    auto *deviationLayout = new QVBoxLayout(deviationGroup);
    deviationLayout->setSpacing(-10);
    deviationLayout->setContentsMargins(0, 0, 0, 0);
    // With stretch 1, the dial takes all the group's spare height, while the cents field stays at
    // its size, centred below it.
    deviationLayout->addWidget(correctionDial, 1);
    deviationLayout->addWidget(centsEdit, 0, Qt::AlignHCenter);
    // The group is at least 90 pixels tall, or taller when its contents need it, so the dial keeps
    // its 75-pixel minimum plus the field below.
    deviationGroup->setMinimumHeight(std::max(90, deviationGroup->minimumSizeHint().height()));

    auto *noteRow = new QHBoxLayout;
    noteRow->addLayout(noteColumn);
    noteRow->addWidget(deviationGroup);
    referenceLayout->addLayout(noteRow);

    // Column 2: the interval and the audio parameters.
    auto *intervalGroup = new QGroupBox(tr("Intervalle Freq1-Freq2"), window);
    auto *intervalForm = new QFormLayout(intervalGroup);
    // The label of this row is the units combo itself, so the chosen unit names the field beside
    // it.
    intervalForm->addRow(unitsCombo, unitsEdit);
    intervalForm->addRow(tr("En décimal"), decimalEdit);
    intervalForm->addRow(tr("En fraction"), fractionEdit);
    intervalForm->addRow(tr("Liste d'intervalles"), listButton);
    intervalForm->addRow(tr("Fréquence 2"), freq2Edit);

    auto *audioGroup = new QGroupBox(tr("Paramètres Audio"), window);
    auto *audioLayout = new QVBoxLayout(audioGroup);
    auto *volumeLayout = new QHBoxLayout(volumeGroup);
    volumeLayout->addWidget(volumeSlider);
    volumeLayout->addWidget(dbLabel);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Forme du Signal"), audioGroup), 0, 0);
    grid->addWidget(waveCombo, 0, 1);
    // The volume group spans rows 1 to 3 of column 0. Row 3 is empty in column 1, so its stretch
    // turns spare height into slider length.
    grid->addWidget(volumeGroup, 1, 0, 3, 1);
    grid->addWidget(wavePicture, 1, 1);
    grid->addWidget(parametersButton, 2, 1);
    // Height to spare goes to the volume slider.
    grid->setRowStretch(3, 1);
    grid->setVerticalSpacing(2);
    audioLayout->addLayout(grid);
    auto *rateRow = new QHBoxLayout;
    rateRow->addWidget(new QLabel(tr("Fe"), audioGroup));
    rateRow->addWidget(rateCombo);
    auto *durationLabel = new QLabel(tr("&Durée"), audioGroup);
    durationLabel->setBuddy(durationEdit);
    rateRow->addWidget(durationLabel);
    rateRow->addWidget(durationEdit);
    audioLayout->addLayout(rateRow);

    auto *column2 = new QVBoxLayout;
    column2->addWidget(intervalGroup);
    // With stretch 1, the audio group takes the height left in the column after the interval
    // group.
    column2->addWidget(audioGroup, 1);

    // Column 3: the actions.
    auto *tuneGroup = new QGroupBox(tr("Accorder"), window);
    auto *tuneLayout = new QVBoxLayout(tuneGroup);
    tuneLayout->addWidget(tunerButton);
    tuneLayout->addWidget(play1Button);
    tuneLayout->addWidget(play2Button);
    auto *saveGroup = new QGroupBox(tr("Enregistrer"), window);
    auto *saveLayout = new QVBoxLayout(saveGroup);
    saveLayout->addWidget(save1Button);
    saveLayout->addWidget(save2Button);
    auto *fileGroup = new QGroupBox(tr("Ecouter Fichier"), window);
    auto *fileLayout = new QVBoxLayout(fileGroup);
    fileLayout->addWidget(openButton);
    fileLayout->addWidget(loopCheck);
    fileLayout->addWidget(stopButton);
    auto *column3 = new QVBoxLayout;
    column3->addWidget(tuneGroup);
    column3->addWidget(saveGroup);
    column3->addWidget(fileGroup);
    // The trailing stretch keeps the three action groups packed at the top when the window is
    // taller than they need.
    column3->addStretch();

    // The top-level layout is installed on the window and places the three columns side by side.
    auto *main = new QHBoxLayout(window);
    main->addWidget(referenceGroup);
    main->addLayout(column2);
    main->addLayout(column3);
}
