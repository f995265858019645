/*
 * Keeps a modal model as an XML tree. Its modele root has entete first (titre, auteur and a desc
 * child), then modes (nbmod and one partiel per mode with freq, amort and poids), then optionally
 * amort with the three damping coefficients. parse checks and normalises a file so that these
 * children sit at indexes 0, 1 and 2. attach then caches the root's children and the partiel
 * elements, and the accessors and setters all work through those caches. serialise adds the
 * declarations and writes UTF-8, and createModmod turns the modes into a synthesis bank.
 */
#include "modal/ModelDocument.h"

#include "base/FileBytes.h"
#include "base/SafeFile.h"
#include "base/XmlDepth.h"

#include "synth/Modmod.h"

#include <QDomProcessingInstruction>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A new document starts from this: an empty header, no modes and no declaration. serialise adds
// the declaration on the first save.
const char *const kTemplate = "<modele><entete><desc></desc></entete><modes ></modes></modele>";

const QString kModele = QStringLiteral("modele");
const QString kEntete = QStringLiteral("entete");
const QString kModes = QStringLiteral("modes");
const QString kPartiel = QStringLiteral("partiel");
const QString kAmort = QStringLiteral("amort");
const QString kNbmod = QStringLiteral("nbmod");

const QString kDeclaration = QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"");

const QString kModeAttributes[3] = {QStringLiteral("freq"), QStringLiteral("amort"), QStringLiteral("poids")};
const QString kCoefficientAttributes[3] = {QStringLiteral("coeff0"), QStringLiteral("coeff1"), QStringLiteral("coeff2")};

// Keeps six significant digits, so 440.123456 is stored as "440.123".
QString number(float v)
{
    return QString::number(double(v), 'g', 6);
}

// A cell's text must convert and be finite. Beyond that, frequencies must be above 0, dampings at
// least 0, and weights can be any finite number.
bool accepted(int column, bool converted, float v)
{
    if (!converted || !std::isfinite(v))
        return false;
    switch (column) {
    case ModelDocument::Frequency:
        return v > 0.0f;
    case ModelDocument::Damping:
        return v >= 0.0f;
    default:
        return true;
    }
}

/// The reason a partiel's attribute is refused, or an empty text: what setValue refuses.
QString badMode(int column, const QString &text)
{
    bool converted = false;
    const float v = text.toFloat(&converted);
    if (accepted(column, converted, v))
        return QString();
    switch (column) {
    case ModelDocument::Frequency:
        return ModelDocument::tr("les fréquences doivent être des nombres strictement positifs");
    case ModelDocument::Damping:
        return ModelDocument::tr("les amortissements doivent être des nombres positifs ou nuls");
    default:
        return ModelDocument::tr("les poids doivent être des nombres décimaux");
    }
}

/// A value of a file that no cell or field of the editor takes: its line and the French reason.
struct Refusal
{
    int line = 0;
    QString reason;
};

/// The first value of the model's modes and coefficients that the editor could not hold, with
/// its line; a refusal without reason when there is none.
Refusal firstBadValue(const QDomElement &modes, const QDomElement &coefficients)
{
    const char *const names[3] = {QT_TRANSLATE_NOOP("ModelDocument", "fréquence"),
                                  QT_TRANSLATE_NOOP("ModelDocument", "amortissement"),
                                  QT_TRANSLATE_NOOP("ModelDocument", "poids")};
    Refusal refusal;
    int mode = 0;
    // Modes are counted from 1, as the user sees them. parse has already removed every child that
    // is not a partiel.
    for (QDomElement p = modes.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
        ++mode;
        for (int column = ModelDocument::Frequency; column <= ModelDocument::Weight; ++column) {
            // A missing attribute is not refused here; mode() reads it as 0.
            if (!p.hasAttribute(kModeAttributes[column]))
                continue;
            const QString text = p.attribute(kModeAttributes[column]);
            const QString why = badMode(column, text);
            if (why.isEmpty())
                continue;
            refusal.line = p.lineNumber();
            // The offending text is cut to 40 characters so that a long value cannot swamp the
            // message.
            refusal.reason = ModelDocument::tr("Ligne %1 : mode %2, %3 « %4 » : %5")
                                 .arg(QString::number(refusal.line), QString::number(mode),
                                      ModelDocument::tr(names[column]), text.left(40), why);
            return refusal;
        }
    }

    const char *const laws[3] = {QT_TRANSLATE_NOOP("ModelDocument", "externe"),
                                 QT_TRANSLATE_NOOP("ModelDocument", "hystérésis"),
                                 QT_TRANSLATE_NOOP("ModelDocument", "interne")};
    for (int k = 0; k < 3 && !coefficients.isNull(); ++k) {
        // An empty field counts as 0, as the editor's field does.
        const QString text = coefficients.attribute(kCoefficientAttributes[k]);
        bool converted = false;
        const double v = text.toDouble(&converted);
        // A coefficient must lie between 0 and its law's DampingLaw::kMaxCoefficient. A NaN fails
        // the comparisons and is refused.
        if (text.isEmpty() || (converted && v >= 0 && v <= DampingLaw::kMaxCoefficient[k]))
            continue;
        refusal.line = coefficients.lineNumber();
        refusal.reason = ModelDocument::tr("Ligne %1 : coefficient d'amortissement %2 « %3 » : il doit être un "
                                           "nombre de 0 à %4")
                             .arg(QString::number(refusal.line), ModelDocument::tr(laws[k]), text.left(40),
                                  QString::number(DampingLaw::kMaxCoefficient[k]));
        return refusal;
    }
    return refusal;
}

