/*
 * Builds every widget and layout of the modal model editor's window and keeps them as members, so
 * that the dialog can connect them, read them and enable or hide them later. setupUi creates the
 * header fields, the mode table, the edition buttons and the creation group (structure, modes,
 * percussion point, damping coefficients and the chart's room). It then calls setupAnalysis for
 * the recorded-sound group, and only after that lays all the groups out in one grid. Widths come
 * from font metrics of sample texts, through lineEditWidth and boundWidth, so that each field fits
 * its longest value in the user's font.
 */
#include "modal/MMod_DomUi.h"

#include "modal/DampingLaw.h"
#include "modal/ModeChart.h"
#include "modal/PhysicalModel.h"
#include "modal/ModeSpectrumView.h"
#include "widgets/DecimalField.h"
#include "widgets/DialogKeys.h"
#include "widgets/FontRefit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Makes a line edit owned by parent, with the object name and tip given; an empty tip leaves the
// edit without one.
QLineEdit *field(const char *name, const QString &text, const QString &tip, QWidget *parent)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(tip);
    return e;
}

/// Width a line edit needs to show text whole: the text, the edit's frame and margins, the caret.
int lineEditWidth(const QLineEdit *e, const QString &text)
{
    // The style, rather than fixed numbers, gives the frame, so the width follows the platform's
    // look.
    QStyleOptionFrame option;
    option.initFrom(e);
    // The width 200 is arbitrary: only the difference between it and the contents rectangle is
    // kept, so it cancels out.
    option.rect = QRect(0, 0, 200, e->sizeHint().height());
    option.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e);
    const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
    const QMargins margins = e->textMargins();
    // Example: if the contents rectangle is 194 pixels wide and the text margins are zero, frame
    // is 6; a text 50 pixels wide then needs 50 + 6 + 4 + 1 = 61 pixels.
    const int frame = option.rect.width() - contents.width() + margins.left() + margins.right();
    // QLineEdit keeps 2 pixels on each side of its text, and one more for the caret.
    return e->fontMetrics().horizontalAdvance(text) + frame + 2 * 2 + 1;
}

/// At least what its longest text needs; at most that or `least` pixels, whichever is more.
void boundWidth(QLineEdit *e, int least, const QString &longest)
{
    // Polishing first applies the style and font the edit will be shown with, so the measure is
    // taken in that font.
    e->ensurePolished();
    const int needed = lineEditWidth(e, longest);
    e->setMinimumWidth(needed);
    // Example: with least 60, a text needing 45 gives an edit from 45 to 60 pixels wide; a text
    // needing 80 fixes it at exactly 80.
    e->setMaximumWidth(std::max(least, needed));
}

} // namespace

