// The Scala scale file: what the reader takes from the texts the format allows, what it refuses
// and on which line, that no byte sequence breaks it, what the writer puts in a file, and that
// every shipped list comes back from an export with its cents.

#include "intervals/IntervalListFile.h"
#include "intervals/ScalaFile.h"
#include "intervals/ScalaLines.h"
#include "tests/support/FailedWrite.h"
#include "tests/support/FileSizeLimit.h"

#include <QtTest>

#include <cmath>
#include <random>

// Registering Interval as a metatype lets exportedLines_data use it as a column type and
// exportedLines fetch it with QFETCH.
Q_DECLARE_METATYPE(Interval)

namespace {

using Cents = QVector<double>;

// Cent and ratio are stored as given and never derived from each other, so a row can pair a cent
// value with a rounded ratio, as the tempered rows do, and test which of the two the writer
// trusts.
Interval interval(float cent, float frac, const QString &desc)
{
    Interval i;
    i.cent = cent;
    i.frac = frac;
    i.desc = desc;
    return i;
}

// Stops the whole run with qFatal if the file cannot be opened or not every byte is written,
// because the test that follows would otherwise read a wrong or partial file.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// An unopenable file gives an empty array, so a byte comparison fails instead of the test
// crashing.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The expected messages hold accented letters and guillemets, so literals are decoded as UTF-8
// rather than Latin-1.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Widens each float cent value to double so it lines up with the Cents rows and the tolerance
// arithmetic in reading().
Cents centsOf(const QList<Interval> &intervals)
{
    Cents c;
    for (const Interval &i : intervals)
        c << i.cent;
    return c;
}

// Four decimals are enough to show which value drifted in a failure message, since the tightest
// tolerance is 1e-4.
QString show(const Cents &c)
{
    QStringList s;
    for (double v : c)
        s << QString::number(v, 'f', 4);
    return s.join(QLatin1Char(' '));
}

} // namespace

// Each slot drives ScalaFile through bytes in memory with parse(), through files with read() and
// write(), or through the pure helpers pitchLine(), withExtension(), mappingPath(), pitches() and
// serialise().
class TestScalaFile : public QObject
{
    Q_OBJECT

private slots:
    // The expected cents start with the 0-cent unison the reader puts in front of the file's
    // pitches. For example, "a bare 5" is read as the ratio 5/1, 1200 × log2(5) = 2786.3137, and
    // "10/20" is 1/2, giving −1200.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("description");
        QTest::addColumn<Cents>("cents");           // the unison first
        QTest::addColumn<QStringList>("descs");     // of the pitches after the unison; unchecked when empty

