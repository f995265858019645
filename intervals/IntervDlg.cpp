/*
 * Runs the interval list editor: a list of intervals shown as a tree of size categories, beside a
 * list view, a ruler and an optional temperament chart. File actions pass the list through
 * IntervalListFile, ScalaFile, KeyboardMapping and TuningDump, and each read replaces the list
 * through replaceList(). Every change to the list is followed by constrListDeg(), which rebuilds
 * the tree model and hands it to the views. Those views find list positions by adding the sizes in
 * nbCat of the earlier categories. m_modifie records unsaved changes, and mayDiscard() consults it
 * before a close or a replacing load. "Jouer Liste" drives ListPlayback, which calls back visit(),
 * stepMs(), refuse() and fail() as the walk's host.
 */
#include "intervals/IntervDlg.h"

#include "base/Diagnostics.h"
#include "intervals/CategoryScheme.h"
#include "intervals/IntervalListFile.h"
#include "intervals/Justesse.h"
#include "intervals/KeyboardMapping.h"
#include "intervals/ListView.h"
#include "intervals/RulerView.h"
#include "intervals/ScalaFile.h"
#include "intervals/TemperamentChart.h"
#include "intervals/TemperamentChartDlg.h"
#include "midi/TuningDump.h"
#include "pitch/Pitch.h"
#include "synth/Nyquist.h"
#include "widgets/DialogKeys.h"
#include "widgets/MainWindow.h"
#include "widgets/ReadError.h"
#include "widgets/StoredSettings.h"
#include "widgets/WriteError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace {

// The shortest step of the playback, s: the least duration of the main window's field.
constexpr float kShortestStep = 0.01f;
// The file name label shows about this many characters of a name before shortening it: on its
// own row above the title's field, which holds the longest shipped title, it widens nothing.
constexpr int kFileNameChars = 30;

} // namespace

IntervDlg::IntervDlg(MainWindow *mainWindow, QWidget *parent)
    : QDialog(parent), m_main(mainWindow)
{
    // The widgets must exist before any of the connections below can name them.
    m_ui.setupUi(this);
    // One box is reused by message() for every short warning; it is parented to the dialog, so it
    // is deleted with it.
    m_msgBox = new QMessageBox(this);
    m_msgBox->setObjectName(QStringLiteral("message"));
    // Every message says what was refused or failed.
    m_msgBox->setIcon(QMessageBox::Warning);
    // The default prompts; setSavePrompt() and setOpenPrompt() may replace them later.
    m_savePrompt = saveFilePrompt();
    m_openPrompt = openFilePrompt();

    // Half a second per blink: each timeout flips the warning label's visibility in
    // clignotLabel4().
    m_timerClignot.setInterval(500);
    connect(&m_timerClignot, &QTimer::timeout, this, &IntervDlg::clignotLabel4);
    // The button's text follows the playback's own signals, so it also changes when the walk ends
    // by itself.
    connect(&m_playback, &ListPlayback::toneStarted, this, [this] { m_ui.jouerListeButton->setText(tr("&Stop")); });
    connect(&m_playback, &ListPlayback::finished, this, [this] { m_ui.jouerListeButton->setText(tr("Jouer Liste")); });

    connect(m_ui.nouveauButton, &QPushButton::clicked, this, &IntervDlg::newlist);
    connect(m_ui.ouvrirButton, &QPushButton::clicked, this, &IntervDlg::loadFile);
    connect(m_ui.enregistrerButton, &QPushButton::clicked, this, &IntervDlg::choixFichInterv);
    connect(m_ui.importerButton, &QPushButton::clicked, this, &IntervDlg::importScala);
    connect(m_ui.exporterButton, &QPushButton::clicked, this, &IntervDlg::exportScala);
    connect(m_ui.tableauButton, &QPushButton::clicked, this, &IntervDlg::showChart);
    connect(m_ui.fermerButton, &QPushButton::clicked, this, &IntervDlg::fermer);
    connect(m_ui.ajouterButton, &QPushButton::clicked, this, &IntervDlg::newInterv);
    connect(m_ui.supprimerButton, &QPushButton::clicked, this, &IntervDlg::removeInterv);
    connect(m_ui.jouerListeButton, &QPushButton::clicked, this, &IntervDlg::jouerListe);
    // Space plays or stops the list as "Jouer Liste" does, when that button may be pressed.
    giveSpaceKey(this, [this] {
        // The same guard as the button: the list must be playable, and so space does nothing on an
        // empty list.
        if (m_ui.jouerListeButton->isEnabled())
            jouerListe();
    });
    connect(m_ui.melodieButton, &QPushButton::clicked, this, &IntervDlg::playPhraseDlg);
    connect(m_ui.calculerButton, &QPushButton::clicked, this, &IntervDlg::traitEcartJustesse);
    connect(m_ui.intervalEdit, &QLineEdit::textChanged, this, &IntervDlg::clignotLabel4);
    connect(m_ui.schemeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &IntervDlg::reloadModel);
    connect(m_ui.developperCheck, &QCheckBox::stateChanged, this, &IntervDlg::expAll);
    connect(m_ui.treeView, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        // Only the side effect is wanted here, enabling "Supprimer"; the position it returns is
        // dropped.
        modelIndtoDeg(index);
        update();
    });
    // The list's title and author are what their fields show, typed or loaded: a melody editor
    // opened on the list names it so.
    connect(m_ui.titreEdit, &QLineEdit::textChanged, this, [this](const QString &text) { m_liste.entete[0] = text; });
    connect(m_ui.auteurEdit, &QLineEdit::textChanged, this, [this](const QString &text) { m_liste.entete[3] = text; });

    // The category bounds must be in m_bornes before the tree is first built, and m_bornes is what
    // the list classifies against.
    setBornes();
    constrListDeg();
    StoredSettings::rememberGeometry(this, StoredSettings::Key::listPlace);
}

