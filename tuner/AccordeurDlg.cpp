/*
 * Runs the tuner window. It picks an input device and a rate, builds an Analyseur for them and an
 * audio input that writes into it, and turns each analysis into the frequency display, the note
 * label, the target label, the deviation, the needle and, for "Précise", the strobe. A change of
 * device or rate tears down the input, then the analyser, and rebuilds both through
 * initializeAudio and configureInput. Every slot that touches the analyser relies on one existing,
 * and configureInput builds one even for an unusable device. The constructor connects the combos
 * before restoring them, so stored choices reach the analyser through the same slots.
 */
#include "tuner/AccordeurDlg.h"

#include "base/AudioTeardown.h"
#include "base/Diagnostics.h"
#include "intervals/ListInterv.h"
#include "tuner/Analyseur.h"
#include "tuner/PitchMethod.h"
#include "tuner/PreciseDetector.h"
#include "tuner/SampleHistory.h"
#include "tuner/Strobe.h"
#include "tuner/TunerReadout.h"
#include "tuner/VuMetre.h"
#include "widgets/MainWindow.h"
#include "widgets/StoredSettings.h"

#include <QAudioInput>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDial>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>

#include <cmath>

namespace {

// Offered first when the device lists it: the rate the autocorrelation needs to be fine enough.
const int kFechPreferee = 44100;

// The deviation to a tenth of a cent, rounded half up: "+3.9", "-12.0", "±0.0".
QString tenthsOfCent(float cents)
{
    // Rounding happens on whole tenths before formatting, so the sign follows the rounded value.
    // For example, 3.94 gives 39.9, floored to 39, "+3.9"; −0.04 gives 0.1, floored to 0, the ±
    // form; −12.05 gives −120, "-12.0".
    const int tenths = int(std::floor(10.0f * cents + 0.5f));
    const QString magnitude = QString::number(std::abs(tenths) / 10.0, 'f', 1);
    if (tenths > 0)
        return QLatin1Char('+') + magnitude;
    if (tenths < 0)
        return QLatin1Char('-') + magnitude;
    return QChar(0x00B1) + magnitude;
}

// Requests 16-bit signed little-endian mono PCM at the given rate; configureInput swaps it for the
// device's nearest format when the device refuses it.
QAudioFormat captureFormat(int rate)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    return format;
}

// The position of the platform's default input in the offered list. It is 0 when there is no
// default, or when the list (for instance one passed to the second constructor) does not hold it.
int defaultInputIndex(const QList<QAudioDeviceInfo> &entrees)
{
    const QAudioDeviceInfo defaut = QAudioDeviceInfo::defaultInputDevice();
    if (defaut.isNull())
        return 0;
    const int i = entrees.indexOf(defaut);
    return i < 0 ? 0 : i;
}

/// The device the user chose last, when it is still there; otherwise the default one.
int rememberedInputIndex(const QComboBox *devices, int fallback)
{
    const QVariant name = StoredSettings::value(StoredSettings::Key::tunerDevice);
    // Matched by displayed name, so of two devices with the same name the first is taken. An
    // absent setting or a name no longer listed gives the fallback.
    const int i = name.isValid() ? devices->findText(name.toString()) : -1;
    return i >= 0 ? i : fallback;
}

// The combo's texts in order: the choices restoreAnalysis accepts for the stored point count.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

AccordeurDlg::AccordeurDlg(QWidget *parent)
    : AccordeurDlg(QAudioDeviceInfo::availableDevices(QAudio::AudioInput), parent)
{
}

