/*
 * Shows the partials of a sound, either a WAV file or the tuner's latest microphone samples, and
 * what is derived from them. openFile and listen both go through showSound, then setPart, then
 * startAnalysis. startAnalysis runs PartialAnalysis and PartSpectrum on a BackgroundWork;
 * analysisFinished then hands the report to showReport, which fills the labels, the table and the
 * spectrum view. Only one analysis runs at a time: a request made meanwhile sets m_stale, and the
 * finished result is dropped for a fresh run. m_sound, m_part, m_report and m_result are shared
 * across these steps; the target series only refills the cents against the report already held.
 */
#include "analysis/PartialsDlg.h"

#include "analysis/SpectrumView.h"
#include "analysis/WaveformView.h"
#include "synth/Modmod.h"
#include "tuner/SampleHistory.h"
#include "widgets/MainWindow.h"
#include "widgets/ReadError.h"
#include "widgets/StoredSettings.h"
#include "widgets/WriteError.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace analysis;

namespace {

/// value with decimals, or an empty cell when it is not measured.
QString cell(double value, int decimals)
{
    return std::isfinite(value) ? QString::number(value, 'f', decimals) : QString();
}

} // namespace

PartialsDlg::PartialsDlg(MainWindow *mainWindow, QWidget *parent)
    : QDialog(parent), m_mainWindow(mainWindow), m_openPrompt(openFilePrompt()), m_savePrompt(saveFilePrompt())
{
    // The widgets must exist before they are connected below.
    m_ui.setupUi(this);
    connect(m_ui.openButton, &QPushButton::clicked, this, &PartialsDlg::openSound);
    connect(m_ui.waveform, &WaveformView::partChosen, this, &PartialsDlg::setPart);
    connect(m_ui.trackingBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &PartialsDlg::trackingChanged);
    connect(m_ui.targetBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &PartialsDlg::targetChanged);
    connect(m_ui.copyButton, &QPushButton::clicked, this, &PartialsDlg::copy);
    connect(m_ui.csvButton, &QPushButton::clicked, this, &PartialsDlg::saveCsv);
    connect(m_ui.closeButton, &QPushButton::clicked, this, &PartialsDlg::close);
    connect(m_ui.microphoneCheck, &QCheckBox::toggled, this, &PartialsDlg::microphoneToggled);
    m_listening = new QTimer(this);
    m_listening->setInterval(kLiveIntervalMs);
    connect(m_listening, &QTimer::timeout, this, &PartialsDlg::listen);
    connect(&m_work, &BackgroundWork::finished, this, &PartialsDlg::analysisFinished);
    // These stay disabled until setMicrophone supplies a history, or until a report has at least
    // one partial.
    m_ui.microphoneCheck->setEnabled(false);
    m_ui.copyButton->setEnabled(false);
    m_ui.csvButton->setEnabled(false);
    // Wide enough for every column of the table, its heading or its widest figure, in the font a
    // style sheet gives it.
    ensurePolished();
    // Polishing first makes fontMetrics and the header hints reflect the style sheet's font.
    m_ui.table->ensurePolished();
    // Wide enough for a signed five-digit figure with two decimals, plus 12 px for padding.
    const int figure = m_ui.table->fontMetrics().horizontalAdvance(QStringLiteral("-00000.00")) + 12;
    // Adds the room the table takes beyond its columns: the vertical scroll bar, both frames and
    // both layout margins.
    int columns = m_ui.table->verticalScrollBar()->sizeHint().width() + 2 * m_ui.table->frameWidth() +
                  2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + 4;
    for (int c = 0; c < PartialsDlgUi::ColumnCount; ++c)
        columns += std::max(m_ui.table->horizontalHeader()->sectionSizeHint(c), figure);
    // The dialog is never smaller than 900 × 700.
    resize(sizeHint().expandedTo(QSize(std::max(900, columns), 700)));
    StoredSettings::rememberGeometry(this, StoredSettings::Key::partialsPlace);
}

PartialsDlg::~PartialsDlg() = default;

