// The melody file: what the writer produces, what the permissive reader makes of hand-written
// files, and the failures that leave everything as it was.

#include "melody/MelodyFile.h"

#include "tests/support/FailedWrite.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Exercises MelodyFile's writer, its permissive parser, its reader and its extension helper
// through one Qt Test class. The helpers in the anonymous namespace wrap a music fragment in a
// minimal melody root, parse bytes and stop the run if parsing fails, and read a written file back
// as bytes. Tests write into QTemporaryDir folders and check either the exact text or a
// QDomDocument view of it, or hand byte strings straight to MelodyFile::parse. Failure tests check
// FileResult's problem and a non-empty reason, and that a failed write leaves the earlier file and
// no other file behind.
QByteArray melody(const char *music, const char *header = "<header title=\"T\" composer=\"C\"/>")
{
    return QByteArray("<melody>") + header + "<music>" + music + "</music></melody>";
}

// qFatal ends the whole test binary instead of failing one test, so only inputs that are expected
// to parse are passed here.
MelodyDocument parsed(const QByteArray &xml)
{
    const FileResult<MelodyDocument> doc = MelodyFile::parse(xml);
    if (!doc)
        qFatal("not parsed: %s", xml.constData());
    return doc.value();
}

// An unopenable file gives an empty array, the same as an empty file, so callers that compare
// contents first check that the bytes are non-empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestMelodyFile : public QObject
{
    Q_OBJECT

private slots:
    void writtenDocument();
    void writeThenRead();
    void missingAttributes_data();
    void missingAttributes();
    void missingDatesFollowOn();
    void commentsAndAttributeOrder();
    void headerAndPointsAnywhere();
    void readFailures();
    void failedWriteKeepsTheFile();
    void tooDeepIsMalformed();
    void failedWrites_data();
    void failedWrites();
    void savedNames_data();
    void savedNames();
};

// The declaration, the stylesheet, and the two levels of the root, indented by 2.
void TestMelodyFile::writtenDocument()
{
    MelodyDocument m;
    m.title = QStringLiteral("Air");
    m.composer = QStringLiteral("Anonyme");
    m.description = QStringLiteral("ligne 1\nligne 2");
    m.points = {{QStringLiteral("0.5"), QStringLiteral("1")}};
    m.notes = {{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("-1"), QStringLiteral("1.33333"),
                QStringLiteral("0.8")}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("air.mel"));
    QVERIFY(MelodyFile::write(path, m).ok());
    const QString text = QString::fromUtf8(readAll(path));
    // The prefix is compared exactly, newlines included, which fixes the declaration, the
    // stylesheet line, the bare root line and the two-space indent of header; on failure the whole
    // text is printed.
    QVERIFY2(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<?xml-stylesheet href=\"melody.xsl\" type=\"text/xsl\"?>\n<melody>\n"
                                            "  <header ")),
             qPrintable(text));
    // Four spaces put description inside header, and its newline is written as is rather than
    // escaped.
    QVERIFY(text.contains(QStringLiteral("\n    <description>ligne 1\nligne 2</description>\n")));
    QVERIFY(text.contains(QStringLiteral("\n  <music>\n    <note ")));

    // An independent look at the elements.
    QDomDocument doc;
    QVERIFY(doc.setContent(text));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("melody"));
    // Only header and music count, because QDomDocument's default parsing drops the
    // whitespace-only text between the indented elements.
    QCOMPARE(root.childNodes().count(), 2);
    const QDomElement header = root.firstChildElement();
    QCOMPARE(header.tagName(), QStringLiteral("header"));
    QCOMPARE(header.attribute(QStringLiteral("title")), QStringLiteral("Air"));
    QCOMPARE(header.attribute(QStringLiteral("composer")), QStringLiteral("Anonyme"));
    QCOMPARE(header.firstChildElement().tagName(), QStringLiteral("description"));
    // Envelope points sit in an "enveloppe" element inside header, not directly under it.
    const QDomElement point = header.firstChildElement(QStringLiteral("enveloppe")).firstChildElement();
    QCOMPARE(point.tagName(), QStringLiteral("point"));
    QCOMPARE(point.attribute(QStringLiteral("time")), QStringLiteral("0.5"));
    // The music element is the root's last element; its tag is checked on the next line before the
    // note attributes are read.
    const QDomElement note = root.lastChildElement().firstChildElement();
    QCOMPARE(root.lastChildElement().tagName(), QStringLiteral("music"));
    QCOMPARE(note.attribute(QStringLiteral("deg")), QStringLiteral("3"));
    QCOMPARE(note.attribute(QStringLiteral("oct")), QStringLiteral("-1"));
    QCOMPARE(note.attribute(QStringLiteral("dur")), QStringLiteral("1.33333"));
}

