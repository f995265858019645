/*
 * Builds the widgets of the temperament chart dialog and stacks them in one vertical layout on the
 * dialog: a label for Frequency 1, a wrapped legend, a read-only table with a column for the
 * degree and one per pure interval, and a row of four buttons. The dialog reaches each widget
 * through the pointers setupUi stores, so these hold nothing before it has run. The label's least
 * width and the rows' height depend on text, so they are measured in callbacks given to
 * refitOnFontChange, from the widget's own font metrics.
 */
#include "intervals/TemperamentChartDlgUi.h"

#include "intervals/TemperamentChart.h"
#include "widgets/DialogKeys.h"
#include "widgets/FontRefit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// Six significant digits: 440 shows as "440", 261.6256 as "261.626".
QString TemperamentChartDlgUi::frequencyText(double hz)
{
    return tr("Fréquence 1 : %1 Hz").arg(QString::number(hz, 'g', 6));
}

void TemperamentChartDlgUi::setupUi(QDialog *dialog)
{
    frequencyLabel = new QLabel(dialog);
    frequencyLabel->setObjectName(QStringLiteral("frequenceLabel"));
    // Room for the widest frequency, so that nothing moves when it changes.
    refitOnFontChange(frequencyLabel, [](QWidget *label) {
        // A sign, a decimal point and six significant digits; the large rectangle leaves the text
        // room on a single line.
        const QRect widest = label->fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignVCenter,
                                                               frequencyText(-88888.8));
        label->setMinimumWidth(widest.width());
    });

    legendLabel = new QLabel(tr("Pour chaque degré pris comme note grave et chaque intervalle pur : le degré "
                                "de la liste le plus proche au-dessus, l'écart au pur en cents et les battements "
                                "par seconde à Fréquence 1. Vert : pur ; rouge : %1 cents d'écart ou plus.")
                                 .arg(TemperamentChart::kFarCents),
                             dialog);
    legendLabel->setObjectName(QStringLiteral("legendeLabel"));
    legendLabel->setWordWrap(true);

    // Column 0 holds the degree, columns 1 … kPureCount the pure intervals in pureName's order.
    table = new QTableWidget(0, 1 + TemperamentChart::kPureCount, dialog);
    table->setObjectName(QStringLiteral("tableau"));
    QStringList headings = {tr("Degré")};
    for (int j = 0; j < TemperamentChart::kPureCount; ++j)
        headings << TemperamentChart::pureName(j);
    table->setHorizontalHeaderLabels(headings);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Cells cannot be edited, and a selection is one contiguous block.
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Cell texts carry their own line breaks, one per line of cellText, so wrapping is off.
    table->setWordWrap(false);
    // Every row holds three lines (degree, deviation, beats); the dialog sizes the columns.
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    refitOnFontChange(table, [this](QWidget *) {
        // Three lines and 10 pixels of margin: with a line spacing of 16 pixels, each row is 58
        // pixels high.
        table->verticalHeader()->setDefaultSectionSize(3 * table->fontMetrics().lineSpacing() + 10);
    });
    table->setMinimumSize(480, 300);

    actualiserButton = plainButton(tr("Actualiser"), "actualiserButton", dialog);
    actualiserButton->setToolTip(tr("Refaire le tableau avec la liste et la Fréquence 1 actuelles"));
    copierButton = plainButton(tr("Copier"), "copierButton", dialog);
    copierButton->setToolTip(tr("Copier le tableau en texte, colonnes séparées par des tabulations"));
    csvButton = plainButton(tr("Enregistrer CSV…"), "csvButton", dialog);
    csvButton->setToolTip(tr("Enregistrer le tableau dans un fichier CSV pour un tableur"));
    fermerButton = plainButton(tr("Fermer"), "fermerButton", dialog);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(actualiserButton);
    buttons->addWidget(copierButton);
    buttons->addWidget(csvButton);
    // The stretch pushes Fermer to the right edge, apart from the three action buttons.
    buttons->addStretch(1);
    buttons->addWidget(fermerButton);

    auto *main = new QVBoxLayout(dialog);
    main->addWidget(frequencyLabel);
    main->addWidget(legendLabel);
    // Stretch 1 gives the table all the height the dialog gains.
    main->addWidget(table, 1);
    main->addLayout(buttons);

    dialog->setWindowTitle(tr("ZIB - Tableau de justesse"));
    // Setting the flags adds minimise and maximise buttons to the dialog's title bar.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    dialog->setSizeGripEnabled(true);
}
