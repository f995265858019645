/*
 * The dialog that edits a modal model: a ModelDocument held in m_document, mirrored row for row in
 * a table of frequency, damping and weight cells. A model comes from a parameter file, from
 * PhysicalModel's structures, or from analysing a sound in the background, and each fill passes
 * every cell through updateDom and the document's rules between beginFill and endFill, so refused
 * cells end in one summary warning. m_modified marks unsaved work, and confirmReplace or
 * confirmClose asks about it before a model is replaced or the window closes. paintEvent draws the
 * modes on a staff and the percussion point under the structure's picture. modeleAppliquer turns
 * the document into Modmod banks that stay owned here until takeBanks.
 */
#include "modal/MMod_Dom.h"

#include "base/Diagnostics.h"
#include "modal/ModeChart.h"
#include "modal/ModelDocument.h"
#include "modal/PhysicalModel.h"
#include "modal/ModeSpectrumView.h"
#include "synth/Modmod.h"
#include "synth/MonoSound.h"
#include "synth/SoundClip.h"
#include "tuner/SampleHistory.h"
#include "widgets/DecimalValidator.h"
#include "widgets/DialogKeys.h"
#include "widgets/MainWindow.h"
#include "widgets/ReadError.h"
#include "widgets/StoredSettings.h"
#include "widgets/WriteError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDebug>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// One label per semitone of the staff's octave.
const char *const kNotes[13] = {
    QT_TRANSLATE_NOOP("MMod_Dom", "Do"), "", QT_TRANSLATE_NOOP("MMod_Dom", "Ré"), "",
    QT_TRANSLATE_NOOP("MMod_Dom", "Mi"), QT_TRANSLATE_NOOP("MMod_Dom", "Fa"), "",
    QT_TRANSLATE_NOOP("MMod_Dom", "Sol"), "", QT_TRANSLATE_NOOP("MMod_Dom", "La"), "",
    QT_TRANSLATE_NOOP("MMod_Dom", "Si"), QT_TRANSLATE_NOOP("MMod_Dom", "Do")};

// An empty list for a null document, so paintEvent can draw before any model exists.
QVector<Mode> modesOf(const ModelDocument *document)
{
    QVector<Mode> modes;
    if (!document)
        return modes;
    for (int i = 0; i < document->partielCount(); ++i)
        modes.append(document->mode(i));
    return modes;
}

/// A coefficient of the damping law in standard notation, as the fields take them, to four
/// significant digits: 0.004123 s⁻¹ per Hz, 0.0000001234 s⁻¹ per Hz²; at most the decimals the
/// fields take, so that every digit shown can be edited.
QString coefficientText(double v)
{
    // Zero, a negative value and NaN all fail this test and show as "0".
    if (!(v > 0))
        return QStringLiteral("0");
    // Decimals enough for four significant digits: 0.004123 has log10 of about −2.38, floor −3, so
    // 6 decimals; 5000 has floor 3, giving 0.
    const int significant = 3 - int(std::floor(std::log10(v)));
    // The clamp keeps large values at no decimals and tiny ones at the fields' 13.
    return DecimalValidator::plainText(v, std::clamp(significant, 0, DampingLaw::kCoefficientDecimals));
}

/// Seconds of a part of a sound at rate, as the fields show them.
QString secondsText(long samples, int rate)
{
    // Three decimals of seconds: 22050 samples at 44100 Hz show as "0.500".
    return QString::number(double(samples) / rate, 'f', 3);
}

/// A value to one decimal with its sign, the minus as typeset: "+3.1", "−23.4".
QString signedText(double v)
{
    const QString digits = QString::number(std::fabs(v), 'f', 1);
    // Values that round to zero, such as −0.04, show as "0.0" with no sign rather than "−0.0".
    if (digits == QStringLiteral("0.0"))
        return digits;
    // U+2212 is the typographic minus sign.
    return (v < 0 ? QString(QChar(0x2212)) : QStringLiteral("+")) + digits;
}

/// The shortest part analysed: 50 ms.
constexpr double kLeastPartSeconds = 0.05;

} // namespace

MMod_Dom::MMod_Dom(MainWindow *mainWindow, QWidget *parent)
    : QDialog(parent), m_mainWindow(mainWindow)
{
    // Three prompts; the open and sound prompts each remember their own folder, under different
    // settings keys in loadDom and fileSound.
    m_savePrompt = saveFilePrompt();
    m_openPrompt = openFilePrompt();
    m_soundPrompt = openFilePrompt();

    m_ui.setupUi(this);
    // The picture shown before a structure is chosen; changeImageObj replaces it.
    m_image.load(QStringLiteral("figures/cordeApAp.png"));
    m_ui.pictureLabel->setPixmap(QPixmap::fromImage(m_image));
    connectWidgets();
    StoredSettings::rememberGeometry(this, StoredSettings::Key::modelPlace);
}

MMod_Dom::~MMod_Dom() = default;