AccordeurDlg::AccordeurDlg(const QList<QAudioDeviceInfo> &entrees, QWidget *parent)
    : QDialog(parent), m_history(std::make_shared<SampleHistory>(kHistorySeconds)), m_noteDetectee(0.0f, 440.0f),
      m_ownTarget(0.0f, 440.0f),
      m_noteCible(&m_ownTarget)
{
    setWindowTitle(tr("ZIB 0.10 - Accordeur"));
    m_ui.setupUi(this);
    for (const QAudioDeviceInfo &entree : entrees)
        m_ui.deviceBox->addItem(entree.deviceName(), QVariant::fromValue(entree));

    const int index = rememberedInputIndex(m_ui.deviceBox, defaultInputIndex(entrees));
    m_ui.deviceBox->setCurrentIndex(index);
    // The analyser is built here, before connectWidgets. The slots that restoreAnalysis then
    // triggers (setMethode, setFenType, nbPChanged) all dereference it.
    initializeAudio(index);
    connectWidgets();
    // Stays disabled until setMainWindow gives a window able to open the partials.
    m_ui.partielsButton->setEnabled(false);
    restoreAnalysis();
    // The window opens on "Précise" unless the user chose otherwise; its needle counts tenths of a cent.
    scaleNeedle();
    // The window opens at its least size, where every text shows whole; it can be enlarged.
    setMinimumSize(sizeHint());
    StoredSettings::rememberGeometry(this, StoredSettings::Key::tunerPlace);
}

AccordeurDlg::~AccordeurDlg()
{
    // The input writes into the analyser: it goes first. Qt's PulseAudio input runs the event
    // loop while it is deleted, so a parent must delete this window before its own destruction
    // starts (the main window does).
    releaseInput();
}

void AccordeurDlg::connectWidgets()
{
    // activated fires only on the user's choice, so filling the device list in the constructor
    // does not rebuild the input a second time.
    connect(m_ui.deviceBox, qOverload<int>(&QComboBox::activated), this, &AccordeurDlg::deviceChanged);
    // Only the user's choice: refilling the list for another device must not switch the rate.
    connect(m_ui.fechBox, qOverload<int>(&QComboBox::activated), this, &AccordeurDlg::fechChanged);
    // currentIndexChanged, unlike activated, also fires on programmatic changes; restoreAnalysis
    // relies on it to push stored choices into the analyser.
    connect(m_ui.nbPointsBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &AccordeurDlg::nbPChanged);
    connect(m_ui.boutonAnalyse, &QPushButton::clicked, this, &AccordeurDlg::toggleSuspend);
    connect(m_ui.methodeBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &AccordeurDlg::setMethode);
    connect(m_ui.fenetreBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &AccordeurDlg::setFenType);
    connect(m_ui.bruitSlider, &QSlider::valueChanged, this, &AccordeurDlg::setNoiseFloor);
    connect(m_ui.listTargetCheck, &QCheckBox::toggled, this, &AccordeurDlg::listTargetToggled);
    // Does nothing until setMainWindow has given a main window. The shared history goes along so
    // the partials window reads the samples this window captures.
    connect(m_ui.partielsButton, &QPushButton::clicked, this, [this] {
        if (m_mainWindow)
            m_mainWindow->openPartials(this, m_history);
    });
}

void AccordeurDlg::setMainWindow(MainWindow *mainWindow)
{
    m_mainWindow = mainWindow;
    m_ui.partielsButton->setEnabled(mainWindow != nullptr);
}

void AccordeurDlg::restoreAnalysis()
{
    using namespace StoredSettings;
    // Through the slots, which give the analyser and the labels what the combos show.
    m_ui.methodeBox->setCurrentIndex(index(Key::tunerMethod, m_ui.methodeBox->count(), m_ui.methodeBox->currentIndex()));
    m_ui.fenetreBox->setCurrentIndex(index(Key::tunerWindow, m_ui.fenetreBox->count(), m_ui.fenetreBox->currentIndex()));
    // Matched by text rather than index; the current text is passed as the value to keep when the
    // stored one is not among the items.
    m_ui.nbPointsBox->setCurrentText(
        choice(Key::tunerPoints, itemTexts(m_ui.nbPointsBox), m_ui.nbPointsBox->currentText()));
}

void AccordeurDlg::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first; then the list degree is elided again to the label's current
    // width.
    QDialog::resizeEvent(event);
    if (targetsList())
        afficheCible();
}

void AccordeurDlg::setNoteCible(MusicalNote *note)
{
    m_noteCible = note;
}