IntervDlg::~IntervDlg()
{
    // A tone or pending step must not outlive the dialog whose rows it walks.
    stopPlayback();
}

void IntervDlg::setIntervalText(const QString &text)
{
    m_ui.intervalEdit->setText(text);
}

// --- The file --------------------------------------------------------------------------------

bool IntervDlg::createDom(QDomDocument *doc)
{
    // Only the intervals go in here; updateHead() adds the title, author, description and count
    // separately.
    return IntervalListFile::createDom(doc, m_liste.liste);
}

void IntervDlg::intervToDom(const Interval &interval, QDomDocument *doc)
{
    IntervalListFile::intervToDom(interval, doc);
}

void IntervDlg::updateHead(QDomDocument *doc)
{
    IntervalListFile::updateHead(doc, m_ui.titreEdit->text(), m_ui.auteurEdit->text(),
                                 m_ui.descriptionEdit->toPlainText(), m_liste.liste.size());
}

// Takes the header from the fields rather than from m_liste.entete, so the description, which only
// exists in its field, is written too.
bool IntervDlg::writeToXMLFile(const QString &path)
{
    IntervalListFile::Contents contents;
    contents.title = m_ui.titreEdit->text();
    contents.author = m_ui.auteurEdit->text();
    contents.description = m_ui.descriptionEdit->toPlainText();
    contents.intervals = m_liste.liste;
    contents.period = m_liste.period;
    const FileResult<> written = IntervalListFile::write(path, contents);
    if (written)
        return true;
    // The write's own reason is shown, and false tells choixFichInterv() to keep the modified
    // flag.
    WriteError::show(this, written.reason(), QStringLiteral("erreurEcriture"));
    return false;
}

bool IntervDlg::choixFichInterv()
{
    // The prompt remembers the last folder used for interval lists, separately from the Scala
    // folder.
    const FilePrompt prompt = rememberingFolder(m_savePrompt, StoredSettings::Key::intervalLists);
    const QString name = prompt(this, tr("Sauvegarder un Intervalle"), QStringLiteral("./interval_lists/"),
                                QStringLiteral("*.int ;; *.xml "));
    // An empty name means the prompt was cancelled: nothing is written and the flag stays as it
    // was.
    if (name.isEmpty())
        return false;
    // A failed write keeps the flag: closing must still ask.
    if (!writeToXMLFile(IntervalListFile::withExtension(name)))
        return false;
    m_modifie = false;
    return true;
}

void IntervDlg::loadFile()
{
    // Shares the interval lists' remembered folder with the save prompt.
    const FilePrompt prompt = rememberingFolder(m_openPrompt, StoredSettings::Key::intervalLists);
    const QString name = prompt(this, tr("Fichier d'intervalles"), QStringLiteral("./interval_lists/"),
                                QStringLiteral("*.int ;; *.xml ;; *.*"));
    // Short-circuit order: a cancelled prompt asks nothing, and a refused replacement reads
    // nothing.
    if (!name.isEmpty() && confirmReplace() && loadDom(name))
        setplayEnabled();
    m_ui.jouerListeButton->setEnabled(true);
    m_ui.melodieButton->setEnabled(true);
}