/// Keeps only the children that can be read by their index: elements in `modele`, `partiel`
/// elements in `modes` (comments and stray text would shift the indexes).
void keepElements(QDomElement parent, const QString &only = QString())
{
    QDomNode n = parent.firstChild();
    while (!n.isNull()) {
        // The next sibling is read before the removal, because removal detaches n from its
        // siblings.
        const QDomNode next = n.nextSibling();
        if (!n.isElement() || (!only.isEmpty() && n.nodeName() != only))
            parent.removeChild(n);
        n = next;
    }
}

} // namespace

ModelDocument::ModelDocument()
{
    m_dom.setContent(QString::fromLatin1(kTemplate));
    attach();
}

// Copies of QDom objects share the same nodes, so the source is left with empty values instead of
// a second handle on this tree.
ModelDocument::ModelDocument(ModelDocument &&other)
    : m_dom(std::exchange(other.m_dom, QDomDocument())),
      m_children(std::exchange(other.m_children, QDomNodeList())),
      m_partiels(std::exchange(other.m_partiels, {}))
{
}

ModelDocument &ModelDocument::operator=(ModelDocument &&other)
{
    if (this != &other) {
        m_dom = std::exchange(other.m_dom, QDomDocument());
        m_children = std::exchange(other.m_children, QDomNodeList());
        m_partiels = std::exchange(other.m_partiels, {});
    }
    return *this;
}

void ModelDocument::attach()
{
    // Must run whenever m_dom is replaced. entete, modes and coefficients read m_children by
    // index, and partiel reads m_partiels.
    m_children = model().childNodes();
    m_partiels.clear();
    for (QDomElement p = modes().firstChildElement(); !p.isNull(); p = p.nextSiblingElement())
        m_partiels.append(p);
}

QDomElement ModelDocument::model() const
{
    return m_dom.firstChildElement(kModele);
}

QDomElement ModelDocument::entete() const
{
    return m_children.item(0).toElement();
}

QDomElement ModelDocument::modes() const
{
    return m_children.item(1).toElement();
}

// A missing or non-numeric attribute counts as 0. nbmod is kept apart from the number of partiel
// elements and may differ from it.
int ModelDocument::nbmod() const
{
    return modes().attribute(kNbmod).toInt();
}

// An index out of range gives a null element. Its attributes read as empty, so mode() returns 0
// for each field.
QDomElement ModelDocument::partiel(int i) const
{
    if (i < 0 || i >= m_partiels.size())
        return QDomElement();
    return m_partiels.at(i);
}

Mode ModelDocument::mode(int i) const
{
    const QDomElement p = partiel(i);
    Mode m;
    m.freq = p.attribute(kModeAttributes[Frequency]).toFloat();
    m.amort = p.attribute(kModeAttributes[Damping]).toFloat();
    m.poids = p.attribute(kModeAttributes[Weight]).toFloat();
    return m;
}