void AccordeurDlg::afficheCible()
{
    if (targetsList()) {
        // A description is the user's free text: it is shortened to the label, whole in the tooltip.
        const QString name = m_listTargetName.isEmpty() ? QStringLiteral("---") : m_listTargetName;
        // ElideRight cuts the end and adds an ellipsis so the description fits the label's width
        // in pixels.
        const QString shown = m_ui.labelCible->fontMetrics().elidedText(name, Qt::ElideRight, m_ui.labelCible->width());
        // Six significant digits, e.g. 261.6256 Hz shows as 261.626; a frequency of 0, before any
        // detection, shows dashes.
        m_ui.labelCible->setText(shown + QLatin1Char('\n') +
                              (m_listTargetFrequency > 0 ? QString::number(double(m_listTargetFrequency), 'g', 6)
                                                         : QStringLiteral("---")));
        m_ui.labelCible->setToolTip(name);
        return;
    }
    // Back on the note target, the tooltip that held the list description is replaced.
    m_ui.labelCible->setToolTip(tr("Note cible définie dans la fenêtre de dialogue prinipale : fréquence 2"));
    if (!m_noteCible) {
        m_ui.labelCible->setText(QStringLiteral("---"));
        return;
    }
    // The name is rebuilt from the note's current fields before it is shown.
    m_noteCible->setNomNote();
    m_ui.labelCible->setText(m_noteCible->nomNote + QLatin1Char('\n') +
                          QString::number(double(m_noteCible->freq), 'g', 6));
}

void AccordeurDlg::calculPrecision()
{
    // The method comes from the combo, but the rate and points come from the analyser, the values
    // in use. Without a target note the frequency passed is 0.
    const float r = tunerResolution(m_ui.methodeBox->currentIndex(), m_analyseur->fech, m_analyseur->nbPoints,
                                    m_noteCible ? m_noteCible->freq : 0.0f);
    // A resolution that is not finite shows dashes instead of a number.
    m_ui.labelResolution->setText(std::isfinite(r) ? QString::number(double(r), 'f', 1) : QStringLiteral("---"));
}

void AccordeurDlg::calcMinMaxFreq()
{
    double lowest = 0;
    double highest = 0;
    // When detectableRange returns false there is no range to show.
    if (!detectableRange(m_ui.methodeBox->currentIndex(), m_analyseur->fech, m_analyseur->nbPoints, &lowest, &highest)) {
        m_ui.labelMinMax->setText(QStringLiteral("---"));
        return;
    }
    m_ui.labelMinMax->setText(QString::number(lowest, 'f', 0) + QStringLiteral(" - ") +
                           QString::number(highest, 'f', 0) + QStringLiteral(" Hz"));
}

void AccordeurDlg::refreshDisplay()
{
    // Runs on each update signal of the analyser; the level is read from the analyser rather than
    // carried by the signal.
    m_ui.vuMetre->setLevel(m_analyseur->level);
    m_ui.vuMetre->update();
}

void AccordeurDlg::notified()
{
    // Logs only. It runs at the notify interval set in createAudioInput, and returns if the input
    // has already been released.
    if (!m_audioInput)
        return;
    qCDebug(tunerLog) << "nbp necessaire" << m_analyseur->nbPoints;
    qCDebug(tunerLog) << "nbp lu" << m_audioInput->processedUSecs() * 0.008;
    qCDebug(tunerLog) << "audio buffer size" << m_audioInput->bufferSize();
    qCDebug(tunerLog) << "m_sample size" << m_format.sampleSize();
}

