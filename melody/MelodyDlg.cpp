/*
 * Runs the melody editor: a notes table with a date, a degree and an octave in spin boxes, a
 * duration and an amplitude, an envelope table of (time, gain) rows drawn by the dialog, and a
 * score and a scale that read the table and the degree list through pointers. The tables hold the
 * notes and the envelope: noteRows, updPointEnv and melodyOfTables read them into a MelodyDocument
 * to save, or a MelodyRender to synthesise or export as MIDI. Each committed cell is checked by a
 * handler that marks the melody modified; a wave file holds the last finished synthesis.
 */
#include "melody/MelodyDlg.h"

#include "melody/EnvelopeGeometry.h"
#include "melody/MelodyDocument.h"
#include "melody/MelodyFile.h"
#include "melody/MelodyRender.h"
#include "melody/NumericItem.h"
#include "melody/ScaleView.h"
#include "melody/ScoreGeometry.h"
#include "melody/ScoreView.h"
#include "melody/WaveExport.h"
#include "midi/MelodyMidi.h"
#include "synth/SampleRates.h"
#include "synth/WavFile.h"
#include "synth/WaveShapes.h"
#include "widgets/MainWindow.h"
#include "widgets/ReadError.h"
#include "widgets/StoredSettings.h"
#include "widgets/WriteError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// Fill of the envelope drawing's box in paintEvent.
const QColor kGrey(106, 104, 100);

// Marks a degree spin box that holds no degree of the list (an illegal degree read from a file)
// until the user sets one: the check before a render or a save refuses its note.
const char *const kIllegalDegree = "illegalDegree";

// Floats go back into cells and files through this: 0.1f as a double, 0.100000001490116, is
// written as "0.1".
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

// Base is the background of an editable field: the degree spin boxes turn red or white through it.
void setBase(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, colour);
    widget->setPalette(p);
}

// The width of a row header showing a number of three digits.
int rowNumbersWidth(const QHeaderView *header)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = Qt::Vertical;
    option.text = QStringLiteral("000");
    option.fontMetrics = header->fontMetrics();
    // The style adds its section margins to the text, so the width comes from the style and not
    // from the font alone.
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

// Removes the selected rows of table, each range from its bottom row up.
void removeSelectedRows(QTableWidget *table)
{
    // Ranges go from the one lowest in the table upwards, so a removal never shifts the rows of a
    // range still to come: with 2–3 and 7–8 selected, 7–8 go first.
    QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    std::sort(ranges.begin(), ranges.end(), [](const QTableWidgetSelectionRange &a, const QTableWidgetSelectionRange &b) {
        return a.topRow() > b.topRow();
    });
    for (const QTableWidgetSelectionRange &range : ranges)
        for (int r = range.bottomRow(); r >= range.topRow(); --r)
            table->removeRow(r);
}

} // namespace

MelodyDlg::MelodyDlg(MainWindow *main, const ListInterv &liste, QWidget *parent)
    : QDialog(parent), m_main(main), m_liste(liste)
{
    // The order matters: the widgets exist only after setupUi, and init fits the columns to the
    // list and the font before the size hint is read.
    m_ui.setupUi(this);
    m_openPrompt = openFilePrompt();
    m_savePrompt = saveFilePrompt();
    // The score draws from the notes table itself.
    m_ui.score->tabl = m_ui.tablNotes;
    connectWidgets();
    init();
    // The design's width at first, the least size that shows everything whole at most.
    resize(sizeHint().expandedTo(QSize(MelodyDlgUi::kWindowWidth, 0)));
    StoredSettings::rememberGeometry(this, StoredSettings::Key::melodyPlace);
}

MelodyDlg::~MelodyDlg()
{
    // The points of enveloppe are allocated by updPointEnv and belong to the dialog.
    qDeleteAll(enveloppe);
}

void MelodyDlg::connectWidgets()
{
    connect(m_ui.nouveauButton, &QPushButton::clicked, this, &MelodyDlg::newScore);
    connect(m_ui.ouvrirButton, &QPushButton::clicked, this, &MelodyDlg::open);
    connect(m_ui.enregisterButton, &QPushButton::clicked, this, &MelodyDlg::saveMelody);
    connect(m_ui.ajouterButton, &QPushButton::clicked, this, &MelodyDlg::addNote);
    connect(m_ui.supprimerButton, &QPushButton::clicked, this, &MelodyDlg::remNote);
    connect(m_ui.synthButton, &QPushButton::clicked, this, &MelodyDlg::synthNotes);
    connect(m_ui.wavButton, &QPushButton::clicked, this, &MelodyDlg::saveWave);
    connect(m_ui.midiButton, &QPushButton::clicked, this, &MelodyDlg::exportMidi);
    connect(m_ui.envNouveauButton, &QPushButton::clicked, this, &MelodyDlg::newEnv);
    connect(m_ui.envAjouterButton, &QPushButton::clicked, this, &MelodyDlg::addPoint);
    connect(m_ui.envSupprimerButton, &QPushButton::clicked, this, &MelodyDlg::remPoint);
    // Both handlers check a cell once it is committed and block their table's signals while they
    // correct it, so their own changes do not call them again.
    connect(m_ui.tablNotes, &QTableWidget::itemChanged, this, &MelodyDlg::updTabl);
    connect(m_ui.tablEnv, &QTableWidget::itemChanged, this, &MelodyDlg::updateEnv);
    connect(m_ui.tablEnv, &QTableWidget::itemClicked, this, &MelodyDlg::rowSelected);
    // The selected note is outlined in yellow, however it became current.
    connect(m_ui.tablNotes, &QTableWidget::currentCellChanged, m_ui.score, [this] { m_ui.score->update(); });
    // Scrolling the score across also scrolls the notes table to the first note at the shown date,
    // see beginDate.
    connect(m_ui.scoreArea->horizontalScrollBar(), &QScrollBar::valueChanged, this, &MelodyDlg::beginDate);
    connect(m_ui.scoreArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &MelodyDlg::beginInterv);
    connect(m_ui.zoomSlider, &QSlider::valueChanged, this, [this](int k) { scaleUpdate(k); });
    // What a melody file holds, typed.
    connect(m_ui.titreEdit, &QLineEdit::textEdited, this, &MelodyDlg::markModified);
    connect(m_ui.auteurEdit, &QLineEdit::textEdited, this, &MelodyDlg::markModified);
    connect(m_ui.descriptionEdit, &QTextEdit::textChanged, this, &MelodyDlg::markModified);
    // A Return that commits a cell must not also press the default button.
    m_ui.tablNotes->installEventFilter(this);
    m_ui.tablEnv->installEventFilter(this);
}

void MelodyDlg::warn(const QString &title, const QString &text)
{
    // exec is modal: the caller goes on only once the box is closed, so a correction after a
    // warning follows it.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("message"));
    box.exec();
}

