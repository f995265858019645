// The Standard MIDI File writer: variable-length numbers as the standard's own examples give
// them, the chunks of a format 0 file, and the events in time order, a note's end before the
// next note's tuning and start at one tick, read back by the tests' own reader (MidiReader).

#include "MidiReader.h"
#include "midi/StandardMidiFile.h"

#include <QtTest>

using Rank = StandardMidiFile::Rank;

class TestStandardMidiFile : public QObject
{
    Q_OBJECT

private slots:
    void variableLengthNumbers_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("0") << 0u << QByteArray(1, '\0');
        QTest::newRow("40") << 0x40u << QByteArray("\x40");
        QTest::newRow("7F") << 0x7Fu << QByteArray("\x7F");
        QTest::newRow("80") << 0x80u << QByteArray("\x81\x00", 2);
        QTest::newRow("2000") << 0x2000u << QByteArray("\xC0\x00", 2);
        QTest::newRow("3FFF") << 0x3FFFu << QByteArray("\xFF\x7F");
        QTest::newRow("4000") << 0x4000u << QByteArray("\x81\x80\x00", 3);
        QTest::newRow("100000") << 0x100000u << QByteArray("\xC0\x80\x00", 3);
        QTest::newRow("1FFFFF") << 0x1FFFFFu << QByteArray("\xFF\xFF\x7F");
        QTest::newRow("200000") << 0x200000u << QByteArray("\x81\x80\x80\x00", 4);
        QTest::newRow("8000000") << 0x8000000u << QByteArray("\xC0\x80\x80\x00", 4);
        QTest::newRow("FFFFFFF") << 0xFFFFFFFu << QByteArray("\xFF\xFF\xFF\x7F");
    }
    void variableLengthNumbers()
    {
        QFETCH(quint32, value);
        QFETCH(QByteArray, bytes);
        QCOMPARE(StandardMidiFile::variableLength(value), bytes);
    }

    void events()
    {
        QCOMPARE(StandardMidiFile::noteOn(3, 60, 100), QByteArray("\x93\x3C\x64"));
        QCOMPARE(StandardMidiFile::noteOff(15, 127), QByteArray("\x8F\x7F\x00", 3));
        QCOMPARE(StandardMidiFile::programChange(9, 74), QByteArray("\xC9\x4A"));
        QCOMPARE(StandardMidiFile::controlChange(0, 101, 0), QByteArray("\xB0\x65\x00", 3));
        QCOMPARE(StandardMidiFile::pitchBend(1, 8192), QByteArray("\xE1\x00\x40", 3));
        QCOMPARE(StandardMidiFile::pitchBend(1, 0), QByteArray("\xE1\x00\x00", 3));
        QCOMPARE(StandardMidiFile::pitchBend(1, 16383), QByteArray("\xE1\x7F\x7F"));
        QCOMPARE(StandardMidiFile::pitchBend(1, 10000), QByteArray("\xE1\x10\x4E")); // 78·128 + 16
        QCOMPARE(StandardMidiFile::tempo(500000), QByteArray("\xFF\x51\x03\x07\xA1\x20"));
        QCOMPARE(StandardMidiFile::trackName(QString::fromUtf8("Été")), QByteArray("\xFF\x03\x05\xC3\x89t\xC3\xA9"));
        // 408 bytes: F0, then 407 (83 17) and the rest of the message.
        const QByteArray message = QByteArray(1, char(0xF0)) + QByteArray(406, 0x11) + QByteArray(1, char(0xF7));
        const QByteArray event = StandardMidiFile::sysEx(message);
        QCOMPARE(event.left(3), QByteArray("\xF0\x83\x17"));
        QCOMPARE(event.mid(3), message.mid(1));
    }

    // Events added in any order come out by tick, then by rank, then as added; delta times add up.
    void eventOrder()
    {
        StandardMidiFile f(480);
        f.add(960, Rank::NoteOn, StandardMidiFile::noteOn(0, 62, 90));
        f.add(960, Rank::Tuning, StandardMidiFile::pitchBend(0, 9000));
        f.add(960, Rank::NoteOff, StandardMidiFile::noteOff(0, 60));
        f.add(0, Rank::NoteOn, StandardMidiFile::noteOn(0, 60, 100));
        f.add(0, Rank::Setup, StandardMidiFile::tempo(600000));
        f.add(1000000, Rank::NoteOff, StandardMidiFile::noteOff(0, 62));
        f.add(960, Rank::NoteOn, StandardMidiFile::noteOn(1, 64, 80));
        const QByteArray bytes = f.bytes();
        QCOMPARE(bytes.left(14), QByteArray("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0", 14));

        const miditest::File file = miditest::read(bytes);
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        QCOMPARE(file.format, 0);
        QCOMPARE(file.division, 480);
        QCOMPARE(file.tracks.size(), 1);
        const QVector<miditest::Event> &e = file.tracks[0];
        const QVector<qint64> ticks{0, 0, 960, 960, 960, 960, 1000000, 1000000};
        // The reader gives a meta event as FF, its type and its data: 600000 µs is 09 27 C0.
        const QVector<QByteArray> events{QByteArray("\xFF\x51\x09\x27\xC0"),   StandardMidiFile::noteOn(0, 60, 100),
                                         StandardMidiFile::noteOff(0, 60),      StandardMidiFile::pitchBend(0, 9000),
                                         StandardMidiFile::noteOn(0, 62, 90),   StandardMidiFile::noteOn(1, 64, 80),
                                         StandardMidiFile::noteOff(0, 62),      QByteArray("\xFF\x2F", 2)};
        QCOMPARE(e.size(), events.size());
        for (int k = 0; k < e.size(); ++k) {
            QCOMPARE(e[k].tick, ticks[k]);
            QCOMPARE(e[k].bytes, events[k]);
        }
    }

    void emptyFile()
    {
        const QByteArray bytes = StandardMidiFile(960).bytes();
        QCOMPARE(bytes, QByteArray("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x03\xC0MTrk\x00\x00\x00\x04\x00\xFF\x2F\x00", 26));
    }
};

QTEST_APPLESS_MAIN(TestStandardMidiFile)
#include "tst_standardmidifile.moc"