void AccordeurDlg::toggleSuspend()
{
    // Without an input (no device, or one listing no rate) the button only reports it in the note
    // label.
    if (!m_audioInput) {
        showInputUnavailable();
        return;
    }
    switch (m_audioInput->state()) {
    case QAudio::StoppedState:
        qCDebug(tunerLog) << "status: stopped, start()";
        // The analyser is started before the input is pointed at it, so it is open when the first
        // samples arrive.
        m_analyseur->start();
        m_audioInput->start(m_analyseur);
        // No server, a device that vanished, a format it refuses: the input stops at once.
        if (m_audioInput->state() == QAudio::StoppedState) {
            m_analyseur->stop();
            showInputUnavailable();
            return;
        }
        // While capturing, the parameter and input groups are disabled, so device, rate, points,
        // method and window cannot change under a running capture.
        m_capturing = true;
        m_ui.boutonAnalyse->setText(tr("Stop"));
        m_ui.paramGroup->setEnabled(false);
        m_ui.entreeGroup->setEnabled(false);
        break;
    case QAudio::ActiveState:
        qCDebug(tunerLog) << "status: Active, stop()";
        stopCapture();
        break;
    case QAudio::IdleState:
        // An idle input is still capturing as far as the user can tell: "Stop" must stop it.
        qCDebug(tunerLog) << "status: IdleState";
        stopCapture();
        break;
    // Any other state, such as suspended, counts as running: the button stops it.
    default:
        stopCapture();
        break;
    }
}

// Stops the input, gives the controls back, then freezes the last "Précise" reading; holdReading
// does nothing for the other methods.
void AccordeurDlg::stopCapture()
{
    if (m_audioInput)
        m_audioInput->stop();
    showCaptureStopped();
    holdReading();
}

void AccordeurDlg::showCaptureStopped()
{
    // Only the window's side: the input itself was stopped by the caller, or stopped on its own.
    m_capturing = false;
    m_ui.boutonAnalyse->setText(tr("Analyse"));
    m_ui.paramGroup->setEnabled(true);
    m_ui.entreeGroup->setEnabled(true);
}

void AccordeurDlg::showInputUnavailable()
{
    m_ui.labelNote->setText(tr("<font color=red>Pas d'entrée audio</font>"));
}

void AccordeurDlg::stateChanged(QAudio::State state)
{
    qCDebug(tunerLog) << "state = " << state;
    // The server went away or the device failed mid-capture: give the controls back.
    if (m_capturing && state == QAudio::StoppedState && m_audioInput &&
        m_audioInput->error() != QAudio::NoError) {
        m_analyseur->stop();
        showCaptureStopped();
        showInputUnavailable();
    }
}

void AccordeurDlg::done(int r)
{
    // Ending the dialog by any path (accept, reject or close) stops a running capture first.
    if (m_capturing)
        stopCapture();
    QDialog::done(r);
}

void AccordeurDlg::deviceChanged(int index)
{
    // Stored by its displayed name, the key that rememberedInputIndex looks it up by.
    StoredSettings::store(StoredSettings::Key::tunerDevice, m_ui.deviceBox->itemText(index));
    // Stopping and resetting the controls before the rebuild leaves the window in its stopped
    // state whatever it was in.
    m_analyseur->stop();
    showCaptureStopped();
    releaseInput();
    initializeAudio(index);
}

void AccordeurDlg::fechChanged(int index)
{
    // The rate comes from the item's text, e.g. "48000" gives 48000.
    configureInput(m_ui.fechBox->itemText(index).toInt());
}

void AccordeurDlg::initializeAudio(int index)
{
    // An index outside the list, such as −1 for an empty list, gives a null device. No rates are
    // then listed, the rate combo stays empty, its text converts to 0, and configureInput builds
    // an analyser but no input.
    m_device = index >= 0 && index < m_ui.deviceBox->count()
                   ? m_ui.deviceBox->itemData(index).value<QAudioDeviceInfo>()
                   : QAudioDeviceInfo();
    // clear() does not emit activated, so fechChanged does not fire during the refill.
    m_ui.fechBox->clear();
    const QList<int> rates = m_device.supportedSampleRates();
    for (int rate : rates) {
        qCDebug(tunerLog) << "fech" << rate;
        m_ui.fechBox->addItem(QString::number(rate));
    }
    const int preferee = m_ui.fechBox->findText(QString::number(kFechPreferee));
    // 44100 when the device lists it, otherwise the first rate offered.
    m_ui.fechBox->setCurrentIndex(preferee >= 0 ? preferee : 0);
    configureInput(m_ui.fechBox->currentText().toInt());
}