        // Descriptions keep each pitch text exactly as written, "100.0" included, not a
        // reformatted value; 5/4 gives 1200 × log2(1.25) = 386.3137.
        QTest::newRow("usual") << QByteArray("! usual.scl\n!\nA few pitches\n 3\n!\n 100.0\n 5/4\n 2/1\n")
                               << "A few pitches" << Cents{0, 100, 386.3137, 1200}
                               << QStringList{"100.0", "5/4", "2/1"};
        // The first "!" line is a comment, so the blank line after it is read as an empty
        // description, not skipped.
        QTest::newRow("empty description") << QByteArray("!\n\n 1\n 2/1\n") << "" << Cents{0, 1200} << QStringList();
        // A count of zero is accepted and leaves only the unison.
        QTest::newRow("count of 0") << QByteArray("Nothing\n0\n") << "Nothing" << Cents{0} << QStringList();
        // A point with no digits after it still marks cents, so "408." is 408 cents and not the
        // ratio 408/1.
        QTest::newRow("408.") << QByteArray("d\n1\n408.\n") << "d" << Cents{0, 408} << QStringList{"408."};
        // A sign and a point with no leading digit are both accepted for cents, and pitches below
        // the unison are kept.
        QTest::newRow("-5.0 and .5") << QByteArray("d\n2\n-5.0\n.5\n") << "d" << Cents{0, -5, 0.5} << QStringList();
        QTest::newRow("a bare 5") << QByteArray("d\n1\n5\n") << "d" << Cents{0, 2786.3137} << QStringList{"5"};
        QTest::newRow("10/20") << QByteArray("d\n1\n10/20\n") << "d" << Cents{0, -1200} << QStringList();
        // Surrounding spaces are trimmed from the description, but the inner spacing and the text
        // after the value are kept whole.
        QTest::newRow("trailing text")
            << QByteArray("d\n2\n  5/4   E  \n701.955 cents, fifth\n") << "d" << Cents{0, 386.3137, 701.955}
            << QStringList{"5/4   E", "701.955 cents, fifth"};
        // Carriage returns are stripped from DOS line ends before the count and the pitches are
        // parsed.
        QTest::newRow("DOS line ends") << QByteArray("! dos.scl\r\nDOS\r\n 2\r\n 3/2\r\n 2/1\r\n") << "DOS"
                                       << Cents{0, 701.9550, 1200} << QStringList{"3/2", "2/1"};
        // Comment lines between pitches, indented ones included, are not counted toward the
        // announced three.
        QTest::newRow("comment between pitches")
            << QByteArray("d\n3\n9/8\n! the third\n5/4\n   ! indented\n2/1\n") << "d" << Cents{0, 203.9100, 386.3137, 1200}
            << QStringList();
        // 3/1 is 1901.955 cents; the last pitch is kept as a plain pitch whatever its size.
        QTest::newRow("period of 3/1") << QByteArray("Bohlen-Pierce, part\n3\n27/25\n25/21\n3/1\n")
                                       << "Bohlen-Pierce, part" << Cents{0, 133.2376, 301.8465, 1901.9550}
                                       << QStringList();
        // Tabs are trimmed like spaces, and a blank line among the pitches is skipped, unlike a
        // blank count line, which "blank count" refuses.
        QTest::newRow("tabs and a blank line")
            << QByteArray("\tTabs \t\n\t2\t\n\t6/5\t m3\n\n\t2/1\n") << "Tabs" << Cents{0, 315.6413, 1200}
            << QStringList{"6/5\t m3", "2/1"};
        // The file's order is kept, not sorted, and once the announced count is reached the
        // following lines are never parsed, so "not a pitch" raises no error.
        QTest::newRow("unsorted, lines after the last pitch ignored")
            << QByteArray("d\n2\n2/1\n3/2\nnot a pitch\n") << "d" << Cents{0, 1200, 701.9550} << QStringList();
        // Leading zeros leave the terms unchanged: 0003/0002 is 3/2.
        QTest::newRow("leading zeros") << QByteArray("d\n1\n0003/0002\n") << "d" << Cents{0, 701.9550} << QStringList();
        // The last line is read even without a final line end.
        QTest::newRow("no end of line") << QByteArray("d\n1\n2/1") << "d" << Cents{0, 1200} << QStringList();
        // 2147483647 is the largest term accepted. The expected size is computed with log1p
        // because 1 + 1/2147483646 loses its small part in a plain log of the quotient.
        QTest::newRow("largest terms") << QByteArray("d\n2\n2147483647/2147483646\n2147483647\n") << "d"
                                       << Cents{0, 1200 / std::log(2.0) * std::log1p(1 / 2147483646.0),
                                                1200 * std::log2(2147483647.0)}
                                       << QStringList();
    }
    // Each row must parse, and both the cents and the ratio of every interval must agree with the
    // expected cents.
    void reading()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, description);
        QFETCH(Cents, cents);
        QFETCH(QStringList, descs);
        const FileResult<ScalaFile::Scale> r = ScalaFile::parse(text);
        QVERIFY2(r.ok(), qPrintable(r.reason()));
        QCOMPARE(r->description, description);
        const Cents read = centsOf(r->intervals);
        QCOMPARE(read.size(), cents.size());
        for (int k = 0; k < cents.size(); ++k) {
            // Single precision holds a few units of 10^-4 at 37200 cents.
            const double tolerance = std::max(1e-4, std::fabs(cents[k]) * 2e-7);
            QVERIFY2(std::fabs(read[k] - cents[k]) <= tolerance, qPrintable(show(read) + " / " + show(cents)));
            // Checks that the ratio agrees with the expected cents to a relative 1e-6, so a reader
            // that filled only one of the two fields fails here.
            QVERIFY(std::fabs(std::exp2(cents[k] / 1200) / r->intervals[k].frac - 1) < 1e-6);
        }
        // The added unison is always described "1/1" with a ratio of exactly 1.
        QCOMPARE(r->intervals[0].desc, QStringLiteral("1/1"));
        QCOMPARE(r->intervals[0].frac, 1.0f);
        // Only as many descriptions are checked as the row lists, so an empty list checks none.
        for (int k = 0; k < descs.size(); ++k)
            QCOMPARE(r->intervals[k + 1].desc, descs[k]);
    }

    // 2^31 − 1 over its neighbour is a size of 8·10^-7 cents: no term overflowed on the way.
    void extremeTerms()
    {
        // 2147483647/2147483646 is about 8.06e-7 cents, and 1/2147483647 about −37200 cents; both
        // are computed from the full terms without overflow.
        const FileResult<ScalaFile::Scale> r = ScalaFile::parse("d\n2\n2147483647/2147483646\n1/2147483647\n");
        QVERIFY(r.ok());
        QVERIFY(r->intervals[1].cent > 8.0e-7f && r->intervals[1].cent < 8.1e-7f);
        // The tiny ratio rounds to 1.0 as a float while its cent value stays nonzero.
        QCOMPARE(r->intervals[1].frac, 1.0f);
        QVERIFY(std::fabs(r->intervals[2].cent + 37200.0f) < 0.01f);
        // About 4.7e-10 still fits in a float, so the ratio must stay positive rather than
        // collapse to zero.
        QVERIFY(r->intervals[2].frac > 0);
    }

    // The same text in Latin-1, in UTF-8 and in UTF-8 behind a byte-order mark must read as the
    // same strings, so the byte-order mark must not end up in the description.
    void encodings()
    {
        const QByteArray latin1 = QByteArray("Gamme d'\xE9t\xE9\n1\n5/4 Mi\xB0\n");
        const QByteArray utf8 = QByteArray("Gamme d'\xC3\xA9t\xC3\xA9\n1\n5/4 Mi\xC2\xB0\n");
        for (const QByteArray &bytes : {latin1, utf8, QByteArray("\xEF\xBB\xBF") + utf8}) {
            const FileResult<ScalaFile::Scale> r = ScalaFile::parse(bytes);
            QVERIFY(r.ok());
            QCOMPARE(r->description, u("Gamme d'été"));
            QCOMPARE(r->intervals[1].desc, u("5/4 Mi°"));
        }
    }

    // The expected list holds the "!" line as an empty string and the comment between pitches, in
    // file order, but not the first line naming the file.
    void comments()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("pyth.scl"),
                                       "! pyth.scl\n!\n! Pythagore\nPythagorean\n1\n! au milieu\n3/2\n");
        const FileResult<ScalaFile::Scale> r = ScalaFile::read(path);
        QVERIFY(r.ok());
        QCOMPARE(r->comments, (QStringList{QString(), QStringLiteral("Pythagore"), QStringLiteral("au milieu")}));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty file") << QByteArray() << u("Ligne 1 : la description manque");
        QTest::newRow("comments only") << QByteArray("! a\n! b\n") << u("Ligne 3 : la description manque");
        QTest::newRow("missing count") << QByteArray("! x\nDescription\n") << u("Ligne 3 : le nombre de hauteurs manque");
        QTest::newRow("blank count") << QByteArray("Description\n   \n3/2\n") << u("Ligne 2 : le nombre de hauteurs manque");
        QTest::newRow("count not a number") << QByteArray("d\ntwelve\n") << u("Ligne 2 : « twelve » n'est pas un nombre de hauteurs");
        QTest::newRow("negative count") << QByteArray("d\n-1\n") << u("Ligne 2 : « -1 » n'est pas un nombre de hauteurs");
        // At most 10000 pitches; the count is refused on its own line before any pitch is read.
        QTest::newRow("too many pitches") << QByteArray("d\n10001\n") << u("Ligne 2 : trop de hauteurs (au plus 10000)");
        // Too few pitches are reported on the count line, naming both numbers; the "! c" comment
        // is not counted as a pitch.
        QTest::newRow("fewer pitches") << QByteArray("d\n 3\n100.0\n! c\n2/1\n") << u("Ligne 2 : 3 hauteurs annoncées, 2 trouvées");
        QTest::newRow("a word") << QByteArray("d\n2\n3/2\nabc\n") << u("Ligne 4 : « abc » n'est ni une valeur en cents ni un rapport");
        // Only a signed decimal with at most one point or an integer ratio is accepted, so a
        // comma, a second point, a lone point, an exponent, a point inside a ratio or a missing
        // denominator are all refused.
        QTest::newRow("decimal comma") << QByteArray("d\n1\n701,955\n") << u("Ligne 3 : « 701,955 » n'est ni une valeur en cents ni un rapport");
        QTest::newRow("two points") << QByteArray("d\n1\n1.2.3\n") << u("Ligne 3 : « 1.2.3 » n'est ni une valeur en cents ni un rapport");
        QTest::newRow("a point alone") << QByteArray("d\n1\n.\n") << u("Ligne 3 : « . » n'est ni une valeur en cents ni un rapport");
        QTest::newRow("exponent") << QByteArray("d\n1\n1e3\n") << u("Ligne 3 : « 1e3 » n'est ni une valeur en cents ni un rapport");
        QTest::newRow("ratio and cents") << QByteArray("d\n1\n3.0/2\n") << u("Ligne 3 : « 3.0/2 » n'est ni une valeur en cents ni un rapport");
        QTest::newRow("no denominator") << QByteArray("d\n1\n3/\n") << u("Ligne 3 : « 3/ » n'est ni une valeur en cents ni un rapport");
        // Zero or a sign on either term gives its own message, distinct from syntax errors.
        QTest::newRow("zero ratio") << QByteArray("d\n1\n0/5\n") << u("Ligne 3 : le rapport 0/5 est nul ou négatif");
        QTest::newRow("zero") << QByteArray("d\n1\n0\n") << u("Ligne 3 : le rapport 0 est nul ou négatif");
        QTest::newRow("negative ratio") << QByteArray("d\n1\n-5/4\n") << u("Ligne 3 : le rapport -5/4 est nul ou négatif");
        QTest::newRow("negative denominator") << QByteArray("d\n1\n5/-4\n") << u("Ligne 3 : le rapport 5/-4 est nul ou négatif");
        QTest::newRow("zero denominator") << QByteArray("d\n2\n3/2\n 5/0 E\n") << u("Ligne 4 : le rapport 5/0 a un dénominateur nul");
        // 2^31 is one past the largest term accepted; forty digits must be refused with the same
        // message, not wrapped around.
        QTest::newRow("term of 2^31") << QByteArray("d\n1\n2147483648/2147483647\n") << u("Ligne 3 : un terme du rapport dépasse 2147483647");
        QTest::newRow("forty digits") << QByteArray("d\n1\n3/1234567890123456789012345678901234567890\n")
                                      << u("Ligne 3 : un terme du rapport dépasse 2147483647");
        // Cents beyond ±100000 are refused, even by half a cent.
        QTest::newRow("cents too large") << QByteArray("d\n1\n100000.5\n") << u("Ligne 3 : 100000.5 cents dépasse ±100000 cents");
        // A line over 65536 characters is refused before its pitch is parsed.
        QTest::newRow("line too long") << QByteArray("d\n1\n2/1 ") + QByteArray(70000, 'x') + "\n"
                                       << u("Ligne 3 : ligne trop longue (plus de 65536 caractères)");
        // The explicit length keeps the embedded zero bytes, which would otherwise end the
        // literal.
        QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\n\xff\xfe\n", 13)
                                << u("Ligne 2 : « ÿþ » n'est pas un nombre de hauteurs");
    }
    // A refused file gives only a reason and a line number, and the number inside the reason must
    // equal line().
    void refusals()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        const FileResult<ScalaFile::Scale> r = ScalaFile::parse(text);
        QVERIFY(!r.ok()); // and nothing of the file is given
        QCOMPARE(r.reason(), error);
        // The line the reason names.
        QCOMPARE(QStringLiteral("Ligne %1 : ").arg(r.line()), error.section(QLatin1Char(':'), 0, 0) + QStringLiteral(": "));
    }

    // A missing file, a folder named like a scale, and a file one byte over ScalaLines::kMaxBytes
    // must all be refused by read().
    void refusedFiles()
    {
        QTemporaryDir dir;
        QVERIFY(!ScalaFile::read(dir.filePath(QStringLiteral("absent.scl"))).ok());
        QVERIFY(ScalaFile::read(dir.filePath(QStringLiteral("absent.scl"))).reason().startsWith(u("Impossible d'ouvrir le fichier : ")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dossier.scl")));
        QVERIFY(!ScalaFile::read(dir.filePath(QStringLiteral("dossier.scl"))).ok());
        const QString big = writeFile(dir, QStringLiteral("gros.scl"), QByteArray(ScalaLines::kMaxBytes + 1, '\n'));
        QCOMPARE(ScalaFile::read(big).reason(), u("Le fichier dépasse 4 Mo"));
        // A device that never ends is read no further than the bound.
        const FileResult<ScalaFile::Scale> zero = ScalaFile::read(QStringLiteral("/dev/zero"));
        QCOMPARE(zero.reason(), u("Le fichier dépasse 4 Mo"));
    }

    // Whatever the bytes, the reader answers: a scale of finite sizes, or a message.
    void arbitraryBytes()
    {
        // The fixed seed makes any failing input come back on the next run.
        std::mt19937 random(15);
        const QByteArray valid = "! v.scl\n!\nValid\n 4\n!\n 100.0 a\n 5/4\n 3/2 b\n 2/1\n";
        // The alphabet holds the format's own characters and some non-ASCII bytes; sizeof alphabet
        // − 1 leaves out the terminating zero.
        const char alphabet[] = "0123456789./-+! \t\r\nx\xC3\xA9\xFF";
        for (int trial = 0; trial < 4000; ++trial) {
            QByteArray bytes;
            // Even trials make one to six edits to a valid file, each a replacement, an insertion
            // or a deletion; every fourth trial draws any byte, the others draw from the alphabet.
            if (trial % 2 == 0) {
                bytes = valid;
                const int changes = 1 + int(random() % 6);
                for (int c = 0; c < changes; ++c) {
                    const int at = int(random() % bytes.size());
                    const char byte = trial % 4 == 0 ? char(random() % 256) : alphabet[random() % (sizeof alphabet - 1)];
                    switch (random() % 3) {
                    case 0: bytes[at] = byte; break;
                    case 1: bytes.insert(at, byte); break;
                    default: bytes.remove(at, 1); break;
                    }
                }
            } else {
                // Odd trials use 0 to 199 fully random bytes, the empty input included.
                bytes.resize(int(random() % 200));
                for (char &b : bytes)
                    b = char(random() % 256);
            }
            const FileResult<ScalaFile::Scale> r = ScalaFile::parse(bytes);
            if (!r.ok()) {
                QVERIFY2(r.reason().startsWith(u("Ligne ")), qPrintable(r.reason()));
                continue;
            }
            // An accepted file always holds at least the unison, and every size must be finite
            // with a positive ratio.
            QVERIFY(!r->intervals.isEmpty());
            for (const Interval &i : r->intervals)
                QVERIFY(std::isfinite(i.cent) && std::isfinite(i.frac) && i.frac > 0);
        }
    }

    // pitchLine writes a ratio only when the ratio matches the cents; otherwise it writes cents
    // with six decimals, 696.578003 being the float's own value.
    void exportedLines_data()
    {
        QTest::addColumn<Interval>("pitch");
        QTest::addColumn<QString>("line");
        QTest::newRow("just fifth") << interval(701.955f, 1.5f, u("Quinte juste (3/2)")) << u("3/2 Quinte juste (3/2)");
        QTest::newRow("octave") << interval(1200, 2, u("Octave")) << u("2/1 Octave");
        QTest::newRow("3/1") << interval(1901.955f, 3, QString()) << u("3/1");
        QTest::newRow("243/128") << interval(float(1200 * std::log2(243.0 / 128)), 1.89844f, u("Si")) << u("243/128 Si");
        QTest::newRow("tempered semitone") << interval(100, 1.05946f, u("Do♯")) << u("100.000000 Do♯");
        QTest::newRow("tempered fifth") << interval(700, 1.49831f, u("Sol")) << u("700.000000 Sol");
        QTest::newRow("quarter-comma fifth") << interval(696.578f, 1.49535f, u("Sol")) << u("696.578003 Sol");
        // Written with six digits, 15/8 is 0.0013 cent away from its cents: those are kept.
        QTest::newRow("15/8 of a 6-digit list") << interval(1088.27f, 1.875f, u("Si")) << u("1088.270020 Si");
        QTest::newRow("below the unison") << interval(-5, 0.997116f, QString()) << u("-5.000000");
        // A description that starts with the interval's own value is written as it stands, not
        // prefixed a second time.
        QTest::newRow("imported ratio kept as written")
            << interval(float(1200 * std::log2(2187.0 / 2048)), float(2187.0 / 2048), u("2187/2048 Do♯"))
            << u("2187/2048 Do♯");
        QTest::newRow("imported cents kept as written") << interval(408, 1.26558f, u("408. Mi")) << u("408. Mi");
        // "5/4" is 386.31 cents, not 400, so the value is written before the description.
        QTest::newRow("a description that begins with another size")
            << interval(400, 1.25992f, u("5/4 E")) << u("400.000000 5/4 E");
        // Line breaks become spaces and a trailing carriage return is dropped, so each pitch stays
        // on one line.
        QTest::newRow("line breaks") << interval(1200, 2, u("Do\nsuivant\r")) << u("2/1 Do suivant");
    }
    void exportedLines()
    {
        QFETCH(Interval, pitch);
        QFETCH(QString, line);
        QCOMPARE(ScalaFile::pitchLine(pitch), line);
    }

    // withExtension appends ".scl" unless the name already ends with it in any case, and
    // mappingPath swaps that extension for ".kbm"; ".int" is appended to, not replaced.
    void exportedNames_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("mapping");
        QTest::newRow("no extension") << "/tmp/a/gamme" << "/tmp/a/gamme.scl" << "/tmp/a/gamme.kbm";
        QTest::newRow(".scl") << "gamme.scl" << "gamme.scl" << "gamme.kbm";
        QTest::newRow(".SCL kept") << "Gamme.SCL" << "Gamme.SCL" << "Gamme.kbm";
        QTest::newRow(".int is no scale") << "liste.int" << "liste.int.scl" << "liste.int.kbm";
    }
    void exportedNames()
    {
        QFETCH(QString, answer);
        QFETCH(QString, scale);
        QFETCH(QString, mapping);
        QCOMPARE(ScalaFile::withExtension(answer), scale);
        QCOMPARE(ScalaFile::mappingPath(ScalaFile::withExtension(answer)), mapping);
    }

    // serialise takes the file name, the description line, the comment text and the list. The
    // 0-cent unison is not written, so the count is 3.
    void exportedFile()
    {
        QList<Interval> liste = {interval(0, 1, u("Do")), interval(386.314f, 1.25f, u("Mi")),
                                 interval(700, 1.49831f, u("Sol")), interval(1200, 2, u("Do"))};
        // The description is written with a leading space, so "!Exclamation" is read back as the
        // description and not as a comment.
        const QByteArray bytes = ScalaFile::serialise(u("essai.scl"), u("!Exclamation"), u("Ligne 1\n\nLigne 3"), liste);
        QCOMPARE(QString::fromUtf8(bytes), u("! essai.scl\n!\n! Ligne 1\n!\n! Ligne 3\n!\n !Exclamation\n 3\n!\n"
                                             " 5/4 Mi\n 700.000000 Sol\n 2/1 Do\n"));
        const FileResult<ScalaFile::Scale> r = ScalaFile::parse(bytes);
        QVERIFY(r.ok());
        QCOMPARE(r->description, u("!Exclamation"));
        // The seventh, empty comment is the "!" line after the count.
        QCOMPARE(r->comments, (QStringList{u("essai.scl"), QString(), u("Ligne 1"), QString(), u("Ligne 3"), QString(),
                                                QString()}));
        // No unison in the list: every interval is a pitch.
        QCOMPARE(ScalaFile::pitches(liste.mid(1)).size(), 3);
        // An empty list still gives a complete header, with an empty description and a count of 0.
        QCOMPARE(QString::fromUtf8(ScalaFile::serialise(u("v.scl"), QString(), QString(), {})),
                 u("! v.scl\n!\n\n 0\n!\n"));
    }

    // Every shipped list, exported then imported, has the same cents within 0.001, in the same
    // order; exported again, the file is the same.
    void shippedLists_data()
    {
        // The directory is relative, so the test must run where interval_lists sits; fewer than 11
        // files fails the data step.
        QTest::addColumn<QString>("path");
        const QStringList shipped = QDir(QStringLiteral("interval_lists")).entryList({QStringLiteral("*.int")}, QDir::Files);
        QVERIFY(shipped.size() >= 11);
        for (const QString &name : shipped)
            QTest::newRow(qPrintable(name)) << QStringLiteral("interval_lists/") + name;
    }
    // Each .int file is written as .scl and read back; its title becomes the description line. The
    // first interval is skipped in the description check because the unison is added by the
    // reader.
    void shippedLists()
    {
        QFETCH(QString, path);
        const FileResult<IntervalListFile::Contents> list = IntervalListFile::read(path);
        QVERIFY2(list.ok(), qPrintable(list.reason()));
        const QList<Interval> &original = list->intervals;
        QTemporaryDir dir;
        const QString scl = dir.filePath(QStringLiteral("export.scl"));
        const FileResult<> written = ScalaFile::write(scl, list->title, list->description, original);
        QVERIFY2(written.ok(), qPrintable(written.reason()));
        const FileResult<ScalaFile::Scale> back = ScalaFile::read(scl);
        QVERIFY2(back.ok(), qPrintable(back.reason()));
        QCOMPARE(back->description, list->title);
        QCOMPARE(back->intervals.size(), original.size());
        for (int k = 0; k < original.size(); ++k) {
            QVERIFY2(std::fabs(back->intervals[k].cent - original[k].cent) <= 0.001,
                     qPrintable(QStringLiteral("%1: %2 became %3").arg(original[k].desc).arg(double(original[k].cent), 0, 'f', 6)
                                    .arg(double(back->intervals[k].cent), 0, 'f', 6)));
            // Each description follows its value.
            if (k > 0)
                QVERIFY2(back->intervals[k].desc.endsWith(QLatin1Char(' ') + original[k].desc),
                         qPrintable(back->intervals[k].desc));
        }
        // Serialising the read-back intervals must give the same bytes as the file, so a second
        // export changes nothing.
        QCOMPARE(ScalaFile::serialise(QStringLiteral("export.scl"), list->title, list->description,
                                      back->intervals),
                 readBytes(scl));
    }

    // A 4096-byte file-size limit makes the 3000-line scale fail partway through the write.
    void failedWriteKeepsTheOld()
    {
        QTemporaryDir dir;
        const QByteArray old = "! ancien\nAncien\n1\n2/1\n";
        const QString path = writeFile(dir, QStringLiteral("ancien.scl"), old);
        QList<Interval> big;
        for (int k = 0; k < 3000; ++k)
            big << interval(k * 0.4f, 1, u("degré"));
        // Declared outside the block so the result survives once the limit is lifted at its end.
        FileResult<> written;
        {
            zibtest::FileSizeLimit limit(4096);
            written = ScalaFile::write(path, u("Nouveau"), QString(), big);
        }
        QVERIFY(!written.ok());
        QVERIFY(!written.reason().isEmpty());
        QCOMPARE(readBytes(path), old);
        // The failed write must leave no other file beside the old one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ancien.scl")});
        written = ScalaFile::write(dir.filePath(QStringLiteral("absent/l.scl")), u("x"), QString(), big);
        QVERIFY(!written.ok());
        QVERIFY(!written.reason().isEmpty());
    }
    // A full disk at every stage of the file and a folder that cannot be written: the old scale
    // stays byte for byte, nothing is left beside it, the reason is given.
    void failedWrites_data() { zibtest::addFailedWriteRows(); }
    // Each row gives 13 or 4001 intervals; the lambda reports success to checkFailedWrite and
    // keeps each reason.
    void failedWrites()
    {
        QFETCH(bool, large);
        QList<Interval> liste{interval(0, 1, QString())};
        for (int k = 1; k <= (large ? 4000 : 12); ++k)
            liste << interval(k * 0.3f, 1, u("degré"));
        QStringList reasons;
        zibtest::checkFailedWrite(QStringLiteral("gamme.scl"), [&](const QString &path) {
            const FileResult<> written = ScalaFile::write(path, u("Gamme"), u("une description"), liste);
            if (!written)
                reasons << written.reason();
            return written.ok();
        });
        // If checkFailedWrite already failed, the reasons may be incomplete and checking them
        // would add misleading failures.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!reasons.isEmpty());
        for (const QString &reason : reasons)
            zibtest::checkSystemReason(reason);
    }
};

// QTEST_APPLESS_MAIN creates no application object; these tests draw nothing.
QTEST_APPLESS_MAIN(TestScalaFile)
#include "tst_scalafile.moc"
