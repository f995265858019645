/*
 * Builds the melody editor's widgets and lays them out in a dialog. setupUi creates each control,
 * gives it the object name of its member through named(), sets the table headers, places
 * everything in a three-by-three grid, and calls fitToFont last. fitToFont and the two header
 * setters dereference the members without checks, so setupUi must have run before any of them.
 * fitToFont raises least sizes to what the widgets' current fonts need, so it can run again after
 * a font or a style sheet has changed them.
 */
#include "melody/MelodyDlgUi.h"

#include "melody/EnvelopeGeometry.h"
#include "melody/NumericItem.h"
#include "melody/ScaleView.h"
#include "melody/ScoreView.h"
#include "synth/SampleRates.h"
#include "widgets/DecimalField.h"
#include "widgets/DialogKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The grey behind the score, set as both the Base and the Window colour of the score area's
// palette.
const QColor kGrey(106, 104, 100);

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression; findChild or a style sheet selector can then reach it by its member's name.
template <class T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

/// A field as wide as its least width or its longest text, whichever is more.
void fitField(QLineEdit *edit, int least, const QString &longest)
{
    // The longest text is measured in the field's own font, so the width follows a larger font.
    // For example, with a least width of 72, a 40-pixel text and a one-pixel frame, the result is
    // max(72, 40 + 10) = 72; in a font where the text takes 70 pixels it becomes 80.
    const int text = edit->fontMetrics().horizontalAdvance(longest);
    // The frame and the text margins of a line edit.
    const int chrome = 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    // A fixed width, so the field neither shrinks below its text nor stretches across its column.
    edit->setFixedWidth(std::max(least, text + chrome));
}

} // namespace

// Five labels, one for each of the five columns setupUi creates, in the order date, degree,
// octave, duration, amplitude.
void MelodyDlgUi::setNotesHeaders()
{
    tablNotes->setHorizontalHeaderLabels({tr("Date"), tr("Degré"), tr("Octave"), tr("Durée"), tr("Ampl.")});
}

// Each least size below is the larger of a pixel constant and a measure taken in the widget's
// current font, so a small font keeps the constant and a large one gets room for its text.
void MelodyDlgUi::fitToFont()
{
    // A least size set on a widget replaces what its text asks for: each is measured again.
    for (QPushButton *b : {nouveauButton, ouvrirButton, enregisterButton, ajouterButton, supprimerButton, synthButton,
                           wavButton, midiButton, envNouveauButton, envAjouterButton, envSupprimerButton})
        b->setMinimumWidth(std::max(kButtonWidth, b->sizeHint().width()));
    // Room for two lines plus an 8-pixel margin, never below 50: a line spacing of 16 gives 40, so
    // 50 is kept, and one of 30 gives 68.
    descriptionEdit->setMinimumHeight(std::max(50, 2 * descriptionEdit->fontMetrics().lineSpacing() + 8));
    // Sized for the widest value the field accepts: bound() below allows 30 to 300 with 2
    // decimals.
    fitField(tempoEdit, kButtonWidth, QStringLiteral("300.00"));
    // The widest value bound() below allows: up to 10000 with 3 decimals.
    fitField(freqRefEdit, kButtonWidth, QStringLiteral("10000.000"));
    // Same rule as the buttons: the button width, or the combo's own size hint when its longest
    // entry needs more.
    for (QComboBox *combo : {formeCombo, fechCombo})
        combo->setMinimumWidth(std::max(kButtonWidth, combo->sizeHint().width()));
    // A fixed height of three line spacings plus 30 pixels, at least 89: with 16-pixel lines, 78
    // is raised to 89.
    tablEnv->setFixedHeight(std::max(89, 3 * tablEnv->fontMetrics().lineSpacing() + 30));
    // A least size set on a group replaces what its layout asks for: never less than that.
    melodieGroup->setMinimumSize(QSize(kTableWidth, 155).expandedTo(melodieGroup->minimumSizeHint()));
    // expandedTo keeps the larger of each dimension, so the group never gets a minimum below what
    // its layout needs.
    enveloppeGroup->setMinimumSize(QSize(kTableWidth, 215).expandedTo(enveloppeGroup->minimumSizeHint()));
}

// Two labels, one for each of the envelope table's two columns.
void MelodyDlgUi::setEnvelopeHeaders()
{
    tablEnv->setHorizontalHeaderLabels({tr("Date"), tr("Amplitude")});
}