bool ModelDocument::setValue(int row, int column, const QString &text)
{
    // Rows and columns outside the table change nothing and are not reported as refused.
    if (row < 0 || column < Frequency || column > Weight)
        return true;
    bool converted = false;
    const float v = text.toFloat(&converted);

    QDomElement m = modes();
    // The row is created before the value is checked, so a refused value still leaves the row in
    // place. For example, writing row 4 when there are two partiels sets nbmod to 5 and appends
    // three empty partiel elements.
    if (row >= nbmod())
        m.setAttribute(kNbmod, row + 1);
    while (m_partiels.size() <= row)
        m_partiels.append(m.appendChild(m_dom.createElement(kPartiel)).toElement());

    // A refused value leaves the attribute as it was and makes the call return false.
    if (!accepted(column, converted, v))
        return false;
    partiel(row).setAttribute(kModeAttributes[column], number(v));
    return true;
}

QString ModelDocument::replacement(int column)
{
    // Both values pass accepted for their column.
    return column == Damping ? QStringLiteral("0") : QStringLiteral("1");
}

QString ModelDocument::withExtension(const QString &name)
{
    const QString extension = QStringLiteral(".par");
    // The test ignores case: "bell.PAR" is kept as is, and "bell" becomes "bell.par".
    return name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
}

void ModelDocument::removeMode(int row)
{
    if (row < 0)
        return;
    const int n = nbmod();
    // nbmod drops only when the row was counted by it, and the partiel is removed only when one
    // exists at that index, so the two counts fall independently.
    if (row < n)
        modes().setAttribute(kNbmod, n - 1);
    const QDomElement p = partiel(row);
    if (!p.isNull()) {
        modes().removeChild(p);
        m_partiels.remove(row);
    }
}

void ModelDocument::setHeader(const QString &title, const QString &author, const QString &description)
{
    QDomElement e = entete();
    e.setAttribute(QStringLiteral("titre"), title);
    e.setAttribute(QStringLiteral("auteur"), author);
    // The whole first child element is replaced, not just its text, so anything else it held is
    // dropped.
    QDomElement desc = m_dom.createElement(QStringLiteral("desc"));
    desc.appendChild(m_dom.createTextNode(description));
    const QDomElement old = e.firstChildElement();
    if (old.isNull())
        e.appendChild(desc);
    else
        e.replaceChild(desc, old);
}

QString ModelDocument::title() const
{
    return entete().attribute(QStringLiteral("titre"));
}

QString ModelDocument::author() const
{
    return entete().attribute(QStringLiteral("auteur"));
}

QString ModelDocument::description() const
{
    return entete().firstChildElement().text();
}

void ModelDocument::setCoefficients(bool present, const QString &coeff0, const QString &coeff1,
                                    const QString &coeff2)
{
    QDomElement root = model();
    if (present) {
        QDomElement amort = root.firstChildElement(kAmort);
        if (amort.isNull()) {
            amort = m_dom.createElement(kAmort);
            // Placed right after modes so that it becomes the root's child 2, where coefficients()
            // looks for it. The strings are stored without any check.
            root.insertAfter(amort, modes());
        }
        amort.setAttribute(kCoefficientAttributes[0], coeff0);
        amort.setAttribute(kCoefficientAttributes[1], coeff1);
        amort.setAttribute(kCoefficientAttributes[2], coeff2);
        return;
    }
    // Removes every amort element in the document, wherever it sits, not only the root's child.
    const QDomNodeList elements = m_dom.elementsByTagName(kAmort);
    while (elements.length() > 0) {
        QDomNode e = elements.item(0);
        e.parentNode().removeChild(e);
    }
}

bool ModelDocument::coefficients(QString *coeff0, QString *coeff1, QString *coeff2) const
{
    // Only child 2 of modele is read, and an amort anywhere else is ignored. All three output
    // pointers must be non-null.
    if (m_children.length() <= 2)
        return false;
    const QDomElement amort = m_children.item(2).toElement();
    if (amort.isNull() || amort.tagName() != kAmort)
        return false;
    *coeff0 = amort.attribute(kCoefficientAttributes[0]);
    *coeff1 = amort.attribute(kCoefficientAttributes[1]);
    *coeff2 = amort.attribute(kCoefficientAttributes[2]);
    return true;
}

QByteArray ModelDocument::serialise()
{
    const QDomNode first = m_dom.firstChild();
    // A parsed file that began with its declaration gets nothing added, not even the stylesheet. A
    // new document gets both before its root.
    if (!first.isProcessingInstruction()) {
        const QDomProcessingInstruction declaration =
            m_dom.createProcessingInstruction(QStringLiteral("xml"), kDeclaration);
        m_dom.insertBefore(declaration, first);
        m_dom.insertAfter(m_dom.createProcessingInstruction(QStringLiteral("xml-stylesheet"),
                                                            QStringLiteral("href=\"synthmod.xsl\" type=\"text/xsl\"")),
                          declaration);
    }
    QByteArray bytes;
    QTextStream stream(&bytes);
    stream.setCodec("UTF-8");
    // UTF-8 whatever the declaration says: load() made it say so.
    m_dom.save(stream, 2, QDomNode::EncodingFromTextStream);
    stream.flush();
    return bytes;
}