TargetSeries PartialsDlg::target() const
{
    switch (m_ui.targetBox->currentIndex()) {
    case PartialsDlgUi::StiffTarget:
        return TargetSeries::stiffString();
    case PartialsDlgUi::ModelTarget: {
        const Modmod *model = m_mainWindow ? m_mainWindow->modele() : nullptr;
        if (!model)
            return TargetSeries::of({});
        // The model's nbMod mode frequencies are copied from its freq array into the target's
        // list.
        return TargetSeries::ofModes(std::vector<double>(model->freq.get(), model->freq.get() + model->nbMod));
    }
    case PartialsDlgUi::MarimbaTarget:
        return TargetSeries::marimba();
    case PartialsDlgUi::XylophoneTarget:
        return TargetSeries::xylophone();
    case PartialsDlgUi::FreeBarTarget:
        return TargetSeries::freeBar();
    default:
        return TargetSeries::harmonic();
    }
}

bool PartialsDlg::openSound()
{
    const FilePrompt prompt = rememberingFolder(m_openPrompt, StoredSettings::Key::analysedSounds);
    const QString name = prompt(this, tr("Ouvrir un son"), QStringLiteral("./sounds/"), tr("Sons WAV (*.wav);;Tous (*)"));
    // An empty name, as when the prompt is cancelled, opens nothing and returns false.
    return !name.isEmpty() && openFile(name);
}

bool PartialsDlg::openFile(const QString &path)
{
    FileResult<MonoSound> read = MonoSound::read(path);
    if (!read.ok()) {
        // The message says where reading failed and why, through ReadError::where.
        QMessageBox box(QMessageBox::Warning, tr("Erreur"),
                        tr("Le son n'a pas été ouvert.") + QStringLiteral("<br/>") +
                            ReadError::where(path, read.line(), read.reason()),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("erreurLecture"));
        box.exec();
        return false;
    }
    // A file opened stops the live analysis: what is shown is the file.
    m_ui.microphoneCheck->setChecked(false);
    // The sound is held by a shared pointer so the background work can keep it alive while the
    // dialog moves on.
    auto sound = std::make_shared<MonoSound>(std::move(read.value()));
    // The file's part runs from the attack's peak to a 40 dB fall.
    const SoundPart part = PartialAnalysis::defaultPart(sound->samples.data(), long(sound->samples.size()), sound->sampleRate);
    showSound(std::move(sound), QFileInfo(path).fileName(), QFileInfo(path).absoluteFilePath(), part);
    return true;
}

void PartialsDlg::showSound(std::shared_ptr<const MonoSound> sound, const QString &name, const QString &path,
                            SoundPart part)
{
    const long n = long(sound->samples.size());
    const Envelope envelope(sound->samples.data(), n, sound->sampleRate);
    // The waveform is drawn from envelope levels, one per Envelope::kFrame samples, not from every
    // sample.
    m_ui.waveform->setSound(envelope.levels(), Envelope::kFrame, n, sound->sampleRate);
    m_ui.fileLabel->setText(name);
    m_ui.fileLabel->setToolTip(path);
    // m_sound must be set before setPart, which returns at once when there is no sound.
    m_sound = std::move(sound);
    setPart(part);
}

void PartialsDlg::setMicrophone(const std::shared_ptr<const SampleHistory> &microphone)
{
    // The history is held weakly: listen locks it on each tick and, once it is gone, disables the
    // check box.
    m_microphone = microphone;
    m_ui.microphoneCheck->setEnabled(microphone != nullptr);
    if (!microphone)
        m_ui.microphoneCheck->setChecked(false);
}

void PartialsDlg::microphoneToggled(bool on)
{
    if (!on) {
        m_listening->stop();
        // The status is cleared only while it still reads "waiting", so a "no partial" message
        // stays.
        if (m_ui.statusLabel->text() == PartialsDlgUi::waitingText())
            m_ui.statusLabel->clear();
        return;
    }
    // Resetting m_heard keeps the first listen from being skipped as "nothing new".
    m_heard = 0;
    m_ui.statusLabel->setText(PartialsDlgUi::waitingText());
    m_listening->start();
    // The first look happens at once rather than one interval later.
    listen();
}

