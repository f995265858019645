#ifndef MODELDOCUMENT_H
#define MODELDOCUMENT_H

#include "base/FileResult.h"
#include "modal/DampingLaw.h"
#include "modal/Mode.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QString>
#include <QVector>

class Modmod;

/// The model parameter document the model editor edits, and its ".par" file:
///
///     <?xml version="1.0" encoding="UTF-8"?>
///     <?xml-stylesheet href="synthmod.xsl" type="text/xsl"?>
///     <modele>
///       <entete titre="…" auteur="…"><desc>…</desc></entete>
///       <modes nbmod="N"><partiel freq="…" amort="…" poids="…"/> … </modes>
///       <amort coeff0="…" coeff1="…" coeff2="…"/>        (optional)
///     </modele>
///
/// `freq` is the ratio to the fundamental (> 0), `amort` the damping rate in s⁻¹ (≥ 0), `poids`
/// the weight; they are written as single-precision floats with 6 significant digits. The
/// coefficients of `amort` and the header texts are kept as typed.
///
/// A file is read only when it holds what the editor's cells and fields could hold: each
/// attribute of a `partiel` that is there a finite number, the ratio > 0, the damping rate ≥ 0;
/// each coefficient of `amort` empty or a number from 0 to DampingLaw::kMaxCoefficient. A ratio
/// of NaN or a negative damping rate would make a bank that rings silent or grows without bound.
/// An attribute that is missing is an empty cell (a row the user had not filled).
///
/// The children of `modele` (0 `entete`, 1 `modes`, 2 the optional `amort`) are reached through
/// a live list; the `partiel` elements through an array of their own, kept as this class adds
/// and removes them: a live list is built again after every change of the document, which made
/// each cell a pass over every mode (a file of 100000 modes took hours to load).
class ModelDocument
{
    Q_DECLARE_TR_FUNCTIONS(ModelDocument)

public:
    /// Columns of the editor's table, and the attribute each one sets.
    enum Column { Frequency = 0, Damping = 1, Weight = 2 };

    /// The largest `nbmod` a file may declare: a table of more rows would not be a model.
    static constexpr int kMaxModes = 100000;

    /// The empty model: no title, author, description or modes.
    ModelDocument();
    ModelDocument(const ModelDocument &) = delete;
    ModelDocument &operator=(const ModelDocument &) = delete;
    /// The document moves whole; the one it leaves holds no model.
    ModelDocument(ModelDocument &&other);
    ModelDocument &operator=(ModelDocument &&other);

    /// The `nbmod` attribute; 0 when missing or not a number.
    int nbmod() const;
    /// The `partiel` elements, whatever nbmod says.
    int partielCount() const { return m_partiels.size(); }
    /// Partiel i; a null element outside 0 … partielCount() − 1.
    QDomElement partiel(int i) const;

    /// Mode i as the bank gets it: each missing or unreadable attribute, and every attribute of a
    /// missing partiel, gives 0.
    Mode mode(int i) const;

    /// Records the text of cell (row, column) of the editor's table. A row at or beyond nbmod
    /// first gets its partiel: nbmod grows to row + 1 and empty partiel elements are appended
    /// up to that row, so the value always lands in the row's own element. Then the text is
    /// converted: a frequency must be a finite number > 0, a damping rate a finite number ≥ 0, a
    /// weight any finite number. An accepted value is stored (general format, 6 digits) and true
    /// returned; a refused one leaves the attribute as it was and returns false: the editor then
    /// writes replacement(column) into the cell. A column outside 0 … 2, or a negative row,
    /// changes nothing and returns true.
    bool setValue(int row, int column, const QString &text);

    /// What replaces a refused cell: "1" for a frequency or a weight, "0" for a damping rate.
    static QString replacement(int column);

    /// Removes mode row, as the editor removes its table row: nbmod drops by one when the row
    /// was one of its modes, and the row's partiel, if any, goes.
    void removeMode(int row);

    /// The header: its `titre` and `auteur` attributes, and a new `desc` element holding the
    /// description, which replaces the old one.
    void setHeader(const QString &title, const QString &author, const QString &description);
    QString title() const;
    QString author() const;
    /// The text of the first child element of `entete`.
    QString description() const;

    /// Brings the optional `amort` element in line with the editor's "Coeff. Amort" box: when
    /// present is true, sets (or creates right after `modes`) its three coefficients, texts as
    /// typed; otherwise removes every `amort` element.
    void setCoefficients(bool present, const QString &coeff0, const QString &coeff1,
                         const QString &coeff2);
    /// True when child 2 of `modele` is an `amort` element; its three coefficients then go to
    /// coeff0 … coeff2.
    bool coefficients(QString *coeff0, QString *coeff1, QString *coeff2) const;

    /// The bytes save() writes: the document indented by 2 spaces, in UTF-8. The first call
    /// inserts the `xml` declaration and the `xml-stylesheet` instruction in front; later calls
    /// find them.
    QByteArray serialise();

    /// Writes serialise() to path through SafeFile. The file is replaced only once everything was
    /// written: on failure an existing file is left as it was, and the system's reason is given.
    FileResult<> write(const QString &path);

    /// The name a save writes: name itself when it ends with ".par" (in any case), otherwise
    /// name + ".par", so that the open prompt's filter shows the file (so "barre.xml" becomes
    /// "barre.xml.par").
    static QString withExtension(const QString &name);

    /// Reads the model at path (see parse); Missing or Unreadable when it cannot be read
    /// (FileBytes).
    static FileResult<ModelDocument> read(const QString &path);

    /// Reads a model from the bytes of a file. Comments and stray text inside `modele` and
    /// `modes`, and elements of `modes` other than `partiel`, are dropped, so that the indexes
    /// count modes. Malformed when it is not XML (or nests deeper than XmlDepth::kMaxDepth) or
    /// not a model: no `modele` with `entete` and `modes` first, or a `nbmod` outside
    /// 0 … kMaxModes. BadValue when a mode or a coefficient holds a value no cell or field takes,
    /// at the line of the first, with the French reason "Ligne N : mode K, amortissement « -1 » : …".
    static FileResult<ModelDocument> parse(const QByteArray &xml);

    /// A modal bank of nbmod modes from the partiel elements (missing ones give modes of 0).
    /// With a law, the bank's damping follows it at synthesis (typeAmort 1, the law's
    /// coefficients). The caller owns the bank.
    Modmod *createModmod(const DampingLaw *law) const;

    const QDomDocument &dom() const { return m_dom; }

private:
    void attach();
    QDomElement model() const;
    QDomElement entete() const;
    QDomElement modes() const;

    QDomDocument m_dom;
    QDomNodeList m_children; ///< children of `modele`
    QVector<QDomElement> m_partiels; ///< children of `modes`, in order
};

#endif