void MMod_DomUi::setupAnalysis(QDialog *dialog)
{
    // Only created here; setupUi places it in the last row of the window's grid.
    analysisGroup = new QGroupBox(tr("Modèle d'un son enregistré"), dialog);
    analysisGroup->setObjectName(QStringLiteral("analyseGroup"));
    analyseButton = plainButton(tr("Analyser un son…"), "analyserButton", analysisGroup);
    analyseButton->setToolTip(tr("Mesurer les modes d'un son frappé enregistré (fichier WAV) et en faire le modèle"));
    sourceCombo = new QComboBox(analysisGroup);
    sourceCombo->setObjectName(QStringLiteral("sourceCombo"));
    // The item order is the index order: index 0 is a WAV file, index 1 is the tuner.
    sourceCombo->addItems({tr("d'un fichier WAV"), tr("des dernières secondes de l'accordeur")});
    sourceCombo->setToolTip(tr("Le son analysé : un fichier WAV, ou les dernières secondes que l'accordeur a "
                               "entendues"));
    startEdit = field("debutEdit", QString(), tr("Début de la partie analysée, en secondes ; vide : au maximum de "
                                                 "l'attaque"),
                      analysisGroup);
    // 9999.999 is the widest value these arguments allow, and boundWidth later sizes the edit for
    // exactly that text.
    DecimalField::bound(startEdit, 0, 9999, 3);
    startEdit->setPlaceholderText(tr("auto"));
    endEdit = field("finEdit", QString(), tr("Fin de la partie analysée, en secondes ; vide : où le son a perdu "
                                             "60 dB"),
                    analysisGroup);
    DecimalField::bound(endEdit, 0, 9999, 3);
    endEdit->setPlaceholderText(tr("auto"));
    modesWantedEdit = field("modesVoulusEdit", QStringLiteral("0"),
                            tr("Nombre de modes gardés, les plus forts ; 0 : tous ceux trouvés"), analysisGroup);
    // Same upper limit as the modes field of the creation group.
    DecimalField::bound(modesWantedEdit, 0, PhysicalModel::kMaxModes, 0);
    listenOriginalButton = plainButton(tr("Écouter l'original"), "ecouterOriginalButton", analysisGroup);
    listenOriginalButton->setToolTip(tr("Jouer la partie analysée du son"));
    listenModelButton = plainButton(tr("Écouter le modèle"), "ecouterModeleButton", analysisGroup);
    listenModelButton->setToolTip(tr("Jouer le modèle mesuré, à la hauteur du son"));
    // Both start disabled, since nothing has been analysed yet when the window opens.
    for (QPushButton *b : {listenOriginalButton, listenModelButton})
        b->setEnabled(false);
    partLabel = new QLabel(analysisGroup);
    partLabel->setObjectName(QStringLiteral("partieLabel"));
    residualLabel = new QLabel(analysisGroup);
    residualLabel->setObjectName(QStringLiteral("residuLabel"));
    residualLabel->setToolTip(tr("Ce qui sépare le modèle du son, sous le niveau du son"));
    dampingResidualLabel = new QLabel(analysisGroup);
    dampingResidualLabel->setObjectName(QStringLiteral("residuAmortLabel"));
    dampingResidualLabel->setToolTip(
        tr("Écart quadratique moyen des amortissements mesurés à la loi d'amortissement ajustée"));
    tuningCombo = new QComboBox(analysisGroup);
    tuningCombo->setObjectName(QStringLiteral("accordCombo"));
    tuningCombo->addItems({tr("Structure choisie"), tr("Lame de marimba (1 : 4 : 10)"),
                           tr("Lame de xylophone (1 : 3 : 6)")});
    tuningCombo->setToolTip(tr("Rapports auxquels les modes mesurés sont comparés"));
    deviationsList = new QListWidget(analysisGroup);
    deviationsList->setObjectName(QStringLiteral("ecartsList"));
    deviationsList->setToolTip(tr("Écart de chaque mode mesuré au rapport de son rang, en cents"));
    // The list only shows deviations; nothing in it can be picked.
    deviationsList->setSelectionMode(QAbstractItemView::NoSelection);
    // As tall as the rows beside it, three lines at least (below); it scrolls.
    deviationsList->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Ignored);

    spectrumView = new ModeSpectrumView(analysisGroup);
    spectrumView->setObjectName(QStringLiteral("spectreView"));
    spectrumView->setToolTip(tr("Spectre de la partie analysée ; en rouge, les modes mesurés"));

    busyBar = new QProgressBar(analysisGroup);
    busyBar->setObjectName(QStringLiteral("analyseEnCoursBar"));
    // No measure of how far the analysis has come: the bar only says that it runs.
    busyBar->setRange(0, 0);
    busyBar->setTextVisible(false);
    busyBar->setToolTip(tr("Analyse en cours"));
    cancelButton = plainButton(tr("Annuler"), "annulerAnalyseButton", analysisGroup);
    cancelButton->setToolTip(tr("Abandonner l'analyse : le modèle reste tel qu'il est"));
    // Both start hidden. Because each keeps its room while hidden, showing them later does not
    // shift partLabel or the tuning combo.
    for (QWidget *w : {static_cast<QWidget *>(busyBar), static_cast<QWidget *>(cancelButton)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        w->hide();
    }

    auto *partRow = new QHBoxLayout;
    partRow->addWidget(analyseButton);
    partRow->addWidget(sourceCombo);
    partRow->addWidget(new QLabel(tr("Début (s)"), analysisGroup));
    partRow->addWidget(startEdit);
    partRow->addWidget(new QLabel(tr("Fin (s)"), analysisGroup));
    partRow->addWidget(endEdit);
    partRow->addWidget(new QLabel(tr("Modes voulus"), analysisGroup));
    partRow->addWidget(modesWantedEdit);
    partRow->addStretch();
    auto *listenRow = new QHBoxLayout;
    listenRow->addWidget(listenOriginalButton);
    listenRow->addWidget(listenModelButton);
    listenRow->addWidget(residualLabel);
    // The stretch gives this label the row's spare width, so the buttons stay at their own size.
    listenRow->addWidget(dampingResidualLabel, 1);
    auto *tuningRow = new QHBoxLayout;
    tuningRow->addWidget(new QLabel(tr("Écarts à l'accord :"), analysisGroup));
    tuningRow->addWidget(tuningCombo);
    // The part analysed under the fields that give it, beside what shows that it is measured.
    tuningRow->addWidget(partLabel, 1);
    tuningRow->addWidget(busyBar);
    tuningRow->addWidget(cancelButton);
    auto *rows = new QVBoxLayout;
    rows->addLayout(partRow);
    rows->addLayout(listenRow);
    rows->addLayout(tuningRow);
    // The spectrum takes the group's spare height; the three rows above keep theirs.
    rows->addWidget(spectrumView, 1);
    auto *analysisLayout = new QHBoxLayout(analysisGroup);
    analysisLayout->addLayout(rows, 1);
    // Beside the rows, with its vertical policy Ignored, the list's height follows the rows'
    // height instead of its own content.
    analysisLayout->addWidget(deviationsList);

    // The labels keep the room of their widest text, so that nothing moves when they change.
    refitOnFontChange(analysisGroup, [this](QWidget *) {
        const auto fit = [](QLabel *label, const QString &widest) {
            // Four pixels of slack keep the widest text from being clipped by rounding.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 4);
        };
        // The fields allow up to 9999.999 seconds, so two such values make the widest part text.
        fit(partLabel, tr("Partie : %1 – %2 s").arg(QStringLiteral("9999.999"), QStringLiteral("9999.999")));
        fit(residualLabel, tr("Résidu : %1 dB").arg(QStringLiteral("−99.9")));
        fit(dampingResidualLabel,
            tr("Résidu de l'amortissement : %1 s⁻¹").arg(QStringLiteral("9999.99")));
        // A line a mode, the widest with its scroll bar; three lines at least.
        const QFontMetrics metrics = deviationsList->fontMetrics();
        // Width is the widest line (a three-digit mode number and a five-digit deviation), plus
        // the scroll bar, the frame on both sides and 12 pixels of padding.
        deviationsList->setMinimumWidth(
            metrics.horizontalAdvance(tr("Mode %1 : %2 cents").arg(QStringLiteral("100"), QStringLiteral("−9999.9"))) +
            deviationsList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, deviationsList) +
            2 * deviationsList->frameWidth() + 12);
        // Three lines plus both frames and 8 pixels, so at least three deviations show before the
        // list scrolls.
        deviationsList->setMinimumHeight(3 * metrics.lineSpacing() + 2 * deviationsList->frameWidth() + 8);
    });
}

