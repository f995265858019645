// The tuning dump of an interval list: the frequency of every MIDI key on the list's keyboard
// (its degrees from note 60 at Frequency 1, repeating at its period, or the mapping imported onto
// it), the dump read back by the tests' own synthesiser model (MidiReader), and the ".syx" file
// written whole or not at all.

#include "MidiReader.h"
#include "intervals/IntervalListFile.h"
#include "intervals/ListInterv.h"
#include "intervals/ScalaFile.h"
#include "midi/TuningDump.h"
#include "tests/support/FailedWrite.h"

#include <QtTest>

#include <cmath>

namespace {

// Passed with each list's intervals to setList by shipped and imported alike. Lists read from a
// file and lists parsed from Scala text therefore get the same bounds.
const int kBornes[8] = {200, 400, 500, 700, 900, 1100, 1200, 1250};

// Reads a list from interval_lists/. A missing or unreadable file stops the whole run through
// qFatal instead of failing one row, because no later check means anything without it.
ListInterv shipped(const char *name)
{
    const FileResult<IntervalListFile::Contents> r = IntervalListFile::read(QStringLiteral("interval_lists/") + QLatin1String(name));
    if (!r)
        qFatal("interval_lists/%s is missing", name);
    ListInterv l;
    l.setList(r->intervals, kBornes);
    return l;
}

// Builds a list from Scala scale text, with the period the scale gives. A keyboard mapping is
// parsed and set only when kbm text is given. A parse error in either stops the run with its
// reason.
ListInterv imported(const QByteArray &scl, const QByteArray &kbm = QByteArray())
{
    const FileResult<ScalaFile::Scale> r = ScalaFile::parse(scl);
    if (!r)
        qFatal("%s", qPrintable(r.reason()));
    ListInterv l;
    l.setList(r->intervals, kBornes);
    l.period = r->period;
    if (!kbm.isEmpty()) {
        const FileResult<KeyboardMapping> m = KeyboardMapping::parse(kbm);
        if (!m)
            qFatal("%s", qPrintable(m.reason()));
        l.mapping = m.value();
    }
    return l;
}

// Thirteen degrees that repeat at 3/1.
const QByteArray kBohlenPierce = "Bohlen-Pierce\n13\n27/25\n25/21\n9/7\n7/5\n75/49\n5/3\n9/5\n49/25\n15/7\n7/3\n63/25\n25/9\n3/1\n";

/// The keys of a dump as a synthesiser plays them once a channel selects its program.
QVector<double> played(const QByteArray &dump, int program)
{
    // The dump comes first, at time 0. The messages in select follow, the last one carrying the
    // program number, so that every key played afterwards reads the program the dump retuned.
    QVector<miditest::Event> events{{0, dump}};
    const QByteArray select[] = {"\xB0\x65\x00", "\xB0\x64\x03", QByteArray("\xB0\x06", 2) + char(program)};
    for (const QByteArray &c : select)
        events.append({0, c.left(3)});
    // Each key k sounds alone: one message carries k and 64 at time k, and one carries k and 0 at
    // time k + 1. The tests then index the notes collected by key.
    for (int k = 0; k < 128; ++k) {
        events.append({k, QByteArray("\x90", 1) + char(k) + char(64)});
        events.append({k + 1, QByteArray("\x80", 1) + char(k) + char(0)});
    }
    miditest::Synthesiser synth;
    // A dump the model synthesiser cannot read stops the run with its reason.
    if (!synth.play(events))
        qFatal("%s", qPrintable(synth.why));
    QVector<double> hz;
    for (const miditest::Note &n : synth.notes)
        hz << n.hz;
    return hz;
}

} // namespace