void PartialsDlg::listen()
{
    const std::shared_ptr<const SampleHistory> microphone = m_microphone.lock();
    if (!microphone) {
        // The tuner is gone.
        setMicrophone(nullptr);
        return;
    }
    // An analysis at a time: the next one takes what came meanwhile.
    if (m_work.running() || microphone->total() == m_heard || microphone->rate() <= 0)
        return;
    const long wanted = long(kLiveSeconds * microphone->rate());
    // A quarter of a second at least: a shorter sound tells too little.
    if (microphone->size() < std::min(wanted, long(microphone->rate() / 4)))
        return;
    // m_heard and m_lastLook record this look: the first stops the same samples from being
    // analysed twice, the second is read by analysisFinished.
    m_heard = microphone->total();
    m_lastLook.start();
    auto sound = std::make_shared<MonoSound>();
    sound->samples = microphone->latest(wanted);
    sound->sampleRate = microphone->rate();
    const long n = long(sound->samples.size());
    // A strike is heard from its attack, as in a file: what came before it is no part of it.
    const SoundPart part = PartialAnalysis::Tracking(m_ui.trackingBox->currentIndex()) == PartialAnalysis::PeakTracking
                               ? PartialAnalysis::defaultPart(sound->samples.data(), n, sound->sampleRate)
                               : SoundPart{0, n};
    // An empty path clears the file label's tooltip.
    showSound(std::move(sound), PartialsDlgUi::microphoneText(), QString(), part);
}

void PartialsDlg::setPart(SoundPart part)
{
    if (!m_sound)
        return;
    // The part is clamped to the sound's length. The label shows it in seconds: for example,
    // samples 24000 to 96000 at 48000 Hz read as 0.5 to 2 s.
    m_part = part.within(long(m_sound->samples.size()));
    m_ui.waveform->setPart(m_part);
    const double rate = m_sound->sampleRate;
    m_ui.partLabel->setText(PartialsDlgUi::partText(m_part.begin / rate, m_part.end / rate));
    startAnalysis();
}