// ---- accessors

QString MelodyDlg::cellText(int row, int column) const
{
    // A cell without an item, such as an amplitude refused by updTabl, reads as an empty text.
    const QTableWidgetItem *item = m_ui.tablNotes->item(row, column);
    return item ? item->text() : QString();
}

float MelodyDlg::date(int row) const
{
    // Columns of the notes table: 0 date, 1 degree spin box, 2 octave spin box, 3 duration, 4
    // amplitude.
    return cellValue(cellText(row, 0));
}

float MelodyDlg::dur(int row) const
{
    return cellValue(cellText(row, 3));
}

float MelodyDlg::ampl(int row) const
{
    return cellValue(cellText(row, 4));
}

QSpinBox *MelodyDlg::spinAt(int row, int column) const
{
    return qobject_cast<QSpinBox *>(m_ui.tablNotes->cellWidget(row, column));
}

int MelodyDlg::deg(int row) const
{
    const QSpinBox *spin = spinAt(row, 1);
    // A row without its spin box reads as degree 0, the value an illegal degree's spin box also
    // holds.
    return spin ? spin->value() : 0;
}

int MelodyDlg::oct(int row) const
{
    const QSpinBox *spin = spinAt(row, 2);
    return spin ? spin->value() : 0;
}

int MelodyDlg::rowOf(const QWidget *widget, int column) const
{
    // Looked up at each change rather than kept, since removing or sorting rows moves a spin box
    // to another row.
    for (int r = 0; r < m_ui.tablNotes->rowCount(); ++r)
        if (m_ui.tablNotes->cellWidget(r, column) == widget)
            return r;
    return -1;
}

QVector<NoteRow> MelodyDlg::noteRows() const
{
    QVector<NoteRow> rows;
    for (int r = 0; r < m_ui.tablNotes->rowCount(); ++r) {
        const QSpinBox *degree = spinAt(r, 1);
        // An illegal degree goes out as -1, not as the 0 its spin box holds, so that checkScore
        // refuses the note.
        const bool illegal = degree && degree->property(kIllegalDegree).toBool();
        rows.append({cellText(r, 0), cellText(r, 3), cellText(r, 4), illegal ? -1 : deg(r), oct(r)});
    }
    return rows;
}

bool MelodyDlg::validParam(QString s, paramType t) const
{
    // Degree checks need the size of the current list.
    return ::validParam(s, t, nbDeg());
}

// ---- settings

void MelodyDlg::init()
{
    // A reference that is not a number reads as 0, which readTempoAndReference then refuses as
    // outside 20 … 10000 Hz.
    freqRef = m_ui.freqRefEdit->text().toFloat();
    // The main window's list, when there is one, replaces the list given at construction; degres
    // is a copy that the scale and the score see through their pointers.
    if (const ListInterv *current = m_main ? m_main->intervalList() : nullptr)
        m_liste = *current;
    degres = m_liste.liste;
    m_ui.intervallesGroup->setTitle(tr("Intervalles") + QStringLiteral(" : ") + m_liste.entete[0]);
    m_ui.scale->degres = &degres;
    m_ui.score->degres = &degres;
    m_ui.scale->update();
    forme = m_ui.formeCombo->currentIndex();
    // Without a model the warning is all: synthNotes later does nothing while the Modal shape has
    // no model.
    if (forme == WaveShape::Modal) {
        if (Modmod *current = m_main ? m_main->modele() : nullptr)
            modele = current;
        else
            warn(tr("ZIB"), tr("Attention : un modèle de synthèse doit être défini auparavant"));
    }
    // The degree column's width depends on the cents of the list just read.
    fitToTexts();
}

void MelodyDlg::freqEch()
{
    const int index = m_ui.fechCombo->currentIndex();
    // An index outside the table of rates, such as -1 for an empty combo box, leaves fEch as it
    // was.
    if (index >= 0 && index < int(kSampleRates.size()))
        fEch = kSampleRates[index];
}

void MelodyDlg::fitToTexts()
{
    m_ui.fitToFont();
    QTableWidget *table = m_ui.tablNotes;
    const QFontMetrics metrics(table->font());
    // The texts of a cell, with the cell's margins.
    const int margins = 12;
    int widest = 0;
    // The widest degree label, e.g. "12: (1200)" for degree 12 at 1200 cents.
    for (int d = 0; d < degres.size(); ++d)
        widest = std::max(widest, metrics.horizontalAdvance(
                                      QStringLiteral("%1: (%2)").arg(d).arg(roundHalfAway(degres[d].cent))));
    // The spin boxes of a row, as wide and as tall as their widest values ask.
    QSpinBox *degree = newDegreeSpin(false);
    // These two spin boxes serve only as measures and are deleted below; the last degree gives the
    // suffix, and the widest label above still bounds the column.
    degree->setSuffix(QStringLiteral(": (%1)").arg(degres.isEmpty() ? 0 : roundHalfAway(degres.last().cent)));
    QSpinBox *octave = newOctaveSpin(false, 0);
    for (QSpinBox *spin : {degree, octave})
        spin->ensurePolished();
    // Sample texts set the other widths: a date of 1000.25, an octave of -2, a duration of 10.25,
    // an amplitude of 0.125.
    const int columns[5] = {metrics.horizontalAdvance(QStringLiteral("1000.25")) + margins,
                            std::max(widest + margins, degree->sizeHint().width() + 1),
                            std::max(metrics.horizontalAdvance(QStringLiteral("-2")) + margins,
                                     octave->sizeHint().width() + 1),
                            metrics.horizontalAdvance(QStringLiteral("10.25")) + margins,
                            metrics.horizontalAdvance(QStringLiteral("0.125")) + margins};
    // A row holds its spin boxes and its texts; the grid line takes a pixel.
    const int rowHeight = std::max({degree->sizeHint().height(), octave->sizeHint().height(),
                                    metrics.height() + 4}) + 1;
    delete degree;
    delete octave;
    // With spin boxes 22 pixels high and a font 16 high, rows are max(22, 22, 20) + 1 = 23 pixels.
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The row numbers as for a thousand notes: the header of an empty table asks for nothing,
    // and the window must not widen when the first note comes.
    int total = std::max(table->verticalHeader()->sizeHint().width(), rowNumbersWidth(table->verticalHeader()))
                + 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    const QHeaderView *header = table->horizontalHeader();
    for (int c = 0; c < 5; ++c) {
        const int least = std::max({int(MelodyDlgUi::kColumnWidth), header->sectionSizeHint(c), columns[c]});
        // A column the user made wider keeps its width; one the editor sized follows the font,
        // smaller too. The last one stretches over the rest from its least width, the width
        // under which the table scrolls.
        const int now = table->columnWidth(c);
        // Say this call last set a column to 60 and the user dragged it to 90: with a new least of
        // 55 it keeps 90, while an untouched 60 becomes 55.
        const bool sizedHere = now == m_columnWidths[c] || now == MelodyDlgUi::kColumnWidth;
        table->setColumnWidth(c, c < 4 && !sizedHere ? std::max(now, least) : least);
        m_columnWidths[c] = table->columnWidth(c);
        // The table's least width counts what the columns need, not what they have: a wider
        // column, or the last one stretched over the table, would widen the window at every call.
        total += least;
    }
    // Never below the design's table width, whatever the font.
    table->setMinimumWidth(std::max(MelodyDlgUi::kTableWidth, total));
    fitEnvelopeTable();
    resizeScore();
}

