// WAV files read as numbers: every sample encoding the reader takes, files cut short, and the
// 16-bit copy the sound-file player hands to QSound instead of the file itself.

#include "synth/LecteurFichier.h"
#include "synth/WavFile.h"
#include "synth/WavReader.h"

#include <QtTest>

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Writes the low `bytes` bytes of v in little-endian order; le(0x123456, 3) gives 56 34 12.
QByteArray le(quint64 v, int bytes)
{
    QByteArray b;
    for (int k = 0; k < bytes; ++k)
        b.append(char((v >> (8 * k)) & 0xFF));
    return b;
}

/// One sample of value v (within ±1) in the encoding of a format tag 1 or 3 file.
QByteArray encode(double v, int bits, bool floating)
{
    // Floating samples copy the bit pattern of the float or double through memcpy.
    if (floating && bits == 32) {
        const float f = float(v);
        quint32 u;
        std::memcpy(&u, &f, 4);
        return le(u, 4);
    }
    if (floating) {
        quint64 u;
        std::memcpy(&u, &v, 8);
        return le(u, 8);
    }
    // 8-bit samples are unsigned with 128 as zero: -0.5 gives 64 and 0.9 gives 243.
    if (bits == 8)
        return le(quint64(128 + std::lround(v * 128)), 1);
    // Other integer widths are signed at a scale of 2^(bits-1); the quint64 cast keeps the two's
    // complement bits, so 24-bit -0.5 is -4194304, which le writes as 00 00 C0.
    const qint64 s = std::llround(v * double(1LL << (bits - 1)));
    return le(quint64(s), bits / 8);
}

/// A WAV file of `frames` frames whose sample of channel c in frame i is value(i, c).
QByteArray wavFile(int tag, int channels, int rate, int bits, const std::vector<double> &interleaved,
                   qint64 declaredDataBytes = -1)
{
    // Extensible files are floating only at 64 bits; an extensible file of any other width is
    // written as integer with sub-format 1.
    const bool floating = tag == 3 || (tag == 0xFFFE && bits == 64);
    QByteArray data;
    for (double v : interleaved)
        data += encode(v, bits, floating);
    // No pad bytes are written; for tags 1 and 3 the header comes to 12 + 8 + 16 + 8 = 44 bytes,
    // which playableCopy relies on.
    const int block = channels * bits / 8;
    QByteArray format = le(quint64(tag), 2) + le(quint64(channels), 2) + le(quint64(rate), 4) +
                        le(quint64(rate) * quint64(block), 4) + le(quint64(block), 2) + le(quint64(bits), 2);
    if (tag == 0xFFFE) {
        // cbSize, valid bits, channel mask, then the sub-format GUID starting with its tag.
        format += le(22, 2) + le(quint64(bits), 2) + le(0, 4) + le(floating ? 3 : 1, 2) +
                  QByteArray::fromHex("000000001000800000aa00389b71");
    }
    // A non-negative declaredDataBytes replaces the real data length, so the header can claim more
    // than the file holds.
    QByteArray file = "WAVEfmt " + le(quint64(format.size()), 4) + format + "data" +
                      le(quint64(declaredDataBytes >= 0 ? declaredDataBytes : data.size()), 4) + data;
    // The RIFF length counts "WAVE" and everything after it.
    return "RIFF" + le(quint64(file.size()), 4) + file;
}

