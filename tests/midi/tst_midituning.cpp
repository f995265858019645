// The MIDI Tuning Standard's words and messages, read back by the tests' own decoder
// (MidiReader): a frequency to the standard's resolution, the bulk dump's 408 bytes with their
// checksum and name, the single note tuning change and the selection of a tuning program.

#include "MidiReader.h"
#include "midi/MidiTuning.h"

#include <QtTest>

#include <cmath>

// Checks the MIDI Tuning Standard code against the tests' own decoder and synthesiser from
// MidiReader. Frequencies are encoded to three-byte words, compared with known words, and decoded
// back both by that reader and by MidiTuning::decode. Values the words cannot hold must give no
// word. The bulk dump is checked byte by byte and then played, so the reader's checksum and name
// handling confirm it. The single note change and the tuning selection are judged by the notes a
// channel sounds before and after it selects the program. Registering Word as a metatype lets it
// be a QTest data column.
Q_DECLARE_METATYPE(MidiTuning::Word)

namespace {

// Equal-tempered frequency of a fractional MIDI note on A 440. A fraction of k/16384 is k steps of
// a word's last two bytes, so tempered(69.5) is A4 plus 8192 steps.
double tempered(double note)
{
    return 440 * std::pow(2.0, (note - 69) / 12);
}

// Each int is narrowed to quint8, so callers pass values from 0 to 7F only.
MidiTuning::Word word(int xx, int yy, int zz)
{
    return MidiTuning::Word{{quint8(xx), quint8(yy), quint8(zz)}};
}

} // namespace

