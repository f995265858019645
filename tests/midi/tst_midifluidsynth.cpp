// The closed loop: melodies exported as MIDI files, and a list's tuning dump, played by real
// synthesisers (fluidsynth, Debian package fluidsynth, and for the dump itself TiMidity++, package
// timidity, both with the small General MIDI soundfont of timgm6mb-soundfont, its Recorder: a plain
// tone of steady pitch once past its attack), and every note read back with the tuner's "Précise"
// method half a second into it.
//
// TiMidity++ 2.14 takes the bulk tuning dump as the program writes it (F0 7E 7F 08 01 …, 408
// bytes) into the tuning program it names, and a channel plays it once it selects that program
// (registered parameters 4 and 3). It sounds each key within a cent of the dump's frequency, its
// own rounding of pitches (0.93 cent at most, measured on the just scale below).
//
// What fluidsynth 2.3 does with the MIDI Tuning Standard, found by experiment:
// - it follows real-time single note tuning changes (F0 7F dd 08 02 …), and those of the bank
//   forms (08 07, real-time and non-real-time), into its tuning programs; but a channel plays a
//   tuning only once it has selected its program (registered parameters 4 and 3): without the
//   selection, the keys stay equal-tempered;
// - it ignores bulk tuning dumps (F0 7E dd 08 01 …, and 08 04 with a bank), in every form tried:
//   device ID 0 or 7F, 404 to 411 bytes, any checksum, in a file or sent to the library itself.
//   It answers a dump request (08 00, taken only when sent as real-time, 7F) with a dump whose
//   checksum leaves out the device ID and the name. So the dump's 384 frequency bytes are sent
//   to it unchanged, as single note tuning changes of all the keys;
// - it renders a voice's pitch in whole cents: the pitch in cents above MIDI note 0 (the key's
//   tuning, or 100 × key plus the bend) is truncated: tunings 37.3 and 13.686 cents below a key
//   and 12.5 above it sounded 38 and 14 below and 12 above. So a note sounds at the frequency it was
//   sent, truncated to a whole cent; and the degrees of the first list lie 0.05 cent above or
//   below a whole cent (on a reference frequency of MIDI note 60), so that a note sent 0.05 cent
//   too low, or too high, sounds a whole cent off;
// - it bends a channel by 127/128 of the range registered parameter 0 sets (the whole bend down
//   over 2 semitones sounded 199 cents lower, 198.44 truncated, where 200 are asked), and over 2
//   semitones without the parameter;
// - the soundfont's samples are not quite at their keys' pitch (the Recorder 3.05 cents above
//   equal temperament on every key): each note is compared with the same key rendered without
//   tuning or bend, its "reference".
// Each note, sent at its degree's frequency, then sounds within 0.1 cent of that frequency as
// fluidsynth takes it: truncated to a whole cent, and its bend 127/128 of what the file asks.
// Rendering is offline (fluidsynth -F), deterministic, and takes a fraction of a second a file.

#include "MidiReader.h"
#include "intervals/ListInterv.h"
#include "melody/MelodyRender.h"
#include "midi/MelodyMidi.h"
#include "midi/MidiTuning.h"
#include "midi/StandardMidiFile.h"
#include "midi/TuningDump.h"
#include "synth/WavReader.h"
#include "tuner/PreciseDetector.h"

#include <QtTest>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <vector>

Q_DECLARE_METATYPE(MelodyMidi::Variant)

using Variant = MelodyMidi::Variant;
using Rank = StandardMidiFile::Rank;

