#ifndef INTERVDLGUI_H
#define INTERVDLGUI_H

#include <QCoreApplication>
#include <QString>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeView;

class ListView;
class RulerView;

/// The widgets of the interval list dialog and their layout: the ruler across the top, the
/// interval, the tree beside the circle and the description, the file's header, and the buttons
/// on the right. The window grows freely from the least size that shows all of it whole; the
/// tree, the circle, the description, the ruler and the title and author take the new room.
struct IntervDlgUi
{
    Q_DECLARE_TR_FUNCTIONS(IntervDlgUi)

public:
    QPushButton *nouveauButton = nullptr;
    QPushButton *ouvrirButton = nullptr;
    QPushButton *enregistrerButton = nullptr;
    QPushButton *importerButton = nullptr;   ///< a Scala scale, or the reference of a keyboard mapping
    QPushButton *exporterButton = nullptr;   ///< the list as a Scala scale with its keyboard mapping
    QPushButton *fermerButton = nullptr;
    QPushButton *ajouterButton = nullptr;
    QPushButton *supprimerButton = nullptr;
    QPushButton *jouerListeButton = nullptr;
    QPushButton *melodieButton = nullptr;
    QPushButton *calculerButton = nullptr;
    QPushButton *tableauButton = nullptr;    ///< the temperament chart
    QLineEdit *intervalEdit = nullptr;   ///< cents, 0 … 1300 with 2 decimals
    QLabel *intervalLabel = nullptr;
    QLabel *warningLabel = nullptr;      ///< the blinking over-range warning; keeps its room when hidden
    QLabel *ecartLabel = nullptr;        ///< the justness deviation
    QLabel *fichierLabel = nullptr;
    /// How many intervals of the list lie above the tree's last category; empty when none. Its
    /// room is kept, so that nothing moves when it shows.
    QLabel *horsArbreLabel = nullptr;
    /// The period the list's degrees repeat at when it is not the octave (a scale imported with
    /// another period); empty otherwise. Its room is kept, as horsArbreLabel's.
    QLabel *periodeLabel = nullptr;
    QLabel *titreLabel = nullptr;
    QLineEdit *titreEdit = nullptr;
    QLabel *auteurLabel = nullptr;
    QLineEdit *auteurEdit = nullptr;
    QTextEdit *descriptionEdit = nullptr;
    QComboBox *schemeCombo = nullptr;
    QTreeView *treeView = nullptr;
    QCheckBox *developperCheck = nullptr;
    ListView *listView = nullptr;
    RulerView *ruler = nullptr;
    QGroupBox *fichierGroup = nullptr;
    QGroupBox *listeGroup = nullptr;
    QGroupBox *justesseGroup = nullptr;

    /// The warning the interval field shows above 1250 cents; the label keeps room for it.
    static const char *const kWarning;

    /// The justness label's text for a deviation of e cents, two decimals ("-0.00" reads 0.00).
    static QString deviationText(float e);

    /// The text of horsArbreLabel for count intervals above the tree; empty for none.
    static QString outsideTreeText(int count);

    /// The text of periodeLabel for a list of period cents (ListInterv::period): empty for the
    /// octave (0, none given, or 1200 to the 6 digits a list keeps), otherwise the period to 6
    /// significant digits, as the list's sizes are shown.
    static QString periodText(double cents);

    void setupUi(QDialog *dialog);
};

#endif
