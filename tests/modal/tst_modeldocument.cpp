// The model parameter document and its ".par" file: cells recorded as the table edits them, the
// optional damping coefficients, saving (once-only instructions, old file kept on failure),
// loading (what is refused and what is tolerated), read back by xmllint as well as by the program.

#include "modal/ModelDocument.h"
#include "synth/Modmod.h"
#include "tests/support/FailedWrite.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/XmlReader.h"

#include <QtTest>

using zibtest::xpath;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file shows up in a
// comparison rather than stopping the test here.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return only from this helper, so after a failed write the caller goes on,
// but the test is already marked failed.
void write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), qint64(content.size()));
}

/// Three modes, a header and the coefficients, as the editor leaves them before a save.
void fill(ModelDocument &d)
{
    // Row 1 has a negative weight and row 0 a nonzero damping, so every column carries a value
    // that a round trip could change.
    const char *const cells[3][3] = {{"1", "0.5", "1"}, {"2.75654", "1.25", "-0.4"}, {"5.40392", "3", "0.125"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            QVERIFY(d.setValue(r, c, QString::fromLatin1(cells[r][c])));
    // The title holds « », & and <, the author a double quote, and the description a newline, so
    // saving must escape them and reading must restore them exactly.
    d.setHeader(QString::fromUtf8("Barre « libre » & <co>"), QString::fromUtf8("Zoé \"Z\""),
                QString::fromUtf8("Première ligne\nseconde ligne, accentuée"));
    // The coefficients are kept as the text given: "0.500" comes back as "0.500", not as "0.5", in
    // coefficientsFollowTheBox and readBackAsWritten.
    d.setCoefficients(true, QStringLiteral("0.500"), QStringLiteral("0.01"), QStringLiteral("0"));
}

// Counts how often a byte sequence appears in the saved file; used to check that the declaration
// and the stylesheet instruction are each written once.
int occurrences(const QByteArray &text, const char *what)
{
    return text.count(what);
}

} // namespace

// Each test builds its own ModelDocument; the only state shared between slots is m_dir, where
// files of the same name are overwritten from one data row or test to the next.
class TestModelDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyModel();
    void cellValues_data();
    void cellValues();
    void weightTypedFirst();
    void rowBeyondTheModesGetsItsOwnElement();
    void removeMode();
    void coefficientsFollowTheBox();
    void savingTwiceAddsTheInstructionsOnce();
    void readBackAsWritten();
    void otherEncodingsAreSavedAsUtf8_data();
    void otherEncodingsAreSavedAsUtf8();
    void failedSaveKeepsTheOldFile();
    void savedNames_data();
    void savedNames();
    void failedWrites_data();
    void failedWrites();
    void refusedFiles_data();
    void refusedFiles();
    void badValues_data();
    void badValues();
    void valuesTheCellsTake();
    void modeCountDiffersFromTheElements();
    void commentsAndOtherElementsAreSkipped();
    void fileWithoutCoefficients();
    void bank();

private:
    // Every file goes under the one QTemporaryDir, which is removed with the test object, so no
    // test leaves files behind.
    QString tempPath(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

// A failure in initTestCase makes QtTest skip every other test, since all the xpath checks below
// need xmllint.
void TestModelDocument::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(zibtest::haveXmllint(), "xmllint is missing: install Debian's libxml2-utils");
}

// A new document already has a modes element, but it has no nbmod attribute until a mode is set;
// mode(0) with no modes gives a zero frequency rather than failing.
void TestModelDocument::emptyModel()
{
    ModelDocument d;
    QCOMPARE(d.nbmod(), 0);
    QCOMPARE(d.partielCount(), 0);
    QVERIFY(d.title().isEmpty());
    QVERIFY(d.author().isEmpty());
    QVERIFY(d.description().isEmpty());
    QString a, b, c;
    QVERIFY(!d.coefficients(&a, &b, &c));
    QVERIFY(d.partiel(0).isNull());
    QCOMPARE(d.mode(0).freq, 0.f);
    const QDomElement modes = d.dom().documentElement().firstChildElement(QStringLiteral("modes"));
    QVERIFY(!modes.isNull());
    QVERIFY(!modes.hasAttribute(QStringLiteral("nbmod")));
}

// The frequency must be finite, strictly positive and within a float (1e40 is over about 3.4e38);
// damping may be 0 but not negative; the weight may be any finite number. Accepted text is stored
// with six significant digits in %g form: 3.14159265 becomes 3.14159 and 1e-7 becomes 1e-07. A
// comma is refused, so only a dot is a decimal point.
void TestModelDocument::cellValues_data()
{
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");

    QTest::newRow("frequency") << 0 << "2.5" << true << "2.5";
    QTest::newRow("frequency, 6 digits") << 0 << "3.14159265" << true << "3.14159";
    QTest::newRow("frequency, small") << 0 << "0.001" << true << "0.001";
    QTest::newRow("frequency, spaces") << 0 << " 4 " << true << "4";
    QTest::newRow("frequency not a number") << 0 << "abc" << false << "";
    QTest::newRow("frequency 0") << 0 << "0" << false << "";
    QTest::newRow("frequency below 0") << 0 << "-1" << false << "";
    QTest::newRow("frequency empty") << 0 << "" << false << "";
    QTest::newRow("frequency infinite") << 0 << "inf" << false << "";
    QTest::newRow("frequency beyond a float") << 0 << "1e40" << false << "";
    QTest::newRow("frequency with a comma") << 0 << "1,5" << false << "";
    QTest::newRow("damping") << 1 << "2" << true << "2";
    QTest::newRow("damping 0") << 1 << "0" << true << "0";
    QTest::newRow("damping below 0") << 1 << "-0.5" << false << "";
    QTest::newRow("damping not a number") << 1 << "nan" << false << "";
    QTest::newRow("weight below 0") << 2 << "-3" << true << "-3";
    QTest::newRow("weight 0") << 2 << "0" << true << "0";
    QTest::newRow("weight, exponent") << 2 << "1e-7" << true << "1e-07";
    QTest::newRow("weight not a number") << 2 << "abc" << false << "";
    QTest::newRow("weight infinite") << 2 << "-inf" << false << "";
}

// The attribute names are indexed by column: 0 freq, 1 amort, 2 poids.
void TestModelDocument::cellValues()
{
    QFETCH(int, colonne);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);

    static const char *const attributes[3] = {"freq", "amort", "poids"};
    ModelDocument d;
    QCOMPARE(d.setValue(0, colonne, text), accepted);
    // The row's element exists either way: the replacement goes into it.
    QCOMPARE(d.nbmod(), 1);
    QCOMPARE(d.partielCount(), 1);
    // A QDomElement is a shared handle on the node, so p also sees the value set by the later
    // setValue.
    const QDomElement p = d.partiel(0);
    QCOMPARE(p.hasAttribute(QLatin1String(attributes[colonne])), accepted);
    QCOMPARE(p.attribute(QLatin1String(attributes[colonne])), stored);
    if (!accepted) {
        // replacement gives "0" for damping and "1" for frequency and weight, and the check shows
        // that setValue accepts it.
        QVERIFY(d.setValue(0, colonne, ModelDocument::replacement(colonne)));
        QCOMPARE(p.attribute(QLatin1String(attributes[colonne])), colonne == 1 ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

// Setting only the weight of row 3 adds a fourth element holding poids alone, and raises nbmod
// from 3 to 4.
void TestModelDocument::weightTypedFirst()
{
    ModelDocument d;
    fill(d);
    QVERIFY(d.setValue(3, ModelDocument::Weight, QStringLiteral("0.75")));
    QCOMPARE(d.nbmod(), 4);
    QCOMPARE(d.partielCount(), 4);
    const QDomNamedNodeMap attributes = d.partiel(3).attributes();
    QCOMPARE(attributes.count(), 1);
    QCOMPARE(d.partiel(3).attribute(QStringLiteral("poids")), QStringLiteral("0.75"));
    // The modes before it are untouched.
    QCOMPARE(d.mode(2).freq, 5.40392f);
}

// A cell typed in the second of two added rows, before the first: the value lands in its own
// element, not in the first row's, and the row between stays an empty element.
void TestModelDocument::rowBeyondTheModesGetsItsOwnElement()
{
    ModelDocument d;
    QVERIFY(d.setValue(0, ModelDocument::Frequency, QStringLiteral("1")));
    QVERIFY(d.setValue(2, ModelDocument::Frequency, QStringLiteral("3")));
    QCOMPARE(d.nbmod(), 3);
    // Setting row 2 while only row 0 exists adds elements for rows 1 and 2, so nbmod and the
    // element count both become 3.
    QCOMPARE(d.partielCount(), 3);
    QCOMPARE(d.mode(2).freq, 3.f);
    QVERIFY(!d.partiel(1).hasAttribute(QStringLiteral("freq")));
    QVERIFY(d.setValue(1, ModelDocument::Frequency, QStringLiteral("2")));
    QCOMPARE(d.nbmod(), 3);
    QCOMPARE(d.mode(1).freq, 2.f);
    // A row of -1 or a column of 3 still returns true but adds no element: the count stays 3.
    QVERIFY(d.setValue(-1, 0, QStringLiteral("9")));
    QVERIFY(d.setValue(0, 3, QStringLiteral("9")));
    QCOMPARE(d.partielCount(), 3);
}

// Removing a row shifts the later modes down by one: after removing row 1, mode(1) is the former
// row 2 at 5.40392.
void TestModelDocument::removeMode()
{
    ModelDocument d;
    fill(d);
    d.removeMode(1);
    QCOMPARE(d.nbmod(), 2);
    QCOMPARE(d.partielCount(), 2);
    QCOMPARE(d.mode(0).freq, 1.f);
    QCOMPARE(d.mode(1).freq, 5.40392f);
    // The document says so too: its file, read back, holds the same modes.
    QCOMPARE(d.dom().elementsByTagName(QStringLiteral("partiel")).size(), 2);
    // Serialising and parsing again shows that the removal reached the DOM and not only the count.
    FileResult<ModelDocument> reread = ModelDocument::parse(d.serialise());
    QVERIFY2(reread.ok(), qPrintable(reread.reason()));
    ModelDocument &again = reread.value();
    QCOMPARE(again.partielCount(), 2);
    QCOMPARE(again.mode(1).freq, 5.40392f);
    // A mode typed after the removal lands in the document where the row says.
    QVERIFY(d.setValue(2, ModelDocument::Frequency, QStringLiteral("7")));
    QCOMPARE(d.dom().elementsByTagName(QStringLiteral("partiel")).item(2).toElement().attribute(QStringLiteral("freq")),
             QStringLiteral("7"));
    d.removeMode(2);
    // A row that never got a mode (added, not typed into) leaves the count alone.
    d.removeMode(2);
    QCOMPARE(d.nbmod(), 2);
    QCOMPARE(d.partielCount(), 2);
    // A negative row is ignored; removing row 0 twice then empties the model.
    d.removeMode(-1);
    QCOMPARE(d.nbmod(), 2);
    d.removeMode(0);
    d.removeMode(0);
    QCOMPARE(d.nbmod(), 0);
    QCOMPARE(d.partielCount(), 0);
}

void TestModelDocument::coefficientsFollowTheBox()
{
    ModelDocument d;
    fill(d);
    const QDomElement root = d.dom().documentElement();
    // The coefficients element is the third child of the root, after entete and modes; the newly
    // built DOM has no whitespace text nodes that would shift that index.
    QCOMPARE(root.childNodes().item(2).nodeName(), QStringLiteral("amort"));
    QString a, b, c;
    QVERIFY(d.coefficients(&a, &b, &c));
    QCOMPARE(QStringList({a, b, c}), QStringList({"0.500", "0.01", "0"}));

    // Set again in place, not added twice.
    d.setCoefficients(true, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"));
    QCOMPARE(d.dom().elementsByTagName(QStringLiteral("amort")).count(), 1);
    QVERIFY(d.coefficients(&a, &b, &c));
    QCOMPARE(QStringList({a, b, c}), QStringList({"1", "2", "3"}));

    const QString path = tempPath("coefficients.par");
    // Turning the coefficients off removes the element, so the saved root has only entete and
    // modes.
    d.setCoefficients(false, QString(), QString(), QString());
    QVERIFY(!d.coefficients(&a, &b, &c));
    QVERIFY(d.write(path).ok());
    QCOMPARE(xpath(path, QStringLiteral("count(/modele/amort)")), QStringLiteral("0"));
    QCOMPARE(xpath(path, QStringLiteral("count(/modele/*)")), QStringLiteral("2"));

    // Turning them on again puts the element back right after modes; coeff1 is the second of the
    // three values.
    d.setCoefficients(true, QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"));
    QVERIFY(d.write(path).ok());
    QCOMPARE(xpath(path, QStringLiteral("name(/modele/*[3])")), QStringLiteral("amort"));
    QCOMPARE(xpath(path, QStringLiteral("name(/modele/amort/preceding-sibling::*[1])")), QStringLiteral("modes"));
    QCOMPARE(xpath(path, QStringLiteral("/modele/amort/@coeff1")), QStringLiteral("5"));
}

void TestModelDocument::savingTwiceAddsTheInstructionsOnce()
{
    ModelDocument d;
    fill(d);
    const QString path = tempPath("deux.par");
    QVERIFY(d.write(path).ok());
    const QByteArray first = readAll(path);
    // The file starts with the UTF-8 declaration and the stylesheet instruction, each on its own
    // line, and only then the root.
    QVERIFY2(first.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<?xml-stylesheet href=\"synthmod.xsl\" type=\"text/xsl\"?>\n<modele>"),
             first.constData());
    // A second save of the same document must not add a second declaration or instruction; the
    // bytes are identical to the first save.
    QVERIFY(d.write(path).ok());
    const QByteArray second = readAll(path);
    QCOMPARE(occurrences(second, "<?xml "), 1);
    QCOMPARE(occurrences(second, "<?xml-stylesheet"), 1);
    QCOMPARE(second, first);
    QCOMPARE(xpath(path, QStringLiteral("count(/processing-instruction('xml-stylesheet'))")), QStringLiteral("1"));
    // Indented by two spaces.
    QVERIFY(second.contains("\n  <modes nbmod=\"3\">\n    <partiel "));
}

// What is written is what is read: by the program, and by xmllint.
void TestModelDocument::readBackAsWritten()
{
    ModelDocument d;
    fill(d);
    const QString path = tempPath("relu.par");
    QVERIFY(d.write(path).ok());

    // xmllint returns the unescaped string values, so these compare against the text as given to
    // setHeader.
    QCOMPARE(xpath(path, QStringLiteral("/modele/entete/@titre")), QString::fromUtf8("Barre « libre » & <co>"));
    QCOMPARE(xpath(path, QStringLiteral("/modele/entete/@auteur")), QString::fromUtf8("Zoé \"Z\""));
    QCOMPARE(xpath(path, QStringLiteral("/modele/entete/desc")), QString::fromUtf8("Première ligne\nseconde ligne, accentuée"));
    QCOMPARE(xpath(path, QStringLiteral("/modele/modes/@nbmod")), QStringLiteral("3"));
    QCOMPARE(xpath(path, QStringLiteral("count(/modele/modes/partiel)")), QStringLiteral("3"));
    QCOMPARE(xpath(path, QStringLiteral("/modele/modes/partiel[2]/@freq")), QStringLiteral("2.75654"));
    QCOMPARE(xpath(path, QStringLiteral("/modele/modes/partiel[2]/@amort")), QStringLiteral("1.25"));
    QCOMPARE(xpath(path, QStringLiteral("/modele/modes/partiel[2]/@poids")), QStringLiteral("-0.4"));
    QCOMPARE(xpath(path, QStringLiteral("/modele/amort/@coeff0")), QStringLiteral("0.500"));

    // The program's own reader must give back the same header, the same three modes as floats, and
    // the coefficient text.
    FileResult<ModelDocument> loaded = ModelDocument::read(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    ModelDocument &read = loaded.value();
    QCOMPARE(read.title(), d.title());
    QCOMPARE(read.author(), d.author());
    QCOMPARE(read.description(), d.description());
    QCOMPARE(read.nbmod(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read.mode(i).freq, d.mode(i).freq);
        QCOMPARE(read.mode(i).amort, d.mode(i).amort);
        QCOMPARE(read.mode(i).poids, d.mode(i).poids);
    }
    QString a, b, c;
    QVERIFY(read.coefficients(&a, &b, &c));
    QCOMPARE(QStringList({a, b, c}), QStringList({"0.500", "0.01", "0"}));
    // Saving the document that was read gives the same bytes as the first save, so a load and save
    // round trip changes nothing.
    const QString again = tempPath("relu2.par");
    QVERIFY(read.write(again).ok());
    QCOMPARE(readAll(again), readAll(path));
}

void TestModelDocument::otherEncodingsAreSavedAsUtf8_data()
{
    // Each encoding named here reads the ASCII-only content the same way, so only the declaration
    // differs between rows.
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("ISO-8859-1") << QByteArray("ISO-8859-1");
    QTest::newRow("CP949") << QByteArray("CP949");
    QTest::newRow("windows-1252") << QByteArray("windows-1252");
}

// Found by fuzzing the reader: a model read from a file declared in another encoding was saved in
// that encoding, every character it lacks becoming '?'. Saved again, it is UTF-8, declared so,
// and nothing is lost.
void TestModelDocument::otherEncodingsAreSavedAsUtf8()
{
    QFETCH(QByteArray, encoding);
    const QString path = tempPath("encodage.par");
    // Plain ASCII in every one of them; the accents come as character references.
    write(path, "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<modele><entete titre=\"Zo&#233;\" "
                "auteur=\"&#8364;\"><desc>0.8 s&#8315;&#185; &#171;&#160;corde&#160;&#187;</desc></entete>"
                "<modes nbmod=\"1\"><partiel freq=\"1\" amort=\"0.8\" poids=\"1\"/></modes></modele>\n");
    // The character references are resolved on reading, whatever encoding is declared.
    FileResult<ModelDocument> loaded = ModelDocument::read(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    ModelDocument &d = loaded.value();
    const QString description = QString::fromUtf8("0.8 s\u207B\u00B9 \u00AB\u00A0corde\u00A0\u00BB");
    QCOMPARE(d.description(), description);
    const QString saved = tempPath("encodage-utf8.par");
    QVERIFY(d.write(saved).ok());
    const QByteArray bytes = readAll(saved);
    // The saved file is declared UTF-8 whatever the source declared; xmllint then reads back every
    // non-ASCII character, including the € that none of the single-byte encodings above holds.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    QCOMPARE(xpath(saved, QStringLiteral("/modele/entete/desc")), description);
    QCOMPARE(xpath(saved, QStringLiteral("/modele/entete/@titre")), QString::fromUtf8("Zo\u00E9"));
    QCOMPARE(xpath(saved, QStringLiteral("/modele/entete/@auteur")), QString::fromUtf8("\u20AC"));
    // Reading the saved file once more checks that the program can read its own UTF-8 output.
    FileResult<ModelDocument> reread = ModelDocument::read(saved);
    QVERIFY2(reread.ok(), qPrintable(reread.reason()));
    const ModelDocument &again = reread.value();
    QCOMPARE(again.description(), description);
    QCOMPARE(again.author(), QString::fromUtf8("\u20AC"));
}

void TestModelDocument::failedSaveKeepsTheOldFile()
{
    // The old content is not a valid model; the test only checks that its bytes survive a failed
    // save.
    const QString path = tempPath("ancien.par");
    const QByteArray oldContent("<modele>ancien contenu</modele>\n");
    write(path, oldContent);
    ModelDocument d;
    fill(d);
    {
        // The model takes some 500 bytes; 100 may be written.
        zibtest::FileSizeLimit limit(100);
        QVERIFY(!d.write(path).ok());
    }
    QCOMPARE(readAll(path), oldContent);
    // The pattern matches any file whose name begins with ancien.par, so a leftover partial or
    // temporary file beside the target would show here.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("ancien.par*")}, QDir::Files), QStringList{"ancien.par"});
    // A path in folders that do not exist fails without creating anything.
    QVERIFY(!d.write(tempPath("pas/de/dossier.par")).ok());
    // Nothing was lost: the next save writes the whole model.
    QVERIFY(d.write(path).ok());
    QCOMPARE(xpath(path, QStringLiteral("/modele/modes/@nbmod")), QStringLiteral("3"));
}

// A name typed without ".par" gets it, so that the open prompt's "*.par" shows the file.
void TestModelDocument::savedNames_data()
{
    // ".par" is recognised without regard to case, and only the file name is looked at, not the
    // folders.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "/tmp/a/barre" << "/tmp/a/barre.par";
    QTest::newRow(".par") << "barre.par" << "barre.par";
    QTest::newRow(".PAR kept") << "Barre.PAR" << "Barre.PAR";
    QTest::newRow(".xml is no model") << "barre.xml" << "barre.xml.par";
    QTest::newRow("a dot in the folder") << "/tmp/v1.par/barre" << "/tmp/v1.par/barre.par";
}

// withExtension only changes the string; no file is touched.
void TestModelDocument::savedNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QCOMPARE(ModelDocument::withExtension(typed), saved);
}

void TestModelDocument::failedWrites_data()
{
    // The rows come from the shared helper; this test reads only their "large" column.
    zibtest::addFailedWriteRows();
}

// A full disk at every stage of the file, and a folder that cannot be written.
void TestModelDocument::failedWrites()
{
    // The large case writes 1500 modes instead of 40, so the file is large enough for the helper's
    // failures to fall at different points of the write.
    QFETCH(bool, large);
    ModelDocument d;
    for (int r = 0; r < (large ? 1500 : 40); ++r) {
        // Every value generated here passes setValue's rules: frequencies from 1 upward, dampings
        // from 0 upward, weights 1/(r+1).
        QVERIFY(d.setValue(r, ModelDocument::Frequency, QString::number(1 + r * 0.37)));
        QVERIFY(d.setValue(r, ModelDocument::Damping, QString::number(r * 0.1)));
        QVERIFY(d.setValue(r, ModelDocument::Weight, QString::number(1.0 / (r + 1))));
    }
    QStringList reasons;
    zibtest::checkFailedWrite(QStringLiteral("grand.par"), [&](const QString &path) {
        const FileResult<> written = d.write(path);
        if (!written)
            reasons << written.reason();
        return written.ok();
    });
    // When checkFailedWrite has already failed, the test returns so that an empty reasons list
    // does not add a second, misleading failure.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!reasons.isEmpty());
    for (const QString &reason : reasons)
        zibtest::checkSystemReason(reason);
}

void TestModelDocument::refusedFiles_data()
{
    // The expected FileProblem is stored as an int and compared as an int in refusedFiles.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("result");

    // The root must be modele, entete must come before modes, modes is required, and nbmod must be
    // a count in range; 2000000000 is refused as well as -1.
    QTest::newRow("not XML") << QByteArray("freq=1 amort=0") << int(FileProblem::Malformed);
    QTest::newRow("cut short") << QByteArray("<modele><entete><desc>x</desc></entete><modes nbmod=\"1\">")
                               << int(FileProblem::Malformed);
    QTest::newRow("an interval list") << QByteArray("<intervalList><entete/><modes/></intervalList>")
                                      << int(FileProblem::Malformed);
    QTest::newRow("no modes") << QByteArray("<modele><entete><desc/></entete></modele>") << int(FileProblem::Malformed);
    QTest::newRow("modes first") << QByteArray("<modele><modes/><entete><desc/></entete></modele>")
                                 << int(FileProblem::Malformed);
    QTest::newRow("negative count") << QByteArray("<modele><entete><desc/></entete><modes nbmod=\"-1\"/></modele>")
                                    << int(FileProblem::Malformed);
    QTest::newRow("absurd count") << QByteArray("<modele><entete><desc/></entete><modes nbmod=\"2000000000\"/></modele>")
                                  << int(FileProblem::Malformed);
    // Found by fuzzing: Qt's parser recursed once per level until the stack overflowed.
    QTest::newRow("nested 60000 deep") << "<modele><entete><desc>" + QByteArray("<a>").repeated(60000)
                                              + QByteArray("</a>").repeated(60000) + "</desc></entete><modes/></modele>"
                                       << int(FileProblem::Malformed);
    // An empty content marks the row where no file is written at all.
    QTest::newRow("missing file") << QByteArray() << int(FileProblem::Missing);
}

// A refused file gives no model, and says why; the document in the editor stays as it was.
void TestModelDocument::refusedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, result);
    const QString path = tempPath("refuse.par");
    // The file is removed first so the "missing file" row finds none, even after earlier rows
    // wrote one at this path.
    QFile::remove(path);
    if (result != int(FileProblem::Missing))
        write(path, content);
    // d is a separate document filled beforehand; the checks after the read show it keeps its
    // modes, title and ability to grow.
    ModelDocument d;
    fill(d);
    const FileResult<ModelDocument> read = ModelDocument::read(path);
    QCOMPARE(int(read.problem()), result);
    QVERIFY(!read.reason().isEmpty());
    QCOMPARE(d.nbmod(), 3);
    QCOMPARE(d.mode(1).freq, 2.75654f);
    QCOMPARE(d.title(), QString::fromUtf8("Barre « libre » & <co>"));
    QVERIFY(d.setValue(3, 0, QStringLiteral("7")));
    QCOMPARE(d.nbmod(), 4);
}

// A value that no cell or coefficient field could hold refuses the file, naming the first one
// and its line, and leaves the document as it was: read, a ratio of NaN or a negative damping
// rate made a bank that rang silent or grew without bound.
void TestModelDocument::badValues_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("coefficients");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const QByteArray good = "<partiel freq=\"3\" amort=\"1\" poids=\"0.5\"/>";
    // An empty coeff2 is accepted, so only the mode's value decides the rows that use this law.
    const QByteArray law = "<amort coeff0=\"1\" coeff1=\"0.01\" coeff2=\"\"/>";
    const QString positive = QString::fromUtf8("les fréquences doivent être des nombres strictement positifs");
    const QString damping = QString::fromUtf8("les amortissements doivent être des nombres positifs ou nuls");
    QTest::newRow("NaN damping") << QByteArray("<partiel freq=\"3\" amort=\"nan\" poids=\"1\"/>") << law << 6
                                 << QString::fromUtf8("mode 2, amortissement « nan » : ") + damping;
    QTest::newRow("negative damping") << QByteArray("<partiel freq=\"3\" amort=\"-1\" poids=\"1\"/>") << law << 6
                                      << QString::fromUtf8("mode 2, amortissement « -1 » : ") + damping;
    QTest::newRow("infinite damping") << QByteArray("<partiel freq=\"3\" amort=\"inf\" poids=\"1\"/>") << law << 6
                                      << QString::fromUtf8("mode 2, amortissement « inf » : ") + damping;
    QTest::newRow("NaN ratio") << QByteArray("<partiel freq=\"nan\" amort=\"1\" poids=\"1\"/>") << law << 6
                               << QString::fromUtf8("mode 2, fréquence « nan » : ") + positive;
    QTest::newRow("ratio 0") << QByteArray("<partiel freq=\"0\" amort=\"1\" poids=\"1\"/>") << law << 6
                             << QString::fromUtf8("mode 2, fréquence « 0 » : ") + positive;
    // A partiel with no amort or poids is accepted; here only the frequency beyond a float is
    // refused.
    QTest::newRow("ratio beyond a float") << QByteArray("<partiel freq=\"1e39\"/>") << law << 6
                                          << QString::fromUtf8("mode 2, fréquence « 1e39 » : ") + positive;
    QTest::newRow("weight abc") << QByteArray("<partiel freq=\"3\" amort=\"1\" poids=\"abc\"/>") << law << 6
                                << QString::fromUtf8("mode 2, poids « abc » : les poids doivent être des nombres décimaux");
    QTest::newRow("empty weight") << QByteArray("<partiel freq=\"3\" poids=\"\"/>") << law << 6
                                  << QString::fromUtf8("mode 2, poids «  » : les poids doivent être des nombres décimaux");
    // With two bad values in one element, the frequency is reported, so it is checked before the
    // damping.
    QTest::newRow("the first of two") << QByteArray("<partiel freq=\"-3\" amort=\"-1\"/>") << law << 6
                                      << QString::fromUtf8("mode 2, fréquence « -3 » : ") + positive;
    QTest::newRow("beyond the modes counted") << good + "\n  <partiel freq=\"3\" amort=\"1\"/>\n"
                                                 "  <partiel amort=\"-0.5\"/>"
                                              << law << 8
                                              << QString::fromUtf8("mode 4, amortissement « -0.5 » : ") + damping;
    // The external coefficient coeff0 may go from 0 to 1000, the hysteresis coeff1 and the
    // internal coeff2 from 0 to 10.
    QTest::newRow("NaN coefficient") << good << QByteArray("<amort coeff0=\"nan\" coeff1=\"0\" coeff2=\"0\"/>") << 8
                                     << QString::fromUtf8("coefficient d'amortissement externe « nan » : il doit être un "
                                                          "nombre de 0 à 1000");
    QTest::newRow("negative coefficient") << good << QByteArray("<amort coeff0=\"0\" coeff1=\"-0.5\" coeff2=\"0\"/>")
                                          << 8
                                          << QString::fromUtf8("coefficient d'amortissement hystérésis « -0.5 » : il doit "
                                                               "être un nombre de 0 à 10");
    // coeff1 is absent in this row and not reported: only coeff2's 11 is out of its range.
    QTest::newRow("coefficient beyond its field") << good << QByteArray("<amort coeff0=\"0\" coeff2=\"11\"/>") << 8
                                                  << QString::fromUtf8("coefficient d'amortissement interne « 11 » : il "
                                                                       "doit être un nombre de 0 à 10");
    QTest::newRow("coefficient abc") << good << QByteArray("<amort coeff0=\"abc\"/>") << 8
                                     << QString::fromUtf8("coefficient d'amortissement externe « abc » : il doit être un "
                                                          "nombre de 0 à 1000");
}

void TestModelDocument::badValues()
{
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, coefficients);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const QString path = tempPath("valeurs.par");
    write(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<modele>\n"
                "  <entete titre=\"faux\" auteur=\"a\"><desc>d</desc></entete>\n"
                "  <modes nbmod=\"3\">\n"
                "  <partiel freq=\"1\" amort=\"0\" poids=\"1\"/>\n"
                "  " + mode + "\n"
                "  </modes>\n"
                "  " + coefficients + "\n"
                "</modele>\n");
    ModelDocument d;
    fill(d);
    const FileResult<ModelDocument> read = ModelDocument::read(path);
    QCOMPARE(read.problem(), FileProblem::BadValue);
    QCOMPARE(read.line(), line);
    // The reason is the line prefix "Ligne N : " followed by the description in the data row.
    QCOMPARE(read.reason(), QStringLiteral("Ligne %1 : ").arg(line) + reason);
    QCOMPARE(d.nbmod(), 3);
    QCOMPARE(d.mode(1).freq, 2.75654f);
    QCOMPARE(d.title(), QString::fromUtf8("Barre « libre » & <co>"));
    QString a, b, c;
    QVERIFY(d.coefficients(&a, &b, &c));
    QCOMPARE(a, QStringLiteral("0.500"));
}

// Up to their bounds, and with the attributes or coefficients a row or a field left empty, the
// values load as written; a refused file leaves nothing behind for the next one.
void TestModelDocument::valuesTheCellsTake()
{
    // A negative damping is refused even in a partiel with no frequency.
    QCOMPARE(ModelDocument::parse("<modele><entete/><modes nbmod=\"1\"><partiel amort=\"-1\"/></modes></modele>").problem(),
             FileProblem::BadValue);
    // Values at the edges load: a frequency of 1e-30, 3e38 as both frequency and damping, a weight
    // of -1e30, a partiel with no attributes, an empty coeff1, and coeff2 written as 10.0.
    FileResult<ModelDocument> read = ModelDocument::parse(
        "<modele><entete titre=\"t\"><desc/></entete><modes nbmod=\"4\">"
        "<partiel freq=\"1e-30\" amort=\"0\" poids=\"-1e30\"/><partiel freq=\"3e38\" amort=\"3e38\"/>"
        "<partiel poids=\"0\"/><partiel/></modes>"
        "<amort coeff0=\"1000\" coeff1=\"\" coeff2=\"10.0\"/></modele>");
    QVERIFY2(read.ok(), qPrintable(read.reason()));
    // A successful read leaves the reason empty.
    QVERIFY(read.reason().isEmpty());
    ModelDocument &d = read.value();
    QCOMPARE(d.partielCount(), 4);
    QCOMPARE(d.mode(0).poids, -1e30f);
    QCOMPARE(d.mode(1).amort, 3e38f);
    // A missing attribute stays missing, not filled with a default.
    QCOMPARE(d.partiel(2).attribute(QStringLiteral("freq")), QString());
    QString a, b, c;
    QVERIFY(d.coefficients(&a, &b, &c));
    // The coefficient text is kept as written: the empty coeff1 stays empty, and 10.0 is not
    // shortened to 10.
    QCOMPARE(QStringList({a, b, c}), QStringList({"1000", "", "10.0"}));
}

void TestModelDocument::modeCountDiffersFromTheElements()
{
    const QString path = tempPath("inexact.par");
    write(path, "<modele><entete titre=\"t\" auteur=\"a\"><desc>d</desc></entete>"
                   "<modes nbmod=\"3\"><partiel freq=\"1\" amort=\"2\" poids=\"3\"/>"
                   "<partiel freq=\"2\" amort=\"0\" poids=\"1\"/></modes></modele>");
    FileResult<ModelDocument> loaded = ModelDocument::read(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    ModelDocument &d = loaded.value();
    // nbmod comes from the attribute, 3, while partielCount counts the two elements actually
    // present.
    QCOMPARE(d.nbmod(), 3);
    QCOMPARE(d.partielCount(), 2);
    // The bank takes its size from nbmod, so it has three modes although the file gives two.
    std::unique_ptr<Modmod> bank(d.createModmod(nullptr));
    QCOMPARE(bank->nbMod, 3);
    QCOMPARE(bank->freq[1], 2.f);
    // The missing mode is silent: 0 for its ratio, damping and weight.
    QCOMPARE(bank->freq[2], 0.f);
    QCOMPARE(bank->amort[2], 0.f);
    QCOMPARE(bank->poids[2], 0.f);
}

void TestModelDocument::commentsAndOtherElementsAreSkipped()
{
    const QString path = tempPath("commentaires.par");
    write(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- un modèle -->\n<modele>\n"
                   "  <!-- en-tête -->\n  <entete titre=\"t\" auteur=\"a\"><desc>d</desc></entete>\n"
                   "  <modes nbmod=\"2\"><!-- premier --><partiel freq=\"1\" amort=\"0\" poids=\"1\"/>\n"
                   "  <note/><partiel freq=\"3\" amort=\"0\" poids=\"1\"/></modes>\n"
                   "  <!-- fin --><amort coeff0=\"1\" coeff1=\"2\" coeff2=\"3\"/>\n</modele>\n");
    FileResult<ModelDocument> loaded = ModelDocument::read(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    ModelDocument &d = loaded.value();
    // Comments and the unknown note element are passed over: only partiel elements are counted, so
    // mode(1) is the second partiel, at 3.
    QCOMPARE(d.title(), QStringLiteral("t"));
    QCOMPARE(d.partielCount(), 2);
    QCOMPARE(d.mode(1).freq, 3.f);
    QString a, b, c;
    QVERIFY(d.coefficients(&a, &b, &c));
    QCOMPARE(c, QStringLiteral("3"));
}

void TestModelDocument::fileWithoutCoefficients()
{
    const QString path = tempPath("sanscoeff.par");
    ModelDocument written;
    fill(written);
    written.setCoefficients(false, QString(), QString(), QString());
    QVERIFY(written.write(path).ok());
    FileResult<ModelDocument> loaded = ModelDocument::read(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    ModelDocument &d = loaded.value();
    // The strings are preset so the check shows that coefficients leaves them untouched when the
    // file has none.
    QString a = QStringLiteral("x"), b = QStringLiteral("y"), c = QStringLiteral("z");
    QVERIFY(!d.coefficients(&a, &b, &c));
    QCOMPARE(QStringList({a, b, c}), QStringList({"x", "y", "z"}));
}

void TestModelDocument::bank()
{
    ModelDocument d;
    fill(d);
    // Without a damping law the bank has typeAmort 0, no coefficients, and the modes' ratios,
    // dampings and weights as floats.
    std::unique_ptr<Modmod> plain(d.createModmod(nullptr));
    QCOMPARE(plain->nbMod, 3);
    QCOMPARE(plain->typeAmort, 0);
    QVERIFY(plain->coeffs.isEmpty());
    QCOMPARE(plain->freq[1], 2.75654f);
    QCOMPARE(plain->amort[1], 1.25f);
    QCOMPARE(plain->poids[1], -0.4f);

    // With a law, typeAmort is 1 and the three coefficients are copied into coeffs in order.
    const DampingLaw law(0.5f, 0.01f, 0.0002f);
    std::unique_ptr<Modmod> withLaw(d.createModmod(&law));
    QCOMPARE(withLaw->typeAmort, 1);
    QCOMPARE(withLaw->coeffs, QVector<float>({0.5f, 0.01f, 0.0002f}));
    // At synthesis the law takes the frequency in Hz: mode 2 at 100 Hz is 275.654 Hz.
    withLaw->calcAmort(100.f);
    // damping = c0 + c1·f + c2·f²; for f = 275.654 that is 0.5 + 2.75654 + 0.0002 × 75985.1 ≈
    // 18.454.
    QVERIFY(std::fabs(withLaw->amort[1] - (0.5f + 0.01f * 275.654f + 0.0002f * 275.654f * 275.654f)) < 1e-3f);

    // An empty document still gives a bank, one with no modes.
    ModelDocument empty;
    std::unique_ptr<Modmod> none(empty.createModmod(nullptr));
    QCOMPARE(none->nbMod, 0);
}

// The tests use QDom, files and xmllint, but no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestModelDocument)
#include "tst_modeldocument.moc"