void MMod_Dom::connectWidgets()
{
    connect(m_ui.saveButton, &QPushButton::clicked, this, &MMod_Dom::writeDom);
    connect(m_ui.table, &QTableWidget::cellChanged, this, &MMod_Dom::updateDom);
    connect(m_ui.openButton, &QPushButton::clicked, this, &MMod_Dom::loadDom);
    connect(m_ui.addButton, &QPushButton::clicked, this, &MMod_Dom::addRow);
    connect(m_ui.newButton, &QPushButton::clicked, this, &MMod_Dom::newDom);
    connect(m_ui.removeButton, &QPushButton::clicked, this, &MMod_Dom::remRow);
    connect(m_ui.createButton, &QPushButton::clicked, this, &MMod_Dom::creerModele);
    // The structure combo drives both the picture here and the deviations below.
    connect(m_ui.structureCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MMod_Dom::changeImageObj);
    connect(m_ui.applyButton, &QPushButton::clicked, this, &MMod_Dom::amortAppliquer);
    connect(m_ui.selectButton, &QPushButton::clicked, this, &MMod_Dom::modeleAppliquer);
    // A click on an existing item selects its row; the lambda below covers cells that have no item
    // yet.
    connect(m_ui.table, &QTableWidget::itemClicked, this, &MMod_Dom::rowSelected);
    // A row added and not yet typed into has no item to click: its cells select it all the same.
    connect(m_ui.table, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (!m_ui.table->item(row, column))
            selectRow(row);
    });
    // The box's state sets the current bank's damping type; its toggled signal, connected further
    // down, marks the model modified.
    connect(m_ui.dampingCheck, &QCheckBox::stateChanged, this, &MMod_Dom::setTypeAmort);
    connect(m_ui.analyseButton, &QPushButton::clicked, this, &MMod_Dom::analyseSound);
    connect(m_ui.listenOriginalButton, &QPushButton::clicked, this, &MMod_Dom::listenToOriginal);
    connect(m_ui.listenModelButton, &QPushButton::clicked, this, &MMod_Dom::listenToModel);
    connect(m_ui.cancelButton, &QPushButton::clicked, this, &MMod_Dom::cancelAnalysis);
    // The background analysis reports back through analysisFinished on this dialog.
    connect(&m_work, &BackgroundWork::finished, this, &MMod_Dom::analysisFinished);
    // Deviations are recomputed when the tuning or the structure changes, since tuningRatios reads
    // both combos.
    connect(m_ui.tuningCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MMod_Dom::showDeviations);
    connect(m_ui.structureCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MMod_Dom::showDeviations);
    // The frame and the marker follow the keyboard and the typing as well.
    connect(m_ui.table, &QTableWidget::currentCellChanged, this, [this] { update(); });
    // The marker's position is read from this field in paintEvent, so each keystroke repaints it.
    connect(m_ui.pointEdit, &QLineEdit::textChanged, this, [this] { update(); });
    // What a parameter file holds, typed; the coefficients only while the box saves them.
    connect(m_ui.titleEdit, &QLineEdit::textEdited, this, &MMod_Dom::markModified);
    connect(m_ui.authorEdit, &QLineEdit::textEdited, this, &MMod_Dom::markModified);
    connect(m_ui.descriptionEdit, &QTextEdit::textChanged, this, &MMod_Dom::markModified);
    connect(m_ui.dampingCheck, &QCheckBox::toggled, this, &MMod_Dom::markModified);
    for (QLineEdit *coefficient : {m_ui.externalEdit, m_ui.hysteresisEdit, m_ui.internalEdit})
        connect(coefficient, &QLineEdit::textEdited, this, [this] {
            if (m_ui.dampingCheck->isChecked())
                markModified();
        });
}

void MMod_Dom::keyPressEvent(QKeyEvent *event)
{
    // Keys that pressOwnDefaultButton does not take go to QDialog's usual handling.
    if (!pressOwnDefaultButton(this, event))
        QDialog::keyPressEvent(event);
}

QTransform MMod_Dom::chartTransform() const
{
    const QRectF frame = ModeChart::staffFrame();
    const QRectF area(m_ui.chartArea->mapTo(this, QPoint(0, 0)), m_ui.chartArea->size());
    // The staff is scaled to the room's smaller ratio but never below its natural size: an area of
    // 400 by 200 for a frame of 200 by 150 gives min(2, 1.33) = 1.33.
    const double scale = std::max(1.0, std::min(area.width() / frame.width(), area.height() / frame.height()));
    // Centred across the room, at its foot, under the fields.
    const QPointF corner(area.left() + (area.width() - scale * frame.width()) / 2,
                         area.bottom() + 1 - scale * frame.height());
    // Applied right to left: the frame's top-left moves to the origin, is scaled, then lands at
    // the corner computed above.
    return QTransform::fromTranslate(corner.x(), corner.y()).scale(scale, scale).translate(-frame.left(), -frame.top());
}

QPoint MMod_Dom::markerOffset() const
{
    // Under the structure, whose ends the pictures draw about 20 and 130 pixels from their left:
    // the point 0 is 12 pixels in, the point 1 at 139; the marker's tip just below the picture.
    return m_ui.pictureLabel->mapTo(this, QPoint(12, m_ui.pictureLabel->height() + MMod_DomUi::kMarkerRoom - 2)) -
           QPoint(ModeChart::kMarkerLeft, ModeChart::kMarkerBase);
}

DampingLaw MMod_Dom::dampingLaw() const
{
    // The coefficients are read afresh from the fields each time, so a law reflects whatever is
    // typed at that moment.
    return DampingLaw::fromTexts(m_ui.externalEdit->text(), m_ui.hysteresisEdit->text(),
                                 m_ui.internalEdit->text());
}

void MMod_Dom::setCell(int row, int column, const QString &text)
{
    // Each cell gets a fresh item that the table takes over; per updateDom, setting it raises
    // cellChanged, so every fill goes through the document's rules.
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    m_ui.table->setItem(row, column, item);
}

