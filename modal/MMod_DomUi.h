#ifndef MMOD_DOMUI_H
#define MMOD_DOMUI_H

#include <QCoreApplication>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QWidget;
class ModeSpectrumView;

/// The widgets of the model editor and their layout: a grid of the header form and the
/// description above the table of modes, the "Edition" buttons and the group that creates
/// physical models. Sizes given in pixels are least sizes: a control grows to its text in the
/// user's font.
struct MMod_DomUi
{
    Q_DECLARE_TR_FUNCTIONS(MMod_DomUi)

public:
    QLabel *fileLabel = nullptr;   ///< name of the loaded file, elided to its room
    QLineEdit *titleEdit = nullptr;
    QLineEdit *authorEdit = nullptr;
    QLabel *modeCountLabel = nullptr;  ///< number of modes
    QTextEdit *descriptionEdit = nullptr;
    QTableWidget *table = nullptr;    ///< "Fréquence", "Amort.", "Poids"

    QGroupBox *editionGroup = nullptr;
    QPushButton *openButton = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *removeButton = nullptr;
    QPushButton *newButton = nullptr;
    QPushButton *saveButton = nullptr;
    QCheckBox *dampingCheck = nullptr;  ///< "Coeff. Amort": the damping law at synthesis
    QPushButton *selectButton = nullptr;

    QGroupBox *creationGroup = nullptr;
    QComboBox *structureCombo = nullptr;
    QLabel *pictureLabel = nullptr;     ///< the structure's picture, 140 × 40, unscaled
    QLineEdit *modesEdit = nullptr;
    QLineEdit *pointEdit = nullptr;
    QGroupBox *dampingGroup = nullptr;
    QLineEdit *externalEdit = nullptr;
    QLineEdit *hysteresisEdit = nullptr;
    QLineEdit *internalEdit = nullptr;
    QPushButton *applyButton = nullptr;
    QPushButton *createButton = nullptr;
    /// Room kept free in the creation group for the chart the dialog paints (ModeChart).
    QWidget *chartArea = nullptr;

    /// A model from a recorded strike ("Analyser un son…"): the part analysed, the number of
    /// modes wanted, the sound and the model heard, and how far the model and its damping law
    /// lie from the sound.
    QGroupBox *analysisGroup = nullptr;
    QPushButton *analyseButton = nullptr;
    /// Where the sound comes from: a WAV file (FileSource) or the tuner's last seconds (TunerSource).
    QComboBox *sourceCombo = nullptr;
    enum Source { FileSource, TunerSource };
    QLineEdit *startEdit = nullptr;     ///< s; empty: from the attack's peak
    QLineEdit *endEdit = nullptr;       ///< s; empty: to where the sound has fallen by 60 dB
    QLineEdit *modesWantedEdit = nullptr; ///< the strongest modes kept; 0: all those found
    QPushButton *listenOriginalButton = nullptr;
    QPushButton *listenModelButton = nullptr;
    QLabel *partLabel = nullptr;        ///< the part analysed, in seconds
    QLabel *residualLabel = nullptr;    ///< the resynthesis against the sound, dB
    QLabel *dampingResidualLabel = nullptr; ///< the damping law against the modes' dampings, s⁻¹
    QComboBox *tuningCombo = nullptr;   ///< the ratios the modes are compared with
    QListWidget *deviationsList = nullptr; ///< each mode's deviation from them, cents
    ModeSpectrumView *spectrumView = nullptr;  ///< the part analysed, its modes marked
    /// Shown while an analysis runs, their room kept when hidden: that it is working, and the
    /// button that abandons it.
    QProgressBar *busyBar = nullptr;
    QPushButton *cancelButton = nullptr;

    /// Pixels kept free under the picture for the percussion marker.
    static constexpr int kMarkerRoom = 12;

    void setupUi(QDialog *dialog);

private:
    void setupAnalysis(QDialog *dialog);
};

#endif
