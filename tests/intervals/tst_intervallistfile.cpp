// The ".int" file: what the writer puts in it, read back by xmllint (an independent XML reader),
// what the reader takes from it, and what a failed write or a bad file leave behind.

#include "intervals/IntervalListFile.h"

#include "tests/support/FailedWrite.h"
#include "tests/support/FileSizeLimit.h"

#include <QtTest>
#include <QDomDocument>
#include <QProcess>

#include <cmath>

// Registers Interval with Qt's meta-type system, so that a data row can carry a QList<Interval>
// column, as roundTrip_data does.
Q_DECLARE_METATYPE(Interval)

namespace {

using Contents = IntervalListFile::Contents;

// Sets the three fields exactly as given, with no check that the cents and the ratio agree, so a
// test can build intervals the dialog never would: for example 1300 cents with the ratio 2.11893,
// or a ratio of 3 at 1901.955 cents.
Interval interval(float cent, float frac, const QString &desc)
{
    Interval i;
    i.cent = cent;
    i.frac = frac;
    i.desc = desc;
    return i;
}

/// An interval as the dialog creates it: the ratio 2^(c/1200) in single precision.
Interval created(float cent)
{
    // For 700 cents this gives about 1.49831, the text the "its ratio" row of numbers expects. The
    // description is the one writtenReadByXmllint finds on its first interval.
    return interval(cent, std::pow(2.0f, cent / 1200.0f), QStringLiteral("Nouvelle Description à éditer"));
}

// Stops the whole test program on a short or failed write, so that no test goes on to read a file
// other than the one it meant to write. It returns the path, so the call can be passed straight to
// IntervalListFile::read.
QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Gives an empty array when the file cannot be opened. An empty array never equals a non-empty
// expected content, so a missing file fails the comparison.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// xmllint's answer to an XPath expression over the file.
QString xpath(const QString &path, const QString &expression)
{
    // Runs xmllint with the expression and the file as arguments, so the file is read by a program
    // other than IntervalListFile.
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, path});
    // A timeout after ten seconds or a crash gives a marker text that no expected value equals, so
    // the comparison fails instead of the test hanging or reading partial output.
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("<xmllint failed>");
    // Trimmed because xmllint ends its answer with a newline that the expected strings leave out.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

/// Limits the size of the files this process writes, so that a write fails as on a full disk
const char *const kFourOfFive =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<intervalList>\n"
    " <header title=\"T\" author=\"A\"><desc>D</desc></header>\n"
    " <list number=\"5\">\n"
    "  <interval cent=\"0\" frac=\"1\" desc=\"a\"/>\n"
    "  <interval cent=\"200\" frac=\"1.12246\" desc=\"b\"/>\n"
    "  <interval cent=\"701.955\" frac=\"1.5\" desc=\"c\"/>\n"
    "  <interval cent=\"1200\" frac=\"2\" desc=\"d\"/>\n"
    " </list>\n"
    "</intervalList>\n";

} // namespace

