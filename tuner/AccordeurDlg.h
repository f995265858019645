#ifndef ACCORDEURDLG_H
#define ACCORDEURDLG_H

#include "pitch/MusicalNote.h"
#include "tuner/AccordeurDlgUi.h"

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QDialog>
#include <QList>

#include <memory>

class QAudioInput;

class Analyseur;
class MainWindow;
class SampleHistory;

/// The tuner window: captures an audio input into an Analyseur, shows the detected frequency,
/// its note and its deviation from a target note on a needle, and the input level on a VuMetre.
///
/// Capture asks for 16-bit signed little-endian mono at the chosen rate, or the device's nearest
/// format. A device that lists no sample rate, or no device at all, leaves the window without an
/// audio input: "Analyse" then only says so in the note label.
///
/// With the method "Précise" (index 3) the readings go to a tenth of a cent: the note label shows
/// the deviation with one decimal, the needle moves by tenths (its range is then −490 … 500), and
/// every reading is shown as measured, without smoothing. When a buffer brings no pitch (the sound
/// stopped, fell below the noise floor, or is noise) or the capture stops, the last reading stays,
/// greyed and marked "(figée)", until the next one. A strobe band under the needle (Strobe) shows
/// only with "Précise": its bars drift at the speed of the deviation from the target (the same
/// target as the needle's, within the octave) and stand still on a note in tune; they stop, grey,
/// while the reading is held or there is none.
///
/// With "Cible : liste d'intervalles" checked (it is enabled while an interval list dialog is
/// open), the target is no longer Frequency 2 but the degree of that list nearest to each detected
/// pitch, the list played on its tonic (Frequency 1, or what the keyboard mapping imported onto the
/// list gives) and repeated at its period (the octave, unless the list came from a scale of another
/// period; NearestDegree): a temperament is tuned note by note.
///
/// The method, the points, the window and the input device the user chooses are remembered
/// (StoredSettings) and the next tuner opens on them; a device no longer there gives the default.
class AccordeurDlg : public QDialog
{
    Q_OBJECT

public:
    /// A tuner on the platform's input devices; the default input device is selected.
    explicit AccordeurDlg(QWidget *parent = nullptr);
    /// A tuner offering these input devices (in this order) instead of the platform's.
    explicit AccordeurDlg(const QList<QAudioDeviceInfo> &entrees, QWidget *parent = nullptr);
    ~AccordeurDlg() override;

    /// The last seconds captured (kHistorySeconds), which every analyser of this window fills, the
    /// partials windows it opens read (their last 1.5 s) and the model editor analyses.
    std::shared_ptr<const SampleHistory> sampleHistory() const { return m_history; }
    /// Room for a strike, its decay, and the time to reach the model editor's "Analyser un son…"
    /// after it.
    static constexpr double kHistorySeconds = 5.0;

    /// The current analyser: replaced whenever the device or the sample rate changes.
    Analyseur *analyseur() const { return m_analyseur; }
    /// The current audio input; null when the device cannot capture.
    QAudioInput *audioInput() const { return m_audioInput; }
    /// The capture format: the requested one, or the device's nearest.
    const QAudioFormat &format() const { return m_format; }
    const MusicalNote &noteDetectee() const { return m_noteDetectee; }
    /// True while the window shows a reading of "Précise" that no longer follows the sound.
    bool readingHeld() const { return m_readingHeld; }
    /// True from a successful "Analyse" until "Stop" or the end of the capture.
    bool capturing() const { return m_capturing; }

    /// Closing the window stops the capture.
    void done(int r) override;

    /// The main window whose Frequency 1 and interval list the list target reads, and which opens
    /// the partials window (not owned). "Partiels" is enabled while there is one.
    void setMainWindow(MainWindow *mainWindow);
    /// True while the list target is checked, enabled and has a list to read.
    bool targetsList() const;

protected:
    /// A list's degree is shortened to the target label's width, which follows the window's.
    void resizeEvent(QResizeEvent *event) override;

public slots:
    /// The note the deviation is measured against (not owned; it must outlive its use here, or
    /// be replaced first). Null: no target.
    void setNoteCible(MusicalNote *note);
    /// Target label: the target's name, a line break and its frequency in Hz (6 digits).
    void afficheCible();
    /// Resolution label, one decimal: in cents between adjacent lags at the target frequency
    /// for the autocorrelation, 1200·log2(1 + f/fech); in Hz per bin (fech/N) for the spectral
    /// methods; the step of the readings, 0.1 cent, for "Précise".
    void calculPrecision();
    /// Range label "fech/N - fech/2 Hz", whole hertz; for "Précise" the range of periods it
    /// searches (PreciseDetector::lowestFrequency … highestFrequency).
    void calcMinMaxFreq();
    /// Whether an interval list dialog is open: enables "Cible : liste d'intervalles", or
    /// unchecks and disables it and goes back to Frequency 2.
    void setIntervalListOpen(bool open);

private slots:
    void refreshDisplay();
    void notified();
    void toggleSuspend();
    void stateChanged(QAudio::State state);
    void deviceChanged(int index);
    void fechChanged(int index);
    void createAudioInput();
    void initializeAudio(int index);
    void nbPChanged(int index);
    void setMethode(int index);
    void setFenType(int index);
    void setFreq();
    void ecartCible();
    void setNoiseFloor(int v);
    /// A buffer without a pitch, or the end of the capture: "Précise" keeps its last reading,
    /// marked as held.
    void holdReading();
    void listTargetToggled();

private:
    void connectWidgets();
    /// The method, window and points the user chose last (StoredSettings), each where valid.
    void restoreAnalysis();
    /// Builds the format, the analyser and the audio input of the current device at rate Hz.
    void configureInput(int rate);
    /// Stops and deletes the audio input, if any.
    void releaseInput();
    void stopCapture();
    void showCaptureStopped();
    void showInputUnavailable();
    void setNeedleColour(const QColor &colour);
    bool precise() const;
    /// Needle in cents (−49 … 50), or in tenths of a cent (−490 … 500) for "Précise", keeping
    /// the position it shows.
    void scaleNeedle();
    /// The note label's text for note: its name with whole cents, or with tenths of a cent,
    /// greyed and marked when held.
    static QString noteMarkup(const MusicalNote &note, bool tenths, bool held);
    /// The frequency the deviation is measured against: the list's nearest degree when it is the
    /// target, otherwise the target note's; 0 without a target.
    float targetFrequency() const;
    /// Finds the list's degree nearest to the detected pitch.
    void updateListTarget();

    AccordeurDlgUi m_ui;
    std::shared_ptr<SampleHistory> m_history;
    QAudioDeviceInfo m_device;
    Analyseur *m_analyseur = nullptr;
    QAudioFormat m_format;
    QAudioInput *m_audioInput = nullptr;
    MusicalNote m_noteDetectee;
    MainWindow *m_mainWindow = nullptr;
    /// The list's degree nearest to the last detection: its description and frequency (Hz, 0
    /// before a detection).
    QString m_listTargetName;
    float m_listTargetFrequency = 0.0f;
    /// The target until the main window gives its own; notes are named against A4 = 440 Hz.
    MusicalNote m_ownTarget;
    MusicalNote *m_noteCible = nullptr;
    bool m_capturing = false;
    bool m_readingHeld = false;
    /// The reading shown comes from "Précise": only such a reading can be held.
    bool m_preciseReading = false;
};

#endif
