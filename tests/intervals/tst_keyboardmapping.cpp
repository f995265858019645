// The Scala keyboard mapping: its fields read, its refusals with their lines, the frequency of
// degree 0 it gives a scale and the Frequency 1 it gives a list, and the mapping the export
// writes, read back.

#include "intervals/KeyboardMapping.h"
#include "intervals/ScalaFile.h"
#include "tests/support/FailedWrite.h"

#include <QtTest>

#include <cmath>
#include <random>

namespace {

// Turns a UTF-8 literal into a QString, so the expected French messages, with their accents and «
// », compare equal to the reasons the parser builds.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

/// The pitches above 1/1 of a scale given in Scala's own words.
QList<Interval> scale(const QByteArray &pitchLines, int count)
{
    // Builds a whole Scala file around the pitch lines: a description line "s", then the count,
    // then the lines as given. A file the parser refuses stops the whole run through qFatal,
    // because every row built on that scale would be meaningless.
    const FileResult<ScalaFile::Scale> r = ScalaFile::parse("s\n" + QByteArray::number(count) + "\n" + pitchLines);
    if (!r)
        qFatal("%s", qPrintable(r.reason()));
    return ScalaFile::pitches(r->intervals);
}

QList<Interval> equal12()
{
    QByteArray lines;
    for (int k = 1; k <= 12; ++k)
        lines += QByteArray::number(k * 100) + ".0\n";
    return scale(lines, 12);
}

// The twelve ratios of a just chromatic scale, with 2/1 last as the period. Degree 9 is 5/3, which
// is why A4 = 440 Hz puts degree 0 at 264 Hz.
QList<Interval> just12()
{
    return scale("16/15\n9/8\n6/5\n5/4\n4/3\n45/32\n3/2\n8/5\n5/3\n9/5\n15/8\n2/1\n", 12);
}

QByteArray mapping(const QByteArray &fields, const QByteArray &entries)
{
    return "! m.kbm\n! Size of map\n" + fields + "! Mapping\n" + entries;
}

} // namespace