// Each private slot is a test and each _data slot feeds its rows; files are written to a
// QTemporaryDir that is removed when the test ends.
class TestIntervalListFile : public QObject
{
    Q_OBJECT

private slots:
    // Every XPath comparison needs xmllint on the PATH. Failing here names the package once,
    // instead of each xpath call returning its failure marker.
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(),
                 "xmllint is missing (Debian package libxml2-utils)");
    }

    // formatNumber writes a float to at most six significant digits, with no trailing zeros and no
    // exponent for these sizes. For example, 1200·log2(15/8) ≈ 1088.2687 becomes "1088.27", and
    // 700 becomes "700", not "700.000".
    void numbers_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("700 cents") << 700.0f << "700";
        QTest::newRow("its ratio") << std::pow(2.0f, 700.0f / 1200.0f) << "1.49831";
        QTest::newRow("just fifth") << 701.955f << "701.955";
        QTest::newRow("just major seventh") << float(1200 * std::log2(15.0 / 8)) << "1088.27";
        QTest::newRow("unison") << 0.0f << "0";
        // A size below the unison keeps its minus sign and its six digits.
        QTest::newRow("below the unison") << -21.5063f << "-21.5063";
        QTest::newRow("tempered semitone ratio") << std::pow(2.0f, 1 / 12.0f) << "1.05946";
    }
    void numbers()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(IntervalListFile::formatNumber(value), text);
    }

    // withExtension adds ".int" unless the name already ends in ".int" in lower case. The test is
    // case sensitive, so "maliste.INT" becomes "maliste.INT.int". A folder in front of the name is
    // kept as it is.
    void extension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "maliste" << "maliste.int";
        QTest::newRow("upper case is not .int") << "maliste.INT" << "maliste.INT.int";
        QTest::newRow("already .int") << "/tmp/a/maliste.int" << "/tmp/a/maliste.int";
        QTest::newRow(".xml") << "maliste.xml" << "maliste.xml.int";
    }
    void extension()
    {
        QFETCH(QString, name);
        QFETCH(QString, saved);
        QCOMPARE(IntervalListFile::withExtension(name), saved);
    }

    // What the file holds, as another XML reader sees it.
    void writtenReadByXmllint()
    {
        // The title, author and description hold &, quotes, <, > and a newline. xmllint giving
        // them back unchanged shows that the writer escapes them and that the reader unescapes
        // them.
        QTemporaryDir dir;
        Contents c;
        c.title = QStringLiteral("Gamme & co");
        c.author = QStringLiteral("Zarlino \"le Vénitien\"");
        c.description = QStringLiteral("Première ligne\nseconde <ligne>");
        // Two intervals as the dialog makes them and one whose description holds angle brackets.
        c.intervals << created(0) << created(700) << interval(701.955f, 1.5f, QStringLiteral("Quinte juste <3/2>"));
        const QString path = dir.filePath(QStringLiteral("l.int"));
        const FileResult<> written = IntervalListFile::write(path, c);
        QVERIFY2(written.ok(), qPrintable(written.reason()));

        const QByteArray bytes = readBytes(path);
        // The exact start of the file: the XML declaration, the stylesheet instruction, then the
        // root with its children indented by two spaces.
        QVERIFY2(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<?xml-stylesheet href=\"intervallist.xsl\" type=\"text/xsl\"?>\n"
                                  "<intervalList>\n  <header "),
                 bytes.constData());
        // Children of header and of list are indented by four spaces.
        QVERIFY(bytes.contains("\n    <desc>"));
        QVERIFY(bytes.contains("\n    <interval "));
        // The stylesheet instruction is the first processing instruction, and the root holds
        // exactly two elements, with header first.
        QCOMPARE(xpath(path, QStringLiteral("name(/processing-instruction()[1])")), QStringLiteral("xml-stylesheet"));
        QCOMPARE(xpath(path, QStringLiteral("count(/intervalList/*)")), QStringLiteral("2"));
        QCOMPARE(xpath(path, QStringLiteral("name(/intervalList/*[1])")), QStringLiteral("header"));
        QCOMPARE(xpath(path, QStringLiteral("string(/intervalList/header/@title)")), c.title);
        QCOMPARE(xpath(path, QStringLiteral("string(/intervalList/header/@author)")), c.author);
        QCOMPARE(xpath(path, QStringLiteral("string(/intervalList/header/desc)")), c.description);
        // The number attribute is the count of intervals written, here 3.
        QCOMPARE(xpath(path, QStringLiteral("string(/intervalList/list/@number)")), QStringLiteral("3"));
        QCOMPARE(xpath(path, QStringLiteral("count(/intervalList/list/interval)")), QStringLiteral("3"));
        QCOMPARE(xpath(path, QStringLiteral("string(/intervalList/list/interval[2]/@cent)")), QStringLiteral("700"));
        // The float ratio of 700 cents, written at six significant digits.
        QCOMPARE(xpath(path, QStringLiteral("string(/intervalList/list/interval[2]/@frac)")), QStringLiteral("1.49831"));
        QCOMPARE(xpath(path, QStringLiteral("string(/intervalList/list/interval[3]/@desc)")),
                 QStringLiteral("Quinte juste <3/2>"));
        QCOMPARE(xpath(path, QStringLiteral("string(/intervalList/list/interval[1]/@desc)")),
                 QStringLiteral("Nouvelle Description à éditer"));
    }

    // Rows cover an empty list, one interval, and three intervals: one below the unison, one above
    // the octave, and one with an empty description. The description has a blank line, a leading
    // space and XML signs.
    void roundTrip_data()
    {
        QTest::addColumn<QList<Interval>>("intervals");
        QTest::addColumn<QString>("description");
        QTest::newRow("empty") << QList<Interval>() << QString();
        QTest::newRow("one") << QList<Interval>{created(700)} << QStringLiteral("une ligne");
        QTest::newRow("several lines, odd signs")
            << QList<Interval>{interval(-50, 0.971532f, QStringLiteral("sous l'unisson")),
                               interval(386.314f, 1.25f, QStringLiteral("Tierce & \"pure\"")),
                               interval(1300, 2.11893f, QString())}
            << QStringLiteral("a\nb\n\n c <d> &");
    }
    void roundTrip()
    {
        QFETCH(QList<Interval>, intervals);
        QFETCH(QString, description);
        QTemporaryDir dir;
        Contents c;
        c.title = QStringLiteral("Titre");
        c.author = QStringLiteral("Auteur");
        c.description = description;
        c.intervals = intervals;
        const QString path = dir.filePath(QStringLiteral("r.int"));
        QVERIFY(IntervalListFile::write(path, c).ok());

        // Read back through the file, not from the serialised bytes, so the whole write and read
        // path is exercised.
        const FileResult<Contents> r = IntervalListFile::read(path);
        QCOMPARE(r.problem(), FileProblem::None);
        // numberMatches holds when the number attribute agrees with the count of intervals read.
        QVERIFY(r->numberMatches());
        QCOMPARE(r->number, QString::number(intervals.size()));
        QCOMPARE(r->title, c.title);
        QCOMPARE(r->author, c.author);
        QCOMPARE(r->description, description);
        QCOMPARE(r->intervals.size(), intervals.size());
        // The file keeps six significant digits, so sizes and ratios are compared as the file
        // writes them, not as floats.
        for (int k = 0; k < intervals.size(); ++k) {
            QCOMPARE(IntervalListFile::formatNumber(r->intervals[k].cent),
                     IntervalListFile::formatNumber(intervals[k].cent));
            QCOMPARE(IntervalListFile::formatNumber(r->intervals[k].frac),
                     IntervalListFile::formatNumber(intervals[k].frac));
            QCOMPARE(r->intervals[k].desc, intervals[k].desc);
        }
        // count(node()) also counts text nodes. An empty list is therefore written with no child
        // at all, not even whitespace between its tags.
        if (intervals.isEmpty())
            QCOMPARE(xpath(path, QStringLiteral("count(/intervalList/list/node())")), QStringLiteral("0"));
    }

    // The period of a list that does not repeat at the octave: an attribute of "list", written
    // to 6 significant digits as the sizes are, read back; none for a list of the octave.
    void period_data()
    {
        // Rows show that 0 and a negative period write no attribute, while any positive period is
        // written, 1200 included.
        QTest::addColumn<double>("period");
        QTest::addColumn<QString>("written"); // empty: no attribute
        QTest::newRow("octave: none written") << 0.0 << QString();
        // As its interval is written: the float nearest 1901.955 is 1901.95496.
        QTest::newRow("tritave") << 1901.955000865 << QStringLiteral("1901.95");
        QTest::newRow("stretched octave") << 1203.5 << QStringLiteral("1203.5");
        QTest::newRow("a period of 2/1 given by a scale") << 1200.0 << QStringLiteral("1200");
        QTest::newRow("not a period: none written") << -1200.0 << QString();
    }
    void period()
    {
        QFETCH(double, period);
        QFETCH(QString, written);
        QTemporaryDir dir;
        Contents c;
        // A list of two intervals, the unison and 3/1. It stays the same in every row, so only the
        // period changes.
        c.intervals << interval(0, 1, QStringLiteral("1/1")) << interval(1901.955f, 3, QStringLiteral("3/1"));
        c.period = period;
        const QString path = dir.filePath(QStringLiteral("p.int"));
        const FileResult<> saved = IntervalListFile::write(path, c);
        QVERIFY2(saved.ok(), qPrintable(saved.reason()));
        // The attribute is present exactly when the row expects text.
        QCOMPARE(xpath(path, QStringLiteral("count(/intervalList/list/@period)")), written.isEmpty() ? "0" : "1");
        QCOMPARE(xpath(path, QStringLiteral("string(/intervalList/list/@period)")), written);
        // Nothing else changed: a reader that does not know the attribute finds the same list.
        QCOMPARE(xpath(path, QStringLiteral("count(/intervalList/list/*)")), QStringLiteral("2"));
        QCOMPARE(xpath(path, QStringLiteral("string(/intervalList/list/@number)")), QStringLiteral("2"));

        const FileResult<Contents> r = IntervalListFile::read(path);
        QCOMPARE(r.problem(), FileProblem::None);
        QCOMPARE(r->intervals.size(), 2);
        // The period read back is the written text taken as a float, then widened to double. For
        // example, "1901.95" gives the float nearest 1901.95, not 1901.955000865.
        QCOMPARE(r->period, written.isEmpty() ? 0.0 : double(written.toFloat()));
    }

    // A period typed with more digits than a save keeps is read as a save writes it, so that saving
    // the list again gives the period it was read with (found by fuzzing: 1901.925 was kept as
    // the float 1901.92505, written "1901.93" and read again as another period).
    void periodReadAsASaveWritesIt_data()
    {
        // "1901.925" rounds to "1901.93" at six digits, while "1203.5" already fits and stays as
        // typed.
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("seven digits") << QByteArray("1901.925") << QStringLiteral("1901.93");
        QTest::newRow("many digits") << QByteArray("1901.95500086538") << QStringLiteral("1901.95");
        QTest::newRow("six digits stay") << QByteArray("1203.5") << QStringLiteral("1203.5");
    }
    void periodReadAsASaveWritesIt()
    {
        QFETCH(QByteArray, typed);
        QFETCH(QString, written);
        // Built by hand with no XML declaration, so the period text reaches the reader exactly as
        // the row types it.
        const QByteArray bytes = "<intervalList>\n <header title=\"T\"><desc/></header>\n"
                                 " <list number=\"1\" period=\"" + typed + "\">\n"
                                 "  <interval cent=\"0\" frac=\"1\"/>\n </list>\n</intervalList>\n";
        const FileResult<Contents> read = IntervalListFile::parse(bytes);
        QCOMPARE(read.problem(), FileProblem::None);
        // The reader already rounds the typed period to six significant digits, before any save.
        QCOMPARE(read->period, double(written.toFloat()));
        // Serialising then parsing again must give the very same double. That is only possible
        // because the first read already rounded the period.
        const QByteArray saved = IntervalListFile::serialise(read.value());
        QVERIFY(saved.contains("period=\"" + written.toUtf8() + "\""));
        const FileResult<Contents> again = IntervalListFile::parse(saved);
        QCOMPARE(again.problem(), FileProblem::None);
        QCOMPARE(again->period, read->period);
    }

    // A period no list may have refuses the file, naming the line of "list".
    void refusedPeriods_data()
    {
        // Rows show the accepted periods lie above 0 and up to 100000 cents. Zero, negatives and
        // 100001 are refused by range. Words, nan and empty text are refused as not finite, quoted
        // as typed.
        QTest::addColumn<QByteArray>("period");
        QTest::addColumn<QString>("why");
        QTest::newRow("zero") << QByteArray("0") << QStringLiteral("la période 0 cents sort de 0 … 100000 cents");
        QTest::newRow("negative") << QByteArray("-1200") << QStringLiteral("la période -1200 cents sort de 0 … 100000 cents");
        QTest::newRow("beyond the sizes") << QByteArray("100001") << QStringLiteral("la période 100001 cents sort de 0 … 100000 cents");
        QTest::newRow("a word") << QByteArray("octave") << QStringLiteral("la période « octave » n'est pas un nombre fini");
        QTest::newRow("nan") << QByteArray("nan") << QStringLiteral("la période « nan » n'est pas un nombre fini");
        QTest::newRow("empty") << QByteArray("") << QStringLiteral("la période «  » n'est pas un nombre fini");
    }
    void refusedPeriods()
    {
        QFETCH(QByteArray, period);
        QFETCH(QString, why);
        const QByteArray bytes = "<intervalList>\n <header title=\"T\"><desc/></header>\n"
                                 " <list number=\"1\"\n   period=\"" + period + "\">\n"
                                 "  <interval cent=\"0\" frac=\"1\"/>\n </list>\n</intervalList>\n";
        const FileResult<Contents> r = IntervalListFile::parse(bytes);
        QCOMPARE(r.problem(), FileProblem::BadValue);
        QCOMPARE(r.line(), 4);
        // The reason starts with the line and then gives the row's text.
        QCOMPARE(r.reason(), QStringLiteral("Ligne 4 : ") + why);
    }

    // kFourOfFive declares 5 intervals but holds 4. The file is still read; only numberMatches
    // reports the disagreement.
    void wrongNumber()
    {
        QTemporaryDir dir;
        const FileResult<Contents> r = IntervalListFile::read(writeFile(dir, "n.int", kFourOfFive));
        QCOMPARE(r.problem(), FileProblem::None);
        // The number attribute is kept as text, exactly as written.
        QVERIFY(!r->numberMatches());
        QCOMPARE(r->number, QStringLiteral("5"));
        QCOMPARE(r->intervals.size(), 4);
        // An exact float comparison holds, because the reader turns "701.955" into the same float
        // as the literal.
        QCOMPARE(r->intervals[2].cent, 701.955f);
        QCOMPARE(r->intervals[2].frac, 1.5f);
        QCOMPARE(r->intervals[3].desc, QStringLiteral("d"));
        QCOMPARE(r->title, QStringLiteral("T"));
        QCOMPARE(r->author, QStringLiteral("A"));
        QCOMPARE(r->description, QStringLiteral("D"));
    }

    // Comments and processing instructions among the intervals are not intervals of 0 cents.
    void nodesThatAreNoIntervals()
    {
        // A comment, a processing instruction and bare text among the intervals are all skipped.
        // The element named "other" is still counted, so 3 intervals are read against number="2".
        QTemporaryDir dir;
        const QString path = writeFile(dir, "c.int",
                                       "<intervalList><header title=\"t\"><desc>d</desc></header>"
                                       "<list number=\"2\"><!-- la quinte --><interval cent=\"700\" frac=\"1.49831\"/>"
                                       "<?note x?>texte<interval cent=\"386.314\" frac=\"1.25\" desc=\"tierce\"/>"
                                       "<other cent=\"1200\" frac=\"2\"/></list></intervalList>");
        const FileResult<Contents> r = IntervalListFile::read(path);
        QCOMPARE(r.problem(), FileProblem::None);
        QCOMPARE(r->intervals.size(), 3);
        QVERIFY(!r->numberMatches());
        QCOMPARE(r->intervals[0].cent, 700.0f);
        QCOMPARE(r->intervals[1].frac, 1.25f);
        QCOMPARE(r->intervals[2].cent, 1200.0f); // any element of the list is an interval
        QCOMPARE(r->author, QString()); // a missing attribute is empty text
    }

    // Found by position: "list" before "header" is misread, not refused.
    void headerByPosition()
    {
        // header and list are taken as the first and second child elements of the root, not by
        // their names. So here the title comes from list's title attribute, and author is empty.
        QTemporaryDir dir;
        const QString path = writeFile(dir, "p.int",
                                       "<intervalList><list number=\"0\" title=\"du list\"><interval cent=\"5\"/></list>"
                                       "<header title=\"Vrai\" author=\"X\"/></intervalList>");
        const FileResult<Contents> r = IntervalListFile::read(path);
        QCOMPARE(r.problem(), FileProblem::None);
        QCOMPARE(r->title, QStringLiteral("du list"));
        QCOMPARE(r->author, QString());
        // The second element, "header", is taken for the list; it has no child, and "number" is
        // missing.
        QCOMPARE(r->intervals.size(), 0);
        // With no number attribute and no interval, numberMatches still holds.
        QVERIFY(r->numberMatches());
        // With its "desc", the header taken for the list holds an interval without values.
        const FileResult<Contents> withDesc = IntervalListFile::parse(
            "<intervalList><list title=\"du list\"/><header title=\"Vrai\"><desc>d</desc></header></intervalList>");
        QCOMPARE(withDesc.problem(), FileProblem::BadValue);
        QCOMPARE(withDesc.reason(), QStringLiteral("Ligne 1 : intervalle 1 : la taille en cents manque"));
    }

    // A value no list may hold refuses the whole file, naming the first interval at fault and
    // its line, instead of reading it as 0 or letting it through.
    void illegalValues_data()
    {
        // The rows trace the rules. Sizes must be finite and within ±100000 cents, and ratios
        // finite and positive. A ratio's own size, 1200·log2(ratio), must lie within 50 cents of
        // the stated size. For example, ratio 3 gives 1901.96 cents, 1201.96 away from 700, so it
        // is refused.
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("why");
        const QString octave = QStringLiteral("intervalle 3 (« octave ») : ");
        QTest::newRow("cents below the unison, ratio of the unison")
            << QByteArray("<interval cent=\"-1200\" frac=\"1\" desc=\"octave\"/>")
            << octave + "le rapport 1 vaut 0 cents, à plus de 50 cents de la taille -1200 cents";
        QTest::newRow("1e308 cents") << QByteArray("<interval cent=\"1e308\" frac=\"1e308\" desc=\"octave\"/>")
                                     << octave + "la taille 1e308 cents dépasse ±100000 cents";
        QTest::newRow("just beyond the bound") << QByteArray("<interval cent=\"-100001\" frac=\"1e-25\" desc=\"octave\"/>")
                                               << octave + "la taille -100001 cents dépasse ±100000 cents";
        QTest::newRow("nan cents") << QByteArray("<interval cent=\"nan\" frac=\"2\" desc=\"octave\"/>")
                                   << octave + "la taille « nan » n'est pas un nombre fini";
        QTest::newRow("infinite cents") << QByteArray("<interval cent=\"-inf\" frac=\"2\" desc=\"octave\"/>")
                                        << octave + "la taille « -inf » n'est pas un nombre fini";
        QTest::newRow("beyond a double") << QByteArray("<interval cent=\"1e999\" frac=\"2\" desc=\"octave\"/>")
                                         << octave + "la taille « 1e999 » n'est pas un nombre fini";
        QTest::newRow("abc cents") << QByteArray("<interval cent=\"abc\" frac=\"2\" desc=\"octave\"/>")
                                   << octave + "la taille « abc » n'est pas un nombre fini";
        QTest::newRow("empty cents") << QByteArray("<interval cent=\"\" frac=\"2\" desc=\"octave\"/>")
                                     << octave + "la taille «  » n'est pas un nombre fini";
        QTest::newRow("no cents") << QByteArray("<interval frac=\"2\" desc=\"octave\"/>")
                                  << octave + "la taille en cents manque";
        QTest::newRow("ratio -2") << QByteArray("<interval cent=\"1200\" frac=\"-2\" desc=\"octave\"/>")
                                  << octave + "le rapport -2 est nul ou négatif";
        QTest::newRow("ratio 0") << QByteArray("<interval cent=\"1200\" frac=\"0\" desc=\"octave\"/>")
                                 << octave + "le rapport 0 est nul ou négatif";
        QTest::newRow("ratio nan") << QByteArray("<interval cent=\"1200\" frac=\"nan\" desc=\"octave\"/>")
                                   << octave + "le rapport « nan » n'est pas un nombre fini";
        QTest::newRow("ratio abc") << QByteArray("<interval cent=\"1200\" frac=\"abc\" desc=\"octave\"/>")
                                   << octave + "le rapport « abc » n'est pas un nombre fini";
        QTest::newRow("no ratio") << QByteArray("<interval cent=\"1200\" desc=\"octave\"/>")
                                  << octave + "le rapport manque";
        QTest::newRow("ratio of another degree") << QByteArray("<interval cent=\"700\" frac=\"3\" desc=\"octave\"/>")
                                                 << octave + "le rapport 3 vaut 1901.96 cents, à plus de 50 cents de la taille 700 cents";
        // 1e39 is beyond a float, yet its size, 1200·log2(1e39) ≈ 155466 cents, is still computed
        // and compared.
        QTest::newRow("ratio beyond a float") << QByteArray("<interval cent=\"1200\" frac=\"1e39\" desc=\"octave\"/>")
                                              << octave + "le rapport 1e39 vaut 155466 cents, à plus de 50 cents de la taille 1200 cents";
        // With no desc, the message gives only the interval's position, without the quoted name.
        QTest::newRow("without a description") << QByteArray("<interval cent=\"abc\" frac=\"2\"/>")
                                               << QStringLiteral("intervalle 3 : la taille « abc » n'est pas un nombre fini");
        // When two intervals are bad, only the first one's reason is given.
        QTest::newRow("the first of two") << QByteArray("<interval cent=\"1200\" frac=\"-2\" desc=\"octave\"/>\n"
                                                        "  <interval cent=\"nan\" frac=\"nan\"/>")
                                          << octave + "le rapport -2 est nul ou négatif";
    }
    void illegalValues()
    {
        QFETCH(QByteArray, bad);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<intervalList>\n"
                                 " <header title=\"T\" author=\"A\"><desc>D</desc></header>\n"
                                 " <list number=\"3\">\n"
                                 "  <interval cent=\"0\" frac=\"1\" desc=\"unisson\"/>\n"
                                 "  <interval cent=\"701.955\" frac=\"1.5\" desc=\"quinte\"/>\n"
                                 "  " + bad + "\n"
                                 "  <interval cent=\"1200\" frac=\"2\" desc=\"octave\"/>\n"
                                 " </list>\n"
                                 "</intervalList>\n";
        const FileResult<Contents> r = IntervalListFile::read(writeFile(dir, "v.int", bytes));
        QCOMPARE(r.problem(), FileProblem::BadValue);
        QCOMPARE(r.line(), 7);
        QCOMPARE(r.reason(), QStringLiteral("Ligne 7 : ") + why);
        // A refused file gives no partial contents.
        QVERIFY(!r.ok()); // nothing of the file is given
    }

    // What a list may hold, up to its bounds, reads and reads back as it was written.
    void valuesAtTheBounds_data()
    {
        // Both bounds, ±100000, are accepted, and so are 100000.4 and unusual notations such as
        // "+7.0E2". The ratio 1.46 is about 655.16 cents, some 46.8 away from 701.955, so it is
        // inside the 50-cent allowance. The ratio 1.75 is about 968.8 cents, 31 away from 1000.
        QTest::addColumn<QByteArray>("cent");
        QTest::addColumn<QByteArray>("frac");
        QTest::newRow("an octave below the unison") << QByteArray("-1200") << QByteArray("0.5");
        QTest::newRow("tempered seventh, harmonic ratio") << QByteArray("1000") << QByteArray("1.75");
        QTest::newRow("a quarter tone apart") << QByteArray("701.955") << QByteArray("1.46");
        QTest::newRow("the highest") << QByteArray("100000") << QByteArray("1.21852e25");
        QTest::newRow("the lowest") << QByteArray("-100000") << QByteArray("8.20667e-26");
        QTest::newRow("rounded to the bound") << QByteArray("100000.4") << QByteArray("1.21852e25");
        QTest::newRow("other notations") << QByteArray("+7.0E2") << QByteArray("1.4983070768766815");
    }
    void valuesAtTheBounds()
    {
        QFETCH(QByteArray, cent);
        QFETCH(QByteArray, frac);
        const FileResult<Contents> r = IntervalListFile::parse(
            "<intervalList><header/><list number=\"1\"><interval cent=\"" + cent + "\" frac=\"" + frac +
            "\" desc=\"x\"/></list></intervalList>");
        QCOMPARE(r.problem(), FileProblem::None);
        QCOMPARE(r->intervals.size(), 1);
        // The expected value is Qt's own conversion of the same text to float.
        QCOMPARE(r->intervals[0].cent, QString::fromLatin1(cent).toFloat());
        QCOMPARE(r->intervals[0].frac, QString::fromLatin1(frac).toFloat());
        // Saved and read again, each value at a bound keeps the same six-digit text, so a list
        // that was read can always be saved and read again.
        const FileResult<Contents> again = IntervalListFile::parse(IntervalListFile::serialise(r.value()));
        QCOMPARE(again.problem(), FileProblem::None);
        QCOMPARE(IntervalListFile::formatNumber(again->intervals[0].cent),
                 IntervalListFile::formatNumber(r->intervals[0].cent));
    }

    void badFiles_data()
    {
        // Every row must come back as Malformed: truncated XML, an empty file, a root other than
        // intervalList, binary bytes and deep nesting. The 60000-deep row must do so without
        // crashing the test.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::newRow("not XML") << QByteArray("<intervalList><header>") << int(FileProblem::Malformed);
        QTest::newRow("empty file") << QByteArray() << int(FileProblem::Malformed);
        QTest::newRow("another document") << QByteArray("<modele nbmod=\"2\"/>") << int(FileProblem::Malformed);
        // The explicit length keeps the zero bytes; without it the array would end after "RIFF".
        QTest::newRow("binary") << QByteArray("RIFF\0\0\0\0WAVEfmt ", 16) << int(FileProblem::Malformed);
        // Found by fuzzing: Qt's parser recursed once per level until the stack overflowed.
        QTest::newRow("nested 60000 deep")
            << "<intervalList><header><desc>" + QByteArray("<a>").repeated(60000) + QByteArray("</a>").repeated(60000)
                   + "</desc></header><list/></intervalList>"
            << int(FileProblem::Malformed);
    }
    void badFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QTemporaryDir dir;
        // Compared as int, because the data column stores the FileProblem value as an int.
        QCOMPARE(int(IntervalListFile::read(writeFile(dir, "m.int", bytes)).problem()), status);
    }

    // A broken XML file names the line where its reading stopped; a well-formed file of another
    // kind blames no line.
    void malformedNamesItsLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::newRow("closed by the wrong tag on line 4")
            << QByteArray("<intervalList>\n<header/>\n<list><interval>\n</list>\n</intervalList>\n") << 4;
        QTest::newRow("stray text on line 2") << QByteArray("<intervalList>\n<a>b</c>\n</intervalList>") << 2;
        QTest::newRow("another document") << QByteArray("<modele>\n</modele>") << 0;
    }
    void malformedNamesItsLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        const FileResult<Contents> r = IntervalListFile::parse(bytes);
        QCOMPARE(r.problem(), FileProblem::Malformed);
        QCOMPARE(r.line(), line);
    }

    void missingOrUnreadableFile()
    {
        QTemporaryDir dir;
        // An absent path is Missing. A folder whose name ends in ".int" exists but cannot be read
        // as a file, so it is Unreadable.
        QCOMPARE(IntervalListFile::read(dir.filePath(QStringLiteral("absent.int"))).problem(), FileProblem::Missing);
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dossier.int")));
        QCOMPARE(IntervalListFile::read(dir.filePath(QStringLiteral("dossier.int"))).problem(), FileProblem::Unreadable);
    }

    // The rows come from the shared support and give the large column read below.
    void failedWrites_data() { zibtest::addFailedWriteRows(); }

    // A full disk at every stage of the file, and a folder that cannot be written: the old file
    // stays byte for byte, no temporary file is left, and the error is given.
    void failedWrites()
    {
        // Large rows write 1500 intervals, and the others 40, spaced 0.8 cent apart. The lambda
        // tells checkFailedWrite whether the write succeeded and collects each reason given.
        QFETCH(bool, large);
        Contents big;
        big.title = QStringLiteral("grande liste");
        for (int k = 0; k < (large ? 1500 : 40); ++k)
            big.intervals << created(k * 0.8f);
        QStringList reasons;
        zibtest::checkFailedWrite(QStringLiteral("liste.int"), [&](const QString &path) {
            const FileResult<> written = IntervalListFile::write(path, big);
            if (!written)
                reasons << written.reason();
            return written.ok();
        });
        // When checkFailedWrite has already failed, stopping here avoids a second, misleading
        // failure about the reasons.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!reasons.isEmpty());
        // Each reason must be the system's own error text, as checkSystemReason accepts it.
        for (const QString &reason : reasons)
            zibtest::checkSystemReason(reason);
    }

    // A write that fails half-way (the file size limit stands for a full disk) or cannot start
    // leaves the old file byte for byte and says why.
    void failedWriteKeepsTheOld()
    {
        // The old file holds kFourOfFive. 2000 intervals are far beyond the 4096-byte limit, so
        // the write fails part way.
        QTemporaryDir dir;
        const QString path = writeFile(dir, "ancien.int", kFourOfFive);
        Contents big;
        for (int k = 0; k < 2000; ++k)
            big.intervals << created(k * 0.6f);
        FileResult<> written;
        {
            // The limit lives only in this block, so the read-back checks below run without it.
            zibtest::FileSizeLimit limit(4096);
            written = IntervalListFile::write(path, big);
        }
        QVERIFY(!written.ok());
        QCOMPARE(written.problem(), FileProblem::NotWritten);
        QVERIFY(!written.reason().isEmpty());
        // The old bytes are untouched, and the folder holds only the old file, so nothing
        // temporary is left behind.
        QCOMPARE(readBytes(path), QByteArray(kFourOfFive));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ancien.int")});

        // A small list fails only when its last bytes go out.
        Contents small;
        // 30 intervals 40 cents apart come to more than 1024 bytes.
        for (int k = 0; k < 30; ++k)
            small.intervals << created(k * 40.0f);
        {
            zibtest::FileSizeLimit limit(1024);
            written = IntervalListFile::write(path, small);
        }
        QVERIFY(!written.ok());
        QVERIFY(!written.reason().isEmpty());
        QCOMPARE(readBytes(path), QByteArray(kFourOfFive));

        // The folder "absent" does not exist, so the write cannot even start, and that must still
        // be reported as a failure with a reason.
        written = IntervalListFile::write(dir.filePath(QStringLiteral("absent/l.int")), big);
        QVERIFY(!written.ok());
        QVERIFY(!written.reason().isEmpty());
    }
};

// Builds main without creating an application object and runs every private slot of the class,
// each with its rows.
QTEST_APPLESS_MAIN(TestIntervalListFile)
#include "tst_intervallistfile.moc"
