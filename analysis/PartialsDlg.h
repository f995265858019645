#ifndef PARTIALSDLG_H
#define PARTIALSDLG_H

#include "analysis/PartSpectrum.h"
#include "analysis/PartialAnalysis.h"
#include "analysis/PartialsDlgUi.h"
#include "base/BackgroundWork.h"
#include "synth/MonoSound.h"
#include "widgets/FilePrompt.h"

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class MainWindow;
class QTimer;
class SampleHistory;

/// The "Partiels" window: the partials of a recorded sound. "Ouvrir un son…" reads a WAV file
/// (MonoSound; a file refused gives a box with the reason and leaves what was shown), draws its
/// envelope and analyses its default part (PartialAnalysis::defaultPart), or the part the user
/// drags out on the envelope. The analysis runs on a thread of its own; a change of part or of
/// tracking while it runs starts the newest once it ends. The window shows the fundamental, B
/// with its standard deviation, a row per partial (frequency, level, the deviations from the
/// harmonic series, the stiff string and the target series, the decay and T60, the second
/// component and its beats) and the part's spectrum with the partials and the target marked.
/// The target series changes the target column and marks without analysing again. The table
/// is copied as CSV or saved as a CSV file.
class PartialsDlg : public QDialog
{
    Q_OBJECT

public:
    /// mainWindow gives the current model for the target "Modèle courant" (not owned; may be null).
    explicit PartialsDlg(MainWindow *mainWindow, QWidget *parent = nullptr);
    /// An analysis still running is abandoned (BackgroundWork): the window goes at once.
    ~PartialsDlg() override;

    /// Replace the prompts of "Ouvrir un son…" and "Enregistrer CSV…" (QFileDialog by default).
    void setOpenPrompt(FilePrompt prompt) { m_openPrompt = std::move(prompt); }
    void setSavePrompt(FilePrompt prompt) { m_savePrompt = std::move(prompt); }

    /// True from the start of an analysis to the moment its results are shown.
    bool analysing() const { return m_work.running(); }
    /// The report shown; its fundamental is 0 before the first analysis.
    const analysis::PartialReport &report() const { return m_report; }
    /// The part analysed, in samples of the sound.
    analysis::SoundPart part() const { return m_part; }
    /// The series of the target column.
    analysis::TargetSeries target() const;

    /// What "Entrée du micro" analyses: the tuner's capture, read while it lives (it is enabled
    /// while there is one). Null: none.
    void setMicrophone(const std::shared_ptr<const SampleHistory> &microphone);
    /// How much of the capture each analysis takes, s.
    static constexpr double kLiveSeconds = 1.5;
    /// Between two looks at the capture, ms: five times a second, each analysis starting once
    /// the one before has ended (at once, when it took longer).
    static constexpr int kLiveIntervalMs = 200;

signals:
    /// The results of an analysis are shown.
    void analysed();

public slots:
    /// Asks for a WAV file and opens it. True when opened.
    bool openSound();
    /// Reads the WAV file at path and analyses its default part; false, after a box with the
    /// reason, when it is refused.
    bool openFile(const QString &path);
    /// Analyses part of the sound (kept within it).
    void setPart(analysis::SoundPart part);
    /// Puts the table on the clipboard as CSV.
    void copy();
    /// Asks for a file name (".csv" added when missing) and writes the table there. True when
    /// written; otherwise, unless cancelled, the WriteError box says why.
    bool saveCsv();

private slots:
    void analysisFinished();
    void trackingChanged();
    void targetChanged();
    void microphoneToggled(bool on);
    /// Analyses the last kLiveSeconds of the capture when new samples came and no analysis runs.
    void listen();

private:
    struct Result
    {
        analysis::PartialReport report;
        analysis::PartSpectrum spectrum;
    };

    void startAnalysis();
    /// Shows sound (its envelope, its name) and analyses part of it.
    void showSound(std::shared_ptr<const MonoSound> sound, const QString &name, const QString &path,
                   analysis::SoundPart part);
    void showReport();
    void fillTable();
    /// The frequencies (Hz) the target series puts the partials at, from the fundamental.
    std::vector<double> targetFrequencies() const;

    PartialsDlgUi m_ui;
    MainWindow *m_mainWindow;
    FilePrompt m_openPrompt;
    FilePrompt m_savePrompt;
    std::shared_ptr<const MonoSound> m_sound;
    analysis::SoundPart m_part;
    analysis::PartialReport m_report;
    BackgroundWork m_work;
    /// Written by the work, read once it has finished.
    std::shared_ptr<Result> m_result;
    /// The part or the tracking changed while an analysis ran: another follows it.
    bool m_stale = false;
    std::weak_ptr<const SampleHistory> m_microphone;
    QTimer *m_listening = nullptr;
    quint64 m_heard = 0; ///< the capture's total() when last analysed
    QElapsedTimer m_lastLook; ///< since the capture was last taken
};

#endif