class TestTuningDump : public QObject
{
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<double>("frequency1");
        QTest::addColumn<QVector<int>>("keys");
        QTest::addColumn<QVector<double>>("hz"); // 0: left alone
        // Key 0 is 261.6256 / 2^5 = 8.1758 and key 69 is 261.6256 · 2^(9/12) = 440.
        QTest::newRow("equal temperament on middle C")
            << "temperament_egal_12.int" << 261.6255653005986 << QVector<int>{0, 21, 60, 69, 127}
            << QVector<double>{8.175798915643707, 27.5, 261.6255653005986, 440, 12543.85395141471};
        QTest::newRow("just, degree 0 at 264 Hz")
            << "juste_chromatique.int" << 264.0 << QVector<int>{48, 55, 60, 64, 67, 69, 71, 72, 76}
            << QVector<double>{132, 198, 264, 330, 396, 440, 495, 528, 660};
        // Thirteen keys make a tritave. Key 73 is 3 · 200 = 600, key 47 is 200 / 3, key 61 plays
        // degree 1 (27/25) and key 86 is two tritaves up, 1800.
        QTest::newRow("Bohlen-Pierce: 13 keys a tritave")
            << "bp" << 200.0 << QVector<int>{47, 60, 61, 66, 73, 86}
            << QVector<double>{200 / 3.0, 200, 200 * 27 / 25.0, 200 * 5 / 3.0, 600, 1800};
        // A440 on key 69 from a mapping of its own, keys 21 … 108 only, the B♭ of the pattern unmapped.
        QTest::newRow("a mapping imported")
            << "mapped" << 300.0 << QVector<int>{20, 21, 57, 60, 69, 70, 108, 109}
            << QVector<double>{0, 27.5, 220, 264, 440, 0, 264 * 16, 0};
    }
    void keys()
    {
        QFETCH(QString, list);
        QFETCH(double, frequency1);
        QFETCH(QVector<int>, keys);
        QFETCH(QVector<double>, hz);
        ListInterv l;
        if (list == QLatin1String("bp"))
            l = imported(kBohlenPierce);
        else if (list == QLatin1String("mapped"))
            l = imported("just\n12\n16/15\n9/8\n6/5\n5/4\n4/3\n45/32\n3/2\n8/5\n5/3\n9/5\n15/8\n2/1\n",
                         "12\n21\n108\n60\n69\n440\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\nx\n11\n");
        else
            l = shipped(qPrintable(list));
        // In the mapped row the 300 Hz does not show. Key 69 is held at 440 and plays degree 9,
        // 5/3, so key 60 gets 264 and key 57 gets 264 · 5/3 / 2 = 220. Key 108, four periods above
        // 60, gets 264 · 16.
        const std::array<double, 128> f = TuningDump::keyFrequencies(l, frequency1);
        // Keys expected at 0 must be exactly 0; every other key must be within 0.002 cents.
        for (int k = 0; k < keys.size(); ++k) {
            const double got = f[size_t(keys[k])];
            if (hz[k] == 0)
                QVERIFY2(got == 0, qPrintable(QStringLiteral("key %1: %2 Hz").arg(keys[k]).arg(got)));
            else // the shipped lists hold 6 digits: 1088.27 cents for 15/8's 1088.2687
                QVERIFY2(std::fabs(miditest::cents(got, hz[k])) < 0.002,
                         qPrintable(QStringLiteral("key %1: %2 Hz, not %3").arg(keys[k]).arg(got, 0, 'f', 5).arg(hz[k], 0, 'f', 5)));
        }

        // The dump retunes each key to it, to the standard's resolution.
        const FileResult<TuningDump::Dump> d = TuningDump::dump(l, frequency1, QStringLiteral("essai"), 5);
        // Program 5 here is the same program that played selects below.
        QVERIFY2(d.ok(), qPrintable(d.reason()));
        // The size does not depend on the row: the mapped list, with keys it leaves untuned, gives
        // 408 bytes too.
        QCOMPARE(d->bytes.size(), 408);
        const QVector<double> synth = played(d->bytes, 5);
        int unchanged = 0;
        for (int k = 0; k < 128; ++k) {
            // A frequency that encode rejects, such as 0 for a key without one, leaves the key at
            // equal temperament with 440 Hz on key 69. The loop counts these keys so the dump's
            // own count can be checked.
            if (!MidiTuning::encode(f[size_t(k)])) {
                ++unchanged;
                QCOMPARE(synth[k], 440 * std::pow(2.0, (k - 69) / 12.0)); // as it was
            } else {
                // The bound is half of 100/16384 cents, which covers rounding to the nearest step,
                // plus 1e-9 for floating error.
                QVERIFY2(std::fabs(miditest::cents(synth[k], f[size_t(k)])) <= 50.0 / 16384 + 1e-9, qPrintable(QString::number(k)));
            }
        }
        QCOMPARE(d->unchanged, unchanged);
    }

    // Keys beyond what the standard's words hold are left as they were, and counted: with A5 on
    // key 60, key 106 is note 127 and keys 107 … 127 are above the highest word.
    void beyondTheWords()
    {
        // A count of 21 means keys 107 to 127 and nothing below, so keys 0 … 106 must all encode.
        const ListInterv l = shipped("temperament_egal_12.int");
        const FileResult<TuningDump::Dump> d = TuningDump::dump(l, 880, QStringLiteral("haut"));
        QVERIFY(d.ok());
        QCOMPARE(d->unchanged, 21);
        const std::array<double, 128> f = TuningDump::keyFrequencies(l, 880);
        // The boundary itself: key 106 still encodes and key 107 does not.
        QVERIFY(MidiTuning::encode(f[106]));
        QVERIFY(!MidiTuning::encode(f[107]));
    }

    void refused()
    {
        // The mapping's reference key plays no degree: no key can be tuned.
        const ListInterv l = imported("d\n2\n3/2\n2/1\n", "2\n0\n127\n60\n61\n440\n2\n0\nx\n");
        // With no key tuned, the dump is refused instead of being written with every key
        // unchanged. The reason gives the range of frequencies that can be encoded.
        const FileResult<TuningDump::Dump> d = TuningDump::dump(l, 261.6, QStringLiteral("rien"));
        QVERIFY(!d.ok());
        QCOMPARE(d.problem(), FileProblem::BadValue);
        QCOMPARE(d.reason(), QString::fromUtf8("Aucune touche ne peut être accordée : le clavier ne donne à aucune une "
                                               "fréquence entre 8.1758 et 13289.7 Hz"));
        // write refuses the same list and leaves nothing at the path, not even an empty file.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rien.syx"));
        QVERIFY(!TuningDump::write(path, l, 261.6, QStringLiteral("rien")).ok());
        QVERIFY(!QFile::exists(path));
    }

    // A name ending in .syx keeps it in either case. Any other ending, .scl included, gets .syx
    // added after it.
    void extension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << "gamme" << "gamme.syx";
        QTest::newRow(".syx") << "gamme.syx" << "gamme.syx";
        QTest::newRow(".SYX") << "gamme.SYX" << "gamme.SYX";
        QTest::newRow(".scl") << "gamme.scl" << "gamme.scl.syx";
    }
    void extension()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QCOMPARE(TuningDump::withExtension(name), written);
    }

    void writing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bp.syx"));
        const ListInterv l = imported(kBohlenPierce);
        // The file must hold exactly the bytes that dump returns for the same list, frequency and
        // name.
        const FileResult<> written = TuningDump::write(path, l, 200, QStringLiteral("Bohlen-Pierce"));
        QVERIFY2(written.ok(), qPrintable(written.reason()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), TuningDump::dump(l, 200, QStringLiteral("Bohlen-Pierce")).value().bytes);
    }

    void failedWrites_data() { zibtest::addFailedWriteRows(); }
    void failedWrites()
    {
        // Rows flagged large are skipped, since a dump is only 408 bytes.
        QFETCH(bool, large);
        if (large)
            QSKIP("a dump is 408 bytes");
        const ListInterv l = shipped("juste_chromatique.int");
        zibtest::checkFailedWrite(QStringLiteral("juste.syx"), [&l](const QString &path) {
            const FileResult<> d = TuningDump::write(path, l, 264, QStringLiteral("Juste"));
            // A failure whose reason lacks the expected prefix naming juste.syx only prints a
            // warning. The lambda returns whether the write succeeded and nothing else.
            if (!d.ok() && !d.reason().startsWith(QString::fromUtf8("Le fichier juste.syx n'a pas pu être écrit : ")))
                qWarning("%s", qPrintable(d.reason()));
            return d.ok();
        });
    }
};

QTEST_GUILESS_MAIN(TestTuningDump)
#include "tst_tuningdump.moc"
