#include "intervals/IntervDlgUi.h"

#include "intervals/CategoryScheme.h"
#include "intervals/ListView.h"
#include "intervals/RulerView.h"
#include "intervals/ScalaFile.h"
#include "widgets/DecimalField.h"
#include "widgets/DialogKeys.h"
#include "widgets/FontRefit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The widest deviation the justness label shows, in cents.
constexpr float kWidestDeviation = -1200;
/// The widest period a list file holds, in its widest figure (6 digits and a point).
constexpr double kWidestPeriod = 99999.9;
/// The widest titles and authors of the lists shipped in interval_lists/: the title and author
/// fields are at least as wide as the widest of them, so that a shipped list shows its header
/// whole. Measured, never shown.
const char *const kShippedHeaders[] = {"Tempérament mésotonique au quart de comma",
                                       "Tradition occidentale (Mersenne, 1636)",
                                       "Francesco Antonio Vallotti (vers 1750)"};

/// Size of a rich text laid out within width pixels (no limit when width is 0) in the font of w.
QSize richTextSize(const QWidget *w, const QString &html, int width)
{
    QTextDocument doc;
    doc.setDefaultFont(w->font());
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    if (width > 0)
        doc.setTextWidth(width);
    return doc.size().toSize() + QSize(2, 2);
}

/// Gives w at least the size least, or more when its contents need it, in the fonts it shows: a
/// minimum set on a widget replaces what its layout or its text asks for, so it must not be less.
void setLeastSize(QWidget *w, const QSize &least)
{
    refitOnFontChange(w, [least](QWidget *fitted) {
        fitted->setMinimumSize(least.expandedTo(fitted->minimumSizeHint()));
    });
}

/// Gives w at least the width least, or more when its text needs it.
void setLeastWidth(QWidget *w, int least)
{
    refitOnFontChange(w, [least](QWidget *fitted) {
        fitted->setMinimumWidth(std::max(least, fitted->sizeHint().width()));
    });
}

/// Keeps the room of label for text, the widest it shows, whatever it shows now.
void keepRoomFor(QLabel *label, const QString &text)
{
    refitOnFontChange(label, [text](QWidget *fitted) {
        const QRect needed = fitted->fontMetrics().boundingRect(QRect(0, 0, 2000, 2000),
                                                                Qt::AlignLeft | Qt::AlignVCenter, text);
        fitted->setMinimumSize(needed.size());
    });
}

/// Gives the line edit room for the widest title or author of a shipped list, and at least least.
void fitShippedHeaders(QLineEdit *edit, int least)
{
    refitOnFontChange(edit, [least](QWidget *fitted) {
        const QFontMetrics metrics = fitted->fontMetrics();
        // The frame and margins of the field: its size hint is 17 "x" wide within them.
        const int chrome = fitted->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
        int widest = 0;
        for (const char *header : kShippedHeaders)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(header)));
        // And the cursor after the last character.
        fitted->setMinimumWidth(std::max(least, widest + chrome + 2));
    });
}

/// Gives the tree room for its categories' bold labels, of either scheme, beside their check
/// boxes, with room for a scroll bar.
void fitCategories(QTreeView *tree)
{
    refitOnFontChange(tree, [tree](QWidget *) {
        QFont bold = tree->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        int widest = 0;
        for (int s = 0; s < CategoryScheme::kCount; ++s) {
            for (int k = 0; k < 8; ++k)
                widest = std::max(widest, metrics.horizontalAdvance(CategoryScheme::at(s).label(k)));
        }
        const QStyle *style = tree->style();
        // The item's margins around its check box and its text, as the item delegate lays them out.
        const int margins = 4 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
        tree->setMinimumWidth(widest + margins + tree->indentation() +
                              style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, tree) +
                              style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree) + 2 * tree->frameWidth());
    });
}

} // namespace

const char *const IntervDlgUi::kWarning =
    QT_TRANSLATE_NOOP("IntervDlgUi", "<font color=yellow><b>L'intervalle ne doit pas dépasser 1250 cents</b></font>");

QString IntervDlgUi::deviationText(float e)
{
    QString figure = QString::number(double(e), 'f', 2);
    if (figure == QLatin1String("-0.00"))
        figure = QStringLiteral("0.00");
    return tr("Ecart : <font color=red>%1</font> c").arg(figure);
}

QString IntervDlgUi::outsideTreeText(int count)
{
    return count > 0 ? tr("Au-delà de 1250 cents, absents de l'arbre : %1").arg(count) : QString();
}

QString IntervDlgUi::periodText(double cents)
{
    const QString figure = QString::number(cents, 'g', 6);
    if (!(cents > 0) || figure == QLatin1String("1200"))
        return QString();
    return tr("Période de la gamme : %1 cents, au lieu de l'octave").arg(figure);
}