void MMod_DomUi::setupUi(QDialog *dialog)
{
    // The header and the description.
    fileLabel = new QLabel(dialog);
    fileLabel->setObjectName(QStringLiteral("fichierLabel"));
    // A long file name is elided rather than widening the window.
    fileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleEdit = field("titreEdit", QString(), QString(), dialog);
    authorEdit = field("auteurEdit", QString(), QString(), dialog);
    modeCountLabel = new QLabel(dialog);
    modeCountLabel->setObjectName(QStringLiteral("partielsLabel"));

    descriptionEdit = new QTextEdit(dialog);
    descriptionEdit->setObjectName(QStringLiteral("descEdit"));
    descriptionEdit->setAcceptRichText(false);
    descriptionEdit->setPlainText(tr("Description du modèle"));
    descriptionEdit->setToolTip(tr("Ecrire une description du modèle"));
    // Capped at 100 pixels, the description leaves spare height to the table and the chart.
    descriptionEdit->setMaximumHeight(100);

    // Three columns, in this order: frequency, damping, weight; the titles below name them in the
    // same order.
    table = new QTableWidget(0, 3, dialog);
    table->setObjectName(QStringLiteral("table"));
    table->setHorizontalHeaderLabels({tr("Fréquence"), tr("Amort."), tr("Poids")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
    // With sorting off, rows keep the order in which they were added.
    table->setSortingEnabled(false);
    // A frequency, a damping or a weight may be typed with a comma.
    DecimalField::takeDecimalCommas(table);
    // A style sheet gives the table its font when it is polished: it is measured in that font.
    table->ensurePolished();
    // Each column as wide as a generated value of 6 digits, say -0.0998065, or its title.
    const int cellWidth = table->fontMetrics().horizontalAdvance(QStringLiteral("-0.0998065")) + 12;
    // First each column fits its title; the loop then widens any column narrower than cellWidth
    // and sums the results.
    table->resizeColumnsToContents();
    int width = 0;
    for (int c = 0; c < 3; ++c) {
        table->setColumnWidth(c, std::max(cellWidth, table->columnWidth(c)));
        width += table->columnWidth(c);
    }
    // The table's least width holds all three columns, its frame on both sides and a vertical
    // scroll bar, so a long list does not hide the last column.
    table->setMinimumWidth(width + 2 * table->frameWidth() +
                           table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table));

    // Edition.
    editionGroup = new QGroupBox(tr("Edition"), dialog);
    editionGroup->setObjectName(QStringLiteral("editionGroup"));
    openButton = plainButton(tr("Ouvrir"), "ouvrirButton", editionGroup);
    addButton = plainButton(tr("Ajouter"), "ajouterButton", editionGroup);
    // Disabled at start, since the editor opens without a document.
    addButton->setEnabled(false);
    addButton->setToolTip(tr("Cliquer pour ajouter un mode vibratoire"));
    removeButton = plainButton(tr("Supprimer"), "supprimerButton", editionGroup);
    // Disabled until a row is selected (selectRow).
    removeButton->setEnabled(false);
    removeButton->setToolTip(tr("Selectionner un mode et cliquer pour supprimer"));
    newButton = plainButton(tr("Nouveau"), "nouveauButton", editionGroup);
    saveButton = plainButton(tr("Enregistrer"), "enregistrerButton", editionGroup);
    saveButton->setToolTip(tr("Enregistrer le modèle dans un fichier XML"));
    giveFileKeys(newButton, openButton, saveButton);
    dampingCheck = new QCheckBox(tr("Coeff. Amort"), editionGroup);
    dampingCheck->setObjectName(QStringLiteral("amortCheck"));
    QFont small = dampingCheck->font();
    // A 7-point font keeps the check box's label as narrow as the buttons above it.
    small.setPointSize(7);
    dampingCheck->setFont(small);
    dampingCheck->setChecked(true);
    // Owned by the dialog rather than the edition group; it sits under the group in editionColumn.
    selectButton = plainButton(tr("Selectionner"), "selectionnerButton", dialog);
    selectButton->setToolTip(tr("Selectionner le modèle courant"));

    auto *editionLayout = new QVBoxLayout(editionGroup);
    for (QWidget *w : {static_cast<QWidget *>(openButton), static_cast<QWidget *>(addButton),
                       static_cast<QWidget *>(removeButton), static_cast<QWidget *>(newButton),
                       static_cast<QWidget *>(saveButton), static_cast<QWidget *>(dampingCheck)})
        editionLayout->addWidget(w);

    // Creation of physical models.
    creationGroup = new QGroupBox(tr("Création de modèles Corde/Tige ou Barre/Poutre"), dialog);
    creationGroup->setObjectName(QStringLiteral("creationGroup"));
    structureCombo = new QComboBox(creationGroup);
    structureCombo->setObjectName(QStringLiteral("structureCombo"));
    // One item for each structure, so item i names structure i.
    for (int i = 0; i < PhysicalModel::kStructureCount; ++i)
        structureCombo->addItem(PhysicalModel::name(i));
    structureCombo->setToolTip(tr("Choisir une structure vibrante dans la liste"));
    pictureLabel = new QLabel(creationGroup);
    pictureLabel->setObjectName(QStringLiteral("imageLabel"));
    // Fixed at 140 by 40 pixels; markerOffset places the percussion marker at the foot of this
    // picture.
    pictureLabel->setFixedSize(140, 40);

    modesEdit = field("modesEdit", QStringLiteral("1"), tr("Nombre de modes à créer"), creationGroup);
    // At least one mode is created, and at most kMaxModes.
    DecimalField::bound(modesEdit, 1, PhysicalModel::kMaxModes, 0);
    pointEdit = field("pointEdit", QStringLiteral("0.3"),
                      tr("Position du point de percussion est un nombre entre 0 et 1"), creationGroup);
    // The position is a fraction of the structure's length, kept between 0 and 1 with two
    // decimals.
    DecimalField::bound(pointEdit, 0, 1, 2);

    dampingGroup = new QGroupBox(tr("Amortissement"), creationGroup);
    dampingGroup->setObjectName(QStringLiteral("amortGroup"));
    externalEdit = field("externeEdit", QStringLiteral("0"),
                         tr("Amortissement externe, affecte tous les modes de façon uniforme"), dampingGroup);
    // Index 0 of kMaxCoefficient bounds the external coefficient; 1 and 2 (below) bound the
    // hysteresis and internal ones.
    DecimalField::bound(externalEdit, 0, DampingLaw::kMaxCoefficient[0], DampingLaw::kCoefficientDecimals);
    hysteresisEdit = field("hysteresisEdit", QStringLiteral("0"),
                           tr("Amortissement par hystérésis, affecte chaque mode proportionnellement à sa fréquence"),
                           dampingGroup);
    DecimalField::bound(hysteresisEdit, 0, DampingLaw::kMaxCoefficient[1], DampingLaw::kCoefficientDecimals);
    internalEdit = field("interneEdit", QStringLiteral("0"),
                         tr("Amortissement interne (visoélastique), affecte chaque mode proportionnellement au "
                            "carré de sa fréquence"),
                         dampingGroup);
    DecimalField::bound(internalEdit, 0, DampingLaw::kMaxCoefficient[2], DampingLaw::kCoefficientDecimals);
    applyButton = plainButton(tr("Appliquer"), "appliquerButton", dampingGroup);
    applyButton->setToolTip(tr("Appliquer les coefficients d'amortissement"));
    createButton = plainButton(tr("Créer"), "creerButton", creationGroup);

    chartArea = new QWidget(creationGroup);
    chartArea->setObjectName(QStringLiteral("chartArea"));
    // The staff at its drawn size at least, scaled up when the window grows.
    chartArea->setMinimumSize(ModeChart::staffFrame().size());
    // Expanding in both directions, the chart's room takes what the window gains, and
    // chartTransform scales the staff to that room.
    chartArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *dampingForm = new QFormLayout;
    dampingForm->addRow(tr("Externe"), externalEdit);
    dampingForm->addRow(tr("Hystérésis"), hysteresisEdit);
    dampingForm->addRow(tr("Interne"), internalEdit);
    auto *dampingLayout = new QVBoxLayout(dampingGroup);
    dampingLayout->addLayout(dampingForm);
    dampingLayout->addWidget(applyButton);

    auto *modesForm = new QFormLayout;
    modesForm->addRow(tr("Modes"), modesEdit);
    modesForm->addRow(tr("Point Perc."), pointEdit);
    auto *leftColumn = new QVBoxLayout;
    leftColumn->addLayout(modesForm);
    leftColumn->addWidget(chartArea, 1);

    // Under the picture, room for the marker of the percussion point that the dialog paints.
    auto *imageColumn = new QVBoxLayout;
    imageColumn->addWidget(pictureLabel);
    // This spacing keeps room under the picture for the marker that paintEvent draws.
    imageColumn->addSpacing(kMarkerRoom);

    auto *creationLayout = new QGridLayout(creationGroup);
    // Row 0 holds the structure list and the picture. The left column spans rows 1 and 2; the
    // damping group and "Créer" stack on the right.
    creationLayout->addWidget(structureCombo, 0, 0);
    creationLayout->addLayout(imageColumn, 0, 1);
    creationLayout->addLayout(leftColumn, 1, 0, 2, 1);
    creationLayout->addWidget(dampingGroup, 1, 1);
    creationLayout->addWidget(createButton, 2, 1);

    // Must run before the grid below adds analysisGroup, which does not exist until this call
    // creates it.
    setupAnalysis(dialog);

    // The window.
    auto *header = new QFormLayout;
    header->addRow(tr("Fichier :"), fileLabel);
    header->addRow(tr("Titre :"), titleEdit);
    header->addRow(tr("Auteur :"), authorEdit);
    header->addRow(tr("Partiels :"), modeCountLabel);

    auto *editionColumn = new QVBoxLayout;
    editionColumn->addWidget(editionGroup);
    editionColumn->addWidget(selectButton);
    editionColumn->addStretch();

    auto *grid = new QGridLayout(dialog);
    grid->addLayout(header, 0, 0);
    // The description spans the two columns to the right of the header.
    grid->addWidget(descriptionEdit, 0, 1, 1, 2);
    grid->addWidget(table, 1, 0);
    grid->addLayout(editionColumn, 1, 1);
    grid->addWidget(creationGroup, 1, 2);
    // The analysis group spans all three columns, under everything else.
    grid->addWidget(analysisGroup, 2, 0, 1, 3);
    // Width to spare goes to the table and to the chart.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    // Height to spare goes to the table, the chart and the deviations' list.
    grid->setRowStretch(1, 1);

    // Least sizes; each grows to its text in the user's font.
    boundWidth(modesEdit, 60, QStringLiteral("100"));
    boundWidth(pointEdit, 60, QStringLiteral("0.99"));
    // A law measured in a sound has coefficients of four significant digits, per Hz and per Hz²;
    // the three fields alike.
    boundWidth(externalEdit, 60, QStringLiteral("0.0000000001234"));
    boundWidth(hysteresisEdit, 60, QStringLiteral("0.0000000001234"));
    boundWidth(internalEdit, 60, QStringLiteral("0.0000000001234"));
    // At least 75 pixels, or wider when the text in the user's font needs it.
    for (QPushButton *b : {applyButton, createButton}) {
        b->ensurePolished();
        b->setFixedWidth(std::max(75, b->sizeHint().width()));
    }
    // A group's size hint leaves its title out; its minimum size hint does not.
    const auto wide = [](const QWidget *w) { return std::max(w->sizeHint().width(), w->minimumSizeHint().width()); };
    // The edition group is no wider than its widest hint, or 100 pixels when both hints are
    // smaller.
    editionGroup->setMaximumWidth(std::max(100, wide(editionGroup)));
    // The select button is as wide as the edition group above it, unless its own text needs more.
    selectButton->setMaximumWidth(std::max(editionGroup->maximumWidth(), wide(selectButton)));

    boundWidth(startEdit, 60, QStringLiteral("9999.999"));
    boundWidth(endEdit, 60, QStringLiteral("9999.999"));
    // Three digits hold the largest number of modes this field allows.
    boundWidth(modesWantedEdit, 60, QStringLiteral("100"));

    dialog->setWindowTitle(tr("ZIB-Edition d'un modèle de synthèse"));
    // Makes the dialog a top-level window with minimise and close buttons.
    dialog->setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // At least as wide as it was drawn for; it can be enlarged from there.
    dialog->setMinimumWidth(std::max(733, dialog->sizeHint().width()));
}