namespace {

const QString kSoundfont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
constexpr int kRecorder = 74;
constexpr int kRate = 44100;
constexpr int kPoints = 8192;
/// Seconds into a note where its pitch is read: past the attack, whose pitch moves.
constexpr double kSettle = 0.5;
/// Beats a note lasts, and from one note to the next (its release fades meanwhile).
constexpr float kNoteBeats = 2;
constexpr float kNoteSpacing = 2.5f;
constexpr double kTolerance = 0.1; // cents
constexpr double kTimidityTolerance = 1.0; // cents
constexpr float kTempo = 120;      // half a second a beat

/// C4, MIDI note 60, as a float.
const float kMiddleC = 261.6255653f;

const int kBornes[8] = {200, 400, 500, 700, 900, 1100, 1200, 1250};

/// Degrees near the just ones, each 0.05 cent off a whole cent, above it or below.
const QVector<float> kNearWhole{0.0f, 111.95f, 203.05f, 315.95f, 386.05f, 498.05f, 590.95f, 701.95f, 813.05f,
                                884.95f, 1017.05f, 1088.95f};
/// The just scale of 5-limit intonation.
const QVector<float> kJust{0.0f, 111.731f, 203.910f, 315.641f, 386.314f, 498.045f, 590.224f,
                           701.955f, 813.686f, 884.359f, 1017.596f, 1088.269f};

/// The left channel of a WAV file a synthesiser rendered at kRate.
std::vector<float> leftChannel(const QString &out, QString *why)
{
    WavReader reader;
    const FileResult<WavHeader> opened = reader.open(out);
    if (!opened) {
        *why = opened.reason();
        return {};
    }
    if (reader.header().sampleRate != kRate) {
        *why = QStringLiteral("rendered at %1 Hz").arg(reader.header().sampleRate);
        return {};
    }
    const int channels = reader.header().channels;
    std::vector<float> frames(size_t(reader.frames() * channels));
    const qint64 n = reader.read(frames.data(), reader.frames());
    std::vector<float> left(size_t(std::max<qint64>(n, 0)));
    for (size_t k = 0; k < left.size(); ++k)
        left[k] = frames[k * size_t(channels)];
    return left;
}

enum class Synthesiser { Fluidsynth, Timidity };

/// The sound of a MIDI file as a synthesiser renders it with the soundfont, without reverb or
/// chorus: its left channel.
std::vector<float> render(const QByteArray &midi, QString *why, Synthesiser synthesiser = Synthesiser::Fluidsynth)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.mid"));
    const QString out = dir.filePath(QStringLiteral("out.wav"));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(midi) != midi.size()) {
        *why = QStringLiteral("cannot write ") + in;
        return {};
    }
    f.close();
    QString program;
    QStringList arguments;
    if (synthesiser == Synthesiser::Fluidsynth) {
        program = QStringLiteral("fluidsynth");
        arguments = QStringList{QStringLiteral("-n"), QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-R"),
                                QStringLiteral("0"), QStringLiteral("-C"), QStringLiteral("0"), QStringLiteral("-r"),
                                QString::number(kRate), QStringLiteral("-F"), out, kSoundfont, in};
    } else {
        // TiMidity++ reads its instruments from a configuration: the same soundfont alone.
        const QString config = dir.filePath(QStringLiteral("timidity.cfg"));
        QFile c(config);
        if (!c.open(QIODevice::WriteOnly) || c.write(QByteArray("soundfont ") + kSoundfont.toUtf8() + '\n') < 0) {
            *why = QStringLiteral("cannot write ") + config;
            return {};
        }
        c.close();
        program = QStringLiteral("timidity");
        arguments = QStringList{QStringLiteral("-c"), config, QStringLiteral("-Ow"), QStringLiteral("-s"),
                                QString::number(kRate), QStringLiteral("-EFreverb=0"), QStringLiteral("-EFchorus=0"),
                                QStringLiteral("-o"), out, in};
    }
    QProcess p;
    p.start(QStandardPaths::findExecutable(program), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return leftChannel(out, why);
}

/// The pitch "Précise" reads in kPoints samples from `seconds` on, Hz (0 for none).
double pitchAt(const std::vector<float> &sound, double seconds)
{
    const size_t from = size_t(std::lround(seconds * kRate));
    if (from + kPoints > sound.size())
        return 0;
    float peak = 0;
    for (size_t k = 0; k < size_t(kPoints); ++k)
        peak = std::max(peak, std::fabs(sound[from + k]));
    if (!(peak > 0))
        return 0;
    std::vector<qint16> samples(static_cast<size_t>(kPoints));
    for (size_t k = 0; k < samples.size(); ++k)
        samples[k] = qint16(std::lround(sound[from + k] / peak * 30000));
    PreciseDetector detector;
    detector.prepare(kPoints);
    return detector.estimate(samples.data(), kRate);
}