class TestKeyboardMapping : public QObject
{
    Q_OBJECT

private slots:
    // A file that strays from the bare layout still reads: CRLF endings, spaces around numbers,
    // words after them ("127 last", "440.0 Hz"), and a blank line and an indented comment between
    // fields. Both x and X read as an unmapped key, stored as -1, and five entries are taken for a
    // table of size 12.
    void fields()
    {
        const FileResult<KeyboardMapping> r = KeyboardMapping::parse(
            "! a.kbm\r\n!\r\n  12  \r\n 0\r\n127 last\r\n60\r\n\r\n   ! indented comment\r\n69\r\n440.0 Hz\r\n12\r\n"
            "0\r\n1\r\nx\r\n3\r\nX\r\n");
        QVERIFY2(r.ok(), qPrintable(r.reason()));
        const KeyboardMapping &m = r.value();
        QCOMPARE(m.mapSize, 12);
        QCOMPARE(m.firstNote, 0);
        QCOMPARE(m.lastNote, 127);
        QCOMPARE(m.middleNote, 60);
        QCOMPARE(m.referenceNote, 69);
        QCOMPARE(m.referenceFrequency, 440.0);
        QCOMPARE(m.octaveDegree, 12);
        QCOMPARE(m.mapping, (QVector<int>{0, 1, -1, 3, -1}));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << u("Ligne 1 : la taille de la table manque");
        QTest::newRow("no frequency") << QByteArray("! m\n12\n0\n127\n60\n69\n") << u("Ligne 7 : la fréquence de référence manque");
        QTest::newRow("no octave degree") << QByteArray("12\n0\n127\n60\n69\n440\n") << u("Ligne 7 : le degré de l'octave manque");
        QTest::newRow("size not a number") << QByteArray("douze\n") << u("Ligne 1 : « douze » n'est pas un nombre entier (la taille de la table)");
        QTest::newRow("negative size") << QByteArray("-1\n") << u("Ligne 1 : la taille de la table vaut -1, hors de 0 … 10000");
        QTest::newRow("note 128") << mapping("12\n0\n128\n", "") << u("Ligne 5 : la dernière note vaut 128, hors de 0 … 127");
        QTest::newRow("last before first") << QByteArray("12\n64\n63\n") << u("Ligne 3 : la dernière note (63) est avant la première (64)");
        QTest::newRow("a fraction of a note") << QByteArray("12\n0\n127\n60.5\n") << u("Ligne 4 : « 60.5 » n'est pas un nombre entier (la note centrale)");
        QTest::newRow("huge reference note") << QByteArray("12\n0\n127\n60\n99999999999999999999\n")
                                             << u("Ligne 5 : la note de référence vaut 99999999999999999999, hors de 0 … 127");
        QTest::newRow("frequency 0") << QByteArray("12\n0\n127\n60\n69\n0.0\n") << u("Ligne 6 : la fréquence de référence vaut 0.0 Hz, hors de 0 … 1000000 Hz");
        QTest::newRow("negative frequency") << QByteArray("12\n0\n127\n60\n69\n-440\n") << u("Ligne 6 : la fréquence de référence vaut -440 Hz, hors de 0 … 1000000 Hz");
        QTest::newRow("frequency a word") << QByteArray("12\n0\n127\n60\n69\nla\n") << u("Ligne 6 : « la » n'est pas une fréquence (la fréquence de référence)");
        QTest::newRow("frequency two points") << QByteArray("12\n0\n127\n60\n69\n4.4.0\n") << u("Ligne 6 : « 4.4.0 » n'est pas une fréquence (la fréquence de référence)");
        QTest::newRow("an entry neither") << QByteArray("2\n0\n127\n60\n60\n440\n2\n0\ny\n") << u("Ligne 9 : « y » n'est ni un degré ni « x »");
        QTest::newRow("negative degree") << QByteArray("2\n0\n127\n60\n60\n440\n2\n-1\n") << u("Ligne 8 : le degré -1 sort de 0 … 1000000");
        QTest::newRow("one entry too many") << QByteArray("2\n0\n127\n60\n60\n440\n2\n0\n1\n2\n") << u("Ligne 10 : entrée de trop : la table en a 2");
        QTest::newRow("entries for a linear map") << QByteArray("0\n0\n127\n60\n60\n440\n0\n0\n") << u("Ligne 8 : entrée de trop : la table en a 0");
        QTest::newRow("line too long") << QByteArray("12 ") + QByteArray(70000, '!') + "\n"
                                       << u("Ligne 1 : ligne trop longue (plus de 65536 caractères)");
    }
    // Besides the text of the reason, the line number the result reports must match the one
    // written in it. The part before the first colon, "Ligne 5 ", plus ": " must equal the prefix
    // rebuilt from r.line().
    void refusals()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        const FileResult<KeyboardMapping> r = KeyboardMapping::parse(text);
        QVERIFY(!r.ok());
        QCOMPARE(r.reason(), error);
        // The line the reason names.
        QCOMPARE(QStringLiteral("Ligne %1 : ").arg(r.line()), error.section(QLatin1Char(':'), 0, 0) + QStringLiteral(": "));
    }

    // Fuzzes the reader from a fixed seed, so a failure replays. There are 3000 copies of a valid
    // mapping, each with one to five random edits, and each edit either overwrites a byte with any
    // of the 256 values or deletes one. The bound of the inner loop is drawn anew on each pass,
    // but c = 0 always passes and c = 5 never does.
    void arbitraryBytes()
    {
        std::mt19937 random(1523);
        const QByteArray valid = "! v.kbm\n12\n0\n127\n60\n69\n440.0\n12\n0\n1\n2\nx\n4\n5\n6\n7\n8\n9\n10\n11\n";
        for (int trial = 0; trial < 3000; ++trial) {
            QByteArray bytes = valid;
            for (int c = 0; c < 1 + int(random() % 5); ++c) {
                const int at = int(random() % bytes.size());
                const char byte = char(random() % 256);
                if (random() % 2)
                    bytes[at] = byte;
                else
                    bytes.remove(at, 1);
            }
            const FileResult<KeyboardMapping> r = KeyboardMapping::parse(bytes);
            if (!r.ok()) {
                // A refused file must still get a reason that starts with a line number.
                QVERIFY2(r.reason().startsWith(u("Ligne ")), qPrintable(r.reason()));
                continue;
            }
            // Whatever is accepted must keep the reader's rules: a positive reference frequency
            // and no more entries than the table size. Computing degree 0 then either gives a
            // finite, positive frequency or says why it cannot.
            QVERIFY(r->referenceFrequency > 0 && r->mapping.size() <= r->mapSize);
            double hz = 0;
            QString why;
            if (r->degreeZeroFrequency(equal12(), &hz, &why))
                QVERIFY(std::isfinite(hz) && hz > 0);
            else
                QVERIFY(!why.isEmpty());
        }
    }

    // The frequency of degree 0 from the reference: A4 = 440 Hz on key 69 puts C4 of the
    // tempered scale at 261.626 Hz, of the just one at 264 Hz (440 / (5/3)).
    void degreeZero_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<double>("hz");
        const QByteArray entries12 = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n";
        // Traced: in "A3 220", key 57 is three keys under the middle, entry 9 of the pattern
        // below, so degree 9 − 12 = −300 cents, and 220 Hz raised 300 cents is 261.6256. In
        // "linear map, below", size 0 plays each key's distance from the middle note, so key 48 is
        // degree −12, one period down, and 130.8128 doubles.
        QTest::newRow("reference on the middle note") << mapping("12\n0\n127\n60\n60\n256.0\n12\n", entries12) << "equal" << 256.0;
        QTest::newRow("A4 440, tempered") << mapping("12\n0\n127\n60\n69\n440.0\n12\n", entries12) << "equal" << 261.6256;
        QTest::newRow("A4 440, just") << mapping("12\n0\n127\n60\n69\n440.0\n12\n", entries12) << "just" << 264.0;
        QTest::newRow("A3 220, a pattern below") << mapping("12\n0\n127\n60\n57\n220.0\n12\n", entries12) << "equal" << 261.6256;
        QTest::newRow("A5, a pattern above") << mapping("12\n0\n127\n60\n81\n880\n12\n", entries12) << "just" << 264.0;
        QTest::newRow("linear map") << mapping("0\n0\n127\n60\n69\n440.0\n0\n", "") << "equal" << 261.6256;
        QTest::newRow("linear map, below") << mapping("0\n0\n127\n60\n48\n130.8128\n0\n", "") << "equal" << 261.6256;
        // Seven keys a pattern: key 69 is the third of the second pattern, degree 4 an octave up.
        QTest::newRow("white keys") << mapping("7\n0\n127\n60\n69\n440\n12\n", "0\n2\n4\n5\n7\n9\n11\n") << "just" << 176.0;
        // A single entry, 21, with a period of 12 degrees. Key 60 plays degree 21 = 12 + 9, which
        // is 1200 + 900 = 2100 cents, or 1.75 octaves above degree 0, hence 440 / 2^1.75.
        QTest::newRow("degree beyond the period") << mapping("1\n0\n127\n60\n60\n440\n12\n", "21\n") << "equal" << 440 / std::exp2(1.75);
    }
    void degreeZero()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, scale);
        QFETCH(double, hz);
        const FileResult<KeyboardMapping> r = KeyboardMapping::parse(text);
        QVERIFY2(r.ok(), qPrintable(r.reason()));
        double f = 0;
        QString why;
        QVERIFY2(r->degreeZeroFrequency(scale == QLatin1String("just") ? just12() : equal12(), &f, &why), qPrintable(why));
        QVERIFY2(std::fabs(f - hz) < 1e-3, qPrintable(QString::number(f, 'f', 6)));
    }

    // Frequency 1 must lie in 10 … 15000 Hz, with the low end excluded and the high one included,
    // as the 10.01, 10 and 15000 rows show. In "too high", key 61 is one tempered semitone above
    // degree 0, so 20000 / 2^(1/12) = 18877.5 Hz.
    void frequency1_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("hz");   ///< the Frequency 1 given; 0 when refused
        QTest::addColumn<QString>("why"); ///< the refusal
        const QByteArray keys = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n";
        QTest::newRow("A440 on key 69") << mapping("12\n0\n127\n60\n69\n440\n12\n", keys) << 261.6255653 << QString();
        QTest::newRow("15000 Hz, the highest") << mapping("12\n0\n127\n60\n60\n15000\n12\n", "0\n") << 15000.0 << QString();
        QTest::newRow("10.01 Hz") << mapping("12\n0\n127\n60\n60\n10.01\n12\n", "0\n") << 10.01 << QString();
        QTest::newRow("10 Hz, not taken") << mapping("12\n0\n127\n60\n60\n10\n12\n", "0\n") << 0.0
                                          << u("la fréquence du degré 0, 10 Hz, sort de 10 … 15000 Hz");
        QTest::newRow("too low") << mapping("12\n0\n127\n60\n60\n8.5\n12\n", "0\n") << 0.0
                                 << u("la fréquence du degré 0, 8.5 Hz, sort de 10 … 15000 Hz");
        QTest::newRow("too high") << mapping("12\n0\n127\n60\n61\n20000\n12\n", "0\n1\n") << 0.0
                                  << u("la fréquence du degré 0, 18877.5 Hz, sort de 10 … 15000 Hz");
        // Degree 0 is 127 patterns of a million degrees from the reference key.
        QTest::newRow("beyond a double") << mapping("1\n0\n127\n127\n0\n440\n1000000\n", "0\n") << 0.0
                                         << u("la fréquence du degré 0 dépasse 10^308 Hz, hors de 10 … 15000 Hz");
        // The same walk the other way, 127 patterns below the reference key, underflows to 0 Hz
        // and is reported as that value.
        QTest::newRow("below a double") << mapping("1\n0\n127\n0\n127\n440\n1000000\n", "0\n") << 0.0
                                        << u("la fréquence du degré 0, 0 Hz, sort de 10 … 15000 Hz");
        // Key 69 is nine keys above the middle note, past the three entries given, so it plays no
        // degree.
        QTest::newRow("reference unmapped") << mapping("12\n0\n127\n60\n69\n440\n12\n", "0\n1\nx\n") << 0.0
                                            << u("la note 69 ne joue aucun degré de la gamme");
    }
    // What a mapping makes Frequency 1 of a tempered list: its degree 0, when the main window
    // takes it as a typed frequency.
    void frequency1()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, hz);
        QFETCH(QString, why);
        const FileResult<KeyboardMapping> r = KeyboardMapping::parse(text);
        QVERIFY2(r.ok(), qPrintable(r.reason()));
        // The list of an interval list dialog: the unison first, which a scale leaves out.
        QList<Interval> liste{Interval{0, 1, u("unisson")}};
        liste << equal12();
        // Seeded with -1 so that a refusal which still wrote f would show. The return must be true
        // exactly when no reason is expected, and the reason stays empty on success.
        double f = -1;
        QString reason;
        QCOMPARE(r->frequency1For(liste, &f, &reason), why.isEmpty());
        QCOMPARE(reason, why);
        if (why.isEmpty())
            QVERIFY2(std::fabs(f - hz) < 1e-6, qPrintable(QString::number(f, 'g', 12)));
        else
            QCOMPARE(f, -1.0);
    }

    void degreeZeroImpossible_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("pitches");
        QTest::addColumn<QString>("why");
        // Three ways for degree 0 to be out of reach: key 62 falls on the "x" entry, key 65 on
        // entry 5 of a table that has two, and a linear map asks for degree 9 of a scale cut to
        // nothing.
        QTest::newRow("unmapped reference") << mapping("12\n0\n127\n60\n62\n440\n12\n", "0\n1\nx\n") << 12
                                            << u("la note 62 ne joue aucun degré de la gamme");
        QTest::newRow("past the entries") << mapping("12\n0\n127\n60\n65\n440\n12\n", "0\n1\n") << 12
                                          << u("la note 65 ne joue aucun degré de la gamme");
        QTest::newRow("a scale of one pitch") << mapping("0\n0\n127\n60\n69\n440\n0\n", "") << 0
                                              << u("la gamme n'a pas de degré 9 : elle a 0 hauteurs");
    }
    void degreeZeroImpossible()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, pitches);
        QFETCH(QString, why);
        const FileResult<KeyboardMapping> r = KeyboardMapping::parse(text);
        QVERIFY2(r.ok(), qPrintable(r.reason()));
        double f = -1;
        QString reason;
        // mid(0, pitches) keeps the first pitches of the tempered scale, so 0 gives an empty
        // scale. On failure f must keep its -1.
        QVERIFY(!r->degreeZeroFrequency(equal12().mid(0, pitches), &f, &reason));
        QCOMPARE(reason, why);
        QCOMPARE(f, -1.0);
    }

    // What the export writes reads back, and plays the scale at the given frequency from key 60.
    void exported_data()
    {
        // The sizes run from none to ScalaFile::kMaxPitches, so the writer is tried at both ends.
        QTest::addColumn<int>("degrees");
        QTest::newRow("12") << 12;
        QTest::newRow("none") << 0;
        QTest::newRow("the most a scale has") << ScalaFile::kMaxPitches;
    }
    void exported()
    {
        QFETCH(int, degrees);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("e.kbm"));
        // The read-back shows what forScale builds: key 60 as both the middle and the reference
        // note, each entry k playing degree k, and a period of as many degrees as the table has.
        // The frequency returns cut to six decimals, 261.625565.
        const FileResult<> written = KeyboardMapping::forScale(degrees, 261.6255653).write(path);
        QVERIFY2(written.ok(), qPrintable(written.reason()));
        const FileResult<KeyboardMapping> r = KeyboardMapping::read(path);
        QVERIFY2(r.ok(), qPrintable(r.reason()));
        QCOMPARE(r->mapSize, degrees);
        QCOMPARE(r->middleNote, 60);
        QCOMPARE(r->referenceNote, 60);
        QCOMPARE(r->firstNote, 0);
        QCOMPARE(r->lastNote, 127);
        QCOMPARE(r->octaveDegree, degrees);
        QCOMPARE(r->referenceFrequency, 261.625565);
        QCOMPARE(r->mapping.size(), degrees);
        for (int k = 0; k < degrees; ++k)
            QCOMPARE(r->mapping[k], k);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readLine().startsWith("! e.kbm"));
        // Even a name with a line break stays a comment.
        QVERIFY(KeyboardMapping::parse(KeyboardMapping::forScale(degrees, 440).serialise(QStringLiteral("a\nb.kbm"))).ok());

        // Key 61 plays degree 1; the key an octave up plays the period.
        if (degrees == 12) {
            double cents = 0;
            QString why;
            QVERIFY(r->centsOfKey(61, equal12(), &cents, &why));
            QCOMPARE(cents, 100.0);
            // Key 79 is 19 keys above the middle note: one whole pattern of 12, which is the
            // period of 1200 cents, plus degree 7, so 1900 in all. Key 48 is a whole pattern
            // below, −1200.
            QVERIFY(r->centsOfKey(72 + 7, equal12(), &cents, &why));
            QCOMPARE(cents, 1900.0);
            QVERIFY(r->centsOfKey(48, equal12(), &cents, &why));
            QCOMPARE(cents, -1200.0);
        }
    }
    // A reference frequency the reader takes comes back from the export to six significant
    // digits, however small: "0.000000" would be refused (found by fuzzing the reader).
    void exportedFrequency_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("exported");
        // The rows show the rule the writer follows: six decimals while they still hold seven
        // significant digits, and more for smaller values. So 0.5 gets seven decimals, a nanohertz
        // fifteen, and 0.0000099999999… rounds up to 0.00001000000.
        QTest::newRow("440") << QByteArray("440") << QByteArray("440.000000");
        QTest::newRow("a few mHz") << QByteArray("0.00123456789") << QByteArray("0.001234568");
        QTest::newRow("a nanohertz") << QByteArray("0.000000001") << QByteArray("0.000000001000000");
        QTest::newRow("rounded up to a power of ten") << QByteArray("0.0000099999999999999") << QByteArray("0.00001000000");
        QTest::newRow("just under a power of ten") << QByteArray("0.0000099999949999999") << QByteArray("0.000009999995");
        QTest::newRow("a half") << QByteArray("0.5") << QByteArray("0.5000000");
        QTest::newRow("the largest") << QByteArray("1000000") << QByteArray("1000000.000000");
    }
    void exportedFrequency()
    {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, exported);
        // A minimal mapping: a table of one, keys 0 … 127, middle and reference note 60, the
        // frequency under test, a period of one degree, and one entry, 0.
        const FileResult<KeyboardMapping> r =
            KeyboardMapping::parse("1\n0\n127\n60\n60\n" + written + "\n1\n0\n");
        QVERIFY2(r.ok(), qPrintable(r.reason()));
        const QByteArray file = r->serialise(QStringLiteral("f.kbm"));
        QVERIFY2(file.contains("\n" + exported + "\n"), file.constData());
        const FileResult<KeyboardMapping> again = KeyboardMapping::parse(file);
        QVERIFY2(again.ok(), qPrintable(again.reason()));
        // The reread frequency may differ only by the rounding to seven significant digits, within
        // one part in a million.
        QVERIFY(qAbs(again->referenceFrequency - r->referenceFrequency) <=
                1e-6 * r->referenceFrequency);
        // What was written once is written again alike.
        QCOMPARE(again->serialise(QStringLiteral("f.kbm")), file);
    }
    // A full disk and a folder that cannot be written: the old mapping stays byte for byte.
    void failedWrites_data() { zibtest::addFailedWriteRows(); }
    void failedWrites()
    {
        QFETCH(bool, large);
        // large picks a mapping of ScalaFile::kMaxPitches entries, so a much larger file is
        // written than the twelve-entry one.
        const KeyboardMapping m = KeyboardMapping::forScale(large ? ScalaFile::kMaxPitches : 12, 440);
        QStringList reasons;
        zibtest::checkFailedWrite(QStringLiteral("clavier.kbm"), [&](const QString &path) {
            const FileResult<> written = m.write(path);
            if (!written)
                reasons << written.reason();
            return written.ok();
        });
        // Once the helper has failed, the reason checks would only add noise, so the test stops
        // there.
        if (QTest::currentTestFailed())
            return;
        // At least one write must have been refused, and each reason is handed to
        // checkSystemReason.
        QVERIFY(!reasons.isEmpty());
        for (const QString &reason : reasons)
            zibtest::checkSystemReason(reason);
    }
};

QTEST_APPLESS_MAIN(TestKeyboardMapping)
#include "tst_keyboardmapping.moc"