bool IntervDlg::loadDom(const QString &path)
{
    const FileResult<IntervalListFile::Contents> read = IntervalListFile::read(path);
    // Every problem returns false after its warning, before any field is touched; only
    // FileProblem::None falls through to change the dialog.
    switch (read.problem()) {
    case FileProblem::None:
        break;
    case FileProblem::Missing:
        warn(tr("Erreur à l'ouverture de la liste par défaut"),
             tr("Le document XML de liste d'intervalle par défaut n'a pas pu être ouvert. Vérifiez que le fichier "
                "<b>%1</b> existe et est placé dans le répertoire des listes d'intervalles. <br/>Sinon, vous pouvez "
                "utiliser une liste vide ou charger un autre fichier.")
                 .arg(path.toHtmlEscaped()));
        return false;
    case FileProblem::Unreadable:
    case FileProblem::NotWritten:
        warn(tr("Erreur à l'ouverture du document XML"),
             tr("Le document XML de liste d'intervalle n'a pas pu être ouvert. Vérifiez que le nom est le bon et que "
                "le document est bien placé"));
        return false;
    case FileProblem::Malformed:
        warn(tr("Erreur à l'ouverture du document XML"),
             tr("Le document XML n'a pas pu être attribué à l'objet QDomDocument.") + QStringLiteral("<br/>") +
                 ReadError::where(path, read.line(), read.reason()));
        return false;
    case FileProblem::BadValue:
        warn(tr("Erreur à l'ouverture du document XML"),
             tr("La liste <b>%1</b> n'a pas été ouverte : une valeur y est illégale.<br/>%2")
                 .arg(QFileInfo(path).fileName().toHtmlEscaped(), read.reason().toHtmlEscaped()));
        return false;
    }

    // Named only once read: a file that fails leaves the name of the list still shown.
    showFileName(path);
    // replaceList() clears the period label, so the period must be set after it.
    replaceList(read->title, read->author, read->description, read->intervals);
    setPeriod(read->period);

    // A count attribute that disagrees with the intervals read is reported, but the intervals are
    // kept.
    if (!read->numberMatches()) {
        auto *box = new QMessageBox(QMessageBox::Information, windowTitle(),
                                    tr("L'attribut nombre d'intervalles est inexact %1").arg(read->number),
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("nombreInexact"));
        // The box deletes itself when closed; being non-modal, it lets the load return at once.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    }
    return true;
}

void IntervDlg::showFileName(const QString &path)
{
    // When there is no '/', lastIndexOf gives −1 and mid(0) keeps the whole path.
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // A long name is shortened in its middle, keeping its extension, so that the window keeps
    // within its largest width; the tool tip holds the whole path.
    QFont bold = m_ui.fichierLabel->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The width is measured in the bold font the label shows. For example, with an average
    // character width of 7 px the name is elided to 210 px.
    const QString shown = metrics.elidedText(fileName, Qt::ElideMiddle, metrics.averageCharWidth() * kFileNameChars);
    m_ui.fichierLabel->setText(tr("Fichier :\t ") + QStringLiteral("<b>") + shown.toHtmlEscaped() +
                               QStringLiteral("</b>"));
    m_ui.fichierLabel->setToolTip(QDir::toNativeSeparators(path));
}

void IntervDlg::replaceList(const QString &title, const QString &author, const QString &description,
                            const QList<Interval> &intervals)
{
    // The playback walks rows of the list that is about to be replaced.
    stopPlayback();
    m_ui.titreEdit->setText(title);
    m_ui.descriptionEdit->setPlainText(description);
    m_ui.auteurEdit->setText(author);
    // A title longer than its field shows its beginning, not its end.
    m_ui.titreEdit->setCursorPosition(0);
    m_ui.auteurEdit->setCursorPosition(0);
    // The setText calls above run the textChanged lambdas, which write into the old m_liste;
    // resetting it here drops those writes, and setEnt() then puts the title and author back.
    m_liste = ListInterv();
    m_ui.periodeLabel->clear();
    m_liste.setEnt(title, QString(), author, QString());
    m_modifie = false;
    // The intervals are classified into categories with the current bounds; constrListDeg() needs
    // that classification to place each row.
    m_liste.setList(intervals, m_bornes);
    constrListDeg();
    // The list view's current row may point past a shorter new list, so it is brought back to the
    // first row.
    if (m_ui.listView->courant >= m_liste.liste.size())
        m_ui.listView->courant = 0;
    update();
}

// --- Scala files -----------------------------------------------------------------------------

void IntervDlg::importScala()
{
    // Scala files keep their own remembered folder, apart from the interval lists.
    const FilePrompt prompt = rememberingFolder(m_openPrompt, StoredSettings::Key::scales);
    const QString name = prompt(this, tr("Importer une gamme ou un clavier Scala"), QStringLiteral("./interval_lists/"),
                                QStringLiteral("*.scl ;; *.kbm"));
    // An empty name is a cancelled prompt.
    if (name.isEmpty())
        return;
    // A keyboard mapping sets Frequency 1 and leaves the list; a scale replaces it.
    if (name.endsWith(QLatin1String(".kbm"), Qt::CaseInsensitive))
        importKeyboardMapping(name);
    else if (confirmReplace())
        importScale(name);
}

// Nothing is changed unless the read succeeded: the title, list, period, file name and buttons
// follow only after a successful read.
bool IntervDlg::importScale(const QString &path)
{
    const FileResult<ScalaFile::Scale> read = ScalaFile::read(path);
    if (!read) {
        warn(tr("Erreur à l'importation"), tr("Le fichier <b>%1</b> n'a pas été importé.<br/>%2")
                                               .arg(QFileInfo(path).fileName().toHtmlEscaped(), read.reason().toHtmlEscaped()));
        return false;
    }
    // The scale's description becomes the title and its joined comments the description. The
    // author is empty because a Scala scale carries none.
    replaceList(read->description, QString(), read->comments.join(QLatin1Char('\n')).trimmed(), read->intervals);
    setPeriod(read->period);
    showFileName(path);
    // Unlike a keyboard mapping, a scale replaces the list, so the play buttons follow its new
    // size.
    setplayEnabled();
    return true;
}

bool IntervDlg::importKeyboardMapping(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName().toHtmlEscaped();
    // Every refusal goes through this one lambda, which shows the escaped file name with the
    // reason and returns false.
    const auto refuse = [&](const QString &why) {
        warn(tr("Erreur à l'importation"),
             tr("Le fichier <b>%1</b> n'a pas été importé.<br/>%2").arg(fileName, why.toHtmlEscaped()));
        return false;
    };
    const FileResult<KeyboardMapping> read = KeyboardMapping::read(path);
    if (!read)
        return refuse(read.reason());
    double hz = 0;
    QString why;
    // The Frequency 1 is worked out from the current list's pitches, so the same mapping can give
    // different frequencies for different lists.
    if (!read->frequency1For(m_liste.scalePitches(), &hz, &why))
        return refuse(why);
    // The main window's Frequency 1 changes only after both checks have passed; a refused file
    // leaves it untouched.
    m_main->setFrequency1(hz);
    // The mapping is kept on the list, where a tuning dump export can use it.
    m_liste.mapping = read.value();
    return true;
}

void IntervDlg::exportScala()
{
    const FilePrompt prompt = rememberingFolder(m_savePrompt, StoredSettings::Key::scales);
    const QString name = prompt(this, tr("Exporter la liste"), QStringLiteral("./interval_lists/"),
                                tr("Gamme Scala (*.scl);;Accord MIDI Tuning Standard (*.syx)"));
    if (name.isEmpty())
        return;
    // The extension is matched case-insensitively. Anything that is not ".syx" is written as a
    // Scala scale, with ".scl" added when missing.
    if (name.endsWith(QLatin1String(".syx"), Qt::CaseInsensitive))
        exportTuningDump(name);
    else
        exportFiles(ScalaFile::withExtension(name));
}

void IntervDlg::setPeriod(double cents)
{
    m_liste.period = cents;
    // IntervDlgUi::periodText() chooses the text; the header says an octave period of 0 shows
    // nothing.
    m_ui.periodeLabel->setText(IntervDlgUi::periodText(cents));
    // m_chart is a QPointer, so it reads as null once the chart dialog has been deleted.
    if (m_chart && m_chart->isVisible())
        refreshChart();
}

bool IntervDlg::refuseExport(const QString &why)
{
    // A modal critical box; the function always returns false so callers can return its result
    // directly.
    QMessageBox box(QMessageBox::Critical, tr("Erreur"), why, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("erreurExport"));
    box.exec();
    return false;
}

bool IntervDlg::exportTuningDump(const QString &syxPath)
{
    const double f1 = m_main->frequency1();
    // The negated test also refuses a NaN Frequency 1, which fails every comparison.
    if (!(f1 > 0))
        return refuseExport(tr("Fréquence 1 n'est pas une fréquence : rien n'a été exporté."));
    const FileResult<> written = TuningDump::write(syxPath, m_liste, f1, m_ui.titreEdit->text());
    if (!written)
        return refuseExport(written.reason());
    return true;
}

bool IntervDlg::exportFiles(const QString &sclPath)
{
    const double f1 = m_main->frequency1();
    if (!(f1 > 0))
        return refuseExport(tr("Fréquence 1 n'est pas une fréquence : rien n'a été exporté."));
    // The scale is written first. If the keyboard mapping fails afterwards, the scale stays
    // written, which is why that message says so.
    const FileResult<> scale =
        ScalaFile::write(sclPath, m_ui.titreEdit->text(), m_ui.descriptionEdit->toPlainText(), m_liste.liste);
    if (!scale)
        return refuseExport(tr("Le fichier %1 n'a pas pu être écrit : %2").arg(sclPath, scale.reason()));
    const QString kbmPath = ScalaFile::mappingPath(sclPath);
    // The mapping is sized on the pitches the scale file holds, so the two files agree on the
    // number of degrees.
    const KeyboardMapping mapping = KeyboardMapping::forScale(ScalaFile::pitches(m_liste.liste).size(), f1);
    const FileResult<> keys = mapping.write(kbmPath);
    if (!keys)
        return refuseExport(tr("La gamme est écrite, mais le fichier %1 n'a pas pu être écrit : %2").arg(kbmPath, keys.reason()));
    return true;
}

// --- The temperament chart ------------------------------------------------------------------

void IntervDlg::showChart()
{
    // The chart dialog is made once and reused; it is non-modal and parented to this dialog.
    if (!m_chart) {
        m_chart = new TemperamentChartDlg(this);
        m_chart->setObjectName(QStringLiteral("tableauDlg"));
        m_chart->setModal(false);
        connect(m_chart, &TemperamentChartDlg::refreshRequested, this, &IntervDlg::refreshChart);
    }
    // Refreshed before it is shown, so a reopened chart never shows an older list.
    refreshChart();
    m_chart->show();
    m_chart->raise();
    m_chart->activateWindow();
}

void IntervDlg::refreshChart()
{
    // The chart takes the main window's current Frequency 1 and the list's period on each refresh;
    // it holds no copy of the list between refreshes.
    if (m_chart)
        m_chart->setChart(TemperamentChart::compute(m_liste.liste, m_main->frequency1(), m_liste.periodCents()));
}

// --- The tree ------------------------------------------------------------------------------

void IntervDlg::setBornes()
{
    // The scheme comes from the combo's current index, so this must run again whenever that combo
    // changes.
    const CategoryScheme &scheme = CategoryScheme::at(m_ui.schemeCombo->currentIndex());
    std::copy(std::begin(scheme.bornes), std::end(scheme.bornes), m_bornes);
}

void IntervDlg::reloadModel()
{
    setBornes();
    // The intervals are reclassified with the new bounds before the tree is rebuilt, since the
    // tree reads the counts in nbCat.
    m_liste.classInterv(m_bornes);
    constrListDeg();
    update();
}

void IntervDlg::constrListDeg()
{
    const CategoryScheme &scheme = CategoryScheme::at(m_ui.schemeCombo->currentIndex());
    // The new model is built in full before the old one is replaced, so the views never see a
    // half-filled model.
    auto *modele = new QStandardItemModel(ListInterv::kNbCategories, 1, this);
    QFont bold = m_ui.treeView->font();
    bold.setBold(true);
    int position = 0;
    for (int k = 0; k < ListInterv::kNbCategories; ++k) {
        auto *category = new QStandardItem(scheme.label(k));
        category->setEditable(false);
        category->setCheckable(true);
        category->setCheckState(Qt::Checked);
        // With tristate off for the user, a click only toggles between checked and unchecked;
        // PartiallyChecked is set only by updCheckState().
        category->setUserTristate(false);
        category->setBackground(Qt::green);
        category->setFont(bold);
        QList<QStandardItem *> children;
        children.reserve(m_liste.nbCat[k]);
        // position runs across all categories, so the list is read in category order. For example,
        // with nbCat {2, 3, …} the first child of category 1 is list entry 2.
        for (int r = 0; r < m_liste.nbCat[k]; ++r, ++position) {
            auto *child = new QStandardItem(m_liste.liste.at(position).desc);
            child->setCheckable(true);
            child->setCheckState(Qt::Checked);
            child->setUserTristate(false);
            child->setEditable(true);
            children << child;
        }
        category->appendRows(children);
        modele->setItem(k, 0, category);
    }

    QStandardItemModel *old = m_modele;
    m_modele = modele;
    // The view gets the new model before the old one is deleted, so it never holds a deleted
    // model.
    m_ui.treeView->setModel(m_modele);
    delete old;
    connect(m_modele, &QStandardItemModel::itemChanged, this, &IntervDlg::editInterv);
    // setModel() gives the view a new selection model, so this connection is remade on each
    // rebuild.
    connect(m_ui.treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { currentChanged(current); });
    if (m_ui.developperCheck->isChecked())
        m_ui.treeView->expandAll();
    // Both views share the list and the new model; they must be given it again after each rebuild.
    m_ui.listView->setSource(&m_liste, m_modele);
    // The new tree has no current row.
    m_ui.ruler->setSource(&m_liste, m_modele);
    m_ui.ruler->setCurrent(-1);

    int inTree = 0;
    for (int k = 0; k < ListInterv::kNbCategories; ++k)
        inTree += m_liste.nbCat[k];
    // Intervals counted in no category are reported. For example, 12 intervals with 10 in
    // categories gives 2.
    m_ui.horsArbreLabel->setText(IntervDlgUi::outsideTreeText(m_liste.liste.size() - inTree));
    if (m_chart && m_chart->isVisible())
        refreshChart();
}

int IntervDlg::modelIndtoDeg(const QModelIndex &index)
{
    m_ui.supprimerButton->setEnabled(true);
    const QModelIndex category = index.parent();
    // Top-level items have no valid parent, so a category returns −1 as well as an invalid index.
    if (!index.isValid() || !category.isValid() || category.row() >= ListInterv::kNbCategories)
        return -1;
    // The row within its category, plus the sizes of the earlier categories. For example, with
    // nbCat {2, 3, …}, row 1 of category 1 is position 3.
    int position = index.row();
    for (int k = 0; k < category.row(); ++k)
        position += m_liste.nbCat[k];
    return position;
}

QModelIndex IntervDlg::indexOfRow(int row) const
{
    // Counts rows of the walk: each category is one row, followed by its children. For example,
    // with nbCat {2, 0, …}, row 0 is category 0, rows 1 and 2 are its children, and row 3 is
    // category 1.
    int r = 0;
    for (int k = 0; k < ListInterv::kNbCategories; ++k) {
        const QModelIndex category = m_modele->index(k, 0);
        if (r == row)
            return category;
        ++r;
        const int children = m_modele->rowCount(category);
        if (row < r + children)
            return m_modele->index(row - r, 0, category);
        r += children;
    }
    // A row past the last category gives an invalid index.
    return QModelIndex();
}

void IntervDlg::currentChanged(const QModelIndex &current)
{
    const QModelIndex category = current.parent();
    int position = -1;
    // A category leaves the list view's current row as it was; the ruler gets −1, meaning no
    // current interval.
    if (category.isValid()) {
        position = current.row();
        for (int k = 0; k < category.row(); ++k)
            position += m_liste.nbCat[k];
        m_ui.listView->courant = position;
    }
    m_ui.ruler->setCurrent(position);
    update();
}

void IntervDlg::setplayEnabled()
{
    // An empty list leaves the buttons as they were; remInterv() and newlist() are where they get
    // disabled.
    if (m_liste.liste.isEmpty())
        return;
    m_ui.melodieButton->setEnabled(true);
    m_ui.jouerListeButton->setEnabled(true);
    m_ui.ajouterButton->setEnabled(true);
}

void IntervDlg::newInterv()
{
    const QString text = m_ui.intervalEdit->text();
    bool number = false;
    const float c = text.toFloat(&number);
    // The number must parse and be at most 1200 cents; the text field's content is used as it
    // stands.
    if (text.isEmpty() || !number || c > 1200) {
        message(tr("La valeur en Cent est non valide"));
        return;
    }
    // Floats are compared exactly, so only the same parsed value counts as a duplicate.
    const bool exists = std::any_of(m_liste.liste.cbegin(), m_liste.liste.cend(),
                                    [c](const Interval &i) { return i.cent == c; });
    if (exists) {
        QMessageBox question(QMessageBox::Question, tr("Attention !"), tr("Cet interval existe déjà dans la liste !"),
                             QMessageBox::NoButton, this);
        question.setObjectName(QStringLiteral("attention"));
        question.setInformativeText(tr("L'enregistrer à nouveau ?"));
        QPushButton *oui = question.addButton(tr("Oui"), QMessageBox::AcceptRole);
        QPushButton *non = question.addButton(tr("Non"), QMessageBox::RejectRole);
        // "Non" is the default, so pressing Return keeps the duplicate out.
        question.setDefaultButton(non);
        question.move(pos());
        question.exec();
        if (question.clickedButton() != oui)
            return;
    }
    Interval interval;
    interval.cent = c;
    // The ratio is derived from the cents, so a new interval's fraction always matches its size.
    interval.frac = pitch::ratioOfCentsF(c);
    interval.desc = tr("Nouvelle Description à éditer");
    addInterv(&interval);
}

void IntervDlg::addInterv(Interval *interval)
{
    // The list places the interval in its category with the current bounds; the tree is then
    // rebuilt from the new counts.
    m_liste.addInterv(interval, m_bornes);
    constrListDeg();
    setplayEnabled();
    m_modifie = true;
    update();
}

void IntervDlg::removeInterv()
{
    // A category or an empty selection gives −1, which remInterv() ignores.
    remInterv(modelIndtoDeg(m_ui.treeView->currentIndex()));
}

void IntervDlg::remInterv(int p)
{
    // Rejects −1 from modelIndtoDeg() and any position past the end.
    if (p < 0 || p >= m_liste.liste.size())
        return;
    // The rows the playback walks are about to change.
    stopPlayback();
    m_liste.remInterv(p, m_bornes);
    constrListDeg();
    if (m_liste.liste.isEmpty()) {
        m_ui.jouerListeButton->setEnabled(false);
        m_ui.melodieButton->setEnabled(false);
    }
    // Removing the last row would leave the list view past the end, so its current row returns to
    // the first.
    if (m_ui.listView->courant >= m_liste.liste.size())
        m_ui.listView->courant = 0;
    m_modifie = true;
    update();
}

void IntervDlg::editInterv(QStandardItem *item)
{
    // Only interval items carry a description. A check-state change pushed down from a category
    // (m_cascading) is not treated as a rename.
    if (item->parent() && !m_cascading) {
        const int p = modelIndtoDeg(item->index());
        // A renamed interval is a modified list: closing must not lose the new name.
        if (p >= 0 && p < m_liste.liste.size() && m_liste.liste[p].desc != item->text()) {
            m_liste.liste[p].desc = item->text();
            m_modifie = true;
        }
    }
    // Every item change also goes through the check-state logic, whether the text or the check
    // changed.
    updCheckState(item);
}

void IntervDlg::updCheckState(QStandardItem *item)
{
    qCDebug(intervalsLog) << "dans check";
    if (!item->parent()) {
        const Qt::CheckState state = item->checkState();
        qCDebug(intervalsLog, "hasChildren i = %d, state %d \n", item->row(), int(state));
        // A partial state is only ever set from the children's states, so it is not pushed back
        // down onto them.
        if (state == Qt::PartiallyChecked)
            return;
        // While the children are set, their itemChanged calls skip the rename and child branches,
        // so a child does not recompute the category in the middle of the cascade.
        m_cascading = true;
        for (int r = 0; r < item->rowCount(); ++r)
            item->child(r)->setCheckState(state);
        m_cascading = false;
        item->setCheckState(state);
    } else if (!m_cascading) {
        QStandardItem *category = item->parent();
        // Qt::Checked is 2 and Unchecked is 0, so the sum is 2 × count exactly when every child is
        // checked. With 3 children: 6 gives Checked, 4 gives PartiallyChecked, 0 gives Unchecked.
        // An empty category sums to 0, which is Unchecked.
        int sum = 0;
        for (int r = 0; r < category->rowCount(); ++r)
            sum += int(category->child(r)->checkState());
        // Setting the category emits itemChanged again; a full or empty state then cascades to
        // children that already hold it.
        category->setCheckState(sum == 0 ? Qt::Unchecked
                                         : sum == 2 * category->rowCount() ? Qt::Checked : Qt::PartiallyChecked);
    }
    update();
}

void IntervDlg::expAll(int state)
{
    // 0 is Qt::Unchecked; any other state of the check box expands the tree.
    if (state == 0)
        m_ui.treeView->collapseAll();
    else
        m_ui.treeView->expandAll();
}

void IntervDlg::newlist()
{
    // Asks only when the list was modified; a refusal leaves everything as it was.
    if (!confirmReplace())
        return;
    stopPlayback();
    // m_liste is reset before the fields are cleared, so the cleared title and author are what the
    // new list records.
    m_liste = ListInterv();
    m_ui.periodeLabel->clear();
    constrListDeg();
    m_ui.listView->courant = 0;
    m_ui.titreEdit->clear();
    m_ui.auteurEdit->clear();
    m_ui.descriptionEdit->clear();
    m_ui.ajouterButton->setEnabled(true);
    m_ui.jouerListeButton->setEnabled(false);
    m_ui.melodieButton->setEnabled(false);
    m_modifie = false;
    update();
}

// --- Warning and justness -------------------------------------------------------------------

void IntervDlg::clignotLabel4()
{
    // A tick from the blink timer toggles the label; any other call comes from an edit of the
    // field.
    const bool tick = sender() == &m_timerClignot;
    // The field's text parses to 0 when it is not a number, and 0 shows no warning.
    if (m_ui.intervalEdit->text().toFloat() > 1250) {
        m_ui.warningLabel->setText(IntervDlgUi::tr(IntervDlgUi::kWarning));
        if (!m_timerClignot.isActive())
            m_timerClignot.start();
        // An edit shows the warning at once; the ticks blink it.
        m_ui.warningLabel->setVisible(tick ? !m_ui.warningLabel->isVisible() : true);
    } else {
        m_ui.warningLabel->clear();
        m_ui.warningLabel->show();
        // Below the limit the label is cleared but kept visible, so a later warning does not start
        // hidden.
        m_timerClignot.stop();
    }
}

float IntervDlg::calcEcartJustesse(int p, float t) const
{
    // The global-scope qualifier calls the free function of the same name, not this member.
    return ::calcEcartJustesse(m_liste.liste, p, t);
}

void IntervDlg::traitEcartJustesse()
{
    const int p = modelIndtoDeg(m_ui.treeView->currentIndex());
    // A category or no selection leaves the previous value in the label.
    if (p < 0)
        return;
    // The transposition is the list view's current one, in cents.
    m_ui.ecartLabel->setText(IntervDlgUi::deviationText(calcEcartJustesse(p, m_ui.listView->transposition())));
}

// --- Playback ------------------------------------------------------------------------------

int IntervDlg::stepMs() const
{
    // At least a millisecond: a duration that is not a number must not spin.
    return std::max(1, int(std::floor(m_main->duration() * 1000.0 + 0.5)));
}

void IntervDlg::jouerListe()
{
    // Playing: the button is "&Stop". The walk counts too, since between two tones (a category,
    // a frequency refused) there is no tone to stop.
    if (m_playback.playing()) {
        stopPlayback();
        return;
    }
    // Any tone still sounding from an earlier walk is let go before a new walk begins.
    m_playback.releaseTone();
    if (m_liste.liste.isEmpty())
        return;
    // The duration field holds 0.00 (or nothing) on the way to a duration: steps of nothing.
    if (!(m_main->duration() >= kShortestStep)) {
        message(tr("Pour jouer la liste, choisir une durée supérieure ou égale à 0.01 seconde"));
        return;
    }
    // The whole tree is expanded so that every row the walk visits can be selected and scrolled
    // to.
    m_ui.treeView->expandAll();
    m_ui.treeView->setCurrentIndex(indexOfRow(0));
    // The walk's rows come from the category counts, laid out as indexOfRow() counts them.
    m_playback.start(ListWalk::treeRows(m_liste.nbCat), m_liste.liste.size() - 1);
    // Set here as well as on toneStarted, because the walk can start on a category row that sounds
    // no tone.
    m_ui.jouerListeButton->setText(tr("&Stop"));
}

void IntervDlg::sonSuivant()
{
    m_playback.step();
}

ListPlayback::Step IntervDlg::visit(int row, int position)
{
    // The row is selected even when it sounds nothing, so the tree shows where the walk is.
    const QModelIndex index = indexOfRow(row);
    m_ui.treeView->setCurrentIndex(index);
    m_ui.treeView->scrollTo(index);
    const QStandardItem *item = m_modele->itemFromIndex(index);
    // A category row, or a row past the tree, gives an empty Step: no tone for this step.
    if (position < 0 || !item)
        return {};
    // An unchecked interval still becomes the main window's on the way.
    choixInterv(index);
    if (item->checkState() != Qt::Checked)
        return {};
    // decimalRatio() is read after choixInterv() has made this interval the main window's current
    // one; that is how the tone gets this interval's ratio.
    return {true, m_main->frequency1() * m_main->decimalRatio()};
}

ToneSettings IntervDlg::toneSettings() const
{
    return m_main->toneSettings();
}

void IntervDlg::refuse(ListPlayback::Refusal why, float hz, int sampleRate)
{
    // A tone above half the rate would sound as another, lower one.
    message(why == ListPlayback::Refusal::OutOfRange ? tr("Fréquence illégale") : tooHighForRate(hz, sampleRate));
}

void IntervDlg::fail(ListPlayback::Failure why)
{
    // Each failure has its own message; the switch lists every Failure value.
    switch (why) {
    case ListPlayback::Failure::NoModel:
        message(tr("Définir d'abord un modèle de synthèse"));
        return;
    case ListPlayback::Failure::SilentModel:
        message(tr("Le modèle ne sonne pas à cette fréquence"));
        return;
    case ListPlayback::Failure::NoOutput:
        message(tr("Impossible de jouer la liste : la sortie audio n'est pas disponible"));
        return;
    }
}

void IntervDlg::choixInterv(const QModelIndex &index)
{
    // A category index gives position −1, which is passed on to deg2interv() unchanged.
    m_main->deg2interv(m_liste, modelIndtoDeg(index));
    update();
}

void IntervDlg::sonStop()
{
    m_playback.stop();
}

void IntervDlg::stopPlayback()
{
    m_playback.stop();
}

int IntervDlg::message(const QString &str)
{
    // Named after the window, not after the program's file name.
    m_msgBox->setWindowTitle(windowTitle());
    m_msgBox->setText(str);
    // The box always opens at the same screen point, whatever the dialog's position.
    m_msgBox->move(300, 200);
    // Modal: the caller waits until the message is closed.
    return m_msgBox->exec();
}

int IntervDlg::warn(const QString &title, const QString &text)
{
    // A fresh box on the stack for each warning, unlike the shared m_msgBox.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("avertissement"));
    return box.exec();
}

// --- Melody and closing ---------------------------------------------------------------------

void IntervDlg::playPhraseDlg()
{
    // The melody editor is opened only on a non-empty list, matching the disabled "Mélodie"
    // button.
    if (!m_liste.liste.isEmpty())
        m_main->openMelodyEditor(this, m_liste);
}

void IntervDlg::fermer()
{
    close();
}

bool IntervDlg::confirmClose()
{
    // Used by done(), so every way of closing passes through this question.
    return mayDiscard(tr("Fermer sans enregistrer ?"));
}

bool IntervDlg::confirmReplace()
{
    return mayDiscard(tr("Remplacer sans enregistrer ?"));
}

bool IntervDlg::mayDiscard(const QString &informative)
{
    // An unmodified list may always go, and no question is asked.
    if (!m_modifie)
        return true;
    QMessageBox question(QMessageBox::Question, windowTitle(), tr("La liste a été modifiée"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("listeModifiee"));
    question.setInformativeText(informative);
    switch (question.exec()) {
    case QMessageBox::Save:
        // A cancelled or failed save keeps the list, and the dialog.
        return choixFichInterv();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void IntervDlg::discardAndClose()
{
    // With the flag cleared, confirmClose() in done() returns true without asking again.
    m_modifie = false;
    close();
}

void IntervDlg::done(int r)
{
    // A refusal returns before QDialog::done(), so the dialog stays open.
    if (!confirmClose())
        return;
    stopPlayback();
    m_timerClignot.stop();
    if (m_chart)
        m_chart->close();
    // The list is emptied and the tree rebuilt so that a reopened dialog starts with an empty
    // list.
    m_liste = ListInterv();
    constrListDeg();
    m_modifie = false;
    // Runs last, once playback, the blink timer and the chart have been stopped and the list
    // emptied.
    QDialog::done(r);
}

void IntervDlg::keyPressEvent(QKeyEvent *event)
{
    // Other keys, Escape among them, reach QDialog's handling, and Escape closes through done().
    if (!pressOwnDefaultButton(this, event))
        QDialog::keyPressEvent(event);
}