void TestMelodyFile::writeThenRead()
{
    MelodyDocument m;
    // The guillemets, the ampersand and the angle brackets only come back unchanged if the writer
    // escapes markup characters and the text round-trips through UTF-8.
    m.title = QString::fromUtf8("Gamme « juste »");
    m.composer = QStringLiteral("Z & B <test>");
    m.description = QString::fromUtf8("Pour la liste par défaut\navec deux lignes");
    m.points = {{QStringLiteral("0"), QStringLiteral("0.2")}, {QStringLiteral("0.1"), QStringLiteral("1")},
                {QStringLiteral("1"), QStringLiteral("0.2")}};
    // i from 0 to 4 gives dates 0, 0.5, 1, 1.5, 2 and octaves -2 to 2, so negative octaves and
    // fractional dates make the round trip.
    for (int i = 0; i < 5; ++i)
        m.notes.append({QString::number(i * 0.5), QString::number(i), QString::number(i - 2), QStringLiteral("0.5"),
                        QStringLiteral("1")});
    QTemporaryDir dir;
    // A name with a space and no extension: write uses the path exactly as given, which
    // QFile::exists confirms; adding ".mel" is left to withExtension.
    const QString path = dir.filePath(QStringLiteral("sans extension"));
    QVERIFY(MelodyFile::write(path, m).ok());
    QVERIFY(QFile::exists(path));

    const FileResult<MelodyDocument> read = MelodyFile::read(path);
    QVERIFY2(read.ok(), qPrintable(read.reason()));
    const MelodyDocument &back = read.value();
    QCOMPARE(back.title, m.title);
    QCOMPARE(back.composer, m.composer);
    QCOMPARE(back.description, m.description);
    QCOMPARE(back.points.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(back.points[i].time, m.points[i].time);
        QCOMPARE(back.points[i].ampl, m.points[i].ampl);
    }
    QCOMPARE(back.notes.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(back.notes[i].date, m.notes[i].date);
        QCOMPARE(back.notes[i].deg, m.notes[i].deg);
        QCOMPARE(back.notes[i].oct, m.notes[i].oct);
        QCOMPARE(back.notes[i].dur, m.notes[i].dur);
        QCOMPARE(back.notes[i].ampl, m.notes[i].ampl);
    }
}

void TestMelodyFile::missingAttributes_data()
{
    QTest::addColumn<QByteArray>("note");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("deg");
    QTest::addColumn<QString>("oct");
    QTest::addColumn<QString>("dur");
    QTest::addColumn<QString>("ampl");

    // Each row gives the note XML, then the expected date, deg, oct, dur and ampl strings.
    QTest::newRow("complete") << QByteArray("<note date=\"2\" deg=\"4\" oct=\"1\" dur=\"0.5\" ampl=\"0.3\"/>") << "2"
                              << "4" << "1" << "0.5" << "0.3";
    // The defaults for absent attributes: date "0", deg "?", oct "0", dur "1", ampl "1".
    QTest::newRow("empty") << QByteArray("<note/>") << "0" << "?" << "0" << "1" << "1";
    QTest::newRow("without deg") << QByteArray("<note date=\"1\" oct=\"3\"/>") << "1" << "?" << "3" << "1" << "1";
    // A date as large as 2000 is kept as written, not clipped.
    QTest::newRow("date 2000 kept") << QByteArray("<note date=\"2000\" deg=\"7\"/>") << "2000" << "7" << "0" << "1"
                                    << "1";
    // Any node but a comment is a note, whatever its name.
    QTest::newRow("another name") << QByteArray("<n deg=\"1\"/>") << "0" << "1" << "0" << "1" << "1";
}

void TestMelodyFile::missingAttributes()
{
    QFETCH(QByteArray, note);
    const MelodyDocument doc = parsed(melody(note.constData()));
    QCOMPARE(doc.notes.size(), 1);
    QTEST(doc.notes[0].date, "date");
    QTEST(doc.notes[0].deg, "deg");
    QTEST(doc.notes[0].oct, "oct");
    QTEST(doc.notes[0].dur, "dur");
    QTEST(doc.notes[0].ampl, "ampl");
}

// A note without date starts where the previous one ends, with 6 significant digits.
void TestMelodyFile::missingDatesFollowOn()
{
    // Traced: note 0 has date 0 and dur 1.5, so note 1 starts at 1.5 with the default dur 1; note
    // 2 sets 10 with dur 0.333333, so note 3 gets 10.333333, printed to six significant digits as
    // "10.3333".
    const MelodyDocument doc = parsed(melody("<note dur=\"1.5\"/><note/><note date=\"10\" dur=\"0.333333\"/>"
                                             "<note/><note dur=\"abc\"/><note/>"));
    QCOMPARE(doc.notes.size(), 6);
    QCOMPARE(doc.notes[0].date, QStringLiteral("0"));
    QCOMPARE(doc.notes[1].date, QStringLiteral("1.5"));
    QCOMPARE(doc.notes[2].date, QStringLiteral("10"));
    QCOMPARE(doc.notes[3].date, QStringLiteral("10.3333"));
    // A duration that is no number counts as 0.
    QCOMPARE(doc.notes[5].date, doc.notes[4].date);
}

