#ifndef MELODYDLG_H
#define MELODYDLG_H

#include "intervals/Interval.h"
#include "intervals/ListInterv.h"
#include "melody/MelodyDlgUi.h"
#include "melody/MelodyDocument.h"
#include "melody/MelodyRender.h"
#include "melody/MelodyRules.h"
#include "melody/NoteRow.h"
#include "melody/Point.h"
#include "widgets/FilePrompt.h"

#include <QDialog>
#include <QList>
#include <QVector>

#include <memory>

class MainWindow;
class Modmod;
class QDomDocument;
class QSpinBox;
class QTableWidgetItem;

/// The melody editor: a short melody on the degrees of an interval list (date, degree, octave,
/// duration and amplitude per note, one envelope for every note), drawn as a score, rendered to
/// 16-bit samples and saved as a WAV file, and kept in ".mel" files.
///
/// The notes table is the only store of the notes; the envelope table that of the envelope,
/// which updPointEnv() turns into points before a render or a save.
///
/// A melody changed since it was started, loaded or saved is not dropped without a question:
/// closing the editor (the title bar, Escape), "Ouvrir" and "Nouveau" ask first whether to save it.
class MelodyDlg : public QDialog
{
    Q_OBJECT

public:
    /// main gives the current modal model (and the interval list dialog's list while one is
    /// open); liste is the list whose degrees the editor starts with. main is not owned.
    MelodyDlg(MainWindow *main, const ListInterv &liste, QWidget *parent = nullptr);
    ~MelodyDlg() override;

    /// Replace the prompts of "Ouvrir" and of the two saves (QFileDialog by default).
    void setOpenPrompt(FilePrompt prompt) { m_openPrompt = std::move(prompt); }
    void setSavePrompt(FilePrompt prompt) { m_savePrompt = std::move(prompt); }

    int nbDeg() const { return degres.size(); }

    // The notes by row: the text cells as floats (0 when empty or not a number), the spin boxes.
    float date(int row) const;
    float dur(int row) const;
    float ampl(int row) const;
    int deg(int row) const;
    int oct(int row) const;

    float envTime(int i) const { return enveloppe.at(i)->time; }
    float envAmpl(int i) const { return enveloppe.at(i)->ampl; }

    /// Whether s is acceptable as a value of kind t with the current degrees.
    bool validParam(QString s, paramType t) const;

    /// Sorts the notes by date and checks them, telling the user about the first faulty one;
    /// false also, silently, without notes or when a checked note has no amplitude.
    bool updateScore();

    /// Loads a melody file into the tables; a missing, unreadable or malformed file is reported
    /// and leaves everything as it was (false).
    bool loadDom(QString name);
    /// Writes the melody to the file name, replacing it only when the notes are valid and
    /// everything could be written; false, after the message that says why, otherwise.
    bool writeDom(QString &name);
    /// The melody as a document; false, with doc untouched, when the notes fail updateScore().
    bool createDom(QDomDocument *doc);

    /// Writes the samples of the note of row into buf, which holds nearest(dur(row) × c) floats,
    /// c the samples per beat of the current tempo and sample rate.
    void synthNote(int row, float *buf);
    /// A render of the fields as they were last read (tempo, reference, rate, waveform, model,
    /// duration, envelope), without notes.
    MelodyRender renderOfFields() const;
    /// Reads the tempo and the reference frequency (init()); false, after a box titled title that
    /// says which is out of its range, when one is.
    bool readTempoAndReference(const QString &title);
    /// Appends to render each note of the table that has a date; the table row of each, in order.
    QVector<int> appendTableNotes(MelodyRender *render) const;

    /// Whether closing would lose work: the melody has notes, and its notes, envelope or header
    /// (what a melody file holds) changed since it was started, loaded or saved. A melody
    /// without notes cannot be saved; the synthesis fields are no part of the file.
    bool isModified() const;
    /// Asks, when the melody was modified, whether to save it before the editor closes: Save,
    /// Discard or Cancel. True when the editor may close: nothing to lose, the melody saved, or
    /// discarded; false when the user cancelled or the save failed or was cancelled.
    bool confirmClose();
    /// Closes without the question, whose answer confirmClose() has had.
    void discardAndClose();
    /// Closing asks first when the melody was modified; a cancelled question keeps it open.
    void done(int r) override;