void PartialsDlg::startAnalysis()
{
    if (!m_sound)
        return;
    // A request during a run is only noted; analysisFinished starts it when the current run ends.
    if (m_work.running()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    m_ui.statusLabel->setText(PartialsDlgUi::analysingText());
    // Each run fills its own Result. m_result points at the latest one, which analysisFinished and
    // showReport read.
    auto result = std::make_shared<Result>();
    m_result = result;
    // Only tracking and secondLook come from the dialog; every other setting keeps
    // PartialAnalysis's defaults, including no fundamental hint.
    PartialAnalysis analyser;
    analyser.tracking = PartialAnalysis::Tracking(m_ui.trackingBox->currentIndex());
    // The live view is renewed several times a second.
    analyser.secondLook = !m_ui.microphoneCheck->isChecked();
    // The sound pointer and the part are captured by value, so a later change to m_sound or m_part
    // leaves the running work unchanged.
    m_work.start([analyser, result, sound = m_sound, part = m_part] {
        const long n = long(sound->samples.size());
        result->report = analyser.analyse(sound->samples.data(), n, sound->sampleRate, part);
        result->spectrum = PartSpectrum::of(sound->samples.data(), n, sound->sampleRate, part);
    });
}

void PartialsDlg::analysisFinished()
{
    // A stale result is never shown; a fresh run takes the current part and tracking instead.
    if (m_stale) {
        startAnalysis();
        return;
    }
    // The report is moved out, but the spectrum stays in m_result for showReport to pass on.
    m_report = std::move(m_result->report);
    showReport();
    emit analysed();
    // An analysis longer than the interval between two looks is followed at once by the next.
    if (m_listening->isActive() && m_lastLook.isValid() && m_lastLook.elapsed() >= kLiveIntervalMs)
        listen();
}

void PartialsDlg::showReport()
{
    // analyse filled centsTarget from the harmonic series, so it is refilled here from the
    // dialog's chosen target.
    PartialAnalysis::deviationsFrom(m_report, target());
    m_ui.fundamentalLabel->setText(PartialsDlgUi::fundamentalText(m_report.fundamental));
    m_ui.bLabel->setText(PartialsDlgUi::bText(m_report.b, m_report.bDeviation));
    m_ui.statusLabel->setText(m_report.partials.empty() ? PartialsDlgUi::noPartialText() : QString());
    m_ui.copyButton->setEnabled(!m_report.partials.empty());
    m_ui.csvButton->setEnabled(!m_report.partials.empty());
    fillTable();
    std::vector<double> frequencies;
    std::vector<int> numbers;
    for (const Partial &p : m_report.partials) {
        frequencies.push_back(p.frequency);
        numbers.push_back(p.number);
    }
    // With no result yet, the spectrum view gets an empty spectrum.
    m_ui.spectrum->setSpectrum(m_result ? m_result->spectrum : PartSpectrum(), std::move(frequencies),
                               std::move(numbers), targetFrequencies());
}

void PartialsDlg::fillTable()
{
    QTableWidget *table = m_ui.table;
    // clearContents deletes the old items; the table takes ownership of the new ones set below.
    table->clearContents();
    table->setRowCount(int(m_report.partials.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const Partial &p = m_report.partials[std::size_t(r)];
        // The order must match PartialsDlgUi's columns. Cents show one decimal here, while the CSV
        // keeps two.
        const QString texts[PartialsDlgUi::ColumnCount] = {
            QString::number(p.number),       cell(p.frequency, 2),          cell(p.levelDb, 1),
            cell(p.centsHarmonic, 1),        cell(p.centsStiff, 1),         cell(p.centsTarget, 1),
            cell(p.decayDbPerSecond(), 1),   cell(p.t60(), 2),              cell(p.secondFrequency, 2),
            cell(p.beat, 2)};
        for (int c = 0; c < PartialsDlgUi::ColumnCount; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, c, item);
        }
    }
}

std::vector<double> PartialsDlg::targetFrequencies() const
{
    std::vector<double> frequencies;
    if (m_report.fundamental <= 0)
        return frequencies;
    const TargetSeries series = target();
    // One target line per rank up to the larger of the list's length and the highest partial
    // number. For example, a harmonic target with partials up to 12 gives 12 lines; a rank whose
    // ratio is not positive gives none.
    int count = series.kind == TargetSeries::Ratios ? int(series.ratios.size()) : 0;
    for (const Partial &p : m_report.partials)
        count = std::max(count, p.number);
    for (int k = 1; k <= count; ++k) {
        const double ratio = series.ratio(k, m_report.b);
        if (ratio > 0)
            frequencies.push_back(ratio * m_report.fundamental);
    }
    return frequencies;
}

void PartialsDlg::trackingChanged()
{
    // Tracking changes which partials are found, so the whole analysis runs again.
    startAnalysis();
}

void PartialsDlg::targetChanged()
{
    // The target alone needs no new analysis: only the cents, the table and the spectrum's target
    // lines change.
    PartialAnalysis::deviationsFrom(m_report, target());
    fillTable();
    m_ui.spectrum->setTargets(targetFrequencies());
}

void PartialsDlg::copy()
{
    // The clipboard gets the same text as the CSV file.
    QApplication::clipboard()->setText(QString::fromUtf8(PartialAnalysis::csv(m_report)));
}

bool PartialsDlg::saveCsv()
{
    const FilePrompt prompt = rememberingFolder(m_savePrompt, StoredSettings::Key::partialTables);
    QString name = prompt(this, tr("Enregistrer les partiels"), QStringLiteral("./"), QStringLiteral("*.csv"));
    if (name.isEmpty())
        return false;
    // ".csv" is added when missing, in any case: "table" becomes "table.csv", while "T.CSV" is
    // kept as it is.
    if (!name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        name += QLatin1String(".csv");
    const FileResult<> written = PartialAnalysis::writeCsv(name, m_report);
    if (written.ok())
        return true;
    // The box gives the system's reason for the failure.
    WriteError::show(this, written.reason(), QStringLiteral("erreurEcriture"),
                     tr("Le tableau des partiels n'a pas été enregistré"));
    return false;
}