void AccordeurDlg::configureInput(int rate)
{
    // The input writes into the analyser, so it is released before the analyser it targets is
    // deleted.
    releaseInput();
    if (m_analyseur) {
        m_analyseur->stop();
        delete m_analyseur;
        m_analyseur = nullptr;
    }

    qCDebug(tunerLog) << "dans init fech" << rate;
    m_format = captureFormat(rate);
    // A device that lists no rate cannot be opened (Qt's ALSA back-end lists such devices).
    const bool utilisable = !m_device.isNull() && rate > 0;
    if (utilisable && !m_device.isFormatSupported(m_format)) {
        // nearestFormat can change rate, sample size or type; the warnings log what was obtained.
        m_format = m_device.nearestFormat(m_format);
        qWarning() << "Default format not supported - trying to use nearest :";
        qWarning() << "fech" << m_format.sampleRate();
        qWarning() << "byteOrder" << m_format.byteOrder();
        qWarning() << "sample Type" << m_format.sampleType();
        qWarning() << "channels" << m_format.channelCount();
        qWarning() << "sampleSize()" << m_format.sampleSize();
    }

    // Parented to the window, yet deleted explicitly at each rebuild. The history pointer is
    // borrowed from the shared_ptr this window keeps.
    m_analyseur = new Analyseur(m_format, this);
    m_analyseur->history = m_history.get();
    connect(m_analyseur, &Analyseur::update, this, &AccordeurDlg::refreshDisplay);
    connect(m_analyseur, &Analyseur::analysee, this, &AccordeurDlg::setFreq);
    connect(m_analyseur, &Analyseur::belowNoiseFloor, this, &AccordeurDlg::holdReading);
    // Settings are copied from the widgets, so a new analyser keeps the user's choices; e.g.
    // "8192" gives 8192 points.
    m_analyseur->nbPoints = m_ui.nbPointsBox->currentText().toInt();
    // The nearest format may have another rate: the pitch is measured at the rate captured.
    m_analyseur->fech = m_format.sampleRate() > 0 ? m_format.sampleRate() : 0;
    m_analyseur->methode = m_ui.methodeBox->currentIndex();
    m_analyseur->fenType = m_ui.fenetreBox->currentIndex();
    // The slider's 0 … 50 maps to 0 … 1; the default 5 gives 0.1, the same mapping as
    // setNoiseFloor.
    m_analyseur->minLevel = float(m_ui.bruitSlider->value()) / 50.0f;

    // The labels follow the rate actually obtained, not the one requested.
    calculPrecision();
    calcMinMaxFreq();
    // Without a usable device or a valid format, the window keeps an analyser but no input;
    // toggleSuspend then reports it.
    if (utilisable && m_format.isValid())
        createAudioInput();
}

void AccordeurDlg::createAudioInput()
{
    releaseInput();
    // Any previous input was released first, so only one input ever writes into the analyser.
    m_audioInput = new QAudioInput(m_device, m_format, this);
    AudioTeardown::guard(AudioTeardown::Capture);
    // 500 ms: notified runs twice a second while capturing.
    m_audioInput->setNotifyInterval(500);
    qCDebug(tunerLog) << "notify intervalle " << m_audioInput->notifyInterval();
    connect(m_audioInput, &QAudioInput::notify, this, &AccordeurDlg::notified);
    // stateChanged is how an input that fails mid-capture gives the controls back.
    connect(m_audioInput, &QAudioInput::stateChanged, this, &AccordeurDlg::stateChanged);
}

void AccordeurDlg::releaseInput()
{
    if (!m_audioInput)
        return;
    if (m_audioInput->state() != QAudio::StoppedState) {
        qCDebug(tunerLog) << "m_audioInput state " << m_audioInput->state();
        m_audioInput->stop();
    }
    // Disconnected before deletion, so no signal from the input being destroyed reaches this
    // window's slots.
    m_audioInput->disconnect(this);
    delete m_audioInput;
    m_audioInput = nullptr;
}