void MMod_Dom::showFileName(const QString &path)
{
    // With no slash, lastIndexOf gives −1 and the whole path is kept.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    m_ui.fileLabel->setToolTip(name);
    // Elided in the middle to the label's width; the full name stays in the tooltip.
    m_ui.fileLabel->setText(
        m_ui.fileLabel->fontMetrics().elidedText(name, Qt::ElideMiddle, m_ui.fileLabel->width()));
}

void MMod_Dom::showModeCount()
{
    // An empty label when there is no document.
    m_ui.modeCountLabel->setText(m_document ? QString::number(m_document->nbmod()) : QString());
}

void MMod_Dom::warn(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // Modal: warn returns only once the box is dismissed.
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("message"));
    box.exec();
}

void MMod_Dom::inform(const QString &text)
{
    // Non-modal and deleted on close, so inform returns at once and the caller carries on.
    auto *box = new QMessageBox(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("information"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

bool MMod_Dom::writeDom()
{
    if (!m_document)
        return false;
    // The header and damping fields are pushed into the document here, since typing in them does
    // not reach it.
    updateEntete();
    updAmort();
    const FilePrompt prompt = rememberingFolder(m_savePrompt, StoredSettings::Key::models);
    const QString chosen = prompt(this, tr("Enregistrer Fichier de paramètres"), QStringLiteral("./synth_param/"),
                                  QStringLiteral("*.par"));
    // A cancelled prompt returns false, which mayDiscard passes on so the model is kept.
    if (chosen.isEmpty())
        return false;
    // Without its extension the open prompt's filter would hide the file.
    const QString name = ModelDocument::withExtension(chosen);
    // The extended name is written and shown, not the one typed.
    const FileResult<> written = m_document->write(name);
    if (!written) {
        // The system's reason on the button: a full disk is not a folder that cannot be written.
        WriteError::show(this, written.reason(), QStringLiteral("message"), tr("Le modèle n'a pas été enregistré"));
        return false;
    }
    showFileName(name);
    // Cleared only once the file is written, so a failure still counts as unsaved work.
    m_modified = false;
    return true;
}

void MMod_Dom::updateDom(int ligne, int colonne)
{
    if (!m_document)
        return;
    const QTableWidgetItem *item = m_ui.table->item(ligne, colonne);
    const QString text = item ? item->text() : QString();
    // Outside a fill a refused cell warns at once; inside one, only the first refusal is recorded
    // and the rest are counted.
    if (!m_document->setValue(ligne, colonne, text)) {
        if (!m_refused.filling) {
            warnCell(colonne);
        } else if (m_refused.count++ == 0) {
            m_refused.row = ligne;
            m_refused.column = colonne;
            m_refused.text = text;
        }
        // Raises the cell change again, which records the replacement.
        setCell(ligne, colonne, ModelDocument::replacement(colonne));
    }
    // Fills mark the model modified too; loadDom and creerModele clear the mark once they finish.
    markModified();
    showModeCount();
    update();
}

void MMod_Dom::warnCell(int column, const QString &detail)
{
    // The detail, when given, goes on its own line under the rule.
    const QString more = detail.isEmpty() ? QString() : QStringLiteral("\n") + detail;
    switch (column) {
    case ModelDocument::Frequency:
        warn(QMessageBox::Warning, tr("Fréquence illégale"),
             tr("Les fréquences doivent être des nombres strictement positifs") + more);
        break;
    case ModelDocument::Damping:
        warn(QMessageBox::Warning, tr("Amortissement illégal"),
             tr("Les amortissements doivent être positifs ou nuls") + more);
        break;
    // The weight column, and any other column number.
    default:
        warn(QMessageBox::Warning, tr("Poids illégal"), tr("Les poids  doivent être des nombres décimaux") + more);
        break;
    }
}

void MMod_Dom::beginFill()
{
    // A fresh record, so a previous fill's refusals do not carry over.
    m_refused = RefusedCells();
    m_refused.filling = true;
}

void MMod_Dom::endFill()
{
    // Copied and reset before the modal warning, so a cell changed while it is open is warned at
    // once, not folded into this fill.
    const RefusedCells refused = m_refused;
    m_refused = RefusedCells();
    if (refused.count == 0)
        return;
    const QTableWidgetItem *header = m_ui.table->horizontalHeaderItem(refused.column);
    // Without a header item the column is named by its 1-based number.
    const QString column = header ? header->text() : QString::number(refused.column + 1);
    const QString replacement = ModelDocument::replacement(refused.column);
    // An empty cell and a refused text are worded apart; the text is cut to 40 characters.
    QString detail = refused.text.isEmpty()
                         ? tr("Mode %1, colonne « %2 » : la case vide prend %3.")
                               .arg(QString::number(refused.row + 1), column, replacement)
                         : tr("Mode %1, colonne « %2 » : « %3 » est remplacé par %4.")
                               .arg(QString::number(refused.row + 1), column, refused.text.left(40), replacement);
    if (refused.count > 1)
        detail += QStringLiteral("\n") + tr("Cases remplacées en tout : %1.").arg(refused.count);
    warnCell(refused.column, detail);
}

void MMod_Dom::loadDom()
{
    const FilePrompt prompt = rememberingFolder(m_openPrompt, StoredSettings::Key::models);
    const QString name = prompt(this, tr("Fichier de paramètres"), QStringLiteral("./synth_param/"),
                                QStringLiteral("*.par;;*.xml;;*.*"));
    // A cancelled prompt asks nothing; only a chosen file leads to the question about unsaved
    // work.
    if (name.isEmpty() || !confirmReplace())
        return;
    // Read aside: a file that fails leaves the model, its table and its fields as they were.
    FileResult<ModelDocument> read = ModelDocument::read(name);
    // Each problem returns after its warning; only None goes on to install the model.
    switch (read.problem()) {
    case FileProblem::None:
        break;
    case FileProblem::Missing:
    case FileProblem::Unreadable:
    case FileProblem::NotWritten:
        warn(QMessageBox::Warning, tr("Erreur à l'ouverture du document XML"),
             tr("Le document XML n'a pas pu être ouvert. Vérifiez que le nom est le bon et que le document "
                "est bien placé"));
        return;
    case FileProblem::Malformed:
        warn(QMessageBox::Warning, tr("Erreur à l'ouverture du document XML"),
             tr("Le document XML n'a pas pu être attribué à l'objet QDomDocument.") + QStringLiteral("<br/>") +
                 ReadError::where(name, read.line(), read.reason()));
        return;
    case FileProblem::BadValue:
        warn(QMessageBox::Warning, tr("Erreur à l'ouverture du document XML"),
             tr("Le modèle <b>%1</b> n'a pas été ouvert : une valeur y est illégale.<br/>%2")
                 .arg(QFileInfo(name).fileName().toHtmlEscaped(), read.reason().toHtmlEscaped()));
        return;
    }
    // The model read aside becomes the document only now, after every check passed.
    m_document = std::make_unique<ModelDocument>(std::move(read.value()));
    // Any earlier analysis belongs to the replaced model and is cleared.
    clearAnalysis();
    m_ui.addButton->setEnabled(true);
    m_ui.removeButton->setEnabled(false);

    m_ui.titleEdit->setText(m_document->title());
    m_ui.descriptionEdit->setPlainText(m_document->description());
    m_ui.authorEdit->setText(m_document->author());
    showFileName(name);

    const int n = m_document->nbmod();
    showModeCount();
    // Rows the file leaves without a mode stay empty, not filled with the previous model's.
    m_ui.table->setRowCount(0);
    m_ui.table->setRowCount(n);
    const int count = m_document->partielCount();
    // The file's values are all within the cells' rules; a missing one is replaced.
    beginFill();
    // Only rows that have both a mode and a partiel are filled: with nbmod 5 and 3 partiels, rows
    // 3 and 4 stay empty and the message below appears.
    for (int i = 0; i < std::min(n, count); ++i) {
        const QDomElement p = m_document->partiel(i);
        setCell(i, ModelDocument::Frequency, p.attribute(QStringLiteral("freq")));
        setCell(i, ModelDocument::Damping, p.attribute(QStringLiteral("amort")));
        setCell(i, ModelDocument::Weight, p.attribute(QStringLiteral("poids")));
    }
    endFill();
    if (count != n)
        inform(tr("Nombre de modes inexact"));

    QString external, hysteresis, internal;
    // When the file holds no coefficients, the fields keep the text they had.
    if (m_document->coefficients(&external, &hysteresis, &internal)) {
        m_ui.externalEdit->setText(external);
        m_ui.hysteresisEdit->setText(hysteresis);
        m_ui.internalEdit->setText(internal);
    }
    // The cells written above are the file's, not edits.
    m_modified = false;
    update();
}

void MMod_Dom::addRow()
{
    // The new row has no items until something is typed; the cellClicked lambda lets it be
    // selected anyway.
    m_ui.table->insertRow(m_ui.table->rowCount());
}

void MMod_Dom::newDom()
{
    if (confirmReplace())
        clearDocument();
}

void MMod_Dom::clearAnalysis()
{
    // Playback of the old sound stops before its samples are forgotten.
    if (m_clip)
        m_clip->stop();
    m_analysed = Analysed();
    for (QLabel *label : {m_ui.partLabel, m_ui.residualLabel, m_ui.dampingResidualLabel})
        label->clear();
    m_ui.listenOriginalButton->setEnabled(false);
    m_ui.listenModelButton->setEnabled(false);
    m_ui.deviationsList->clear();
    m_ui.spectrumView->clear();
}

void MMod_Dom::clearDocument()
{
    clearAnalysis();
    // A fresh empty document, so m_document is never null after this.
    m_document = std::make_unique<ModelDocument>();
    m_ui.table->setRowCount(0);
    m_ui.table->setHorizontalHeaderLabels({tr("Fréquence"), tr("Amort."), tr("Poids")});
    m_ui.titleEdit->clear();
    m_ui.authorEdit->clear();
    m_ui.descriptionEdit->clear();
    m_ui.fileLabel->clear();
    m_ui.fileLabel->setToolTip(QString());
    showModeCount();
    m_ui.addButton->setEnabled(true);
    m_ui.removeButton->setEnabled(false);
    m_modified = false;
    update();
}

void MMod_Dom::remRow()
{
    // currentRow is −1 when no row is current.
    const int row = m_ui.table->currentRow();
    if (!m_document || row < 0)
        return;
    m_ui.table->removeRow(row);
    // The table row and the document's mode go at the same index, keeping them aligned.
    m_document->removeMode(row);
    markModified();
    showModeCount();
    // Disabled until another row is selected, since the current row just went.
    m_ui.removeButton->setEnabled(false);
    update();
}

void MMod_Dom::creerModele()
{
    // Asked before anything is cleared, so refusing leaves the model untouched.
    if (!confirmReplace())
        return;
    clearDocument();
    const PhysicalModel model(m_ui.structureCombo->currentIndex(), m_ui.modesEdit->text(), m_ui.pointEdit->text(),
                              dampingLaw());
    // The table is sized from the model before its validity is checked.
    m_ui.table->setRowCount(model.rowCount());
    m_ui.addButton->setEnabled(true);
    // An invalid model shows only its message: no title, no cells, no description.
    if (!model.isValid()) {
        inform(model.message());
        return;
    }
    m_ui.titleEdit->setText(model.title());
    const QVector<Mode> &modes = model.modes();
    beginFill();
    for (int i = 0; i < modes.size(); ++i) {
        setCell(i, ModelDocument::Frequency, Mode::text(modes[i].freq));
        setCell(i, ModelDocument::Damping, Mode::text(modes[i].amort));
        setCell(i, ModelDocument::Weight, Mode::text(modes[i].poids));
    }
    endFill();
    m_ui.descriptionEdit->setPlainText(model.description());
    // Made from the fields, which stay: a model as generated is made again as easily.
    m_modified = false;
}

void MMod_Dom::updateEntete()
{
    if (m_document)
        m_document->setHeader(m_ui.titleEdit->text(), m_ui.authorEdit->text(), m_ui.descriptionEdit->toPlainText());
}

void MMod_Dom::updAmort()
{
    if (m_document)
        m_document->setCoefficients(m_ui.dampingCheck->isChecked(), m_ui.externalEdit->text(),
                                    m_ui.hysteresisEdit->text(), m_ui.internalEdit->text());
}

void MMod_Dom::changeImageObj(int index)
{
    // An index out of range, such as −1 when the combo is emptied, keeps the previous image.
    if (index >= 0 && index < PhysicalModel::kStructureCount)
        m_image.load(PhysicalModel::picture(index));
    m_ui.pictureLabel->setPixmap(QPixmap::fromImage(m_image));
}

void MMod_Dom::rowSelected(QTableWidgetItem *item)
{
    if (item)
        selectRow(item->row());
}

void MMod_Dom::selectRow(int row)
{
    m_ui.removeButton->setEnabled(true);
    // Column 0 becomes current, which frames the row's mode on the staff at the next repaint.
    m_ui.table->setCurrentCell(row, 0);
    update();
}

void MMod_Dom::amortAppliquer()
{
    if (!m_document)
        return;
    const DampingLaw law = dampingLaw();
    // The shorter of the document and the table bounds the loop, so neither is indexed past its
    // end.
    const int n = std::min(m_document->nbmod(), m_ui.table->rowCount());
    // A rate that overflows (a law applied to a huge ratio) is refused as a typed one would be.
    beginFill();
    for (int i = 0; i < n; ++i)
        setCell(i, ModelDocument::Damping, Mode::text(law.rate(m_document->mode(i).freq)));
    endFill();
    if (m_modmod)
        m_modmod->typeAmort = 1;
}

void MMod_Dom::modeleAppliquer()
{
    if (!m_document)
        return;
    const bool withLaw = m_ui.dampingCheck->isChecked();
    const DampingLaw law = dampingLaw();
    // Each application appends a new bank and points m_modmod at it; earlier banks stay owned in
    // m_banks. The law is passed only while the box is checked.
    m_banks.emplace_back(m_document->createModmod(withLaw ? &law : nullptr));
    m_modmod = m_banks.back().get();
    if (withLaw)
        qCDebug(synthLog) << "coeffExt " << m_ui.externalEdit->text() << "coeffHist " << m_ui.hysteresisEdit->text();
    if (m_mainWindow)
        m_mainWindow->setModele(m_modmod);
}

std::vector<std::unique_ptr<Modmod>> MMod_Dom::takeBanks()
{
    // The banks leave with the caller and m_modmod is cleared, so setTypeAmort and amortAppliquer
    // touch no bank until modeleAppliquer makes another.
    m_modmod = nullptr;
    return std::move(m_banks);
}

void MMod_Dom::setTypeAmort(int etat)
{
    if (!m_modmod)
        return;
    // A partially checked state leaves the damping type as it was.
    if (etat == Qt::Unchecked)
        m_modmod->typeAmort = 0;
    else if (etat == Qt::Checked)
        m_modmod->typeAmort = 1;
}

bool MMod_Dom::confirmClose()
{
    return mayDiscard(tr("Fermer sans enregistrer ?"));
}

bool MMod_Dom::confirmReplace()
{
    return mayDiscard(tr("Remplacer sans enregistrer ?"));
}

bool MMod_Dom::mayDiscard(const QString &informative)
{
    // An unmodified model is given up without a question.
    if (!isModified())
        return true;
    QMessageBox question(QMessageBox::Question, windowTitle(), tr("Le modèle a été modifié"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("modeleModifie"));
    question.setInformativeText(informative);
    switch (question.exec()) {
    case QMessageBox::Save:
        // A cancelled or failed save keeps the model, and the editor.
        return writeDom();
    case QMessageBox::Discard:
        return true;
    // Cancel, or closing the question, keeps the model and the window.
    default:
        return false;
    }
}

void MMod_Dom::discardAndClose()
{
    // Cleared first so the confirmClose that done runs passes without a question.
    m_modified = false;
    close();
}

void MMod_Dom::done(int r)
{
    // Every close that goes through done is stopped here while the user keeps the model.
    if (!confirmClose())
        return;
    // A result that came once the window is closed would fill a window no one sees.
    cancelAnalysis();
    QDialog::done(r);
}

void MMod_Dom::paintEvent(QPaintEvent *event)
{
    // The dialog's own painting first; the chart is drawn over it.
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setTransform(chartTransform());

    // The staff: one line per octave, a tick and a label per semitone.
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::black);
    for (int o = 0; o < ModeChart::kLines; ++o)
        p.drawLine(ModeChart::kLeft, ModeChart::lineY(o), ModeChart::kRight, ModeChart::lineY(o));
    p.setFont(QFont(QStringLiteral("Arial"), 6));
    // Thirteen ticks, both ends of the octave included; the blank entries get a tick but no label.
    for (int i = 0; i <= 12; ++i) {
        const int x = ModeChart::kLeft + ModeChart::kSemitone * i;
        for (int o = 0; o < ModeChart::kLines; ++o)
            p.drawLine(x, ModeChart::lineY(o) - 5, x, ModeChart::lineY(o));
        if (*kNotes[i])
            p.drawText(QRect(QPoint(x - 11, 330), QPoint(x + 12, 338)), Qt::AlignCenter | Qt::TextDontClip,
                       tr(kNotes[i]));
    }

    // The modes, each a line whose length grows with its weight.
    const QVector<Mode> modes = modesOf(m_document.get());
    const QPen red(Qt::red, 2);
    p.setPen(red);
    // ModeChart::drawn picks which modes appear; each is drawn from its foot upwards.
    for (int i : ModeChart::drawn(modes)) {
        const QPointF foot = ModeChart::foot(modes[i].freq);
        p.drawLine(foot, foot - QPointF(0, ModeChart::lineLength(modes[i].poids)));
    }
    const int current = m_ui.table->currentRow();
    // The current row can lie past the document's modes, and its frequency may not fit the staff;
    // either way no frame is drawn.
    if (current >= 0 && current < modes.size() && ModeChart::placeable(modes[current].freq)) {
        const QPointF foot = ModeChart::foot(modes[current].freq);
        p.setPen(QPen(Qt::yellow, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(foot.x() - 2, foot.y() - 13, 4, 14));
    }

    // The percussion point under the structure.
    p.resetTransform();
    p.translate(markerOffset());
    p.setPen(red);
    // A text that does not convert reads as 0, putting the marker at the structure's point 0.
    const int x = ModeChart::markerX(m_ui.pointEdit->text().toDouble());
    const int base = ModeChart::kMarkerBase;
    // A stem, then the two strokes of its arrowhead.
    p.drawLine(x, base, x, base - 5);
    p.drawLine(x - 3, base - 5, x - 1, base - 9);
    p.drawLine(x - 1, base - 9, x + 2, base - 5);
}

analysis::SoundPart MMod_Dom::partOf(const std::vector<double> &sound, int rate) const
{
    const long n = long(sound.size());
    // The default part stands unless a field gives its own start or end.
    analysis::SoundPart part = analysis::ModalAnalysis::defaultPart(sound.data(), n, rate);
    // Seconds to a sample index, rounded: 0.25 s at 44100 Hz is sample 11025.
    const auto sample = [rate](const QString &seconds) { return long(std::lround(seconds.toDouble() * rate)); };
    if (!m_ui.startEdit->text().isEmpty())
        part.begin = sample(m_ui.startEdit->text());
    if (!m_ui.endEdit->text().isEmpty())
        part.end = sample(m_ui.endEdit->text());
    // The part is passed through within against the sound's n samples.
    return part.within(n);
}

void MMod_Dom::analyseSound()
{
    // One analysis at a time.
    if (analysing())
        return;
    QString path;
    std::optional<MonoSound> sound =
        m_ui.sourceCombo->currentIndex() == MMod_DomUi::TunerSource ? tunerSound() : fileSound(&path);
    if (!sound)
        return;
    const analysis::SoundPart part = partOf(sound->samples, sound->sampleRate);
    // A part under 50 ms is refused: at 44100 Hz, fewer than 2205 samples.
    if (part.length() < long(kLeastPartSeconds * sound->sampleRate)) {
        warn(QMessageBox::Warning, tr("Son non analysé"),
             tr("La partie analysée, de %1 à %2 s, est trop courte : il lui faut au moins %3 s.")
                 .arg(secondsText(part.begin, sound->sampleRate), secondsText(part.end, sound->sampleRate),
                      QString::number(kLeastPartSeconds)));
        return;
    }
    // Asked before the analysis, whose result then replaces the model without a question.
    if (!confirmReplace())
        return;
    // path stays empty for the tuner, which later picks the tuner's wording and title.
    startAnalysis(std::move(*sound), part, path);
}

std::optional<MonoSound> MMod_Dom::fileSound(QString *path)
{
    const FilePrompt prompt = rememberingFolder(m_soundPrompt, StoredSettings::Key::playedSounds);
    const QString name = prompt(this, tr("Analyser un son"), QStringLiteral("./sounds/"),
                                tr("Sons WAV (*.wav *.WAV);;Tous les fichiers (*)"));
    if (name.isEmpty())
        return std::nullopt;
    // Read aside: a file refused leaves the model as it was.
    FileResult<MonoSound> read = MonoSound::read(name);
    if (!read) {
        warn(QMessageBox::Warning, tr("Son non analysé"),
             tr("Le son <b>%1</b> n'a pas été analysé : %2")
                 .arg(QFileInfo(name).fileName().toHtmlEscaped(), read.reason().toHtmlEscaped()));
        return std::nullopt;
    }
    *path = name;
    // The samples are moved out of the read result, not copied.
    return std::move(read.value());
}

std::optional<MonoSound> MMod_Dom::tunerSound()
{
    const std::shared_ptr<const SampleHistory> capture = m_mainWindow ? m_mainWindow->tunerCapture() : nullptr;
    if (!capture) {
        warn(QMessageBox::Information, tr("Son non analysé"),
             tr("L'accordeur n'est pas ouvert : ouvrez-le, faites-lui entendre le son frappé, puis analysez ses "
                "dernières secondes."));
        return std::nullopt;
    }
    // An empty capture, or one with no valid rate, has nothing to analyse.
    if (capture->size() == 0 || capture->rate() <= 0) {
        warn(QMessageBox::Information, tr("Son non analysé"),
             tr("L'accordeur n'a encore rien entendu : faites-lui entendre le son frappé, puis analysez ses "
                "dernières secondes."));
        return std::nullopt;
    }
    // A copy: the tuner goes on filling its capture while the analysis runs.
    MonoSound sound;
    // Asks for the capture's whole capacity, so all that it holds is taken.
    sound.samples = capture->latest(capture->capacity());
    sound.sampleRate = capture->rate();
    return sound;
}

void MMod_Dom::startAnalysis(MonoSound sound, analysis::SoundPart part, const QString &path)
{
    analysis::ModalAnalysis analyser;
    // A field that is not a number reads as 0 modes wanted.
    analyser.modesWanted = m_ui.modesWantedEdit->text().toInt();
    // Shared between the work and m_running, so the result outlives a run abandoned before its
    // end.
    auto result = std::make_shared<Measured>();
    m_running = Running{path, sound.sampleRate, part, result};
    // The work holds only what it was given: abandoned, it runs on to its end unseen.
    m_work.start([analyser, result, part, sound = std::move(sound)] {
        const int rate = sound.sampleRate;
        result->report = analyser.analyse(sound.samples.data(), long(sound.samples.size()), rate, part);
        // With no modes found, the sound, model and spectrum stay empty; analysisFinished tests
        // the same emptiness.
        if (result->report.modes.empty())
            return;
        // Only the analysed part is kept: part.length() samples from part.begin.
        const double *samples = sound.samples.data() + part.begin;
        result->original.assign(samples, samples + part.length());
        result->model = analysis::ModalAnalysis::resynthesise(result->report, rate, part.length());
        result->spectrum = analysis::spectrumLevels(samples, part.length(), rate, ModeSpectrumView::kFloorDb);
    });
    // The widgets are locked once the work is under way.
    setAnalysing(true);
}

void MMod_Dom::setAnalysing(bool on)
{
    // What the result replaces (the model, its header, its table, its damping law) and what
    // would start another analysis or replace the model meanwhile.
    QWidget *const conflicting[] = {m_ui.editionGroup,  m_ui.table,         m_ui.titleEdit,   m_ui.authorEdit,
                                    m_ui.descriptionEdit, m_ui.dampingGroup, m_ui.createButton, m_ui.analyseButton,
                                    m_ui.sourceCombo,   m_ui.startEdit,     m_ui.endEdit,     m_ui.modesWantedEdit};
    for (QWidget *w : conflicting)
        w->setEnabled(!on);
    // The listen buttons are enabled only when no run is going and an analysed sound exists.
    const bool heard = !on && !m_analysed.original.empty();
    m_ui.listenOriginalButton->setEnabled(heard);
    m_ui.listenModelButton->setEnabled(heard);
    // The keyboard goes from "Analyser un son…" to "Annuler" and back, not to the first field.
    const bool keys = focusWidget() == m_ui.cancelButton;
    m_ui.busyBar->setVisible(on);
    m_ui.cancelButton->setVisible(on);
    if (on)
        m_ui.cancelButton->setFocus();
    else if (keys)
        m_ui.analyseButton->setFocus();
    showPart();
}

void MMod_Dom::showPart()
{
    const bool running = analysing();
    // During a run the part being analysed shows; afterwards, the analysed one.
    const analysis::SoundPart part = running ? m_running.part : m_analysed.part;
    const int rate = running ? m_running.rate : m_analysed.rate;
    if (!running && m_analysed.original.empty())
        m_ui.partLabel->clear();
    else
        m_ui.partLabel->setText(
            tr("Partie : %1 – %2 s").arg(secondsText(part.begin, rate), secondsText(part.end, rate)));
}

void MMod_Dom::cancelAnalysis()
{
    if (!analysing())
        return;
    // The work runs on unseen; resetting m_running drops the dialog's hold on its result.
    m_work.abandon();
    m_running = Running();
    setAnalysing(false);
}

void MMod_Dom::analysisFinished()
{
    // The run is taken out and reset before the widgets come back.
    const Running running = std::move(m_running);
    m_running = Running();
    setAnalysing(false);
    Measured &measured = *running.result;
    if (measured.report.modes.empty()) {
        const QString where = running.path.isEmpty()
                                  ? tr("Aucun mode n'a été trouvé dans les dernières secondes de l'accordeur.")
                                  : tr("Aucun mode n'a été trouvé dans la partie analysée du son <b>%1</b>.")
                                        .arg(QFileInfo(running.path).fileName().toHtmlEscaped());
        warn(QMessageBox::Warning, tr("Son non analysé"), where);
        // analysed is emitted after a failed analysis as well.
        emit analysed();
        return;
    }
    Analysed sound;
    sound.original = std::move(measured.original);
    sound.model = std::move(measured.model);
    sound.rate = running.rate;
    sound.part = running.part;
    sound.report = std::move(measured.report);
    // The new model first: it clears what was shown of an earlier sound.
    fillFromReport(running.path, sound.report);
    // Stored only now: fillFromReport clears the document, which resets m_analysed through
    // clearAnalysis.
    m_analysed = std::move(sound);

    const long length = running.part.length();
    // m_running is reset, so showPart now shows the analysed part.
    showPart();
    // Original and model are compared over the part's length, which both were made with.
    const double residual = analysis::ModalAnalysis::residualDb(m_analysed.original.data(), m_analysed.model.data(),
                                                                length);
    // The residual lies below the sound: its level is negative.
    m_ui.residualLabel->setText(tr("Résidu : %1 dB").arg(signedText(-residual)));
    m_ui.listenOriginalButton->setEnabled(true);
    m_ui.listenModelButton->setEnabled(true);
    showDeviations();
    std::vector<double> frequencies;
    for (const analysis::MeasuredMode &m : m_analysed.report.modes)
        frequencies.push_back(m.frequency);
    // The spectrum is moved in, with the measured frequencies to mark on it.
    m_ui.spectrumView->setSpectrum(std::move(measured.spectrum), running.rate, std::move(frequencies));
    emit analysed();
}

void MMod_Dom::fillFromReport(const QString &path, const analysis::ModalReport &report)
{
    clearDocument();
    const int n = int(report.modes.size());
    m_ui.table->setRowCount(n);
    beginFill();
    for (int i = 0; i < n; ++i) {
        const analysis::MeasuredMode &m = report.modes[size_t(i)];
        // The frequency column takes the mode's ratio to the fundamental, as the description says.
        setCell(i, ModelDocument::Frequency, Mode::text(float(m.ratio)));
        setCell(i, ModelDocument::Damping, Mode::text(float(m.damping)));
        setCell(i, ModelDocument::Weight, Mode::text(float(m.poids)));
    }
    endFill();
    // The analysis day in ISO form, written into the description.
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    const QString fundamental = QString::number(report.fundamental, 'f', 2);
    if (path.isEmpty()) {
        m_ui.titleEdit->setText(tr("Son de l'accordeur"));
        m_ui.descriptionEdit->setPlainText(
            tr("Mesuré dans les dernières secondes entendues par l'accordeur le %1.\nFondamental : %2 Hz, la "
               "fréquence de référence du modèle ; les fréquences des modes en sont les rapports.")
                .arg(date, fundamental));
    } else {
        m_ui.titleEdit->setText(QFileInfo(path).completeBaseName());
        m_ui.descriptionEdit->setPlainText(
            tr("Mesuré dans le son « %1 » le %2.\nFondamental : %3 Hz, la fréquence de référence du modèle ; "
               "les fréquences des modes en sont les rapports.")
                .arg(QFileInfo(path).fileName(), date, fundamental));
    }
    // A law that was not measured leaves the coefficient fields as they were and clears its
    // residual.
    if (report.law.ok) {
        m_ui.externalEdit->setText(coefficientText(report.law.external));
        m_ui.hysteresisEdit->setText(coefficientText(report.law.hysteresis));
        m_ui.internalEdit->setText(coefficientText(report.law.internal));
        m_ui.dampingResidualLabel->setText(
            tr("Résidu de l'amortissement : %1 s⁻¹").arg(QString::number(report.law.residual, 'f', 2)));
    } else {
        m_ui.dampingResidualLabel->clear();
    }
    // Header and coefficients are pushed into the document, so it matches the fields just set.
    updateEntete();
    updAmort();
    // Measured, not yet in a file: it is work that closing would lose.
    m_modified = true;
    update();
}

std::vector<double> MMod_Dom::tuningRatios(int n) const
{
    // Choices 1 and 2 give fixed lists of ratios; any other choice takes the ratios of the chosen
    // structure.
    switch (m_ui.tuningCombo->currentIndex()) {
    case 1:
        return {1, 4, 10};
    case 2:
        return {1, 3, 6};
    default:
        break;
    }
    // A few ratios beyond the modes measured, so that each mode is held to the ratio nearest it.
    const PhysicalModel model(m_ui.structureCombo->currentIndex(),
                              QString::number(std::min(std::max(n, 1) + 4, PhysicalModel::kMaxModes)),
                              QStringLiteral("0.5"), DampingLaw());
    std::vector<double> ratios;
    for (const Mode &m : model.modes())
        ratios.push_back(double(m.freq));
    return ratios;
}

void MMod_Dom::showDeviations()
{
    m_ui.deviationsList->clear();
    analysis::ModalReport &report = m_analysed.report;
    if (report.modes.empty())
        return;
    // The report is a reference into m_analysed, so the deviations written into it stay.
    analysis::ModalAnalysis::deviationsFrom(report, tuningRatios(int(report.modes.size())));
    for (size_t i = 0; i < report.modes.size(); ++i) {
        const double cents = report.modes[i].centsTarget;
        // Beyond the ratios a tuned bar lists there is nothing to compare with.
        const QString value = std::isfinite(cents) ? signedText(cents) : QStringLiteral("—");
        m_ui.deviationsList->addItem(tr("Mode %1 : %2 cents").arg(QString::number(i + 1), value));
    }
}

void MMod_Dom::play(const std::vector<double> &samples)
{
    // The clip is made on first play and kept, so clearAnalysis can stop it.
    if (!m_clip)
        m_clip = std::make_unique<SoundClip>();
    // Both sounds play at the analysed sound's rate.
    if (!m_clip->play(samples, m_analysed.rate))
        inform(tr("Le son n'a pas pu être joué : aucune sortie audio ne l'a accepté."));
}

void MMod_Dom::listenToOriginal()
{
    play(m_analysed.original);
}

void MMod_Dom::listenToModel()
{
    play(m_analysed.model);
}
