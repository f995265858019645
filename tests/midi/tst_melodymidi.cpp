// A melody as a Standard MIDI File, read back by the tests' own reader and played on its model
// of a synthesiser (MidiReader): each note at its degree's frequency, to the resolution of the
// tuning changes or of the pitch bends, at its date and for its duration at the tempo, its
// amplitude as its velocity; the keys and channels the notes take; what the file refuses; the
// Scala files written beside it; a failed write that keeps the old file.

#include "MidiReader.h"
#include "intervals/KeyboardMapping.h"
#include "intervals/ListInterv.h"
#include "intervals/ScalaFile.h"
#include "melody/MelodyRender.h"
#include "midi/MelodyMidi.h"
#include "tests/support/FailedWrite.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>

Q_DECLARE_METATYPE(MelodyMidi::Variant)
Q_DECLARE_METATYPE(MelodyRender::Note)

using Variant = MelodyMidi::Variant;

namespace {

const int kBornes[8] = {200, 400, 500, 700, 900, 1100, 1200, 1250};

/// A just scale: the cents of its degrees.
const QVector<float> kJust{0.0f, 111.731f, 203.910f, 315.641f, 386.314f, 498.045f, 590.224f,
                           701.955f, 813.686f, 884.359f, 1017.596f, 1088.269f, 1200.0f};

MelodyRender::Note note(float date, float dur, int degree, int oct, float ampl = 1.0f)
{
    MelodyRender::Note n;
    n.date = date;
    n.dur = dur;
    n.ampl = ampl;
    n.cents = kJust[degree];
    n.oct = oct;
    return n;
}

MelodyRender melody(const QVector<MelodyRender::Note> &notes, float tempo = 60, float freqRef = 261.63f)
{
    MelodyRender m;
    m.tempo = tempo;
    m.freqRef = freqRef;
    m.notes = notes;
    return m;
}

/// A melody's notes as a synthesiser sounds the file.
struct Played
{
    miditest::File file;
    miditest::Synthesiser synth;
    QString error;
};

Played play(const QByteArray &bytes)
{
    Played p;
    p.file = miditest::read(bytes);
    if (!p.file.error.isEmpty())
        p.error = p.file.error;
    else if (p.file.format != 0 || p.file.tracks.size() != 1)
        p.error = QStringLiteral("not one track of format 0");
    else if (!p.synth.play(p.file.tracks[0]))
        p.error = p.synth.why;
    return p;
}

/// The melody's frequency of a note, computed here in double precision.
double expected(const MelodyRender &m, const MelodyRender::Note &n)
{
    return double(m.freqRef) * std::pow(2.0, n.oct + double(n.cents) / 1200);
}

/// Cents either way a note may land: half the variant's step, and the single precision of the
/// melody's own frequencies.
double tolerance(Variant v)
{
    return (v == Variant::TuningChanges ? 50.0 / 16384 : 100.0 / 8192) + 0.001;
}

QVector<MelodyRender::Note> scaleUpAndDown()
{
    QVector<MelodyRender::Note> notes;
    for (int k = 0; k < kJust.size(); ++k)
        notes << note(k * 0.5f, 0.5f, k, k % 3 - 1, 0.1f + 0.07f * k);
    return notes;
}

QVector<MelodyRender::Note> chords()
{
    return {note(0, 2, 0, 0), note(0, 2, 4, 0, 0.8f), note(0, 2, 7, 0, 0.6f), note(1, 2, 9, -1, 0.5f),
            note(2, 1, 0, 1), note(2, 1, 5, 0), note(2.5f, 0.25f, 11, 0), note(2.5f, 0.25f, 1, 2)};
}

QVector<MelodyRender::Note> repeated()
{
    QVector<MelodyRender::Note> notes;
    for (int k = 0; k < 20; ++k)
        notes << note(k * 0.25f, 0.25f, 4, 0); // legato: each ends where the next begins
    return notes;
}

} // namespace