void TestMelodyFile::commentsAndAttributeOrder()
{
    // Comments before, between and after the notes are skipped, and the attributes, written in
    // reverse order, are still matched by name.
    const MelodyDocument doc = parsed(melody("<!-- first --><note ampl=\"0.5\" dur=\"2\" oct=\"-1\" deg=\"2\" date=\"1\"/>"
                                             "<!-- between --><!-- twice --><note date=\"4\"/><!-- last -->"));
    QCOMPARE(doc.notes.size(), 2);
    QCOMPARE(doc.notes[0].date, QStringLiteral("1"));
    QCOMPARE(doc.notes[0].deg, QStringLiteral("2"));
    QCOMPARE(doc.notes[0].oct, QStringLiteral("-1"));
    QCOMPARE(doc.notes[0].dur, QStringLiteral("2"));
    QCOMPARE(doc.notes[0].ampl, QStringLiteral("0.5"));
    QCOMPARE(doc.notes[1].date, QStringLiteral("4"));
}

// The header and the first point are found anywhere; the points are the first one and its
// following siblings; the notes are in the root's second child, whatever its name.
void TestMelodyFile::headerAndPointsAnywhere()
{
    // The header is two levels down and description is its sibling, not its child; the <p> counts
    // as a point because it follows the first point; <musique> is the root's second child, so its
    // one note is read and <music> is ignored.
    const QByteArray xml = "<melody><a><b><header title=\"Loin\" composer=\"X\"/><description>D</description>"
                           "<point time=\"0.2\" ampl=\"1\"/><point ampl=\"0.5\"/><p time=\"0.9\"/></b></a>"
                           "<musique><note deg=\"1\"/></musique><music><note/><note/></music></melody>";
    const MelodyDocument doc = parsed(xml);
    QCOMPARE(doc.title, QStringLiteral("Loin"));
    QCOMPARE(doc.composer, QStringLiteral("X"));
    QCOMPARE(doc.description, QStringLiteral("D"));
    QCOMPARE(doc.points.size(), 3);
    // Unlike note attributes, a missing point attribute stays an empty string, with no default
    // filled in.
    QCOMPARE(doc.points[1].time, QString());
    QCOMPARE(doc.points[1].ampl, QStringLiteral("0.5"));
    QCOMPARE(doc.points[2].time, QStringLiteral("0.9"));
    QCOMPARE(doc.points[2].ampl, QString());
    QCOMPARE(doc.notes.size(), 1);
    QCOMPARE(doc.notes[0].deg, QStringLiteral("1"));

    // A bare root is a valid, empty document rather than a failure.
    const MelodyDocument bare = parsed("<melody/>");
    QVERIFY(bare.title.isEmpty());
    QVERIFY(bare.points.isEmpty());
    QVERIFY(bare.notes.isEmpty());
}

void TestMelodyFile::readFailures()
{
    QTemporaryDir dir;
    const FileResult<MelodyDocument> absent = MelodyFile::read(dir.filePath(QStringLiteral("absent.mel")));
    QCOMPARE(absent.problem(), FileProblem::Missing);

    const QString broken = dir.filePath(QStringLiteral("broken.mel"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The header element is never closed, so the text is not well-formed XML.
    f.write("<melody><header></melody>");
    f.close();
    const FileResult<MelodyDocument> malformed = MelodyFile::read(broken);
    QCOMPARE(malformed.problem(), FileProblem::Malformed);

    // A folder exists but cannot be read as a file.
    const FileResult<MelodyDocument> folder = MelodyFile::read(dir.path());
    QCOMPARE(folder.problem(), FileProblem::Unreadable);
    // Each says why.
    for (const FileResult<MelodyDocument> *r : {&absent, &malformed, &folder})
        QVERIFY(!r->reason().isEmpty());
}

void TestMelodyFile::failedWriteKeepsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("garde.mel"));
    MelodyDocument m;
    m.title = QStringLiteral("premier");
    QVERIFY(MelodyFile::write(path, m).ok());
    const QByteArray before = readAll(path);
    QVERIFY(!before.isEmpty());

    // A disk that takes no more than a few hundred bytes per file, for root too: the long
    // document cannot be written whole.
    for (int i = 0; i < 200; ++i)
        m.notes.append({QString::number(i), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
                        QStringLiteral("1")});
    m.title = QStringLiteral("second");
    // RLIMIT_FSIZE caps the size of any file this process writes; exceeding it raises SIGXFSZ,
    // whose default action ends the process, so the signal is ignored and the write fails instead.
    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    // The first file fits under the cap, with 100 bytes to spare, while the version with 200 notes
    // is larger.
    small.rlim_cur = rlim_t(before.size() + 100);
    const sighandler_t handler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    FileResult<> written = MelodyFile::write(path, m);
    // The limit and the handler are restored before any check, since a failing QVERIFY returns at
    // once and would otherwise leave the process capped.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
    QVERIFY(!written.ok());
    QVERIFY(!written.reason().isEmpty());
    // The failed write must leave the old bytes in place and no temporary file beside them.
    QCOMPARE(readAll(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("garde.mel")});

    // A parent folder that does not exist must also fail with a reason rather than create it.
    written = MelodyFile::write(dir.filePath(QStringLiteral("absent/x.mel")), m);
    QVERIFY(!written.ok());
    QVERIFY(!written.reason().isEmpty());
}