/// The pitch of hz in cents above MIDI note 0 (8.1758 Hz), as fluidsynth takes it on key: the
/// bend from the key taken bendScale times (fluidsynth bends 127/128 of the range the file sets).
double fluidsynthPitch(double hz, int key, double bendScale)
{
    const double cents = 100 * (69 + 12 * std::log2(hz / 440));
    return 100 * key + bendScale * (cents - 100 * key);
}

double frequencyOfPitch(double cents)
{
    return 440 * std::pow(2.0, (cents / 100 - 69) / 12);
}

/// The events of a file as a synthesiser plays them, read by the tests' reader.
QVector<miditest::Note> heard(const QByteArray &midi, QString *why)
{
    const miditest::File file = miditest::read(midi);
    miditest::Synthesiser synth;
    if (!file.error.isEmpty() || file.tracks.size() != 1 || !synth.play(file.tracks[0])) {
        *why = file.error + synth.why;
        return {};
    }
    return synth.notes;
}

/// The same keys on the same channels at the same ticks, with no tuning and no bend: how the
/// soundfont plays each key.
QByteArray reference(const QVector<miditest::Note> &notes)
{
    StandardMidiFile f(MelodyMidi::kTicksPerBeat);
    f.add(0, Rank::Setup, StandardMidiFile::tempo(quint32(std::lround(60e6 / kTempo))));
    QSet<int> channels;
    for (const miditest::Note &n : notes) {
        if (!channels.contains(n.channel))
            f.add(0, Rank::Setup, StandardMidiFile::programChange(n.channel, kRecorder));
        channels << n.channel;
        f.add(n.on, Rank::NoteOn, StandardMidiFile::noteOn(n.channel, n.key, 100));
        f.add(n.off, Rank::NoteOff, StandardMidiFile::noteOff(n.channel, n.key));
    }
    return f.bytes();
}

double seconds(qint64 tick)
{
    return double(tick) / MelodyMidi::kTicksPerBeat * 60.0 / kTempo;
}

double equalTempered(int key)
{
    return 440 * std::pow(2.0, (key - 69) / 12.0);
}

/// Checks that every note of `played` (on its key) sounds in `sound` at its degree's frequency
/// (`wanted`, in the order of the notes) as fluidsynth sounds it: its pitch (fluidsynthPitch)
/// truncated to a whole cent, the key's own error (from `ref`, the reference's sound) taken out.
/// A pitch within `resolution` (cents: half a step of the tuning changes or of the bends) of a
/// whole cent may be sent on either side of it: both are right. Returns the worst deviation, cents.
double checkNotes(const QVector<miditest::Note> &played, const std::vector<float> &sound, const std::vector<float> &ref,
                  const QVector<double> &wanted, double bendScale, double resolution)
{
    double worst = 0;
    for (int k = 0; k < played.size(); ++k) {
        const miditest::Note &n = played[k];
        const double at = seconds(n.on) + kSettle;
        const double measured = pitchAt(sound, at);
        const double keyError = pitchAt(ref, at) / equalTempered(n.key);
        const double pitch = fluidsynthPitch(wanted[k], n.key, bendScale);
        double deviation = INFINITY;
        for (const double side : {-resolution, resolution}) {
            const double d = miditest::cents(measured, frequencyOfPitch(std::floor(pitch + side)) * keyError);
            if (std::fabs(d) < std::fabs(deviation))
                deviation = d;
        }
        if (!(std::fabs(deviation) <= kTolerance))
            qWarning("note %d (key %d, its degree at %.4f Hz): heard at %.4f Hz, %.3f cents off", k, n.key, wanted[k],
                     measured, deviation);
        worst = std::max(worst, std::fabs(deviation));
    }
    return worst;
}

/// Keys 48 … 84 one after the other on channel 0 of f; the frequency of each as the list of degrees
/// on C4 (MIDI note 60) puts it, in the order of the keys.
QVector<double> playKeys(StandardMidiFile &f, const QVector<float> &degrees)
{
    QVector<double> wanted;
    for (int key = 48; key <= 84; ++key) {
        const qint64 on = qint64(std::lround((key - 48) * kNoteSpacing * MelodyMidi::kTicksPerBeat));
        f.add(on, Rank::NoteOn, StandardMidiFile::noteOn(0, key, 100));
        f.add(on + qint64(kNoteBeats * MelodyMidi::kTicksPerBeat), Rank::NoteOff, StandardMidiFile::noteOff(0, key));
        const int degree = ((key - 60) % 12 + 12) % 12;
        wanted << double(kMiddleC) * std::pow(2.0, std::floor((key - 60) / 12.0) + double(degrees[degree]) / 1200.0);
    }
    return wanted;
}