void MelodyDlg::fitEnvelopeTable()
{
    QTableWidget *table = m_ui.tablEnv;
    const QFontMetrics metrics(table->font());
    const QHeaderView *header = table->horizontalHeader();
    // A date or a gain of three decimals, with the cell's margins, under its header.
    const int value = metrics.horizontalAdvance(QStringLiteral("0.125")) + 12;
    int total = rowNumbersWidth(table->verticalHeader()) + 2 * table->frameWidth()
                + table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 2; ++c) {
        const int least = std::max({int(MelodyDlgUi::kColumnWidth), header->sectionSizeHint(c), value});
        // Column 0 only grows here: any width above its least is kept, whoever set it; column 1
        // gets its least.
        table->setColumnWidth(c, c == 0 ? std::max(table->columnWidth(c), least) : least);
        total += least;
    }
    table->setMinimumWidth(total);
}

void MelodyDlg::fitToTextsLater()
{
    // Several font or style events in one pass queue a single fit.
    if (m_fitPending)
        return;
    m_fitPending = true;
    // The event comes before the children have taken the new font: measure once they have.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fitPending = false;
            fitToTexts();
        },
        Qt::QueuedConnection);
}

void MelodyDlg::showEvent(QShowEvent *event)
{
    // The widgets are polished now: a style sheet's font is theirs.
    fitToTexts();
    QDialog::showEvent(event);
}

void MelodyDlg::changeEvent(QEvent *event)
{
    // Both change the measured texts and spin boxes.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitToTextsLater();
    QDialog::changeEvent(event);
}

// ---- notes

void MelodyDlg::newScore()
{
    // A refusal, or a save that fails or is cancelled, leaves the melody as it is.
    if (!confirmReplace())
        return;
    m_modified = false;
    {
        // Emptying the table must not reach updTabl.
        const QSignalBlocker blocker(m_ui.tablNotes);
        m_ui.tablNotes->setRowCount(0);
        m_ui.setNotesHeaders();
    }
    fitToTexts();
    m_ui.ajouterButton->setEnabled(true);
    ScoreView *score = m_ui.score;
    // An empty score spans octave 0 only, one octave high.
    score->octMin = 0;
    score->octMax = 0;
    score->hauteur = ScoreGeometry::kOctaveHeight;
    // newScore and showMelody both connect this; UniqueConnection keeps a single connection
    // however often they run, so a click selects once.
    connect(m_ui.tablNotes, &QTableWidget::itemClicked, this, &MelodyDlg::noteSelected, Qt::UniqueConnection);
    score->degres = &degres;
    setDuration();
    refreshScore();
    m_ui.synthButton->setEnabled(true);
    m_ui.midiButton->setEnabled(true);
}

QSpinBox *MelodyDlg::newDegreeSpin(bool named)
{
    auto *spin = new QSpinBox(m_ui.tablNotes);
    // Only the spin boxes of notes read from a file are named, and get the filter that passes a
    // wheel to the table.
    if (named) {
        spin->setObjectName(QStringLiteral("spinDegre"));
        spin->installEventFilter(this);
    }
    // Click focus keeps keyboard moves through the table from landing in the spin boxes.
    spin->setFocusPolicy(Qt::ClickFocus);
    // An empty list leaves the range 0 … 0.
    spin->setRange(0, std::max(0, nbDeg() - 1));
    spin->setFrame(false);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, spin] {
        const int r = rowOf(spin, 1);
        if (r >= 0)
            updDegre(r);
    });
    // An illegal degree read from a file shows 0: a 0 the user types is a choice all the same,
    // though the value does not change.
    connect(spin, &QSpinBox::textChanged, this, [this, spin] {
        // Focus limits this to the user's typing, and acceptable input leaves out a half-typed
        // text. Example: degree 40 read against a 12-degree list shows 0; typing 0 fires no
        // valueChanged, but this calls updDegre, whose showDegree clears the mark.
        if (!spin->hasFocus() || !spin->property(kIllegalDegree).toBool() || !spin->hasAcceptableInput())
            return;
        const int r = rowOf(spin, 1);
        if (r >= 0)
            updDegre(r);
    });
    return spin;
}

QSpinBox *MelodyDlg::newOctaveSpin(bool named, int value)
{
    auto *spin = new QSpinBox(m_ui.tablNotes);
    if (named)
        spin->setObjectName(QStringLiteral("spinOct"));
    // Each octave spin box gets the filter, named or not.
    spin->installEventFilter(this);
    spin->setFocusPolicy(Qt::ClickFocus);
    spin->setRange(kMinOctave, kMaxOctave);
    // The value is set before valueChanged is connected, so placing a note does not mark the
    // melody modified; QSpinBox clamps a value outside kMinOctave … kMaxOctave to the nearer
    // bound.
    spin->setValue(value);
    spin->setFrame(false);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignCenter);
    connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, spin] {
        const int r = rowOf(spin, 2);
        if (r >= 0)
            updOct(r);
    });
    return spin;
}

void MelodyDlg::showDegree(QSpinBox *spin, int d)
{
    // Cleared in both branches: from here the spin box holds a chosen degree, in the list or not.
    spin->setProperty(kIllegalDegree, false);
    if (d >= 0 && d < nbDeg()) {
        // Degree 7 at 701.955 cents shows as "7: (702)".
        spin->setSuffix(QStringLiteral(": (%1)").arg(roundHalfAway(degres[d].cent)));
        spin->setToolTip(degres[d].desc);
        setBase(spin, Qt::white);
    } else {
        // No degree to describe (the list became empty): the note is marked and refused later.
        spin->setSuffix(QStringLiteral(": (?)"));
        spin->setToolTip(QString());
        setBase(spin, Qt::red);
    }
}