// Found by fuzzing: Qt's parser recursed once per level until the stack overflowed.
void TestMelodyFile::tooDeepIsMalformed()
{
    // 60000 nested elements inside description must come back as Malformed rather than end the
    // process.
    const QByteArray deep = QByteArray("<a>").repeated(60000) + QByteArray("</a>").repeated(60000);
    const QByteArray header = "<header title=\"T\"><description>" + deep + "</description></header>";
    QCOMPARE(MelodyFile::parse(melody("<note/>", header.constData())).problem(), FileProblem::Malformed);
    // Nesting a file of the program's own never reaches is still read.
    const QByteArray shallow = "<header title=\"T\"><description>" + QByteArray("<b>").repeated(100) + "x" +
                               QByteArray("</b>").repeated(100) + "</description></header>";
    const FileResult<MelodyDocument> doc = MelodyFile::parse(melody("<note/>", shallow.constData()));
    QVERIFY(doc.ok());
    QCOMPARE(doc->description, QStringLiteral("x"));
}

void TestMelodyFile::failedWrites_data()
{
    // The shared helper supplies the rows, including the "large" column read below.
    zibtest::addFailedWriteRows();
}

// A full disk at every stage of the file, and a folder that cannot be written.
void TestMelodyFile::failedWrites()
{
    QFETCH(bool, large);
    MelodyDocument m;
    m.title = QStringLiteral("longue");
    // Large rows write 1500 notes instead of 40, giving a much longer file.
    for (int i = 0; i < (large ? 1500 : 40); ++i)
        m.notes.append({QString::number(i * 0.5), QString::number(i % 7), QStringLiteral("0"), QStringLiteral("0.5"),
                        QStringLiteral("0.8")});
    QStringList reasons;
    // The helper calls the lambda with a path to write and takes its result; each failure's reason
    // is kept for the checks after it.
    zibtest::checkFailedWrite(QStringLiteral("air.mel"), [&](const QString &path) {
        const FileResult<> written = MelodyFile::write(path, m);
        if (!written)
            reasons << written.reason();
        return written.ok();
    });
    // If the helper has already reported a failure, stopping here avoids adding a second,
    // misleading one.
    if (QTest::currentTestFailed())
        return;
    // At least one write must have failed, and each reason is checked as a system error message.
    QVERIFY(!reasons.isEmpty());
    for (const QString &reason : reasons)
        zibtest::checkSystemReason(reason);
}

// A name typed without ".mel" gets it, so that the open prompt's "*.mel" shows the file.
void TestMelodyFile::savedNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "/tmp/a/arpege" << "/tmp/a/arpege.mel";
    QTest::newRow(".mel") << "arpege.mel" << "arpege.mel";
    // The ".mel" suffix is matched regardless of case, so ".MEL" gets nothing added.
    QTest::newRow(".MEL kept") << "Arpege.MEL" << "Arpege.MEL";
    // A different extension is kept and ".mel" is appended after it.
    QTest::newRow(".xml is no melody") << "arpege.xml" << "arpege.xml.mel";
    // Only the last path component counts; a ".mel" in a folder name does not stop the suffix
    // being added.
    QTest::newRow("a dot in the folder") << "/tmp/v1.mel/arpege" << "/tmp/v1.mel/arpege.mel";
}

void TestMelodyFile::savedNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QCOMPARE(MelodyFile::withExtension(typed), saved);
}

// QTEST_GUILESS_MAIN runs the slots with a QCoreApplication and no GUI; the .moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestMelodyFile)
#include "tst_melodyfile.moc"
