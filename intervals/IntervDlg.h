#ifndef INTERVDLG_H
#define INTERVDLG_H

#include "intervals/IntervDlgUi.h"
#include "intervals/Interval.h"
#include "intervals/ListInterv.h"
#include "intervals/ListPlayback.h"
#include "widgets/FilePrompt.h"

#include <QDialog>
#include <QModelIndex>
#include <QPointer>
#include <QTimer>

class QDomDocument;
class QMessageBox;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

class MainWindow;
class TemperamentChartDlg;

/// The interval list editor: the list as a tree of eight size categories beside its circle, a
/// ruler across the top, the ".int" file, the playback of the checked intervals down the tree and
/// back up, and the justness of an interval transposed by a just one.
///
/// It reads the duration, Frequency 1, the decimal ratio, the waveform, the model and the sample
/// rate of the main window when it plays, and makes a played interval the main window's current
/// one. Closing it (Fermer, the title bar, Escape) asks first when the list was modified, then
/// stops the playback, empties the list and hides the dialog; "Ouvrir", a scale's "Importer…" and
/// "Nouveau" ask the same before they replace a modified list.
///
/// Tunings also come in and go out as Scala files: a ".scl" scale becomes the list, a ".kbm"
/// keyboard mapping sets the main window's Frequency 1, and an export writes both. The
/// temperament chart ("Tableau") shows the fifths, fourths, thirds and sixths of every degree
/// with their beats, and follows the list while it is open.
class IntervDlg : public QDialog, private ListPlayback::Host
{
    Q_OBJECT

public:
    /// A dialog on an empty list; "Ajouter", "Supprimer", "Jouer Liste" and "Mélodie" disabled.
    /// mainWindow (not owned) must outlive it.
    IntervDlg(MainWindow *mainWindow, QWidget *parent = nullptr);
    ~IntervDlg() override;

    /// Reads the ".int" file at path into the dialog: the file label, title, author, description,
    /// a new list and its tree. False, after its warning, when the file is missing, unreadable,
    /// not an interval list, or holds an interval no list may hold (IntervalListFile: the box
    /// names the first one and its line); the list and the fields are then as they were. A wrong
    /// "number" is reported in a non-modal box and the intervals read are kept.
    bool loadDom(const QString &path);

    /// Rebuilds the category tree from the list: eight categories of the current scheme, each
    /// with its intervals, all checked.
    void constrListDeg();

    /// The list position of a tree item; −1 for a category or an invalid index. Enables
    /// "Supprimer".
    int modelIndtoDeg(const QModelIndex &index);

    /// Enables "Mélodie", "Jouer Liste" and "Ajouter" when the list is not empty.
    void setplayEnabled();

    /// Reads the Scala scale at path into the dialog: its description as the title, its comments
    /// as the description, no author, its pitches above the unison as the list. False, after a
    /// box naming the file and the line at fault, with the list and the fields as they were.
    bool importScale(const QString &path);

    /// Reads the keyboard mapping at path and makes the frequency it gives the list's degree 0
    /// the main window's Frequency 1 (KeyboardMapping::frequency1For). False, after a box that
    /// says why, with Frequency 1 as it was: a refused file, a reference key the mapping or the
    /// list cannot sound, a frequency outside 10 … 15000 Hz.
    bool importKeyboardMapping(const QString &path);

    /// Writes the list to the scale sclPath (".scl") and, beside it, the keyboard mapping that
    /// plays it from MIDI note 60 at Frequency 1. False, after a box that says which file was not
    /// written and why (an existing one is left as it was).
    bool exportFiles(const QString &sclPath);
    /// Writes the MIDI Tuning Standard bulk dump of the list to syxPath (TuningDump): the list on
    /// its keyboard mapping, or degree 0 on MIDI note 60 at Frequency 1. False, after a box that
    /// says why, when nothing was written (an existing file is left as it was).
    bool exportTuningDump(const QString &syxPath);
    /// The box of an export that wrote nothing, saying why; false.
    bool refuseExport(const QString &why);
    /// The list's period, cents (0 for the octave), shown under the tree when it is not the octave.
    void setPeriod(double cents);

    /// The justness of interval p transposed by t cents against the list (see Justesse.h).
    float calcEcartJustesse(int p, float t) const;

    const ListInterv &liste() const { return m_liste; }
    QTreeView *treeView() const { return m_ui.treeView; }
    /// The text of the interval field (cents), as the main window writes it.
    void setIntervalText(const QString &text);