void MelodyDlg::addNote()
{
    QTableWidget *table = m_ui.tablNotes;
    // After the current row: with three rows and row 1 current the note goes at 2; with none
    // current, -1 + 1 puts it first.
    const int r = table->rowCount() == 0 ? 0 : std::max(table->currentRow(), -1) + 1;
    {
        // Signals are blocked, so updTabl neither checks these default cells nor sorts the table.
        const QSignalBlocker blocker(table);
        table->insertRow(r);
        // The note follows the one before it: a previous note at 2 lasting 0.5 gives a date of
        // 2.5.
        const float s = r > 0 ? date(r - 1) + dur(r - 1) : 0.0f;
        table->setItem(r, 0, new NumericItem(g6(double(s))));
        for (const auto &cell : {qMakePair(4, pAmpl), qMakePair(3, pDur)}) {
            auto *item = new NumericItem(cell.first == 4 ? QStringLiteral("1") : QStringLiteral("0"));
            // The defaults, duration 0 and amplitude 1, go through the same check as typed values
            // and turn red when refused.
            if (!validParam(item->text(), cell.second))
                item->setBackground(Qt::red);
            table->setItem(r, cell.first, item);
        }
        QSpinBox *degree = newDegreeSpin(false);
        degree->setValue(0);
        showDegree(degree, 0);
        table->setCellWidget(r, 1, degree);
        table->setCellWidget(r, 2, newOctaveSpin(false, 0));
    }
    markModified();
}

void MelodyDlg::remNote()
{
    removeSelectedRows(m_ui.tablNotes);
    // The button waits for a note to be clicked again, which noteSelected answers.
    m_ui.supprimerButton->setEnabled(false);
    markModified();
    setDuration();
    refreshScore();
}

void MelodyDlg::noteSelected(QTableWidgetItem *item)
{
    const int r = item->row();
    const int z = m_ui.zoomSlider->value();
    m_ui.supprimerButton->setEnabled(true);
    ScoreView *score = m_ui.score;
    const ScoreGeometry g = score->drawing();
    const int d = deg(r);
    // A degree outside the list is placed at 0 cents.
    const float cents = d >= 0 && d < nbDeg() ? degres[d].cent : 0.0f;
    const QPoint p = g.notePoint(date(r), z, oct(r), cents);
    // Margins of 100 pixels across and 40 down keep the note clear of the view's edges.
    m_ui.scoreArea->ensureVisible(p.x(), p.y(), 100, 40);
    m_ui.scale->degreSel = d;
    m_ui.scale->update();
    score->update();
}

void MelodyDlg::updDegre(int row)
{
    QSpinBox *spin = spinAt(row, 1);
    if (!spin)
        return;
    showDegree(spin, spin->value());
    markModified();
    // A degree beyond the octave may reach the octave above.
    fitOctaveRange();
}

void MelodyDlg::updOct(int)
{
    // The row is not needed: the range is recomputed over every note.
    markModified();
    fitOctaveRange();
}

QVector<int> MelodyDlg::reachedOctaves() const
{
    QVector<int> octaves;
    for (int r = 0; r < m_ui.tablNotes->rowCount(); ++r) {
        const int d = deg(r);
        // One entry per row, in row order; a degree outside the list counts as 0 cents.
        octaves.append(reachedOctave(oct(r), d >= 0 && d < nbDeg() ? degres[d].cent : 0.0f));
    }
    return octaves;
}

void MelodyDlg::fitOctaveRange()
{
    ScoreView *score = m_ui.score;
    // octaveRange writes the lowest and highest octave into the score, and the drawing's height
    // follows them.
    octaveRange(reachedOctaves(), &score->octMin, &score->octMax);
    score->hauteur = ScoreGeometry::drawingHeight(score->octMin, score->octMax);
    resizeScore();
    score->update();
}

void MelodyDlg::updTabl(QTableWidgetItem *item)
{
    QTableWidget *table = m_ui.tablNotes;
    {
        // The handler's own corrections of the cell are no new entries.
        const QSignalBlocker blocker(table);
        const int r = item->row();
        const QString text = item->text();
        const QString title = tr("Traitement de partition");
        // Notes are numbered from 1: the text "abc" as duration in the third row gives "La durée
        // de la note 3 n'est pas valide : abc !".
        const QString invalid = tr(" de la note %1 n'est pas valide : %2 !").arg(r + 1).arg(text);
        switch (item->column()) {
        // A refused duration or date is emptied and left red; a refused amplitude loses its item,
        // so its cell reads as empty.
        case 3:
            if (validParam(text, pDur)) {
                item->setBackground(Qt::white);
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                warn(title, tr("La durée") + invalid);
                item->setText(QString());
                item->setBackground(Qt::red);
            }
            break;
        case 4:
            if (validParam(text, pAmpl)) {
                item->setBackground(Qt::white);
            } else {
                warn(title, tr("L'amplitude") + invalid);
                delete table->takeItem(r, 4);
            }
            break;
        case 0:
            if (validParam(text, pDate)) {
                item->setBackground(Qt::white);
                item->setTextAlignment(Qt::AlignCenter);
                // A valid date sorts the notes, so the edited row may move; a refused one leaves
                // the order alone.
                table->sortItems(0, Qt::AscendingOrder);
            } else {
                warn(title, tr("La date") + invalid);
                item->setText(QString());
                item->setBackground(Qt::red);
            }
            break;
        // Columns 1 and 2 hold spin boxes, not items, and have their own handlers.
        default:
            break;
        }
    }
    // Every commit, valid or not, counts as a change and recomputes the duration and the score.
    markModified();
    setDuration();
    refreshScore();
    m_ui.enregisterButton->setEnabled(true);
}

void MelodyDlg::setDuration()
{
    duree = melodyLength(noteRows());
}

void MelodyDlg::refreshScore()
{
    ScoreView *score = m_ui.score;
    // The score reads the table directly; nbNotes is renewed here since rows come and go.
    score->duree = duree;
    score->tabl = m_ui.tablNotes;
    score->degres = &degres;
    score->nbNotes = m_ui.tablNotes->rowCount();
    resizeScore();
    score->update();
}

void MelodyDlg::resizeScore()
{
    ScoreView *score = m_ui.score;
    score->updateGeometry();
    // The scroll area makes it as large as its view, or as its least size when that is more.
    score->resize(score->minimumSizeHint());
}

bool MelodyDlg::updateScore()
{
    QTableWidget *table = m_ui.tablNotes;
    // An empty table is refused with no message; saveMelody warns of it before coming here.
    if (table->rowCount() == 0)
        return false;
    {
        // Sorted with signals off, so no cell reaches updTabl; fault.row below counts in this
        // sorted order.
        const QSignalBlocker blocker(table);
        table->sortItems(0, Qt::AscendingOrder);
    }
    const ScoreFault fault = checkScore(noteRows(), nbDeg());
    const QString title = tr("Traitement de partition");
    const QString invalid = tr(" de la note %1 n'est pas valide !").arg(fault.row + 1);
    switch (fault.kind) {
    case ScoreFault::Date:
        warn(title, tr("Date") + invalid);
        break;
    case ScoreFault::Degree:
        warn(title, tr("Degré") + invalid);
        break;
    case ScoreFault::Duration:
        warn(title, tr("Durée") + invalid);
        break;
    case ScoreFault::Octave:
        // After %1 takes the note number, arg with two strings fills %2 with the date and %3 with
        // the value.
        warn(title, tr("Transposition")
                        + tr(" en octave de la note %1 (date %2) n'est pas valide : %3 !")
                              .arg(fault.row + 1)
                              .arg(fault.date, fault.value));
        break;
    case ScoreFault::Amplitude:
        warn(title, tr("Amplitude") + tr(" de la note %1 n'est pas valide : %2 !").arg(fault.row + 1).arg(fault.value));
        break;
    default:
        break;
    }
    return fault.ok();
}