MelodyRender melodyOn(const QVector<float> &degrees, float freqRef)
{
    MelodyRender m;
    m.tempo = kTempo;
    m.freqRef = freqRef;
    // Every degree, in three octaves, one after the other.
    int k = 0;
    for (int oct = -1; oct <= 1; ++oct) {
        for (const float cents : degrees) {
            MelodyRender::Note n;
            n.date = kNoteSpacing * float(k++);
            n.dur = kNoteBeats;
            n.ampl = 0.8f;
            n.cents = cents;
            n.oct = oct;
            m.notes << n;
        }
    }
    return m;
}

} // namespace

class TestMidiFluidsynth : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("fluidsynth")).isEmpty(),
                 "fluidsynth is missing: install Debian's fluidsynth package");
        QVERIFY2(QFile::exists(kSoundfont), "TimGM6mb.sf2 is missing: install Debian's timgm6mb-soundfont package");
    }

    void melodies_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QVector<float>>("degrees");
        QTest::addColumn<float>("freqRef");
        for (const Variant v : {Variant::TuningChanges, Variant::PitchBends}) {
            const char *name = v == Variant::TuningChanges ? "tuning changes" : "pitch bends";
            QTest::addRow("%s, 0.05 cent off whole cents", name) << v << kNearWhole << kMiddleC;
            QTest::addRow("%s, just intonation on A 440", name) << v << kJust << 440.0f;
        }
    }
    void melodies()
    {
        QFETCH(Variant, variant);
        QFETCH(QVector<float>, degrees);
        QFETCH(float, freqRef);
        const MelodyRender m = melodyOn(degrees, freqRef);
        MelodyMidi::Options options;
        options.variant = variant;
        options.program = kRecorder;
        const FileResult<QByteArray> midi = MelodyMidi::serialise(m, options);
        QVERIFY2(midi.ok(), qPrintable(midi.reason()));

        QString why;
        const QVector<miditest::Note> played = heard(midi.value(), &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(played.size(), m.notes.size());
        QVector<double> wanted;
        for (const MelodyRender::Note &n : m.notes)
            wanted << double(freqRef) * std::pow(2.0, n.oct + double(n.cents) / 1200);

        const std::vector<float> sound = render(midi.value(), &why);
        QVERIFY2(!sound.empty(), qPrintable(why));
        const std::vector<float> ref = render(reference(played), &why);
        QVERIFY2(!ref.empty(), qPrintable(why));
        const bool bent = variant == Variant::PitchBends;
        const double worst = checkNotes(played, sound, ref, wanted, bent ? 127.0 / 128 : 1.0,
                                        bent ? 100.0 / 8192 : 50.0 / 16384);
        QVERIFY2(worst <= kTolerance, qPrintable(QStringLiteral("%1 cents off").arg(worst)));
    }

    // The dump of a list retunes keys 48 … 84 to it: its frequency bytes, sent as single note
    // tuning changes since fluidsynth takes no dump, sound each key at its degree.
    void dump()
    {
        ListInterv l;
        for (int k = 0; k <= kNearWhole.size(); ++k) {
            Interval i;
            i.cent = k < kNearWhole.size() ? kNearWhole[k] : 1200.0f;
            i.frac = float(std::exp2(i.cent / 1200.0));
            l.addInterv(&i, kBornes);
        }
        const FileResult<TuningDump::Dump> dump = TuningDump::dump(l, double(kMiddleC), QStringLiteral("Presque juste"));
        QVERIFY2(dump.ok(), qPrintable(dump.reason()));
        const QByteArray &bytes = dump->bytes;
        QCOMPARE(bytes.size(), 408);
        QCOMPARE(bytes.left(5), QByteArray("\xF0\x7E\x7F\x08\x01"));

        // The words of keys 0 … 63 and 64 … 127, unchanged, as fluidsynth takes them.
        StandardMidiFile f(MelodyMidi::kTicksPerBeat);
        f.add(0, Rank::Setup, StandardMidiFile::tempo(quint32(std::lround(60e6 / kTempo))));
        f.add(0, Rank::Setup, StandardMidiFile::programChange(0, kRecorder));
        for (int half = 0; half < 2; ++half) {
            QByteArray change("\xF0\x7F\x7F\x08\x02\x00\x40", 7);
            for (int key = 64 * half; key < 64 * (half + 1); ++key)
                change += char(key) + bytes.mid(22 + 3 * key, 3);
            change += char(0xF7);
            f.add(0, Rank::Tuning, StandardMidiFile::sysEx(change));
        }
        for (const QByteArray &c : MidiTuning::tuningSelection(0, 0, 0))
            f.add(0, Rank::Setup, c);
        const QVector<double> wanted = playKeys(f, kNearWhole);
        const QByteArray midi = f.bytes();

        QString why;
        const QVector<miditest::Note> played = heard(midi, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(played.size(), 37);
        const std::vector<float> sound = render(midi, &why);
        QVERIFY2(!sound.empty(), qPrintable(why));
        const std::vector<float> ref = render(reference(played), &why);
        QVERIFY2(!ref.empty(), qPrintable(why));
        const double worst = checkNotes(played, sound, ref, wanted, 1.0, 50.0 / 16384);
        QVERIFY2(worst <= kTolerance, qPrintable(QStringLiteral("%1 cents off").arg(worst)));
    }

    // The dump itself, as the program writes it to a .syx file, retunes a synthesiser that takes
    // dumps: TiMidity++ (Debian package timidity), sent the dump's bytes unchanged, then the
    // selection of its tuning program; keys 48 … 84 sound at the degrees of the just scale on C4.
    void dumpRetunesTimidity()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("timidity")).isEmpty())
            QFAIL("timidity is missing: install Debian's timidity package");
        ListInterv l;
        for (int k = 0; k <= kJust.size(); ++k) {
            Interval i;
            i.cent = k < kJust.size() ? kJust[k] : 1200.0f;
            i.frac = float(std::exp2(i.cent / 1200.0));
            l.addInterv(&i, kBornes);
        }
        const int program = 5;
        const FileResult<TuningDump::Dump> dump =
            TuningDump::dump(l, double(kMiddleC), QString::fromUtf8("Juste sur Do"), program);
        QVERIFY2(dump.ok(), qPrintable(dump.reason()));

        StandardMidiFile f(MelodyMidi::kTicksPerBeat);
        f.add(0, Rank::Setup, StandardMidiFile::tempo(quint32(std::lround(60e6 / kTempo))));
        f.add(0, Rank::Setup, StandardMidiFile::programChange(0, kRecorder));
        f.add(0, Rank::Tuning, StandardMidiFile::sysEx(dump->bytes));
        for (const QByteArray &c : MidiTuning::tuningSelection(0, 0, program))
            f.add(0, Rank::Setup, c);
        const QVector<double> wanted = playKeys(f, kJust);
        const QByteArray midi = f.bytes();
        QString why;
        const QVector<miditest::Note> played = heard(midi, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(played.size(), 37);
        const std::vector<float> sound = render(midi, &why, Synthesiser::Timidity);
        QVERIFY2(!sound.empty(), qPrintable(why));
        const std::vector<float> ref = render(reference(played), &why, Synthesiser::Timidity);
        QVERIFY2(!ref.empty(), qPrintable(why));

        double worst = 0;
        for (int k = 0; k < played.size(); ++k) {
            const double at = seconds(played[k].on) + kSettle;
            const double keyError = pitchAt(ref, at) / equalTempered(played[k].key);
            const double deviation = miditest::cents(pitchAt(sound, at), wanted[k] * keyError);
            if (!(std::fabs(deviation) <= kTimidityTolerance))
                qWarning("key %d: %.3f cents from its degree at %.4f Hz", played[k].key, deviation, wanted[k]);
            worst = std::max(worst, std::fabs(deviation));
        }
        QVERIFY2(worst <= kTimidityTolerance, qPrintable(QStringLiteral("%1 cents off").arg(worst)));
    }
};

QTEST_GUILESS_MAIN(TestMidiFluidsynth)
#include "tst_midifluidsynth.moc"