class TestMelodyMidi : public QObject
{
    Q_OBJECT

private slots:
    void notes_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QVector<MelodyRender::Note>>("notes");
        QTest::addColumn<float>("tempo");
        for (const Variant v : {Variant::TuningChanges, Variant::PitchBends}) {
            const char *name = v == Variant::TuningChanges ? "tuning changes" : "pitch bends";
            QTest::addRow("%s, a just scale over three octaves", name) << v << scaleUpAndDown() << 60.0f;
            QTest::addRow("%s, chords", name) << v << chords() << 97.5f;
            QTest::addRow("%s, one pitch repeated", name) << v << repeated() << 240.0f;
            QTest::addRow("%s, fifteen at once", name) << v << QVector<MelodyRender::Note>(15, note(0.5f, 1, 7, 0)) << 30.0f;
        }
    }
    void notes()
    {
        QFETCH(Variant, variant);
        QFETCH(QVector<MelodyRender::Note>, notes);
        QFETCH(float, tempo);
        const MelodyRender m = melody(notes, tempo);
        MelodyMidi::Options options;
        options.variant = variant;
        const FileResult<QByteArray> bytes = MelodyMidi::serialise(m, options);
        QVERIFY2(bytes.ok(), qPrintable(bytes.reason()));
        const Played p = play(bytes.value());
        QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
        QCOMPARE(p.file.division, 960);

        // The tempo, first.
        const miditest::Event &first = p.file.tracks[0].first();
        QCOMPARE(first.bytes.left(2), QByteArray("\xFF\x51"));
        const quint32 us = (quint8(first.bytes.at(2)) << 16) | (quint8(first.bytes.at(3)) << 8) | quint8(first.bytes.at(4));
        QCOMPARE(us, quint32(std::lround(60e6 / tempo)));

        // Every note, in the order they start (and of notes starting together, by frequency).
        QVector<miditest::Note> heard = p.synth.notes;
        QCOMPARE(heard.size(), notes.size());
        QVector<int> order(notes.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return notes[a].date < notes[b].date || (notes[a].date == notes[b].date && expected(m, notes[a]) < expected(m, notes[b]));
        });
        std::stable_sort(heard.begin(), heard.end(), [](const miditest::Note &a, const miditest::Note &b) {
            return a.on < b.on || (a.on == b.on && a.hz < b.hz);
        });
        for (int k = 0; k < heard.size(); ++k) {
            const MelodyRender::Note &n = notes[order[k]];
            const miditest::Note &h = heard[k];
            const QString what = QStringLiteral("note %1 at %2 Hz, heard at %3 Hz").arg(order[k]).arg(expected(m, n)).arg(h.hz);
            QVERIFY2(std::fabs(miditest::cents(h.hz, expected(m, n))) <= tolerance(variant), qPrintable(what));
            QCOMPARE(h.on, qint64(std::lround(n.date * 960)));
            QCOMPARE(h.off, qint64(std::lround((n.date + n.dur) * 960)));
            QCOMPARE(h.velocity, MelodyMidi::velocity(n.ampl));
        }

        if (variant == Variant::TuningChanges) {
            // One channel, which selects tuning program 0 of bank 0; a key is not retuned while it sounds.
            for (const miditest::Note &h : heard)
                QCOMPARE(h.channel, 0);
            QCOMPARE(p.synth.tuningProgram[0], 0);
            QCOMPARE(p.synth.tuningBank[0], 0);
        } else {
            // A channel for each sounding note, never the percussion's, each bent over 2 semitones.
            for (int a = 0; a < heard.size(); ++a) {
                QVERIFY(heard[a].channel != 9);
                QCOMPARE(p.synth.bendRange[size_t(heard[a].channel)], 2.0);
                for (int b = a + 1; b < heard.size(); ++b)
                    QVERIFY2(heard[b].on >= heard[a].off || heard[a].channel != heard[b].channel,
                             qPrintable(QStringLiteral("notes %1 and %2 share a channel").arg(a).arg(b)));
            }
        }
    }

    // A key already at the frequency is not retuned; a just released key is left to fade while
    // another is free, and taken again once it has.
    void keysTakenAgain()
    {
        const MelodyRender once = melody(repeated(), 240);
        const Played p = play(MelodyMidi::serialise(once, MelodyMidi::Options()).value());
        QCOMPARE(p.synth.tuningMessages, 1);

        // 261.63 Hz, then 263 Hz at once after it: both nearest key 60. At 60 bpm a beat is a second.
        MelodyRender m = melody({note(0, 1, 0, 0), note(1, 1, 0, 0), note(5, 1, 0, 0)});
        m.notes[1].cents = 9.0f;
        m.notes[2].cents = 9.0f;
        m.notes[2].date = 2.5f; // 1.5 s after the first ended, 0.5 s after the second
        const Played q = play(MelodyMidi::serialise(m, MelodyMidi::Options()).value());
        QVERIFY2(q.error.isEmpty(), qPrintable(q.error));
        QCOMPARE(q.synth.notes.size(), 3);
        QCOMPARE(q.synth.notes[0].key, 60);
        QVERIFY(q.synth.notes[1].key != 60);
        QCOMPARE(q.synth.notes[2].key, q.synth.notes[1].key); // tuned so already
        // Long after: key 60 has faded and is the nearest.
        m.notes[2].date = 4.0f;
        m.notes[2].cents = 11.0f;
        const Played r = play(MelodyMidi::serialise(m, MelodyMidi::Options()).value());
        QCOMPARE(r.synth.notes[2].key, 60);
    }

    void refusals_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QVector<MelodyRender::Note>>("notes");
        QTest::addColumn<float>("freqRef");
        QTest::addColumn<int>("outOfRange");
        QTest::addColumn<QString>("reason");
        QTest::newRow("sixteen at once, bent") << Variant::PitchBends << QVector<MelodyRender::Note>(16, note(0.5f, 1, 7, 0))
                                               << 261.63f << -1
                                               << QString::fromUtf8("plus de 15 notes sonnent ensemble à la date 0.5 : chacune a "
                                                                    "son canal, et le MIDI n'en a que 15 pour les mélodies");
        QVector<MelodyRender::Note> many;
        for (int k = 0; k < 129; ++k) {
            many << note(1.25f, 1, 0, 0);
            many.last().cents = 40.0f * k - 3000;
        }
        QTest::newRow("129 at once, tuned") << Variant::TuningChanges << many << 261.63f << -1
                                            << QString::fromUtf8("plus de 128 notes sonnent ensemble à la date 1.25");
        many.removeLast();
        QTest::newRow("128 at once, tuned") << Variant::TuningChanges << many << 261.63f << -1 << QString();
        const QVector<MelodyRender::Note> high{note(0, 1, 0, 0), note(1, 1, 0, 2), note(3, 1, 0, 0)};
        QTest::newRow("too high, tuned") << Variant::TuningChanges << high << 4000.0f << 1
                                         << QString::fromUtf8("la note à la date 1 (16000 Hz) sort de l'étendue du MIDI, 8.1758 … 13289.7 Hz");
        QTest::newRow("too high, bent") << Variant::PitchBends << high << 4000.0f << 1
                                        << QString::fromUtf8("la note à la date 1 (16000 Hz) sort de l'étendue du MIDI, 7.94305 … 12911.4 Hz");
        // 8 Hz is below note 0, which a bend reaches from key 0 but no tuning word holds.
        const QVector<MelodyRender::Note> low{note(0, 1, 0, 0), note(2, 1, 0, -2)};
        QTest::newRow("8 Hz, tuned") << Variant::TuningChanges << low << 32.0f << 1
                                     << QString::fromUtf8("la note à la date 2 (8 Hz) sort de l'étendue du MIDI, 8.1758 … 13289.7 Hz");
        QTest::newRow("8 Hz, bent") << Variant::PitchBends << low << 32.0f << -1 << QString();
        // A note that is silent is not played, and not refused.
        QVector<MelodyRender::Note> silent = high;
        silent[1].ampl = 0;
        QTest::newRow("too high but silent") << Variant::TuningChanges << silent << 4000.0f << -1 << QString();
    }
    void refusals()
    {
        QFETCH(Variant, variant);
        QFETCH(QVector<MelodyRender::Note>, notes);
        QFETCH(float, freqRef);
        QFETCH(int, outOfRange);
        QFETCH(QString, reason);
        const MelodyRender m = melody(notes, 60, freqRef);
        QCOMPARE(MelodyMidi::firstNoteOutOfRange(m, variant), outOfRange);
        MelodyMidi::Options options;
        options.variant = variant;
        const FileResult<QByteArray> bytes = MelodyMidi::serialise(m, options);
        if (reason.isEmpty()) {
            QVERIFY2(bytes.ok(), qPrintable(bytes.reason()));
            const Played p = play(bytes.value());
            QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
            return;
        }
        QVERIFY(!bytes.ok());
        QCOMPARE(bytes.problem(), FileProblem::BadValue);
        QCOMPARE(bytes.reason(), reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.mid"));
        QVERIFY(!MelodyMidi::write(path, m, options).ok());
        QVERIFY(!QFile::exists(path));
    }

    // A tempo a file cannot hold: a quarter note is 1 µs to 2^24 − 1 µs.
    void refusedTempo()
    {
        for (const float tempo : {0.0f, 3.5f, float(NAN), 1e9f}) {
            const FileResult<QByteArray> bytes = MelodyMidi::serialise(melody(chords(), tempo), MelodyMidi::Options());
            QVERIFY(!bytes.ok());
            QCOMPARE(bytes.reason(), QString::fromUtf8("le tempo %1 n'est pas un nombre de battements par minute")
                                         .arg(QString::number(double(tempo), 'g', 6)));
        }
        QVERIFY(MelodyMidi::serialise(melody(chords(), 4.0f), MelodyMidi::Options()).ok());
    }

    // Silent notes (no amplitude, or shorter than a tick) are left out.
    void silentNotes()
    {
        const MelodyRender m = melody({note(0, 1, 0, 0, 0.0f), note(1, 0, 2, 0), note(2, 0.0004f, 3, 0), note(3, 1, 4, 0, 0.004f)});
        const Played p = play(MelodyMidi::serialise(m, MelodyMidi::Options()).value());
        QCOMPARE(p.synth.notes.size(), 1);
        QCOMPARE(p.synth.notes[0].velocity, 1);
        QCOMPARE(p.synth.notes[0].on, qint64(3 * 960));
    }

    void velocities_data()
    {
        QTest::addColumn<float>("ampl");
        QTest::addColumn<int>("velocity");
        QTest::newRow("full") << 1.0f << 127;
        QTest::newRow("half") << 0.5f << 64;
        QTest::newRow("a tenth") << 0.1f << 13;
        QTest::newRow("the faintest is 1") << 0.001f << 1;
        QTest::newRow("none") << 0.0f << 0;
        QTest::newRow("below") << -0.5f << 0;
        QTest::newRow("above") << 1.5f << 127;
        QTest::newRow("NaN") << float(NAN) << 0;
    }
    void velocities()
    {
        QFETCH(float, ampl);
        QFETCH(int, velocity);
        QCOMPARE(MelodyMidi::velocity(ampl), velocity);
    }

    // The title as the track's name, the program on every channel used, before any note.
    void titleAndProgram()
    {
        for (const Variant v : {Variant::TuningChanges, Variant::PitchBends}) {
            MelodyMidi::Options options;
            options.variant = v;
            options.title = QString::fromUtf8("Air à la quinte");
            options.program = 74;
            const Played p = play(MelodyMidi::serialise(melody(chords()), options).value());
            QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
            QSet<int> programmed;
            QSet<int> used;
            bool named = false;
            for (const miditest::Event &e : p.file.tracks[0]) {
                if (e.isMeta() && quint8(e.bytes.at(1)) == 0x03)
                    named = e.bytes.mid(2) == options.title.toUtf8();
                if (!e.isMeta() && !e.isSysEx() && e.status() == 0xC0) {
                    QCOMPARE(e.data(0), 74);
                    QCOMPARE(e.tick, qint64(0));
                    programmed << e.channel();
                }
                if (!e.isMeta() && !e.isSysEx() && e.status() == 0x90)
                    used << e.channel();
            }
            QVERIFY(named);
            QCOMPARE(programmed, used);
        }
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("midi");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("mapping");
        QTest::newRow("none") << "/a/air" << "/a/air.mid" << "/a/air.scl" << "/a/air.kbm";
        QTest::newRow(".mid") << "air.mid" << "air.mid" << "air.scl" << "air.kbm";
        QTest::newRow(".MIDI") << "air.MIDI" << "air.MIDI" << "air.scl" << "air.kbm";
        QTest::newRow(".mel") << "air.mel" << "air.mel.mid" << "air.mel.scl" << "air.mel.kbm";
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, midi);
        QFETCH(QString, scale);
        QFETCH(QString, mapping);
        QCOMPARE(MelodyMidi::withExtension(name), midi);
        QCOMPARE(MelodyMidi::scalePath(midi), scale);
        QCOMPARE(MelodyMidi::mappingPath(midi), mapping);
    }

    // The list's scale and keyboard beside the file, read back by the Scala readers: its pitches
    // within its period, the period last, degree 0 on key 60 at the reference frequency.
    void scalaFiles()
    {
        QTemporaryDir dir;
        const FileResult<ScalaFile::Scale> bp = ScalaFile::parse("Bohlen-Pierce\n13\n27/25\n25/21\n9/7\n7/5\n75/49\n5/3\n9/5\n"
                                                          "49/25\n15/7\n7/3\n63/25\n25/9\n3/1\n");
        QVERIFY(bp.ok());
        ListInterv l;
        l.setList(bp->intervals, kBornes);
        l.period = bp->period;
        const QString midi = dir.filePath(QStringLiteral("air.mid"));
        const FileResult<> written = MelodyMidi::writeScalaFiles(midi, l, QStringLiteral("BP"), QStringLiteral("une\nligne"), 196.0);
        QVERIFY2(written.ok(), qPrintable(written.reason()));
        const FileResult<ScalaFile::Scale> scale = ScalaFile::read(dir.filePath(QStringLiteral("air.scl")));
        QVERIFY2(scale.ok(), qPrintable(scale.reason()));
        QCOMPARE(scale->description, QStringLiteral("BP"));
        QCOMPARE(scale->intervals.size(), 14);
        for (int k = 0; k < 14; ++k)
            QVERIFY(std::fabs(scale->intervals[k].cent - bp->intervals[k].cent) < 0.001f);
        QVERIFY(std::fabs(scale->period - 1901.955) < 0.001);
        const FileResult<KeyboardMapping> kbm = KeyboardMapping::read(dir.filePath(QStringLiteral("air.kbm")));
        QVERIFY2(kbm.ok(), qPrintable(kbm.reason()));
        QCOMPARE(kbm->middleNote, 60);
        QCOMPARE(kbm->mapSize, 13);
        QCOMPARE(kbm->octaveDegree, 13);
        double hz = 0;
        QString why;
        QVERIFY(kbm->degreeZeroFrequency(ScalaFile::pitches(scale->intervals), &hz, &why));
        QVERIFY(std::fabs(hz - 196.0) < 1e-6);

        // The scale's file cannot be written: nothing is.
        const QString nowhere = dir.filePath(QStringLiteral("absent/air.mid"));
        const FileResult<> failed = MelodyMidi::writeScalaFiles(nowhere, l, QStringLiteral("BP"), QString(), 196.0);
        QVERIFY(!failed.ok());
        QVERIFY2(failed.reason().startsWith(QString::fromUtf8("Le fichier air.scl n'a pas pu être écrit : ")), qPrintable(failed.reason()));
        QCOMPARE(failed.problem(), FileProblem::NotWritten);
    }

    void failedWrites_data() { zibtest::addFailedWriteRows(); }
    void failedWrites()
    {
        QFETCH(bool, large);
        QVector<MelodyRender::Note> notes;
        for (int k = 0; k < (large ? 3000 : 20); ++k)
            notes << note(k * 0.25f, 0.25f, k % 13, k % 5 - 2);
        const MelodyRender m = melody(notes, 120);
        for (const Variant v : {Variant::TuningChanges, Variant::PitchBends}) {
            MelodyMidi::Options options;
            options.variant = v;
            zibtest::checkFailedWrite(QStringLiteral("air.mid"), [&](const QString &path) {
                const FileResult<> written = MelodyMidi::write(path, m, options);
                if (!written.ok() && !written.reason().startsWith(QString::fromUtf8("Le fichier air.mid n'a pas pu être écrit : ")))
                    qWarning("%s", qPrintable(written.reason()));
                return written.ok();
            });
        }
    }
};

QTEST_GUILESS_MAIN(TestMelodyMidi)
#include "tst_melodymidi.moc"