// ---- envelope

void MelodyDlg::newEnv()
{
    {
        const QSignalBlocker blocker(m_ui.tablEnv);
        // clear also removes the header labels, which setEnvelopeHeaders puts back.
        m_ui.tablEnv->clear();
        m_ui.tablEnv->setRowCount(0);
        m_ui.setEnvelopeHeaders();
    }
    m_ui.envAjouterButton->setEnabled(true);
    markModified();
    // The envelope is drawn by the dialog's paintEvent, so the dialog repaints.
    update();
}

void MelodyDlg::addPoint()
{
    // An empty row changes nothing saved or drawn, since updPointEnv and polyline skip incomplete
    // rows, so the melody is not marked modified.
    m_ui.tablEnv->insertRow(m_ui.tablEnv->rowCount());
}

void MelodyDlg::remPoint()
{
    removeSelectedRows(m_ui.tablEnv);
    m_ui.envSupprimerButton->setEnabled(false);
    markModified();
    update();
}

void MelodyDlg::rowSelected()
{
    m_ui.envSupprimerButton->setEnabled(true);
}

void MelodyDlg::updateEnv(QTableWidgetItem *item)
{
    QTableWidget *table = m_ui.tablEnv;
    // Held to the end: refusing deletes the item and sorting moves rows, neither of which may call
    // this again.
    const QSignalBlocker blocker(table);
    markModified();
    const int r = item->row();
    const int c = item->column();
    bool number = false;
    const float v = item->text().toFloat(&number);
    const QString title = tr("Définition de l'enveloppe");
    const auto refuse = [&](const QString &text) {
        warn(title, text);
        delete table->takeItem(r, c);
    };
    const auto sortAndRepaint = [&] {
        table->sortItems(0, Qt::AscendingOrder);
        update();
    };

    // A text that is no number, or is infinite or NaN, gets the same message as a negative gain.
    if (!number || !std::isfinite(v)) {
        refuse(tr("Entrée invalide : entrer un nombre positif !"));
        return;
    }
    if (c == 0) {
        // Dates are bounded to 0 … 1; gains below have no upper bound, and EnvelopeGeometry draws
        // one above 1 on the frame's top edge.
        if (!(v >= 0.0f && v <= 1.0f)) {
            refuse(tr("La date doite être un nombre entre 0 et 1 !"));
            return;
        }
        for (int i = 0; i < table->rowCount(); ++i) {
            const QTableWidgetItem *other = table->item(i, 0);
            // Values are compared as floats: with 0.5 in another row, typing 0.50 is refused.
            if (i != r && other && !other->text().isEmpty() && cellValue(other->text()) == v) {
                refuse(tr("Cette date existe déjà !"));
                sortAndRepaint();
                return;
            }
        }
        // The cursor moves to the same row's gain, the next value to type.
        table->setCurrentCell(r, 1);
        item->setTextAlignment(Qt::AlignCenter);
        sortAndRepaint();
        return;
    }
    if (v < 0.0f) {
        refuse(tr("Entrée invalide : entrer un nombre positif !"));
        sortAndRepaint();
        return;
    }
    const QTableWidgetItem *time = table->item(r, 0);
    if (!time || time->text().isEmpty()) {
        refuse(tr("Définir d'abord la date !"));
        return;
    }
    item->setTextAlignment(Qt::AlignCenter);
    sortAndRepaint();
}

void MelodyDlg::updPointEnv()
{
    // Rebuilt from scratch at each call: the previous points are freed, and an empty table leaves
    // the list empty.
    qDeleteAll(enveloppe);
    enveloppe.clear();
    QTableWidget *table = m_ui.tablEnv;
    if (table->rowCount() == 0)
        return;
    {
        const QSignalBlocker blocker(table);
        // Sorting first makes the points come in time order.
        table->sortItems(0, Qt::AscendingOrder);
    }
    for (int r = 0; r < table->rowCount(); ++r) {
        const QTableWidgetItem *time = table->item(r, 0);
        const QTableWidgetItem *gain = table->item(r, 1);
        if (!time || !gain || time->text().isEmpty() || gain->text().isEmpty())
            continue;
        enveloppe.append(new Point{cellValue(time->text()), cellValue(gain->text())});
    }
}

// ---- scrolling, zoom, wheel

void MelodyDlg::beginDate(int v)
{
    ScoreView *score = m_ui.score;
    score->debutDate = v;
    // The scroll value in pixels turns into a date through the zoom and the beat width; i is the
    // first row whose date reaches it, or the row count when every date is earlier, and becomes
    // the notes table's scroll value.
    const float t = float(score->echelle) * float(v) / float(ScoreGeometry::kBeatWidth);
    int i = 0;
    while (i < m_ui.tablNotes->rowCount() && date(i) < t)
        ++i;
    m_ui.tablNotes->verticalScrollBar()->setValue(i);
    score->update();
}

void MelodyDlg::beginInterv(int v)
{
    // The vertical scroll value goes to the score as its first interval shown.
    m_ui.score->debutInterv = v;
    m_ui.score->update();
}

void MelodyDlg::scaleUpdate(const int &k)
{
    // The slider's value is the score's scale, and the score's size depends on it.
    m_ui.score->echelle = k;
    resizeScore();
    m_ui.score->update();
}

bool MelodyDlg::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::Wheel) {
        const QString name = obj->objectName();
        const int column = m_ui.tablNotes->currentColumn();
        // A wheel over a named spin box whose column is not the current one scrolls the table
        // instead: with the cursor in the date column, turning the wheel over a degree leaves the
        // degree alone.
        if ((name == QLatin1String("spinDegre") && column != 1) || (name == QLatin1String("spinOct") && column != 2)) {
            QCoreApplication::sendEvent(m_ui.tablNotes->viewport(), ev);
            return true;
        }
    }
    if (ev->type() == QEvent::KeyPress && (obj == m_ui.tablNotes || obj == m_ui.tablEnv)) {
        const int key = static_cast<QKeyEvent *>(ev)->key();
        // True stops the key here; the table never sees it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(obj, ev);
}

// ---- the envelope drawing