    /// Replace the prompts of the saves and of "Ouvrir" and "Importer…" (QFileDialog by default).
    void setSavePrompt(FilePrompt prompt) { m_savePrompt = std::move(prompt); }
    void setOpenPrompt(FilePrompt prompt) { m_openPrompt = std::move(prompt); }

    /// Closing asks first when the list was modified; a cancelled question keeps it open.
    void done(int r) override;

    /// Asks, when the list was modified, whether to save it before the dialog closes: Save,
    /// Discard or Cancel. True when the dialog may close: nothing to lose, the list saved, or
    /// discarded; false when the user cancelled or the save failed or was cancelled.
    bool confirmClose();
    /// Closes without the question, whose answer confirmClose() has had.
    void discardAndClose();
    /// Whether closing would lose work: the list changed since it was made, loaded or saved.
    bool isModified() const { return m_modifie; }

public slots:
    bool createDom(QDomDocument *doc);
    void updateHead(QDomDocument *doc);
    void intervToDom(const Interval &interval, QDomDocument *doc);
    void loadFile();
    void setBornes();
    void reloadModel();
    /// True when the list was written.
    bool choixFichInterv();
    /// True when the file was written; otherwise the "Erreur" box has said why.
    bool writeToXMLFile(const QString &path);
    void newInterv();
    void addInterv(Interval *interval);
    void fermer();
    void removeInterv();
    void remInterv(int p);
    void editInterv(QStandardItem *item);
    void newlist();
    void clignotLabel4();
    void jouerListe();
    void sonSuivant();
    void choixInterv(const QModelIndex &index);
    void sonStop();
    int message(const QString &str);
    void updCheckState(QStandardItem *item);
    void playPhraseDlg();
    void expAll(int state);
    void traitEcartJustesse();
    /// "Importer…": a ".kbm" file goes to importKeyboardMapping(), any other to importScale().
    void importScala();
    /// "Exporter…": asks for the file's name and type; a name ending with ".syx" goes to
    /// exportTuningDump(), any other to exportFiles() (".scl" added when missing).
    void exportScala();
    /// "Tableau": opens the temperament chart of the list, or brings it up to date and forward.
    void showChart();
    void refreshChart();

protected:
    /// Return and Enter act in this window only, never in the melody editor it opened
    /// (pressOwnDefaultButton).
    void keyPressEvent(QKeyEvent *event) override;

private:
    /// Asks whether a modified list may go: to a close or to another list ("Ouvrir", a scale's
    /// "Importer…", "Nouveau"); informative is the question under the text. Save saves first.
    /// False when the list must stay.
    bool mayDiscard(const QString &informative);
    bool confirmReplace();
    /// The tree index of a row of the walk (see ListWalk::treeRows).
    QModelIndex indexOfRow(int row) const;
    /// Stops the playback: the walk, the pending stop and the tone.
    void stopPlayback();

    // The playback's questions (ListPlayback::Host).
    /// Selects the row in the tree; an interval becomes the main window's, and a checked one
    /// sounds at Frequency 1 × its ratio.
    ListPlayback::Step visit(int row, int position) override;
    /// The step of the playback, ms: the main window's duration rounded, halves up.
    int stepMs() const override;
    ToneSettings toneSettings() const override;
    /// "Fréquence illégale", or the rate's highest tone, in the message box.
    void refuse(ListPlayback::Refusal why, float hz, int sampleRate) override;
    void fail(ListPlayback::Failure why) override;
    void currentChanged(const QModelIndex &current);
    int warn(const QString &title, const QString &text);
    /// Replaces the list and the header fields, as a file read does.
    void replaceList(const QString &title, const QString &author, const QString &description,
                     const QList<Interval> &intervals);
    void showFileName(const QString &path);

    MainWindow *m_main;
    IntervDlgUi m_ui;
    ListInterv m_liste;
    QStandardItemModel *m_modele = nullptr;
    int m_bornes[ListInterv::kNbCategories];
    bool m_modifie = false;
    QTimer m_timerClignot;
    /// "Jouer Liste": the walk down the tree and back up, and its tones.
    ListPlayback m_playback{this, this};
    QMessageBox *m_msgBox = nullptr;
    /// True while a category passes its state to its children.
    bool m_cascading = false;
    FilePrompt m_savePrompt;
    FilePrompt m_openPrompt;
    QPointer<TemperamentChartDlg> m_chart;
};

#endif
