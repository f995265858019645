#ifndef ACCORDEURDLGUI_H
#define ACCORDEURDLGUI_H

#include <QCoreApplication>
#include <QSize>
#include <QString>

class QCheckBox;
class QComboBox;
class QDial;
class QDialog;
class QGroupBox;
class QLabel;
class QLCDNumber;
class QPushButton;
class QSlider;

class Strobe;
class VuMetre;

/// The widgets of the tuner window and their layout: the analysis parameters, the audio input
/// and the noise floor on the left; the detected note, the target with its needle (and, with
/// "Précise", its strobe) and the "Analyse" button on the right. Labels whose text changes keep
/// the room of their widest text. The window can be enlarged: the needle, the strobe, the level
/// meter and the noise slider take the room.
struct AccordeurDlgUi
{
    Q_DECLARE_TR_FUNCTIONS(AccordeurDlg)

public:
    VuMetre *vuMetre = nullptr;
    QPushButton *boutonAnalyse = nullptr;
    QPushButton *partielsButton = nullptr; ///< opens the partials window through the main window
    QComboBox *methodeBox = nullptr;      ///< PitchMethod codes, in their order
    QComboBox *fenetreBox = nullptr;
    QComboBox *nbPointsBox = nullptr;
    QComboBox *deviceBox = nullptr;       ///< filled by the window with its input devices
    QComboBox *fechBox = nullptr;         ///< filled with the device's rates
    QDial *aiguille = nullptr;            ///< the needle, −49 … 50 cents
    Strobe *strobe = nullptr;             ///< under the needle; shown with "Précise" only, its room kept
    QLabel *labelNote = nullptr;          ///< the detected note; keeps the room of the widest reading
    QLabel *labelEcart = nullptr;         ///< the deviation from the target
    QLabel *labelCible = nullptr;         ///< the target's name and frequency, on two lines
    QCheckBox *listTargetCheck = nullptr; ///< "Cible : liste d'intervalles"
    QLabel *labelResolution = nullptr;
    QLabel *labelMinMax = nullptr;
    QLCDNumber *lcd = nullptr;            ///< the detected frequency
    QSlider *bruitSlider = nullptr;       ///< the noise floor, 0 … 50
    QGroupBox *paramGroup = nullptr;      ///< disabled while capturing
    QGroupBox *entreeGroup = nullptr;     ///< disabled while capturing

    /// Makes the widgets, children of dialog, and lays them out.
    void setupUi(QDialog *dialog);

    /// The note label's rich text for a reading: name in a large font, greyed and marked
    /// "(figée)" when held.
    static QString readingMarkup(const QString &name, bool held);

private:
    void createWidgets(QDialog *dialog);
    /// The least sizes of the labels whose text changes: the room of their widest text, in the
    /// font they are shown in.
    void sizeToTexts();
    void layOut(QDialog *dialog);
    /// Size of the widest reading of "Précise", held, in the note label's font: the label keeps
    /// it from the start, so a reading never widens the window.
    QSize widestReadingSize();
};

#endif