void MelodyDlg::paintEvent(QPaintEvent *)
{
    const QWidget *area = m_ui.envelopeArea;
    // The painter works on the dialog, so the envelope area's place is mapped into dialog
    // coordinates.
    const EnvelopeGeometry g = EnvelopeGeometry::in(QRect(area->mapTo(this, QPoint(0, 0)), area->size()));
    QPainter p(this);
    // Nothing of the envelope goes out of its place, however thick its pen.
    p.setClipRect(g.frame());
    p.fillRect(g.box(), kGrey);
    p.setPen(QPen(Qt::white, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLines(g.grid());

    QVector<QPair<QString, QString>> rows;
    const QTableWidget *table = m_ui.tablEnv;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QTableWidgetItem *time = table->item(r, 0);
        const QTableWidgetItem *gain = table->item(r, 1);
        // A missing item counts as an empty text, which polyline and beyond skip.
        rows.append({time ? time->text() : QString(), gain ? gain->text() : QString()});
    }
    const QPolygon line = g.polyline(rows);
    // Empty only when the table has no row; rows without complete points still give the line along
    // zero.
    if (line.isEmpty())
        return;
    p.setPen(QPen(Qt::red, 2, Qt::SolidLine));
    p.drawPolyline(line);
    // A point beyond the drawing sits on its edge, marked as such beside it.
    p.setPen(QPen(Qt::yellow, 1));
    p.setBrush(Qt::red);
    for (const QPoint &point : g.beyond(rows))
        p.drawEllipse(point, EnvelopeGeometry::kMarkRadius, EnvelopeGeometry::kMarkRadius);
}

// ---- the melody file

void MelodyDlg::open()
{
    const FilePrompt prompt = rememberingFolder(m_openPrompt, StoredSettings::Key::melodies);
    const QString name = prompt(this, tr("Fichier musique"), QStringLiteral("./melodies/"),
                                QStringLiteral("*.mel ;; *.xml ;; *.*"));
    // A cancelled prompt gives an empty name; the question about unsaved changes comes only once a
    // file is chosen.
    if (name.isEmpty() || !confirmReplace())
        return;
    // A file that fails leaves the melody, and the name of its file, as they were.
    if (loadDom(name))
        showFileName(name);
    // The wave button waits for a synthesis of what is now in the tables.
    m_ui.enregisterButton->setEnabled(true);
    m_ui.synthButton->setEnabled(true);
    m_ui.midiButton->setEnabled(true);
    m_ui.wavButton->setEnabled(false);
}

void MelodyDlg::showFileName(const QString &path)
{
    // Only the last part of the path: "melodies/air.mel" shows as "air.mel".
    m_ui.fichierLabel->setText(tr("Fichier de mélodie : ") + path.section(QLatin1Char('/'), -1));
    // A long name needs a wider window: its group asks again for its room, and the window's
    // least size follows.
    m_ui.melodieGroup->updateGeometry();
}

bool MelodyDlg::loadDom(QString name)
{
    const FileResult<MelodyDocument> read = MelodyFile::read(name);
    // Only a read without problem reaches showMelody; each other case warns and returns false, and
    // the tables stay as they were.
    switch (read.problem()) {
    case FileProblem::None:
        break;
    case FileProblem::Missing:
        warn(tr("Erreur à l'ouverture de la liste par défaut"),
             tr("Le document XML de liste d'intervalle par défaut n'a pas pu être ouvert. Vérifiez que le "
                "fichier <b>%1</b> existe et est placé dans le répertoire des listes d'intervalles. <br/>Sinon, "
                "vous pouvez utiliser une liste vide ou charger un autre fichier.")
                 .arg(name));
        return false;
    case FileProblem::Unreadable:
    case FileProblem::NotWritten:
        warn(tr("Erreur à l'ouverture du document XML"),
             tr("Le document XML de liste d'intervalle n'a pas pu être ouvert. Vérifiez que le nom est le bon "
                "et que le document est bien placé"));
        return false;
    case FileProblem::Malformed:
    case FileProblem::BadValue:
        warn(tr("Erreur à l'ouverture du document XML"),
             tr("Le document XML n'a pas pu être attribué à l'objet QDomDocument.") + QStringLiteral("<br/>") +
                 ReadError::where(name, read.line(), read.reason()));
        return false;
    }
    showMelody(read.value());
    return true;
}

void MelodyDlg::showMelody(const MelodyDocument &melody)
{
    QTableWidget *notes = m_ui.tablNotes;
    // Both start at 0, so the score's range always holds octave 0.
    int lo = 0;
    int hi = 0;
    {
        // Filling must not reach updTabl or updateEnv, which would check every cell and mark the
        // melody modified.
        const QSignalBlocker notesBlocker(notes);
        const QSignalBlocker envBlocker(m_ui.tablEnv);
        m_ui.titreEdit->setText(melody.title);
        m_ui.auteurEdit->setText(melody.composer);
        m_ui.descriptionEdit->setPlainText(melody.description);
        fillEnvelope(melody.points);
        m_ui.envAjouterButton->setEnabled(true);

        // init runs before the notes are made, so each degree spin box takes its range and suffix
        // from the current list.
        init();

        // Emptying first drops every cell widget of the previous melody before the new rows are
        // sized.
        notes->setRowCount(0);
        notes->setRowCount(melody.notes.size());
        for (int r = 0; r < melody.notes.size(); ++r) {
            fillNote(r, melody.notes[r]);
            // The bounds come from the file's texts, before the spin boxes clamp them.
            const int octave = melody.notes[r].oct.toInt();
            lo = std::min(lo, scoreOctave(octave));
            hi = std::max(hi, scoreOctave(octave));
        }
        notes->sortItems(0, Qt::AscendingOrder);
        // The first note, the earliest after sorting, becomes current.
        notes->setCurrentCell(0, 0);
    }
    // And the octaves the degrees reach beyond their notes' octaves.
    int reachedLo = 0;
    int reachedHi = 0;
    octaveRange(reachedOctaves(), &reachedLo, &reachedHi);
    lo = std::min(lo, reachedLo);
    hi = std::max(hi, reachedHi);
    connect(notes, &QTableWidget::itemClicked, this, &MelodyDlg::noteSelected, Qt::UniqueConnection);

    update();
    setDuration();
    ScoreView *score = m_ui.score;
    score->octMin = lo;
    score->octMax = hi;
    score->hauteur = ScoreGeometry::drawingHeight(lo, hi);
    refreshScore();
    m_ui.ajouterButton->setEnabled(true);
    // setPlainText above emits textChanged, which marks the melody modified; a melody just read is
    // not, so the flag is cleared last.
    m_modified = false;
}

void MelodyDlg::fillEnvelope(const QVector<MelodyDocument::EnvelopePoint> &points)
{
    QTableWidget *env = m_ui.tablEnv;
    env->setRowCount(0);
    env->setRowCount(points.size());
    for (int r = 0; r < points.size(); ++r) {
        // A point without its time is read at the note's start, as a float from no text.
        env->setItem(r, 0, new NumericItem(g6(double(cellValue(points[r].time)))));
        // The time is normalised through g6, "0.50" becoming "0.5"; the gain keeps the file's
        // text.
        env->setItem(r, 1, new NumericItem(points[r].ampl));
    }
}

void MelodyDlg::fillNote(int r, const MelodyDocument::Note &note)
{
    QTableWidget *notes = m_ui.tablNotes;
    // The date is shown normalised but checked on the file's own text.
    auto *date = new NumericItem(g6(double(cellValue(note.date))));
    if (!validParam(note.date, pDate)) {
        date->setBackground(Qt::red);
        date->setToolTip(tr("Date invalide. Une date est nombre flottant entre 0 et %2").arg(int(kMaxDate)));
    }
    notes->setItem(r, 0, date);
    auto *duration = new NumericItem(note.dur);
    if (!validParam(note.dur, pDur))
        duration->setBackground(Qt::red);
    notes->setItem(r, 3, duration);
    auto *amplitude = new NumericItem(note.ampl);
    if (!validParam(note.ampl, pAmpl))
        amplitude->setBackground(Qt::red);
    notes->setItem(r, 4, amplitude);

    QSpinBox *degree = newDegreeSpin(true);
    // A refused degree keeps the spin box at 0 with the illegal mark, which noteRows turns into
    // -1.
    if (validParam(note.deg, pDeg)) {
        {
            // Its row is not placed yet: a search of the table for it would cost a pass over
            // every row, for every note of the file.
            const QSignalBlocker blocker(degree);
            degree->setValue(note.deg.toInt());
        }
        showDegree(degree, degree->value());
    } else {
        degree->setProperty(kIllegalDegree, true);
        setBase(degree, Qt::red);
        degree->setToolTip(tr("Degré illégal %1 dépassant le nombre de degrés dans la liste").arg(note.deg));
    }
    notes->setCellWidget(r, 1, degree);
    // The octave is the file's text as an integer; a text that is no number gives 0.
    notes->setCellWidget(r, 2, newOctaveSpin(true, note.oct.toInt()));
}

bool MelodyDlg::saveMelody()
{
    if (m_ui.tablNotes->rowCount() == 0) {
        warn(tr("Enregistrement de la partition"), tr("Pas de note à enregistrer"));
        return false;
    }
    const FilePrompt prompt = rememberingFolder(m_savePrompt, StoredSettings::Key::melodies);
    const QString chosen = prompt(this, tr("Enregistrer Fichier de paramètres"), QStringLiteral("./melodies"),
                                  QStringLiteral("*.mel"));
    if (chosen.isEmpty())
        return false;
    // Without its extension the open prompt's filter would hide the file.
    QString name = MelodyFile::withExtension(chosen);
    if (!writeDom(name))
        return false;
    showFileName(name);
    // Cleared only once the file is written; a refused or failed write has already warned.
    m_modified = false;
    return true;
}

bool MelodyDlg::createDom(QDomDocument *doc)
{
    MelodyDocument melody;
    // doc is left as it was when the tables fail their checks.
    if (!melodyOfTables(&melody))
        return false;
    *doc = MelodyFile::dom(melody);
    return true;
}

bool MelodyDlg::melodyOfTables(MelodyDocument *melody)
{
    melody->title = m_ui.titreEdit->text();
    melody->composer = m_ui.auteurEdit->text();
    melody->description = m_ui.descriptionEdit->toPlainText();
    // Rebuilt from the sorted table, and written back through g6 from floats.
    updPointEnv();
    for (const Point *point : qAsConst(enveloppe))
        melody->points.append({g6(double(point->time)), g6(double(point->ampl))});
    // The envelope is already in melody when the notes are refused; the caller drops melody then.
    if (!updateScore())
        return false;
    // After updateScore the rows are sorted by date, so the file lists the notes in date order.
    for (int r = 0; r < m_ui.tablNotes->rowCount(); ++r)
        melody->notes.append({g6(double(date(r))), QString::number(deg(r)), QString::number(oct(r)),
                              g6(double(dur(r))), g6(double(ampl(r)))});
    return true;
}

bool MelodyDlg::writeDom(QString &name)
{
    MelodyDocument melody;
    if (!melodyOfTables(&melody))
        return false;
    const FileResult<> written = MelodyFile::write(name, melody);
    if (written)
        return true;
    WriteError::show(this, written.reason(), QStringLiteral("message"));
    return false;
}

// ---- closing

bool MelodyDlg::isModified() const
{
    // An empty notes table never counts, so with no note nothing is asked on closing or replacing,
    // even after a title was typed.
    return m_modified && m_ui.tablNotes->rowCount() > 0;
}

bool MelodyDlg::confirmClose()
{
    return mayDiscard(tr("Fermer sans enregistrer ?"));
}

bool MelodyDlg::confirmReplace()
{
    return mayDiscard(tr("Remplacer sans enregistrer ?"));
}

bool MelodyDlg::mayDiscard(const QString &informative)
{
    if (!isModified())
        return true;
    QMessageBox question(QMessageBox::Question, windowTitle(), tr("La mélodie a été modifiée"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("melodieModifiee"));
    question.setInformativeText(informative);
    // Save answers with the save's own result; Cancel or closing the box answers false.
    switch (question.exec()) {
    case QMessageBox::Save:
        // A cancelled or failed save keeps the melody, and the editor.
        return saveMelody();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void MelodyDlg::discardAndClose()
{
    // Cleared first, so confirmClose has nothing to ask about.
    m_modified = false;
    close();
}

void MelodyDlg::done(int r)
{
    // Every ending that goes through done asks first; a refusal keeps the dialog open.
    if (confirmClose())
        QDialog::done(r);
}

// ---- synthesis

MelodyRender MelodyDlg::renderOfFields() const
{
    MelodyRender render;
    render.tempo = tempo;
    render.freqRef = freqRef;
    render.fEch = fEch;
    render.forme = forme;
    render.modele = modele;
    render.duree = duree;
    // The points are copied, so the render does not depend on enveloppe afterwards.
    for (const Point *point : enveloppe)
        render.enveloppe.append(*point);
    return render;
}

void MelodyDlg::synthNote(int row, float *buf)
{
    const MelodyRender render = renderOfFields();
    const int d = deg(row);
    const MelodyRender::Note note{date(row), dur(row), ampl(row), d >= 0 && d < nbDeg() ? degres[d].cent : 0.0f,
                                  oct(row)};
    // buf must hold the noteLength samples of this note's duration.
    render.synthNote(note, buf, render.noteLength(note.dur));
}

bool MelodyDlg::readTempoAndReference(const QString &title)
{
    bool number = false;
    const float t = m_ui.tempoEdit->text().toFloat(&number);
    // The negated range also refuses NaN; tempo keeps its old value when the text is refused.
    if (!number || !(t >= 30.0f && t <= 300.0f)) {
        warn(title, tr("Le tempo doit être compris entre 30 et 300 battements par minute."));
        return false;
    }
    tempo = t;
    // init re-reads the reference and the interval list, so a synthesis uses the main window's
    // current list.
    init();
    if (!(freqRef >= 20.0f && freqRef <= 10000.0f)) {
        warn(title, tr("La fréquence de référence doit être comprise entre 20 et 10000 Hz."));
        return false;
    }
    return true;
}

QVector<int> MelodyDlg::appendTableNotes(MelodyRender *render) const
{
    QVector<int> rows;
    for (int r = 0; r < m_ui.tablNotes->rowCount(); ++r) {
        // A note without date was not checked: it does not sound.
        if (cellText(r, 0).isEmpty())
            continue;
        const int d = deg(r);
        render->notes.append({date(r), dur(r), ampl(r), degres[d].cent, oct(r)});
        // Indexes into render.notes map to table rows: with row 1 dateless, render note 1 is table
        // row 2, shown as note 3.
        rows.append(r);
    }
    return rows;
}

void MelodyDlg::synthNotes()
{
    const QString title = tr("Synthèse de la mélodie");
    if (!readTempoAndReference(title))
        return;
    // The Modal shape without a model was warned of in init.
    if (forme == WaveShape::Modal && !modele)
        return;
    freqEch();
    if (!updateScore())
        return;
    setDuration();
    updPointEnv();

    // renderOfFields reads the fields just refreshed: tempo, reference, rate, duration and
    // envelope.
    MelodyRender render = renderOfFields();
    const QVector<int> rows = appendTableNotes(&render); // the table row of each note rendered
    // A note at or above half the sample rate would sound as another, lower one.
    const int tooHigh = render.firstNoteAboveNyquist();
    if (tooHigh >= 0) {
        warn(title, tr("La note %1 (%2 Hz) est trop haute pour une fréquence d'échantillonnage de %3 Hz : "
                       "elle doit rester sous %4 Hz")
                        .arg(rows[tooHigh] + 1)
                        .arg(g6(double(render.frequency(render.notes[tooHigh]))))
                        .arg(fEch)
                        .arg(g6(fEch / 2.0)));
        return;
    }

    constexpr int kSteps = 1000;
    QProgressDialog progress(tr("Synthèse de la mélodie…"), tr("Annuler"), 0, kSteps, this);
    progress.setObjectName(QStringLiteral("progress"));
    progress.setWindowModality(Qt::WindowModal);
    // The box shows only for a render longer than half a second; with autoClose off it stays until
    // reset.
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setValue(0);
    std::unique_ptr<qint16[]> samples;
    qint64 count = 0;
    qint64 written = 0;
    const MelodyRender::Outcome outcome =
        render.render(&samples, &count, &written, [&progress](qint64 done, qint64 total) {
            // Progress in thousandths: 22050 samples done of 44100 shows 500; an empty total shows
            // as finished.
            progress.setValue(total > 0 ? int(kSteps * done / total) : kSteps);
            return !progress.wasCanceled();
        });
    progress.reset();
    if (outcome == MelodyRender::Outcome::OutOfMemory) {
        warn(title, tr("Mémoire insuffisante pour synthétiser cette mélodie."));
        return;
    }
    // A cancelled or unfinished render keeps the previous samples and the wave button as they
    // were.
    if (outcome != MelodyRender::Outcome::Done)
        return;
    tampon = std::move(samples);
    nbEchMix = int(written);
    m_ui.wavButton->setEnabled(true);
}

void MelodyDlg::exportMidi()
{
    const QString title = tr("Exportation MIDI");
    if (!readTempoAndReference(title) || !updateScore())
        return;
    setDuration();
    MelodyRender render = renderOfFields();
    appendTableNotes(&render);

    MelodyMidi::Options options;
    // Index 1 of the combo box chooses pitch bends; any other, tuning changes.
    options.variant = m_ui.midiCombo->currentIndex() == 1 ? MelodyMidi::Variant::PitchBends
                                                          : MelodyMidi::Variant::TuningChanges;
    options.title = m_ui.titreEdit->text();
    // Refused before any prompt: a note the variant cannot play, too many at once.
    const FileResult<QByteArray> bytes = MelodyMidi::serialise(render, options);
    if (!bytes) {
        warn(title, bytes.reason());
        return;
    }
    const FilePrompt prompt = rememberingFolder(m_savePrompt, StoredSettings::Key::melodies);
    const QString chosen = prompt(this, tr("Exporter la mélodie en fichier MIDI"), QStringLiteral("./melodies"),
                                  tr("Fichier MIDI (*.mid *.midi)"));
    if (chosen.isEmpty())
        return;
    const QString name = MelodyMidi::withExtension(chosen);
    FileResult<> written = MelodyMidi::write(name, render, options);
    // The scale files are written only once the MIDI file has been.
    if (written && m_ui.scalaCheck->isChecked())
        written = MelodyMidi::writeScalaFiles(name, m_liste, m_liste.entete[0], QString(), double(freqRef));
    if (!written)
        // The reason names the file that failed (the MIDI file, its scale or its keyboard) and
        // gives the system's words.
        WriteError::show(this, QString(), QStringLiteral("erreurMidi"), written.reason());
}

void MelodyDlg::saveWave()
{
    const FilePrompt prompt = rememberingFolder(m_savePrompt, StoredSettings::Key::savedSounds);
    const QString chosen = prompt(this, tr("Choisir un nom fichier"), QStringLiteral("./sounds/"),
                                  tr("Fichier (*.wav)"));
    if (chosen.isEmpty())
        return;
    const QString name = wavFileName(chosen);
    QString comment = wavComment(m_ui.tempoEdit->text(), m_ui.freqRefEdit->text(), m_ui.intervallesGroup->title(),
                                 m_ui.formeCombo->currentIndex());
    // tampon and nbEchMix come from the last synthesis that finished, the only one that enables
    // this button.
    const FileResult<> written = WavFile::write(name, nbEchMix, float(fEch), tampon.get(), &comment);
    if (written)
        return;
    // The name is escaped because the box shows it as rich text with bold tags.
    QMessageBox box(QMessageBox::Critical, tr("Erreur"),
                    tr("Le fichier son <b>%1</b> n'a pas pu être écrit : vérifiez que le dossier existe et accepte "
                       "l'écriture.")
                        .arg(name.toHtmlEscaped()),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("message"));
    // The system's reason: a full disk is not a missing folder.
    box.setInformativeText(written.reason());
    box.exec();
}
