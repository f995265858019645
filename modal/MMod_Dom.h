#ifndef MMOD_DOM_H
#define MMOD_DOM_H

#include "analysis/ModalAnalysis.h"
#include "analysis/SpectrumPeaks.h"
#include "base/BackgroundWork.h"
#include "modal/DampingLaw.h"
#include "modal/MMod_DomUi.h"
#include "synth/MonoSound.h"
#include "widgets/FilePrompt.h"

#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QPoint>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

class QTableWidgetItem;

class MainWindow;
class ModelDocument;
class Modmod;
class SoundClip;

/// The modal model editor: a model as a table of modes (ratio to the fundamental, damping rate
/// in s⁻¹, weight) kept in step with its parameter document, charted on a staff of octaves,
/// generated from the physics of strings and bars, saved to and loaded from ".par" files, and
/// selected ("Selectionner") as the main window's model for every "synthèse" sound.
///
/// It starts without a document: "Nouveau", "Créer" or a successful "Ouvrir" makes one.
/// A model changed since it was made or saved is not dropped without a question: closing the
/// editor (the title bar, Escape), "Ouvrir", "Nouveau" and "Créer" ask first whether to save it.
/// Every bank it selects lives as long as the editor, since tones started with an earlier one
/// may still be sounding, unless the editor hands them over (takeBanks) before it goes.
class MMod_Dom : public QDialog
{
    Q_OBJECT

public:
    /// An editor selecting its models for fenetre (not owned; null selects for nobody).
    explicit MMod_Dom(MainWindow *mainWindow, QWidget *parent = nullptr);
    ~MMod_Dom() override;

    /// Replace the prompts of "Enregistrer" and "Ouvrir" (QFileDialog by default).
    void setSavePrompt(FilePrompt prompt) { m_savePrompt = std::move(prompt); }
    void setOpenPrompt(FilePrompt prompt) { m_openPrompt = std::move(prompt); }
    /// Replaces the prompt of "Analyser un son…".
    void setSoundPrompt(FilePrompt prompt) { m_soundPrompt = std::move(prompt); }

    /// The model being edited; null before the first "Nouveau", "Créer" or load.
    const ModelDocument *document() const { return m_document.get(); }
    /// The bank of the last "Selectionner"; null before.
    Modmod *modmod() const { return m_modmod; }
    /// Every bank "Selectionner" made, handed over to whoever keeps them alive once this editor
    /// goes (the main window may still play one); the editor keeps none.
    std::vector<std::unique_ptr<Modmod>> takeBanks();

    /// The ModeChart coordinates of the staff in this window's: the staff follows the room kept
    /// for it in the creation group, scaled by that room (never below its drawn size), centred
    /// across it, at its foot.
    QTransform chartTransform() const;
    /// Where the percussion marker lies in this window, as a shift of the ModeChart coordinates:
    /// at the foot of the structure's picture, at its drawn size.
    QPoint markerOffset() const;

    /// Whether closing would lose work: a document whose modes, header or saved damping
    /// coefficients changed since "Nouveau", "Créer", "Ouvrir" or "Enregistrer" made or wrote it.
    bool isModified() const { return m_document && m_modified; }
    /// Asks, when the model was modified, whether to save it before the editor closes: Save,
    /// Discard or Cancel. True when the editor may close: nothing to lose, the model saved, or
    /// discarded; false when the user cancelled or the save failed or was cancelled.
    bool confirmClose();
    /// Closes without the question, whose answer confirmClose() has had.
    void discardAndClose();
    /// Closing asks first when the model was modified; a cancelled question keeps it open. An
    /// analysis still running is abandoned.
    void done(int r) override;

