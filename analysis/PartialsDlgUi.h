#ifndef PARTIALSDLGUI_H
#define PARTIALSDLGUI_H

#include <QCoreApplication>
#include <QString>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;

class SpectrumView;
class WaveformView;

/// The widgets of the "Partiels" window and their layout: the sound opened and its envelope,
/// where the analysed part is chosen; the tracking and the target series; the fundamental and B;
/// the table of the partials over the spectrum (a splitter between them); the buttons. Labels
/// whose text changes keep the room of their widest text. The window can be enlarged: the
/// envelope, the table and the spectrum take the room.
struct PartialsDlgUi
{
    Q_DECLARE_TR_FUNCTIONS(PartialsDlg)

public:
    /// The columns of the table, in order.
    enum Column {
        NumberColumn,
        FrequencyColumn,
        LevelColumn,
        HarmonicColumn,
        StiffColumn,
        TargetColumn,
        DecayColumn,
        T60Column,
        SecondColumn,
        BeatColumn,
        ColumnCount
    };
    /// The entries of the target combo, in order.
    enum Target { HarmonicTarget, StiffTarget, ModelTarget, MarimbaTarget, XylophoneTarget, FreeBarTarget };

    QPushButton *openButton = nullptr;
    QLabel *fileLabel = nullptr;       ///< the file's name, or that none is open
    QCheckBox *microphoneCheck = nullptr; ///< "Entrée du micro": the tuner's capture, analysed live
    WaveformView *waveform = nullptr;
    QLabel *partLabel = nullptr;       ///< the part analysed, in seconds
    QComboBox *trackingBox = nullptr;  ///< PartialAnalysis::Tracking, in its order
    QComboBox *targetBox = nullptr;    ///< Target, in its order
    QLabel *fundamentalLabel = nullptr;
    QLabel *bLabel = nullptr;          ///< the inharmonicity B and its uncertainty
    QLabel *statusLabel = nullptr;     ///< "Analyse en cours…", or why nothing is shown
    QSplitter *splitter = nullptr;
    QTableWidget *table = nullptr;
    SpectrumView *spectrum = nullptr;
    QPushButton *copyButton = nullptr;
    QPushButton *csvButton = nullptr;
    QPushButton *closeButton = nullptr;

    void setupUi(QDialog *dialog);

    static QString fundamentalText(double hz);
    /// "B = 3.12e-04 ± 1.2e-05"; "B : —" when b is not a number.
    static QString bText(double b, double deviation);
    /// "Partie analysée : 0.250 – 1.875 s"; a dash for an empty part.
    static QString partText(double from, double to);
    static QString analysingText();
    static QString noPartialText();
    static QString microphoneText();
    static QString waitingText();

private:
    void createWidgets(QDialog *dialog);
    void layOut(QDialog *dialog);
};

#endif