void AccordeurDlg::nbPChanged(int index)
{
    // −1 comes when the combo is empty; an index above 4 would lie beyond its five items.
    if (index < 0 || index > 4)
        return;
    // 512 doubled index times: 0 gives 512, 3 gives 4096, 4 gives 8192, matching the combo's
    // texts.
    m_analyseur->nbPoints = 512 << index;
    StoredSettings::store(StoredSettings::Key::tunerPoints, m_ui.nbPointsBox->itemText(index));
    calcMinMaxFreq();
    calculPrecision();
}

void AccordeurDlg::setMethode(int index)
{
    // Dereferences the analyser; the constructor built one before connecting this slot.
    m_analyseur->methode = index;
    StoredSettings::store(StoredSettings::Key::tunerMethod, index);
    // The window combo is greyed for methods that PitchMethod::usesWindow rejects.
    m_ui.fenetreBox->setEnabled(PitchMethod::usesWindow(index));
    // Another method's reading is not held in its place.
    m_preciseReading = false;
    m_readingHeld = false;
    m_ui.strobe->setInactive();
    // The strobe keeps its room when hidden, so switching method does not resize the window.
    m_ui.strobe->setVisible(precise());
    // "Précise" switches the needle to tenths of a cent; the other methods switch it back to
    // cents.
    scaleNeedle();
    // The resolution and the range depend on the method.
    calculPrecision();
    calcMinMaxFreq();
}

void AccordeurDlg::setFenType(int index)
{
    // Stored as an index, which restoreAnalysis reads back.
    m_analyseur->fenType = index;
    StoredSettings::store(StoredSettings::Key::tunerWindow, index);
}

void AccordeurDlg::setFreq()
{
    const float f = m_analyseur->freq;
    // 0 Hz: the detector found no pitch; "Précise" keeps its last reading.
    if (!(f > 0.0f) && precise() && m_preciseReading) {
        holdReading();
        return;
    }
    // Any other reading replaces the display. A reading from another method clears the flag, so
    // holdReading will not freeze it.
    m_preciseReading = precise() && f > 0.0f;
    m_readingHeld = false;
    m_ui.lcd->display(double(f));
    m_noteDetectee.freq = f;
    m_noteDetectee.setNote();
    m_noteDetectee.setNomNote();
    // An empty name shows dashes; "Précise" shows tenths of a cent, not greyed.
    m_ui.labelNote->setText(m_noteDetectee.nomNote.isEmpty() ? QStringLiteral("---")
                                                          : noteMarkup(m_noteDetectee, precise(), false));
    // In list mode the target is the degree nearest to this new pitch, found before the deviation
    // is measured.
    if (targetsList())
        updateListTarget();
    ecartCible();
}

bool AccordeurDlg::targetsList() const
{
    // All four must hold: checked, enabled (an interval list dialog is open), a main window, and a
    // list from it.
    return m_ui.listTargetCheck->isChecked() && m_ui.listTargetCheck->isEnabled() && m_mainWindow &&
           m_mainWindow->intervalList();
}

void AccordeurDlg::setIntervalListOpen(bool open)
{
    // Unchecking emits toggled, so listTargetToggled returns the target to the note before the box
    // is disabled.
    if (!open)
        m_ui.listTargetCheck->setChecked(false);
    m_ui.listTargetCheck->setEnabled(open);
    afficheCible();
}

void AccordeurDlg::listTargetToggled()
{
    // The previous degree is dropped. A new one is sought only once a pitch has been detected;
    // otherwise the label shows dashes until the next reading.
    m_listTargetName.clear();
    m_listTargetFrequency = 0.0f;
    if (targetsList() && m_noteDetectee.freq > 0)
        updateListTarget();
    afficheCible();
    ecartCible();
}

void AccordeurDlg::updateListTarget()
{
    // Both callers check targetsList first, which guarantees the main window and its interval list
    // are there.
    const ListTarget target =
        ListTarget::nearest(*m_mainWindow->intervalList(), m_mainWindow->frequency1(), m_noteDetectee.freq);
    m_listTargetName = target.name;
    m_listTargetFrequency = target.frequency;
    afficheCible();
}

float AccordeurDlg::targetFrequency() const
{
    if (targetsList())
        return m_listTargetFrequency;
    return m_noteCible ? m_noteCible->freq : 0.0f;
}