    /// True from the start of an analysis ("Analyser un son…") to the moment its model is shown,
    /// or it is abandoned ("Annuler", the window closed).
    bool analysing() const { return m_work.running(); }

signals:
    /// An analysis has ended: its model is shown, or a box says that no mode was found.
    void analysed();

private slots:
    /// "Enregistrer": asks for a name (".par" added when missing) and writes the model; true when
    /// it was written.
    bool writeDom();
    void updateDom(int ligne, int colonne);
    void loadDom();
    void addRow();
    void newDom();
    void remRow();
    void creerModele();
    void updateEntete();
    void updAmort();
    void changeImageObj(int index);
    void rowSelected(QTableWidgetItem *item);
    void amortAppliquer();
    void modeleAppliquer();
    void setTypeAmort(int etat);
    /// "Analyser un son…": takes a WAV file, or the last seconds the tuner heard, and measures
    /// the modes of the part given in the fields (by default from the attack's peak to where the
    /// sound has fallen by 60 dB) on a thread of its own; the window answers meanwhile, with what
    /// the result replaces disabled. The result becomes the model, with the damping law fitted
    /// to its modes (analysisFinished).
    void analyseSound();
    /// "Annuler": the analysis running is abandoned; the model stays as it is.
    void cancelAnalysis();
    void analysisFinished();
    void listenToOriginal();
    void listenToModel();
    /// Each measured mode's deviation from the ratios the tuning list names.
    void showDeviations();

protected:
    void paintEvent(QPaintEvent *event) override;
    /// Return and Enter act in this window only (pressOwnDefaultButton).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void connectWidgets();
    /// Writes text into a cell, centred; the table's cell change then records it (updateDom).
    void setCell(int row, int column, const QString &text);
    DampingLaw dampingLaw() const;
    /// Makes a row current, whole, and lets "Supprimer" remove it.
    void selectRow(int row);
    void showFileName(const QString &path);
    void showModeCount();
    /// A modal message box; the window waits until it is closed.
    void warn(QMessageBox::Icon icon, const QString &title, const QString &text);
    /// A message box that does not block.
    void inform(const QString &text);
    /// The warning of a refused cell of column, as its title and its rule.
    void warnCell(int column, const QString &detail = QString());
    /// Between these two the table is filled whole (from a file, a generated model or the
    /// damping law): the cells refused meanwhile take their replacement as ever, and endFill()
    /// tells them in one box naming the first one, rather than one box a cell.
    void beginFill();
    void endFill();
    /// Asks whether a modified model may go: to a close or to another model; informative is the
    /// question under the text. Save saves first. False when the model must stay.
    bool mayDiscard(const QString &informative);
    bool confirmReplace();
    /// An edit of what the file holds, once there is a document.
    void markModified() { m_modified = true; }
    /// A fresh, empty document ("Nouveau", and the start of "Créer").
    void clearDocument();
    /// Forgets the sound last analysed and what was shown of it, when another model replaces its.
    void clearAnalysis();
    /// The part of sound the fields give, each empty one from ModalAnalysis::defaultPart.
    analysis::SoundPart partOf(const std::vector<double> &sound, int rate) const;
    /// The sound of the WAV file the prompt names, with its path; none, after a box saying why,
    /// when the prompt is cancelled or the file refused.
    std::optional<MonoSound> fileSound(QString *path);
    /// The last seconds the tuner heard (MainWindow::tunerCapture); none, after a box saying why,
    /// when no tuner is open or it has heard nothing yet.
    std::optional<MonoSound> tunerSound();
    /// Starts measuring part of sound, taken from the file at path (empty: the tuner's).
    void startAnalysis(MonoSound sound, analysis::SoundPart part, const QString &path);
    /// Disables what an analysis running would conflict with, and shows that it runs.
    void setAnalysing(bool on);
    /// The part label: the part of the analysis running, else the sound's last analysed, else none.
    void showPart();
    /// A new model of the modes of report, measured in the file at path (empty: the tuner's).
    void fillFromReport(const QString &path, const analysis::ModalReport &report);
    /// The ratios the tuning list names for n modes measured: the chosen structure's (four beyond n,
    /// so that each mode can be held to the nearest), or a tuned bar's.
    std::vector<double> tuningRatios(int n) const;
    void play(const std::vector<double> &samples);

    MMod_DomUi m_ui;
    std::unique_ptr<ModelDocument> m_document;
    QImage m_image;
    Modmod *m_modmod = nullptr;
    std::vector<std::unique_ptr<Modmod>> m_banks;
    MainWindow *m_mainWindow;
    /// The cells refused while the table is filled (see beginFill): the first one, and how many.
    struct RefusedCells
    {
        bool filling = false;
        int row = -1;
        int column = -1;
        QString text;
        int count = 0;
    } m_refused;
    FilePrompt m_savePrompt;
    FilePrompt m_openPrompt;
    FilePrompt m_soundPrompt;
    /// The part of a sound last analysed, its rate, what was measured in it and its resynthesis.
    struct Analysed
    {
        std::vector<double> original;
        std::vector<double> model;
        int rate = 0;
        analysis::SoundPart part; ///< in the sound it was taken from
        analysis::ModalReport report;
    } m_analysed;
    std::unique_ptr<SoundClip> m_clip;
    /// What the analysis's work gives, read once it has finished.
    struct Measured
    {
        analysis::ModalReport report;
        std::vector<double> original; ///< the part analysed
        std::vector<double> model;    ///< its resynthesis
        analysis::SpectrumLevels spectrum;
    };
    /// The analysis running: where its sound came from, its part and what it will give.
    struct Running
    {
        QString path; ///< empty: the tuner's last seconds
        int rate = 0;
        analysis::SoundPart part;
        std::shared_ptr<Measured> result;
    } m_running;
    BackgroundWork m_work;
    /// The document changed since it was made, loaded or saved.
    bool m_modified = false;
};

#endif
