/*
 * Builds the widgets of the partials window and places them: setupUi runs createWidgets, which
 * makes the widgets and fills the struct's pointers, before layOut, which needs those pointers to
 * build the rows, the splitter and the two small "Suivi" and "Cible" labels. Every widget is
 * created with the dialog as its parent. The static text functions serve twice: once for what a
 * label shows, and once, with sample values, for the widest text its room is reserved for. That
 * keeps a label the same width when its text changes.
 */
#include "analysis/PartialsDlgUi.h"

#include "analysis/SpectrumView.h"
#include "analysis/WaveformView.h"
#include "widgets/DialogKeys.h"
#include "widgets/FontRefit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A QLabel with the given object name and parent, and no text yet.
QLabel *label(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

/// Keeps the room of the widest of texts in label's font, so that nothing moves when it changes.
void keepRoomOf(QLabel *label, const QStringList &texts)
{
    // The lambda holds its own copy of texts, because it may run after keepRoomOf has returned and
    // the list passed in is gone.
    refitOnFontChange(label, [texts](QWidget *w) {
        int widest = 0;
        for (const QString &t : texts)
            widest = std::max(widest, w->fontMetrics().horizontalAdvance(t));
        // Four pixels of slack beyond the widest text.
        w->setMinimumWidth(widest + 4);
    });
}

} // namespace

QString PartialsDlgUi::fundamentalText(double hz)
{
    // Zero, a negative value or NaN gives the dash; 440 gives "Fondamentale : 440.00 Hz".
    return hz > 0 ? tr("Fondamentale : %1 Hz").arg(QString::number(hz, 'f', 2)) : tr("Fondamentale : —");
}

QString PartialsDlgUi::bText(double b, double deviation)
{
    // NaN or an infinity gives the dash. A finite b whose deviation is not finite still shows,
    // with "?" in place of the deviation.
    if (!std::isfinite(b))
        return tr("B : —");
    return tr("B = %1 ± %2").arg(QString::number(b, 'e', 2),
                                 std::isfinite(deviation) ? QString::number(deviation, 'e', 1) : QStringLiteral("?"));
}

QString PartialsDlgUi::partText(double from, double to)
{
    // Written as !(to > from) so that a NaN bound and an empty or reversed part all give the dash;
    // partText(0, 0) gives the text shown before any analysis.
    if (!(to > from))
        return tr("Partie analysée : —");
    return tr("Partie analysée : %1 – %2 s").arg(QString::number(from, 'f', 3), QString::number(to, 'f', 3));
}

QString PartialsDlgUi::analysingText()
{
    return tr("Analyse en cours…");
}

QString PartialsDlgUi::noPartialText()
{
    return tr("Aucun partiel ne se détache");
}

QString PartialsDlgUi::microphoneText()
{
    return tr("Entrée du micro");
}

QString PartialsDlgUi::waitingText()
{
    return tr("En attente du son : « Analyse » dans l'accordeur");
}

void PartialsDlgUi::setupUi(QDialog *dialog)
{
    createWidgets(dialog);
    layOut(dialog);
    dialog->setWindowTitle(tr("ZIB - Partiels"));
    // The minimize and maximize buttons, together with the size grip, let the window be enlarged.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    dialog->setSizeGripEnabled(true);
}