FileResult<> ModelDocument::write(const QString &path)
{
    return SafeFile::writeFile(path, serialise());
}

FileResult<ModelDocument> ModelDocument::read(const QString &path)
{
    // A failed read is passed on with its problem, so only bytes that were read reach parse.
    const FileResult<QByteArray> bytes = FileBytes::read(path);
    if (!bytes)
        return FileResult<ModelDocument>::failure(bytes);
    return parse(bytes.value());
}

FileResult<ModelDocument> ModelDocument::parse(const QByteArray &xml)
{
    // line: where the parser stopped, so that the user can look there; 0 for a file read whole.
    const auto notAModel = [](int line = 0) {
        return FileResult<ModelDocument>::failure(FileProblem::Malformed, tr("ce n'est pas un modèle (XML)"), line);
    };
    QDomDocument read;
    int errorLine = 0;
    // Too deep for Qt's parser, which would overflow the stack.
    if (!XmlDepth::within(xml) || !read.setContent(xml, nullptr, &errorLine))
        return notAModel(errorLine);

    // Only the first element named modele counts as the model.
    QDomElement root = read.firstChildElement(kModele);
    if (root.isNull())
        return notAModel();
    // Comments and text between modele's children are removed first, so the tag checks and the
    // later index reads see only elements.
    keepElements(root);
    const QDomElement first = root.firstChildElement();
    const QDomElement second = first.nextSiblingElement();
    if (first.tagName() != kEntete || second.tagName() != kModes)
        return notAModel();
    keepElements(second, kPartiel);
    // A missing or non-numeric nbmod reads as 0 and is accepted. It is not compared with the
    // number of partiel elements.
    const int n = second.attribute(kNbmod).toInt();
    if (n < 0 || n > kMaxModes)
        return notAModel();
    // The coefficients the editor reads: child 2 of modele, when it is amort.
    const QDomElement third = second.nextSiblingElement();
    // A third element that is not amort is passed as null, so then only the modes are checked.
    const Refusal refusal = firstBadValue(second, third.tagName() == kAmort ? third : QDomElement());
    if (!refusal.reason.isEmpty())
        return FileResult<ModelDocument>::failure(FileProblem::BadValue, refusal.reason, refusal.line);

    // The model is saved in UTF-8, so its declaration says UTF-8 whatever the file it came from
    // said: a file declared ISO-8859-1 or CP949 was otherwise saved in that encoding, each
    // character it lacks (the ⁻¹ of a description) becoming a '?'. The parser also hands a UTF-8
    // declaration back as version='1.0' encoding='UTF-8': a model saved again is written as read.
    QDomProcessingInstruction declaration = read.firstChild().toProcessingInstruction();
    // Only a leading xml declaration is rewritten. A file without one gets a declaration when
    // serialise runs.
    if (declaration.target() == QLatin1String("xml"))
        declaration.setData(kDeclaration);

    // The model is built from the template and then given the parsed tree. attach rebuilds the
    // caches for that tree; without it they would still point into the template.
    ModelDocument model;
    model.m_dom = read;
    model.attach();
    return FileResult<ModelDocument>(std::move(model));
}

Modmod *ModelDocument::createModmod(const DampingLaw *law) const
{
    // Uses nbmod, not the number of partiels. With nbmod 3 and two partiels, the third mode is all
    // zeros, and a negative nbmod gives an empty bank.
    const int n = std::max(0, nbmod());
    float *freq = new float[n];
    float *amort = new float[n];
    float *poids = new float[n];
    for (int i = 0; i < n; ++i) {
        const Mode m = mode(i);
        freq[i] = m.freq;
        amort[i] = m.amort;
        poids[i] = m.poids;
    }
    auto *bank = new Modmod(n, freq, amort, poids);
    // With a law, typeAmort becomes 1 and the law's coefficients are appended to the bank's
    // coeffs. Without one, both keep the values Modmod gives them.
    if (law) {
        bank->typeAmort = 1;
        bank->coeffs << law->coefficients();
    }
    return bank;
}