class TestMidiTuning : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<MidiTuning::Word>("expected");
        QTest::newRow("A4") << 440.0 << word(0x45, 0, 0);
        QTest::newRow("middle C") << 261.6255653005986 << word(0x3C, 0, 0);
        QTest::newRow("note 0") << 8.175798915643707 << word(0, 0, 0);
        // 0x40 in the middle byte is 64 × 128 = 8192 steps, half a semitone.
        QTest::newRow("A4 + 50 cents") << tempered(69.5) << word(0x45, 0x40, 0);
        QTest::newRow("A4 + 1 step") << tempered(69 + 1 / 16384.0) << word(0x45, 0, 1);
        QTest::newRow("A4 + 127 steps") << tempered(69 + 127 / 16384.0) << word(0x45, 0, 0x7F);
        QTest::newRow("A4 + 128 steps") << tempered(69 + 128 / 16384.0) << word(0x45, 1, 0);
        // Encoding rounds to the nearest step: 0.4 of a step below A4 rounds up to 45 00 00, while
        // 0.6 below gives 44 7F 7F, that is 68 + 16383/16384.
        QTest::newRow("just below A4: rounds up to it") << tempered(69 - 0.4 / 16384) << word(0x45, 0, 0);
        QTest::newRow("just below A4: the step under") << tempered(69 - 0.6 / 16384) << word(0x44, 0x7F, 0x7F);
        QTest::newRow("5/4 above middle C") << 261.6255653005986 * 1.25 << word(0x3F, 0x6E, 0x3E); // 63 + 14142/16384
        // 16382 steps is the top row because 7F 7F 7F is refused, as beyondTheWords shows.
        QTest::newRow("the highest") << tempered(127 + 16382 / 16384.0) << word(0x7F, 0x7F, 0x7E);
    }
    void words()
    {
        QFETCH(double, hz);
        QFETCH(MidiTuning::Word, expected);
        const std::optional<MidiTuning::Word> w = MidiTuning::encode(hz);
        QVERIFY(w);
        QCOMPARE(*w, expected);
        // Back within half a step, 0.0031 cent, by the standard's own arithmetic.
        const double back = *miditest::wordFrequency((*w)[0], (*w)[1], (*w)[2]);
        QVERIFY2(std::fabs(miditest::cents(back, hz)) <= 50.0 / 16384 + 1e-9, qPrintable(QString::number(back, 'g', 12)));
        // decode must agree with the reader's arithmetic to 1e-9 cent, so both use the same
        // formula.
        QVERIFY(std::fabs(miditest::cents(MidiTuning::decode(*w), back)) < 1e-9);
    }

    void beyondTheWords_data()
    {
        // Every row is outside what a word can hold, including zero, negatives, NaN and infinity,
        // so encode must return an empty optional.
        QTest::addColumn<double>("hz");
        QTest::newRow("below note 0") << tempered(-0.001);
        QTest::newRow("7F 7F 7F is no frequency") << tempered(127 + 16383 / 16384.0);
        QTest::newRow("above") << 20000.0;
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -440.0;
        QTest::newRow("NaN") << double(NAN);
        QTest::newRow("infinite") << double(INFINITY);
    }
    void beyondTheWords()
    {
        QFETCH(double, hz);
        QVERIFY(!MidiTuning::encode(hz));
    }

    void frequencyBounds()
    {
        QVERIFY(std::fabs(MidiTuning::lowestFrequency() - 8.175798915643707) < 1e-12);
        QVERIFY(std::fabs(MidiTuning::highestFrequency() - tempered(127 + 16382 / 16384.0)) < 1e-9);
        QVERIFY(MidiTuning::encode(MidiTuning::highestFrequency()));
        // kNoChange decodes to 0 Hz, the same value the dump takes for a key left alone.
        QCOMPARE(MidiTuning::decode(MidiTuning::kNoChange), 0.0);
    }

    // The dump's every byte, read back by the standard: header, name, the 128 words, checksum.
    void bulkDump()
    {
        std::array<double, 128> hz{};
        // The 0.3137 semitone offset gives every word a non-zero fraction, so all three bytes are
        // exercised.
        for (int k = 0; k < 128; ++k)
            hz[size_t(k)] = tempered(k + 0.3137);
        hz[5] = 0;          // left alone
        hz[127] = 14000;    // beyond the words
        // Starting at -1 shows that bulkDump wrote the count: 2 expected, for key 5 (0 Hz) and key
        // 127 (14000 Hz).
        int unchanged = -1;
        const QByteArray dump = MidiTuning::bulkDump(hz, 9, QString::fromUtf8("Gamme d'été ½ à Zarlino, longue"), &unchanged);
        QCOMPARE(dump.size(), 408);
        QCOMPARE(unchanged, 2);
        QCOMPARE(dump.left(6), QByteArray("\xF0\x7E\x7F\x08\x01\x09", 6));
        // The name is cut to 16 bytes, its accents dropped, and ½ written as '?'.
        QCOMPARE(dump.mid(6, 16), QByteArray("Gamme d'ete ? a "));
        QCOMPARE(quint8(dump.at(407)), quint8(0xF7));
        for (int k = 0; k < 406; ++k)
            QVERIFY2(quint8(dump.at(k + 1)) < 0x80 || k == 405, qPrintable(QString::number(k)));

        miditest::Synthesiser synth;
        QVERIFY2(synth.play({{0, dump}}), qPrintable(synth.why));
        QCOMPARE(synth.tuningMessages, 1);
        QCOMPARE(synth.names.value(9), QByteArray("Gamme d'ete ? a "));
        for (int k = 0; k < 128; ++k) {
            // Words start after 6 header bytes and 16 name bytes, so key k sits at 22 + 3k. Key
            // 127 fills bytes 403 to 405, and the checksum is at 406.
            const int at = 22 + 3 * k;
            const std::optional<double> f = miditest::wordFrequency(quint8(dump.at(at)), quint8(dump.at(at + 1)), quint8(dump.at(at + 2)));
            // Both keys hold the no-change word, which the reader turns into no frequency.
            if (k == 5 || k == 127) {
                QVERIFY2(!f, qPrintable(QString::number(k)));
                continue;
            }
            QVERIFY(f);
            QVERIFY2(std::fabs(miditest::cents(*f, hz[size_t(k)])) <= 50.0 / 16384 + 1e-9, qPrintable(QString::number(k)));
        }
        // Any byte changed is seen by the checksum.
        QByteArray broken = dump;
        // Flipping the low bit of a byte inside a word leaves it a valid 7-bit byte, so only the
        // checksum can reject the message.
        broken[200] = char(broken.at(200) ^ 0x01);
        miditest::Synthesiser other;
        QVERIFY(!other.play({{0, broken}}));
    }

    void asciiName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("ascii");
        QTest::newRow("short") << "Werckmeister III" << QByteArray("Werckmeister III");
        // Names shorter than 16 characters are padded with spaces. Each character outside Latin,
        // the tab included, becomes one '?'.
        QTest::newRow("padded") << "Juste" << QByteArray("Juste           ");
        QTest::newRow("cut") << "Tempérament égal à 31 degrés" << QByteArray("Temperament egal");
        QTest::newRow("not Latin") << QString::fromUtf8("Σ\tπ") << QByteArray("???             ");
        QTest::newRow("empty") << QString() << QByteArray(16, ' ');
    }
    void asciiName()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, ascii);
        QCOMPARE(MidiTuning::asciiName(name), ascii);
    }

    // F0 7F 7F 08 02 tt ll [kk xx yy zz]… F7, heard by a synthesiser once the channel selects
    // the program, and only then.
    void noteChange()
    {
        const QVector<MidiTuning::KeyWord> keys{{60, *MidiTuning::encode(262.0)}, {61, *MidiTuning::encode(280.5)}};
        const QByteArray m = MidiTuning::noteChange(keys, 3);
        // The bytes are F0 7F 7F 08 02, then program 03 and a key count of 02. Each key number is
        // followed by its word.
        QCOMPARE(m, QByteArray("\xF0\x7F\x7F\x08\x02\x03\x02\x3C", 8) + QByteArray(reinterpret_cast<const char *>(keys[0].word.data()), 3) +
                        QByteArray(1, 61) + QByteArray(reinterpret_cast<const char *>(keys[1].word.data()), 3) +
                        QByteArray(1, char(0xF7)));

        // The change comes at tick 0, and channel 0 plays key 60 without ever selecting the
        // program. Channel 2 selects it at tick 1 and plays keys 60 and 61 at tick 2.
        QVector<miditest::Event> events{{0, m}, {0, QByteArray("\x90\x3C\x40", 3)}};
        for (const QByteArray &c : MidiTuning::tuningSelection(2, 0, 3))
            events.append({1, c});
        events.append({2, QByteArray("\x92\x3C\x40", 3)});
        events.append({2, QByteArray("\x92\x3D\x40", 3)});
        miditest::Synthesiser synth;
        QVERIFY2(synth.play(events), qPrintable(synth.why));
        QCOMPARE(synth.tuningProgram[2], 3);
        QCOMPARE(synth.tuningBank[2], 0);
        QCOMPARE(synth.notes.size(), 3);
        QVERIFY(std::fabs(synth.notes[0].hz - 261.6255653) < 1e-6); // channel 0 selected nothing
        // The 0.004 cent tolerance is just above half a step, 0.0031 cent.
        QVERIFY(std::fabs(miditest::cents(synth.notes[1].hz, 262.0)) < 0.004);
        QVERIFY(std::fabs(miditest::cents(synth.notes[2].hz, 280.5)) < 0.004);
    }

    void selection()
    {
        const QVector<QByteArray> c = MidiTuning::tuningSelection(15, 5, 7);
        // On channel 15 (status BF), registered parameter 4 gets the bank (5) and parameter 3 gets
        // the program (7). Each is selected with controllers 101 and 100 and set by data entry
        // (6). 7F 7F then deselects the parameter, so later data entry messages change neither.
        const QVector<QByteArray> expected{QByteArray("\xBF\x65\x00", 3), QByteArray("\xBF\x64\x04", 3),
                                           QByteArray("\xBF\x06\x05", 3), QByteArray("\xBF\x65\x00", 3),
                                           QByteArray("\xBF\x64\x03", 3), QByteArray("\xBF\x06\x07", 3),
                                           QByteArray("\xBF\x65\x7F", 3), QByteArray("\xBF\x64\x7F", 3)};
        QCOMPARE(c, expected);
    }
};

QTEST_APPLESS_MAIN(TestMidiTuning)
#include "tst_midituning.moc"