void PartialsDlgUi::createWidgets(QDialog *dialog)
{
    openButton = plainButton(tr("Ouvrir un son…"), "ouvrirButton", dialog);
    openButton->setToolTip(tr("Ouvrir un fichier WAV et en analyser les partiels"));
    fileLabel = label("fichierLabel", dialog);
    fileLabel->setText(tr("Aucun son ouvert"));
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The check box shares its text with microphoneText(), so code that names this entry elsewhere
    // matches it.
    microphoneCheck = new QCheckBox(microphoneText(), dialog);
    microphoneCheck->setObjectName(QStringLiteral("microCheck"));
    microphoneCheck->setToolTip(tr("Analyser sans cesse les dernières 1,5 secondes que l'accordeur entend,\n"
                                   "cinq fois par seconde tant qu'il écoute"));

    waveform = new WaveformView(dialog);
    waveform->setObjectName(QStringLiteral("enveloppe"));

    partLabel = label("partieLabel", dialog);
    partLabel->setText(partText(0, 0));
    // The room reserved fits times with three whole digits and three decimals, the sample using
    // the digits 8 and 9.
    keepRoomOf(partLabel, {partText(888.888, 999.999)});

    trackingBox = new QComboBox(dialog);
    trackingBox->setObjectName(QStringLiteral("suiviBox"));
    // The index of each entry follows PartialAnalysis::Tracking, so the order here must stay in
    // step with that enum.
    trackingBox->addItems({tr("Cordes, anches, voix"), tr("Barres, cloches, plaques")});
    trackingBox->setToolTip(tr("Cordes, anches, voix : le partiel k est cherché près de k·f0·√(1 + B·k²).\n"
                               "Barres, cloches, plaques : les pics les plus forts, où qu'ils soient."));

    targetBox = new QComboBox(dialog);
    targetBox->setObjectName(QStringLiteral("cibleBox"));
    // The order of the entries must match the Target enum, whose values are these indices.
    targetBox->addItems({tr("Harmonique"), tr("Corde raide (B mesuré)"), tr("Modèle courant"),
                         tr("Marimba 1 : 4 : 10"), tr("Xylophone 1 : 3 : 6"), tr("Barre libre 1 : 2,756 : 5,404")});
    targetBox->setToolTip(tr("La série à laquelle la colonne « Écart cible » mesure les partiels.\n"
                             "Modèle courant : les modes du modèle de la synthèse de la fenêtre principale."));

    fundamentalLabel = label("fondamentaleLabel", dialog);
    fundamentalLabel->setText(fundamentalText(0));
    // Room for a five-digit frequency with two decimals.
    keepRoomOf(fundamentalLabel, {fundamentalText(88888.88)});
    bLabel = label("inharmoniciteLabel", dialog);
    // NaN for both values makes the label start with "B : —".
    bLabel->setText(bText(qQNaN(), qQNaN()));
    bLabel->setToolTip(tr("Inharmonicité B de la corde raide ajustée aux partiels, f_k = k·f0·√(1 + B·k²),\n"
                          "et son écart type"));
    // The sample has a minus sign and two-digit exponents, so that any value bText writes fits.
    keepRoomOf(bLabel, {bText(-8.88e-88, 8.8e-88)});
    statusLabel = label("etatLabel", dialog);
    // The status label starts empty but keeps room for the widest of its three messages.
    keepRoomOf(statusLabel, {analysingText(), noPartialText(), waitingText()});

    // No rows at first; the header labels below must follow the order of the Column enum.
    table = new QTableWidget(0, ColumnCount, dialog);
    table->setObjectName(QStringLiteral("tableau"));
    // Two lines each, so that the columns are as narrow as their figures.
    table->setHorizontalHeaderLabels({tr("k"), tr("Fréquence\n(Hz)"), tr("Niveau\n(dB)"), tr("Écart\nharmonique (c)"),
                                      tr("Écart corde\nraide (c)"), tr("Écart\ncible (c)"), tr("Décroissance\n(dB/s)"),
                                      tr("T60\n(s)"), tr("2e composante\n(Hz)"), tr("Battement\n(Hz)")});
    // The table is read-only. A contiguous selection keeps what the user selects a single
    // rectangular block.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setMinimumHeight(120);

    spectrum = new SpectrumView(dialog);
    spectrum->setObjectName(QStringLiteral("spectre"));

    copyButton = plainButton(tr("Copier"), "copierButton", dialog);
    copyButton->setToolTip(tr("Copier le tableau des partiels en CSV"));
    csvButton = plainButton(tr("Enregistrer CSV…"), "csvButton", dialog);
    csvButton->setToolTip(tr("Enregistrer le tableau des partiels dans un fichier CSV pour un tableur"));
    closeButton = plainButton(tr("Fermer"), "fermerButton", dialog);
}

void PartialsDlgUi::layOut(QDialog *dialog)
{
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(openButton);
    // The file name takes the spare width of its row.
    fileRow->addWidget(fileLabel, 1);
    fileRow->addWidget(microphoneCheck);

    auto *choices = new QHBoxLayout;
    choices->addWidget(partLabel);
    // The stretch pushes the tracking and target choices to the right edge.
    choices->addStretch(1);
    auto *trackingLabel = new QLabel(tr("Suivi :"), dialog);
    // The buddy ties each label to its combo, for the label's keyboard shortcut.
    trackingLabel->setBuddy(trackingBox);
    choices->addWidget(trackingLabel);
    choices->addWidget(trackingBox);
    auto *targetLabel = new QLabel(tr("Cible :"), dialog);
    targetLabel->setBuddy(targetBox);
    choices->addWidget(targetLabel);
    choices->addWidget(targetBox);

    auto *results = new QHBoxLayout;
    results->addWidget(fundamentalLabel);
    results->addSpacing(20);
    results->addWidget(bLabel);
    results->addSpacing(20);
    // The status label takes what is left of the row after the fixed 20-pixel gaps.
    results->addWidget(statusLabel, 1);

    splitter = new QSplitter(Qt::Vertical, dialog);
    splitter->setObjectName(QStringLiteral("separateur"));
    splitter->addWidget(table);
    splitter->addWidget(spectrum);
    // Neither the table nor the spectrum can be collapsed to nothing. The equal stretch factors
    // share extra height between them evenly.
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addWidget(csvButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);

    // The layout is set on the dialog. Extra height goes to the envelope and to the splitter in a
    // ratio of 1 to 4.
    auto *main = new QVBoxLayout(dialog);
    main->addLayout(fileRow);
    main->addWidget(waveform, 1);
    main->addLayout(choices);
    main->addLayout(results);
    main->addWidget(splitter, 4);
    main->addLayout(buttons);
}