    QList<Interval> degres;    ///< the interval list's degrees, copied by init()
    QList<Point *> enveloppe;  ///< owned; rebuilt by updPointEnv()
    float tempo = 60;          ///< beats per minute, read at each synthesis
    float freqRef = 440;       ///< Hz: 0 cents in octave 0
    int fEch = 44100;          ///< Hz
    int forme = 0;             ///< WaveShape::Code
    Modmod *modele = nullptr;  ///< the main window's model, not owned
    float duree = 0;           ///< beats
    std::unique_ptr<qint16[]> tampon; ///< the last render
    int nbEchMix = 0;          ///< samples of tampon that "Enregistrer" writes

public slots:
    void init();
    void freqEch();
    void newScore();
    void addNote();
    void remNote();
    void noteSelected(QTableWidgetItem *item);
    void updDegre(int row);
    void updOct(int row);
    void updTabl(QTableWidgetItem *item);
    void setDuration();
    void newEnv();
    void addPoint();
    void remPoint();
    void rowSelected();
    void updateEnv(QTableWidgetItem *item);
    void updPointEnv();
    void beginDate(int v);
    void beginInterv(int v);
    void scaleUpdate(const int &k);
    /// "Ouvrir": asks for a melody file and loads it.
    void open() override;
    /// "Enregister": asks for a name (".mel" added when missing) and writes the melody; true when
    /// it was written.
    bool saveMelody();
    void synthNotes();
    void saveWave();
    /// "Exporter MIDI…": the melody as a Standard MIDI File, its notes tuned by the variant the
    /// combo chooses (tuning changes or pitch bends), and the list's .scl and .kbm beside it when
    /// the box is ticked. A melody the file cannot hold is refused before the prompt.
    void exportMidi();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void paintEvent(QPaintEvent *event) override;
    /// Once polished, the widgets have their fonts (a style sheet's too): the columns, the rows
    /// and the score are measured again.
    void showEvent(QShowEvent *event) override;
    /// A new font or style: measured again, once the children have it.
    void changeEvent(QEvent *event) override;

private:
    void warn(const QString &title, const QString &text);
    void connectWidgets();
    QSpinBox *spinAt(int row, int column) const;
    /// The row whose cell of column holds widget; −1 when none does.
    int rowOf(const QWidget *widget, int column) const;
    QSpinBox *newDegreeSpin(bool named);
    QSpinBox *newOctaveSpin(bool named, int value);
    /// Suffix ": (cents)" and tooltip of degree d, white base.
    void showDegree(QSpinBox *spin, int d);
    QVector<NoteRow> noteRows() const;
    /// The octave each note reaches, its degree's octaves above its own counted (reachedOctave).
    QVector<int> reachedOctaves() const;
    /// The score shows the octaves the notes reach, from 0 at least, and repaints.
    void fitOctaveRange();
    /// The score follows duree, the rows and the degrees, and repaints.
    void refreshScore();
    /// The score asks again for its least size (duree, the zoom, hauteur, its font); the scroll
    /// area gives it that, or its whole view when that is more.
    void resizeScore();
    /// Least column widths and a row height that hold the headers, the texts and the spin boxes
    /// in the current font, and the score's least size; the window's least size follows.
    void fitToTexts();
    /// The envelope table's columns as wide as their headers and values, the table as wide as
    /// its columns.
    void fitEnvelopeTable();
    /// fitToTexts once the event loop runs again, once however many times it is asked.
    void fitToTextsLater();
    QString cellText(int row, int column) const;
    /// Fills the fields and the tables with a melody read from a file; the score follows.
    void showMelody(const MelodyDocument &melody);
    void fillEnvelope(const QVector<MelodyDocument::EnvelopePoint> &points);
    /// Row r of the notes table from a note of a file: its cells red where the editor refuses
    /// them.
    void fillNote(int r, const MelodyDocument::Note &note);
    /// The melody the tables hold, as a file keeps it; false, after the message that says why,
    /// when the notes fail updateScore().
    bool melodyOfTables(MelodyDocument *melody);
    /// Asks whether a modified melody may go: to a close or to another melody; informative is the
    /// question under the text. Save saves first. False when the melody must stay.
    bool mayDiscard(const QString &informative);
    bool confirmReplace();
    void markModified() { m_modified = true; }
    void showFileName(const QString &path);

    MelodyDlgUi m_ui;
    MainWindow *m_main;
    ListInterv m_liste; ///< the latest list seen, title included
    FilePrompt m_openPrompt;
    FilePrompt m_savePrompt;
    /// The melody changed since it was started, loaded or saved.
    bool m_modified = false;
    /// The widths fitToTexts() gave the notes table's columns, which a new font may change.
    int m_columnWidths[5] = {};
    /// A fitToTextsLater() waits for the event loop.
    bool m_fitPending = false;
};

#endif