void MelodyDlgUi::setupUi(QDialog *dialog)
{
    dialog->setWindowTitle(tr("ZIB 0.10 - Synthèse d'une mélodie"));
    // setWindowFlags replaces the dialog's default flags with these two: a top-level window with a
    // minimise button.
    dialog->setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint);

    // Notes: the table, its buttons, the score.
    tablNotes = named(new QTableWidget(0, 5, dialog), "tablNotes");
    // Cells the table creates by itself are cloned from this NumericItem; the table takes
    // ownership of the prototype.
    tablNotes->setItemPrototype(new NumericItem);
    tablNotes->setMinimumWidth(kTableWidth);
    // A click selects a whole row, so a selection is always made of whole notes.
    tablNotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablNotes->horizontalHeader()->setStretchLastSection(true);
    // Columns start at their least width; the dialog widens them to their texts.
    tablNotes->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    // Rows stay in the order they were inserted; clicking a header does not reorder them.
    tablNotes->setSortingEnabled(false);
    // A date, a duration or an amplitude may be typed with a comma.
    DecimalField::takeDecimalCommas(tablNotes);
    // Set after the table exists, and again later through setNotesHeaders when its font changes.
    setNotesHeaders();

    nouveauButton = plainButton(tr("Nouveau"), "nouveauButton", dialog);
    nouveauButton->setToolTip(tr("Créer une nouvelle mélodie"));
    ouvrirButton = plainButton(tr("Ouvrir"), "ouvrirButton", dialog);
    ouvrirButton->setToolTip(tr("Ouvrir un fichier de mélodie"));
    enregisterButton = plainButton(tr("Enregister"), "enregisterButton", dialog);
    // Starts disabled, as do Ajouter and Supprimer below; nothing in this file enables them.
    enregisterButton->setEnabled(false);
    giveFileKeys(nouveauButton, ouvrirButton, enregisterButton);
    ajouterButton = plainButton(tr("Ajouter"), "ajouterButton", dialog);
    ajouterButton->setEnabled(false);
    supprimerButton = plainButton(tr("Supprimer"), "supprimerButton", dialog);
    supprimerButton->setEnabled(false);

    scoreArea = named(new QScrollArea(dialog), "scoreArea");
    // The palette is copied from the area, changed and set back, so its other roles keep their
    // values.
    QPalette grey = scoreArea->palette();
    grey.setColor(QPalette::Base, kGrey);
    grey.setColor(QPalette::Window, kGrey);
    scoreArea->setPalette(grey);
    scoreArea->setBackgroundRole(QPalette::Base);
    // Both the area and its viewport paint with Base, so grey shows wherever the score leaves part
    // of the viewport uncovered.
    scoreArea->viewport()->setBackgroundRole(QPalette::Base);
    scoreArea->setMinimumSize(kTableWidth, 204);
    // The horizontal bar is always shown, so the viewport's height stays the same whether or not
    // the score is wider than the area; the zoom slider goes in its corner.
    scoreArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    score = named(new ScoreView(dialog), "score");
    // The score fills the area, or more when the melody needs more: its least size.
    scoreArea->setWidgetResizable(true);
    // With widgetResizable, the area stretches the score to the viewport but never below the
    // score's minimum size; anything beyond that scrolls.
    scoreArea->setWidget(score);
    zoomSlider = named(new QSlider(Qt::Horizontal, scoreArea), "zoomSlider");
    // Four integer steps, starting at the lowest.
    zoomSlider->setRange(1, 4);
    zoomSlider->setValue(1);
    scoreArea->setCornerWidget(zoomSlider);

    // The intervals and the melody's header.
    intervallesGroup = named(new QGroupBox(tr("Intervalles"), dialog), "intervallesGroup");
    scale = named(new ScaleView(intervallesGroup), "scale");
    auto *scaleLayout = new QHBoxLayout(intervallesGroup);
    scaleLayout->addWidget(scale);

    melodieGroup = named(new QGroupBox(tr("Mélodie"), dialog), "melodieGroup");
    fichierLabel = named(new QLabel(tr("Fichier de mélodie : "), melodieGroup), "fichierLabel");
    titreLabel = named(new QLabel(tr("Titre"), melodieGroup), "titreLabel");
    titreEdit = named(new QLineEdit(melodieGroup), "titreEdit");
    auteurLabel = named(new QLabel(tr("Auteur"), melodieGroup), "auteurLabel");
    auteurEdit = named(new QLineEdit(melodieGroup), "auteurEdit");
    descriptionEdit = named(new QTextEdit(melodieGroup), "descriptionEdit");
    descriptionEdit->setPlainText(tr("Description"));
    auto *melodieLayout = new QGridLayout(melodieGroup);
    // The file label and the description span both columns; the title and author pairs put the
    // label on the left and the field on the right.
    melodieLayout->addWidget(fichierLabel, 0, 0, 1, 2);
    melodieLayout->addWidget(titreLabel, 1, 0);
    melodieLayout->addWidget(titreEdit, 1, 1);
    melodieLayout->addWidget(auteurLabel, 2, 0);
    melodieLayout->addWidget(auteurEdit, 2, 1);
    melodieLayout->addWidget(descriptionEdit, 3, 0, 1, 2);

    // The synthesis fields.
    tempoLabel = named(new QLabel(tr("Tempo (bpm)"), dialog), "tempoLabel");
    // Starts at 60 and is bounded to 30 … 300 with two decimals, the range fitToFont sizes the
    // field for.
    tempoEdit = named(new QLineEdit(QStringLiteral("60"), dialog), "tempoEdit");
    DecimalField::bound(tempoEdit, 30, 300, 2);
    tempoEdit->setToolTip(tr("Ajuster le tempo en battement par minute"));
    freqRefLabel = named(new QLabel(tr("Fréq. de Réf."), dialog), "freqRefLabel");
    freqRefEdit = named(new QLineEdit(QStringLiteral("440"), dialog), "freqRefEdit");
    // Bounded to 20 … 10000 with three decimals.
    DecimalField::bound(freqRefEdit, 20, 10000, 3);
    freqRefEdit->setToolTip(tr("Fréquence de référence limitée à l'intervalle [50;1000] Hz"));
    formeLabel = named(new QLabel(tr("Forme d'onde"), dialog), "formeLabel");
    formeCombo = named(new QComboBox(dialog), "formeCombo");
    formeCombo->addItems({tr("sinus"), tr("triangle"), tr("parabole"), tr("carré"), tr("rampe"), tr("synthèse")});
    // The first entry, sine, is selected at start.
    formeCombo->setCurrentIndex(0);
    formeCombo->setToolTip(tr("Forme du signal : sinus, triangle, parabole, etc."));
    fechLabel = named(new QLabel(tr("Fréq. Ech."), dialog), "fechLabel");
    fechCombo = named(new QComboBox(dialog), "fechCombo");
    // One entry per rate in kSampleRates, in that order, shown as the plain number;
    // kDefaultSampleRateIndex picks the entry that is selected at start.
    for (const int rate : kSampleRates)
        fechCombo->addItem(QString::number(rate));
    fechCombo->setCurrentIndex(kDefaultSampleRateIndex);
    fechCombo->setToolTip(tr("Fréquence d'échantillonnage"));
    synthButton = plainButton(tr("Synthétiser"), "synthButton", dialog);
    synthButton->setToolTip(tr("Synthétiser le son"));
    // As the default button, it is pressed by Enter anywhere in the dialog while it is enabled.
    synthButton->setDefault(true);
    synthButton->setEnabled(false);
    wavButton = plainButton(tr("Enregistrer"), "wavButton", dialog);
    wavButton->setToolTip(tr("Enregistrer le rendu sonore sous format wav"));
    wavButton->setEnabled(false);
    midiCombo = named(new QComboBox(dialog), "midiCombo");
    // Index 0 is tuning changes and index 1 is pitch bends, in the order added.
    midiCombo->addItem(tr("Changements d'accord"));
    midiCombo->addItem(tr("Pitch bends"));
    midiCombo->setToolTip(tr("Accord des notes d'un fichier MIDI : changements d'accord MIDI Tuning Standard, ou "
                             "pitch bends, une voie par note, pour les synthétiseurs qui les ignorent"));
    scalaCheck = named(new QCheckBox(tr(".scl et .kbm"), dialog), "scalaCheck");
    scalaCheck->setToolTip(tr("Écrire aussi la gamme et le clavier Scala de la liste à côté du fichier MIDI"));
    midiButton = plainButton(tr("Exporter MIDI…"), "midiButton", dialog);
    midiButton->setToolTip(tr("Exporter la mélodie en fichier MIDI"));
    midiButton->setEnabled(false);

    // The envelope: its table, its buttons and the place of its drawing.
    enveloppeGroup = named(new QGroupBox(tr("Enveloppe"), dialog), "enveloppeGroup");
    // Two columns (date and amplitude), set up like the notes table: numeric prototype, row
    // selection, no sorting, comma decimals.
    tablEnv = named(new QTableWidget(0, 2, enveloppeGroup), "tablEnv");
    tablEnv->setItemPrototype(new NumericItem);
    tablEnv->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablEnv->horizontalHeader()->setStretchLastSection(true);
    tablEnv->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    tablEnv->setSortingEnabled(false);
    DecimalField::takeDecimalCommas(tablEnv);
    setEnvelopeHeaders();
    envNouveauButton = plainButton(tr("Nouveau"), "envNouveauButton", enveloppeGroup);
    envAjouterButton = plainButton(tr("Ajouter"), "envAjouterButton", enveloppeGroup);
    envAjouterButton->setEnabled(false);
    envSupprimerButton = plainButton(tr("Supprimer"), "envSupprimerButton", enveloppeGroup);
    envSupprimerButton->setEnabled(false);
    envelopeArea = named(new QWidget(enveloppeGroup), "envelopeArea");
    // The zero line and the right edge are drawn one pixel past the box, 294 × 65 at least.
    envelopeArea->setMinimumSize(EnvelopeGeometry::kWidth + 1, EnvelopeGeometry::kHeight + 1);
    // Expanding in both directions, and added with stretch 1 below, so extra room in the group
    // goes to the drawing.
    envelopeArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *envButtons = new QVBoxLayout;
    envButtons->addWidget(envNouveauButton);
    envButtons->addWidget(envAjouterButton);
    envButtons->addWidget(envSupprimerButton);
    // The stretch keeps the three buttons together at the top, next to the table.
    envButtons->addStretch();
    auto *envTop = new QHBoxLayout;
    // Stretch 1 gives the table all the row's extra width; the buttons keep their least width.
    envTop->addWidget(tablEnv, 1);
    envTop->addLayout(envButtons);
    auto *envLayout = new QVBoxLayout(enveloppeGroup);
    envLayout->addLayout(envTop);
    envLayout->addWidget(envelopeArea, 1);

    // The grid.
    auto *notesButtons = new QVBoxLayout;
    // Same order as the buttons fitToFont measures.
    for (QPushButton *b : {nouveauButton, ouvrirButton, enregisterButton, ajouterButton, supprimerButton})
        notesButtons->addWidget(b);
    notesButtons->addStretch();

    auto *fields = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{tempoLabel, tempoEdit, freqRefLabel, freqRefEdit, formeLabel,
                                                       formeCombo, fechLabel, fechCombo})
        fields->addWidget(w);
    // The stretch separates the fields at the top from the action buttons at the bottom; the
    // 8-pixel gap below sets the MIDI controls apart from Synthétiser and Enregistrer.
    fields->addStretch();
    fields->addWidget(synthButton);
    fields->addWidget(wavButton);
    fields->addSpacing(8);
    fields->addWidget(midiCombo);
    fields->addWidget(scalaCheck);
    fields->addWidget(midiButton);

    auto *grid = new QGridLayout(dialog);
    grid->addWidget(tablNotes, 0, 0);
    grid->addLayout(notesButtons, 0, 1);
    grid->addWidget(scoreArea, 0, 2);
    grid->addWidget(intervallesGroup, 1, 0);
    grid->addWidget(melodieGroup, 2, 0);
    // The fields span rows 1 and 2 of the middle column, and the envelope group spans the same
    // rows on the right.
    grid->addLayout(fields, 1, 1, 2, 1);
    grid->addWidget(enveloppeGroup, 1, 2, 2, 1);
    // A larger window goes to the table and the score, and to the envelope drawing and the
    // description under them.
    grid->setRowStretch(0, 1);
    // Only columns 0 and 2 stretch, so the middle column of buttons and fields stays at its least
    // width.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    // Called last, once every widget is in its layout, because the group minimums come from
    // minimumSizeHint, which the layouts supply.
    fitToFont();
}