std::vector<double> testSignal(int frames, int channels)
{
    std::vector<double> v;
    // Amplitude 0.9 keeps every encoding below full scale, i + 1 makes the first frame nonzero,
    // and the frequency grows with the channel, so swapped channels would not match.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            v.push_back(0.9 * std::sin(0.05 * (i + 1) * (c + 1)));
    return v;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    // Any failure to write the whole file aborts the run through qFatal.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestWavReader : public QObject
{
    Q_OBJECT

private slots:
    void encodings_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<double>("step"); // the encoding's resolution at full scale 1
        QTest::newRow("8-bit") << 1 << 1 << 8 << 1.0 / 128;
        QTest::newRow("16-bit stereo") << 1 << 2 << 16 << 1.0 / 32768;
        QTest::newRow("24-bit") << 1 << 1 << 24 << 1.0 / 8388608;
        QTest::newRow("32-bit") << 1 << 1 << 32 << 1e-7;
        QTest::newRow("32-bit float") << 3 << 2 << 32 << 1e-7;
        QTest::newRow("64-bit float") << 3 << 1 << 64 << 1e-7;
        QTest::newRow("extensible 24-bit") << 0xFFFE << 2 << 24 << 1.0 / 8388608;
        QTest::newRow("extensible 64-bit float") << 0xFFFE << 1 << 64 << 1e-7;
        QTest::newRow("8 channels 16-bit") << 1 << 8 << 16 << 1.0 / 32768;
    }

    // Every sample comes back within half a step of its encoding, read in odd blocks.
    void encodings()
    {
        QFETCH(int, tag);
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(double, step);
        // Reading 1001 frames 97 at a time gives 10 full blocks and a final partial read of 31.
        const int frames = 1001;
        const std::vector<double> signal = testSignal(frames, channels);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("s.wav"), wavFile(tag, channels, 32000, bits, signal));
        WavReader reader;
        const FileResult<WavHeader> opened = reader.open(path);
        QVERIFY2(opened.ok(), qPrintable(opened.reason()));
        QCOMPARE(opened->channels, channels);
        QCOMPARE(reader.frames(), qint64(frames));
        QCOMPARE(reader.header().channels, channels);
        QCOMPARE(reader.header().sampleRate, 32000);
        std::vector<float> got;
        std::vector<float> block(size_t(97 * channels));
        qint64 n;
        // read returns a count of frames, so n × channels floats of the block are valid.
        while ((n = reader.read(block.data(), 97)) > 0)
            got.insert(got.end(), block.begin(), block.begin() + n * channels);
        // The loop must end on 0, the end of the samples, and not on -1.
        QCOMPARE(n, qint64(0));
        QCOMPARE(got.size(), signal.size());
        // Half a step covers rounding to the encoding, and 1e-7 more covers float results; the
        // same bound applies to the 32-bit and floating rows, whose step is 1e-7.
        for (size_t i = 0; i < got.size(); ++i)
            QVERIFY2(std::fabs(got[i] - signal[i]) <= step * 0.5 + 1e-7,
                     qPrintable(QStringLiteral("sample %1: %2 for %3").arg(i).arg(got[i]).arg(signal[i])));
    }

    // A file whose "data" says more than it holds reads the whole frames it holds.
    void cutShortReadsWhatItHolds()
    {
        const std::vector<double> signal = testSignal(1000, 2);
        QByteArray bytes = wavFile(1, 2, 44100, 24, signal);
        // 24-bit stereo frames are 6 bytes, so 6000 data bytes minus 2402 leave 3598: 599 whole
        // frames and 4 bytes of a partial one.
        bytes.chop(3 * 2 * 400 + 2); // 400 frames and part of another gone
        QTemporaryDir dir;
        WavReader reader;
        QVERIFY(reader.open(writeFile(dir, QStringLiteral("cut.wav"), bytes)).ok());
        QCOMPARE(reader.frames(), qint64(599));
        std::vector<float> got(size_t(2 * 1000));
        QCOMPARE(reader.read(got.data(), 1000), qint64(599));
        // The second channel of the last whole frame still decodes to its value.
        QVERIFY(std::fabs(got[2 * 598 + 1] - signal[2 * 598 + 1]) < 1e-6);
        // Another read after the end returns 0.
        QCOMPARE(reader.read(got.data(), 1000), qint64(0));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a sound\n");
        // A data chunk that is present but empty.
        QTest::newRow("header without samples") << wavFile(1, 1, 44100, 16, {});
        QTest::newRow("compressed") << wavFile(2, 1, 44100, 16, testSignal(10, 1));
        QTest::newRow("16-bit float") << wavFile(3, 1, 44100, 16, testSignal(10, 1));
    }

    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        WavReader reader;
        const FileResult<WavHeader> bad = reader.open(writeFile(dir, QStringLiteral("bad.wav"), bytes));
        QCOMPARE(bad.problem(), FileProblem::Malformed);
        QVERIFY(!bad.reason().isEmpty());
        float sample;
        // After a failed open, read reports -1, unlike the 0 that marks the end of a good file.
        QCOMPARE(reader.read(&sample, 1), qint64(-1));
        // The same from the bytes, as from the file.
        const FileResult<WavHeader> parsed = WavFile::parse(bytes);
        QCOMPARE(parsed.problem(), FileProblem::Malformed);
        // Parsing the same bytes in memory must give the same problem and the same reason text.
        QCOMPARE(parsed.reason(), bad.reason());
        const FileResult<WavHeader> absent = reader.open(dir.filePath(QStringLiteral("absent.wav")));
        QCOMPARE(absent.problem(), FileProblem::Missing);
        QVERIFY(!absent.reason().isEmpty());
    }

    void playableCopy_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("chop"); // bytes cut from the end of the file
        QTest::newRow("16-bit mono, the copy is the same samples") << 1 << 1 << 16 << 0;
        // 16-bit mono holds 4000 data bytes; cutting 501 leaves 1749 whole frames and one stray
        // byte.
        QTest::newRow("16-bit cut short") << 1 << 1 << 16 << 501;
        QTest::newRow("24-bit stereo") << 1 << 2 << 24 << 0;
        // 8000 data bytes minus 1000 leave 1750 four-byte frames.
        QTest::newRow("32-bit float cut short") << 3 << 1 << 32 << 1000;
        QTest::newRow("three channels mixed into one") << 1 << 3 << 16 << 0;
    }

    // The copy QSound plays: a 44-byte header whose sizes are the samples it holds, 16-bit
    // samples at the file's rate, one or two channels.
    void playableCopy()
    {
        QFETCH(int, tag);
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(int, chop);
        const int frames = 2000;
        const std::vector<double> signal = testSignal(frames, channels);
        QByteArray bytes = wavFile(tag, channels, 22050, bits, signal);
        bytes.chop(chop);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("f.wav"), bytes);
        // wavFile's 44-byte header leaves (size − 44) / frame size whole frames; integer division
        // drops any partial frame.
        const qint64 held = (bytes.size() - 44) / (channels * bits / 8);

        QByteArray copy;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::WriteOnly);
        QString why;
        QVERIFY2(writePlayableCopy(path, &buffer, &why), qPrintable(why));
        buffer.close();

        // One or two channels are kept as they are; more are mixed into one.
        const int out = channels <= 2 ? channels : 1;
        QCOMPARE(copy.size(), int(44 + held * out * 2));
        buffer.open(QIODevice::ReadOnly);
        const WavHeader h = WavHeader::read(&buffer);
        QVERIFY(h.playable());
        QCOMPARE(h.floatingPoint, false);
        QCOMPARE(h.bitsPerSample, 16);
        QCOMPARE(h.channels, out);
        QCOMPARE(h.sampleRate, 22050);
        QCOMPARE(h.dataOffset, qint64(44));
        QCOMPARE(h.dataBytes, held * out * 2);
        // The RIFF length field must be the copy's size minus its first 8 bytes.
        QCOMPARE(qFromLittleEndian<quint32>(copy.constData() + 4), quint32(copy.size() - 8));
        for (qint64 f = 0; f < held; ++f) {
            for (int c = 0; c < out; ++c) {
                double expected = 0;
                if (out == channels) {
                    expected = signal[size_t(f * channels + c)];
                } else {
                    // The mixed channel is expected to be the mean of the source channels, each
                    // contributing 1/channels.
                    for (int k = 0; k < channels; ++k)
                        expected += signal[size_t(f * channels + k)] / channels;
                }
                const int sample = qFromLittleEndian<qint16>(copy.constData() + 44 + 2 * (f * out + c));
                // Each sample must be within one unit of the source value at scale 32768.
                QVERIFY2(std::abs(sample - expected * 32768) <= 1.0,
                         qPrintable(QStringLiteral("frame %1: %2 for %3").arg(f).arg(sample).arg(expected * 32768)));
            }
        }
    }

    // Floating-point samples beyond full scale are clipped, and not-a-number is silence.
    void playableCopyBoundsFloatingPoint()
    {
        // 2.0 and -3.0 are beyond full scale, and 1e300 is beyond the range of any float.
        const std::vector<double> signal = {2.0, -3.0, std::nan(""), 1e300, 0.5};
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("loud.wav"), wavFile(3, 1, 44100, 64, signal));
        QByteArray copy;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(writePlayableCopy(path, &buffer));
        // Five 2-byte samples follow the 44-byte header.
        QCOMPARE(copy.size(), 44 + 10);
        // 0.5 × 32768 gives 16384.
        const qint16 expected[] = {32767, -32768, 0, 32767, 16384};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(qFromLittleEndian<qint16>(copy.constData() + 44 + 2 * i), expected[i]);
    }
};

QTEST_APPLESS_MAIN(TestWavReader)
#include "tst_wavreader.moc"