void AccordeurDlg::holdReading()
{
    // Only a "Précise" reading, while "Précise" is still selected, can be frozen; other methods
    // keep whatever they showed.
    if (!m_preciseReading || !precise())
        return;
    m_readingHeld = true;
    m_ui.labelNote->setText(noteMarkup(m_noteDetectee, true, true));
    // The strobe stops and greys, since the reading no longer follows the sound.
    m_ui.strobe->setInactive();
}

QString AccordeurDlg::noteMarkup(const MusicalNote &note, bool tenths, bool held)
{
    QString name = note.nomNote;
    if (tenths) {
        // A copy with no deviation gives the bare name; the deviation is then appended in tenths,
        // e.g. an ecart of 3.94 adds "+3.9".
        MusicalNote withoutCents = note;
        withoutCents.ecart = 0.0f;
        withoutCents.setNomNote();
        name = withoutCents.nomNote + tenthsOfCent(note.ecart);
    }
    return AccordeurDlgUi::readingMarkup(name, held);
}

void AccordeurDlg::ecartCible()
{
    const float cible = targetFrequency();
    // 0 means no target: no note given, or in list mode no degree found yet.
    if (cible == 0.0f) {
        m_ui.strobe->setInactive();
        // In note mode the deviation label keeps its last text.
        if (targetsList())
            m_ui.labelEcart->setText(QStringLiteral("---"));
        return;
    }
    const TargetDeviation deviation = TargetDeviation::between(m_noteDetectee.freq, cible);
    // When TargetDeviation finds no valid deviation, the needle loses its red and the strobe
    // stops.
    if (!deviation.valid) {
        m_ui.labelEcart->setText(QStringLiteral("---"));
        setNeedleColour(palette().color(QPalette::Button));
        m_ui.strobe->setInactive();
        return;
    }
    // The strobe reads the target in any octave, as a strobe tuner does.
    if (precise() && m_preciseReading && !m_readingHeld)
        m_ui.strobe->setDeviation(double(deviation.remainder));
    m_ui.labelEcart->setText(deviation.text());
    // Outside the needle's reach, the needle keeps its position but loses its red.
    if (deviation.onNeedle()) {
        // "Précise" moves the needle by tenths of a cent.
        m_ui.aiguille->setValue(deviation.needle(precise() ? 10.0f : 1.0f));
        setNeedleColour(Qt::red);
    } else {
        setNeedleColour(palette().color(QPalette::Button));
    }
}

bool AccordeurDlg::precise() const
{
    return m_ui.methodeBox->currentIndex() == PitchMethod::Precise;
}

void AccordeurDlg::scaleNeedle()
{
    const int scale = precise() ? 10 : 1;
    // Already on this scale (maximum 500 or 50), so there is nothing to convert.
    if (m_ui.aiguille->maximum() == 50 * scale)
        return;
    const int value = m_ui.aiguille->value();
    // Tenths to cents rounds half up, as the deviation does.
    const int shown = scale == 10 ? 10 * value : int(std::floor(value / 10.0 + 0.5));
    // The range is set before the value, so the converted value is not clamped to the old range.
    m_ui.aiguille->setRange(-49 * scale, 50 * scale);
    m_ui.aiguille->setSingleStep(scale);
    // The dial spaces its notches by its steps: scaled alike, they stay where they were.
    m_ui.aiguille->setPageStep(10 * scale);
    m_ui.aiguille->setValue(shown);
}

void AccordeurDlg::setNeedleColour(const QColor &colour)
{
    // The dial is drawn in its Button colour: red while the deviation is on the needle.
    QPalette p = m_ui.aiguille->palette();
    p.setColor(QPalette::Button, colour);
    m_ui.aiguille->setPalette(p);
}

void AccordeurDlg::setNoiseFloor(int v)
{
    // Same mapping as configureInput, 0 … 50 to 0 … 1; the meter draws its floor at the same
    // fraction.
    m_analyseur->minLevel = float(v) / 50.0f;
    m_ui.vuMetre->setNoiseFloor(v / 50.0);
    m_ui.vuMetre->update();
}