void IntervDlgUi::setupUi(QDialog *dialog)
{
    nouveauButton = plainButton(tr("Nouveau"), "nouveauButton", dialog);
    nouveauButton->setToolTip(tr("Créer une nouvelle liste à partir d'une liste vide"));
    ouvrirButton = plainButton(tr("Ouvrir"), "ouvrirButton", dialog);
    ouvrirButton->setToolTip(tr("Charger une nouvelle liste à partir d'un fichier"));
    enregistrerButton = plainButton(tr("Enregistrer"), "enregistrerButton", dialog);
    enregistrerButton->setToolTip(tr("Enregistrer la liste dans un fichier"));
    giveFileKeys(nouveauButton, ouvrirButton, enregistrerButton);
    importerButton = plainButton(tr("Importer…"), "importerButton", dialog);
    importerButton->setToolTip(tr("Importer une gamme Scala (.scl), ou la référence d'un clavier Scala (.kbm) "
                                  "comme Fréquence 1"));
    exporterButton = plainButton(tr("Exporter…"), "exporterButton", dialog);
    exporterButton->setToolTip(tr("Exporter la liste en gamme Scala (.scl), avec un clavier (.kbm) qui la joue "
                                  "à Fréquence 1 depuis la note MIDI 60"));
    fermerButton = plainButton(tr("Fermer"), "fermerButton", dialog);
    ajouterButton = plainButton(tr("Ajouter"), "ajouterButton", dialog);
    ajouterButton->setEnabled(false);
    ajouterButton->setToolTip(tr("Ajouter l'intervalle courant à la liste"));
    supprimerButton = plainButton(tr("Supprimer"), "supprimerButton", dialog);
    supprimerButton->setEnabled(false);
    supprimerButton->setToolTip(tr("Supprimer l'intervalle courant"));
    jouerListeButton = plainButton(tr("Jouer Liste"), "jouerListeButton", dialog);
    jouerListeButton->setEnabled(false);
    melodieButton = plainButton(tr("Mélodie"), "melodieButton", dialog);
    melodieButton->setEnabled(false);
    melodieButton->setToolTip(tr("Jouer un fragment mélodique"));
    calculerButton = plainButton(tr("Calculer"), "calculerButton", dialog);
    setLeastWidth(calculerButton, 90);
    calculerButton->setToolTip(tr("Calculer l'écart à la justesse losqu'on transpose l'intervalle courant"));
    tableauButton = plainButton(tr("Tableau"), "tableauButton", dialog);
    tableauButton->setToolTip(tr("Les quintes, quartes, tierces et sixtes de chaque degré : écart au pur et "
                                 "battements"));

    intervalEdit = new QLineEdit(dialog);
    intervalEdit->setObjectName(QStringLiteral("intervalEdit"));
    refitOnFontChange(intervalEdit, [](QWidget *edit) {
        edit->setMinimumWidth(std::max(80, edit->fontMetrics().horizontalAdvance(QStringLiteral("1300.00")) + 12));
    });
    intervalEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    DecimalField::bound(intervalEdit, 0, 1300, 2);
    intervalEdit->setToolTip(tr("Intervalle en Cents, entre 0 et 1200"));
    intervalLabel = new QLabel(tr("Intervalle en cents"), dialog);
    intervalLabel->setObjectName(QStringLiteral("intervalLabel"));

    warningLabel = new QLabel(dialog);
    warningLabel->setObjectName(QStringLiteral("warningLabel"));
    warningLabel->setWordWrap(true);
    // At least 150 pixels wide, and wide enough to hold it on two lines in a larger font.
    refitOnFontChange(warningLabel, [](QWidget *label) {
        const QString warning = tr(kWarning);
        const int width = std::max(150, richTextSize(label, warning, 0).width() * 3 / 5);
        label->setMinimumSize(width, richTextSize(label, warning, width).height());
    });
    // Its blinking must not move the others.
    QSizePolicy keepRoom = warningLabel->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    warningLabel->setSizePolicy(keepRoom);

    ecartLabel = new QLabel(dialog);
    ecartLabel->setObjectName(QStringLiteral("ecartLabel"));
    // Room for the widest deviation before any is shown, so that its group's size holds it.
    refitOnFontChange(ecartLabel, [](QWidget *label) {
        const QSize widest = richTextSize(label, deviationText(kWidestDeviation), 0);
        label->setMinimumSize(std::max(90, widest.width()), widest.height());
    });

    fichierLabel = new QLabel(tr("Fichier  : "), dialog);
    fichierLabel->setObjectName(QStringLiteral("fichierLabel"));
    horsArbreLabel = new QLabel(dialog);
    horsArbreLabel->setObjectName(QStringLiteral("horsArbreLabel"));
    keepRoomFor(horsArbreLabel, outsideTreeText(ScalaFile::kMaxPitches));
    periodeLabel = new QLabel(dialog);
    periodeLabel->setObjectName(QStringLiteral("periodeLabel"));
    keepRoomFor(periodeLabel, periodText(kWidestPeriod));
    titreLabel = new QLabel(tr("Titre"), dialog);
    titreEdit = new QLineEdit(dialog);
    titreEdit->setObjectName(QStringLiteral("titreEdit"));
    fitShippedHeaders(titreEdit, 110);
    auteurLabel = new QLabel(tr("Auteur"), dialog);
    auteurEdit = new QLineEdit(dialog);
    auteurEdit->setObjectName(QStringLiteral("auteurEdit"));
    fitShippedHeaders(auteurEdit, 110);

    descriptionEdit = new QTextEdit(dialog);
    descriptionEdit->setObjectName(QStringLiteral("descriptionEdit"));
    descriptionEdit->setAcceptRichText(false);
    descriptionEdit->setMinimumSize(250, 150);

    schemeCombo = new QComboBox(dialog);
    schemeCombo->setObjectName(QStringLiteral("schemeCombo"));
    for (int s = 0; s < CategoryScheme::kCount; ++s)
        schemeCombo->addItem(CategoryScheme::at(s).translatedName());
    setLeastWidth(schemeCombo, 90);

    treeView = new QTreeView(dialog);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeView->setHeaderHidden(true);
    treeView->setRootIsDecorated(true);
    treeView->setWordWrap(true);
    treeView->setMinimumHeight(300);
    fitCategories(treeView);

    developperCheck = new QCheckBox(tr("Développer"), dialog);
    developperCheck->setObjectName(QStringLiteral("developperCheck"));
    developperCheck->setTristate(false);
    developperCheck->setToolTip(tr("Développer toutes les catégories d'intervalles"));

    listView = new ListView(dialog);
    listView->setObjectName(QStringLiteral("listView"));
    ruler = new RulerView(dialog);
    ruler->setObjectName(QStringLiteral("ruler"));

    // Left: the interval, the tree beside the circle above the description, the file's header.
    auto *intervalRow = new QGridLayout;
    intervalRow->addWidget(intervalLabel, 0, 0);
    intervalRow->addWidget(intervalEdit, 1, 0);
    intervalRow->addWidget(warningLabel, 0, 1, 2, 1);
    intervalRow->setColumnStretch(2, 1);

    // A larger window goes to the tree, and more of it to the circle than to the description.
    auto *treeGrid = new QGridLayout;
    treeGrid->addWidget(treeView, 0, 0, 2, 1);
    treeGrid->addWidget(listView, 0, 1);
    treeGrid->addWidget(descriptionEdit, 1, 1);
    treeGrid->setColumnStretch(0, 1);
    treeGrid->setColumnStretch(1, 2);
    treeGrid->setRowStretch(0, 2);
    treeGrid->setRowStretch(1, 1);

    // The file's name, then the title and the author one under the other, their fields as wide
    // as the column.
    auto *headerRows = new QGridLayout;
    headerRows->addWidget(fichierLabel, 0, 0, 1, 2);
    headerRows->addWidget(titreLabel, 1, 0);
    headerRows->addWidget(titreEdit, 1, 1);
    headerRows->addWidget(auteurLabel, 2, 0);
    headerRows->addWidget(auteurEdit, 2, 1);
    headerRows->setColumnStretch(1, 1);

    auto *left = new QVBoxLayout;
    left->addLayout(intervalRow);
    left->addSpacing(15);
    left->addLayout(treeGrid, 1);
    left->addWidget(horsArbreLabel);
    left->addWidget(periodeLabel);
    left->addLayout(headerRows);

    // Right, bottom-aligned below the ruler: the file, list and justness groups, then "Fermer".
    fichierGroup = new QGroupBox(tr("Fichier"), dialog);
    auto *fichierLayout = new QVBoxLayout(fichierGroup);
    fichierLayout->addWidget(nouveauButton);
    fichierLayout->addWidget(ouvrirButton);
    fichierLayout->addWidget(enregistrerButton);
    fichierLayout->addWidget(importerButton);
    fichierLayout->addWidget(exporterButton);
    setLeastSize(fichierGroup, QSize(110, 120));

    listeGroup = new QGroupBox(tr("Liste"), dialog);
    auto *listeLayout = new QVBoxLayout(listeGroup);
    listeLayout->addWidget(ajouterButton);
    listeLayout->addWidget(supprimerButton);
    listeLayout->addWidget(jouerListeButton);
    listeLayout->addWidget(schemeCombo);
    listeLayout->addWidget(developperCheck);
    listeLayout->addWidget(melodieButton);
    setLeastSize(listeGroup, QSize(110, 200));

    justesseGroup = new QGroupBox(tr("Justesse"), dialog);
    auto *justesseLayout = new QVBoxLayout(justesseGroup);
    justesseLayout->addWidget(calculerButton);
    justesseLayout->addWidget(ecartLabel);
    justesseLayout->addWidget(tableauButton);
    setLeastSize(justesseGroup, QSize(110, 0));

    auto *right = new QVBoxLayout;
    right->addStretch(1);
    right->addWidget(fichierGroup);
    right->addWidget(listeGroup);
    right->addWidget(justesseGroup);
    right->addWidget(fermerButton);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);

    auto *main = new QVBoxLayout(dialog);
    main->addWidget(ruler);
    main->addLayout(columns, 1);
    // At least 690 pixels wide, and wider when the texts need it: a minimum set on the window
    // itself would let the user shrink it below what its texts need.
    main->addStrut(690);

    dialog->setWindowTitle(tr("ZIB - Edition de liste d'intervalles"));
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}
