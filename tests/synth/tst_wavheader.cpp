// The header of a WAV file the program reads: what it takes (the program's own files, other
// integer and floating-point layouts), what it refuses and why, and that a header lying about
// its sizes sends it nowhere outside the file.

#include "synth/SyntheseSave.h"
#include "synth/WavFile.h"
#include "synth/WavHeader.h"

#include <QtTest>

#include <QBuffer>
#include <QtEndian>

namespace {

// Writes the low 16 bits of v in little-endian order, as WAV header fields are stored.
QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

// Keeps only the low 32 bits of v, so -1 becomes 0xFFFFFFFF; the rows use this to write rates and
// lengths no valid file holds.
QByteArray le32(qint64 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(quint32(v), b.data());
    return b;
}

// A chunk is its 4-byte tag, the body length, the body, and one pad byte after an odd body that
// the length leaves out; chunk("junk", "abc") is 12 bytes with a length field of 3.
QByteArray chunk(const char *tag, const QByteArray &body)
{
    return QByteArray(tag, 4) + le32(body.size()) + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

// A plain 16-byte format body. blockAlign defaults to the frame size, channels × bits / 8 (4 for
// 16-bit stereo). A non-negative blockAlign overrides that default, and the byte rate is still
// rate × block.
QByteArray fmt(int tag, int channels, int rate, int bits, int blockAlign = -1)
{
    const int block = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(qint64(rate) * block) + le16(block) + le16(bits));
}

// An extensible format whose sub-format GUID starts with subTag.
QByteArray extensible(int subTag, int channels, int rate, int bits)
{
    const int block = channels * bits / 8;
    // The body is 40 bytes: the 16 plain fields, cbSize 22, the valid bits, a zero channel mask,
    // then the 16-byte GUID whose first two bytes are subTag.
    return chunk("fmt ", le16(0xFFFE) + le16(channels) + le32(rate) + le32(qint64(rate) * block) + le16(block) +
                             le16(bits) + le16(22) + le16(bits) + le32(0) + le16(subTag) +
                             QByteArray::fromHex("000000001000800000aa00389b71"));
}

QByteArray riff(const QByteArray &chunks)
{
    // The RIFF length counts the "WAVE" form type plus every chunk, but not the 8 bytes before it.
    return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks;
}

WavHeader check(QByteArray bytes)
{
    // bytes is taken by value, so the buffer points at a copy that lives until read returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return WavHeader::read(&buffer);
}

} // namespace

class TestWavHeader : public QObject
{
    Q_OBJECT

private slots:
    void cases_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("problem");
        QTest::addColumn<int>("dataBytes");

        // 200 bytes is a whole number of frames for every accepted layout below except 24-bit,
        // which gets 198 bytes, that is 66 three-byte frames.
        const QByteArray pcm(200, '\x11');
        QTest::newRow("mono 16-bit") << riff(fmt(1, 1, 44100, 16) + chunk("data", pcm)) << int(WavHeader::None) << 200;
        QTest::newRow("stereo 8-bit at 8000") << riff(fmt(1, 2, 8000, 8) + chunk("data", pcm)) << int(WavHeader::None) << 200;
        QTest::newRow("chunks before fmt, odd sizes padded")
            << riff(chunk("junk", "abc") + chunk("LIST", "INFOx") + fmt(1, 1, 22050, 16) + chunk("data", pcm))
            << int(WavHeader::None) << 200;
        // mid(8) drops the tag and length of a plain fmt chunk, leaving its 16-byte body, and a
        // zero cbSize is appended.
        QTest::newRow("fmt of 18 bytes") << riff(chunk("fmt ", fmt(1, 1, 44100, 16).mid(8) + le16(0)) + chunk("data", pcm))
                                         << int(WavHeader::None) << 200;
        // The data length claims 100000 bytes but only 200 follow, and dataBytes must be cut down
        // to what the file holds.
        QTest::newRow("data cut by the end of the file")
            << riff(fmt(1, 1, 44100, 16)) + "data" + le32(100000) + pcm << int(WavHeader::None) << 200;
        QTest::newRow("one frame") << riff(fmt(1, 2, 44100, 16) + chunk("data", QByteArray(4, '\0'))) << int(WavHeader::None) << 4;

        QTest::newRow("empty") << QByteArray() << int(WavHeader::NotRiffWave) << 0;
        QTest::newRow("text") << QByteArray("not a sound at all\n") << int(WavHeader::NotRiffWave) << 0;
        // It starts like a RIFF file, but its form type is not WAVE.
        QTest::newRow("RIFF AVI") << QByteArray("RIFF\x10\0\0\0AVI LIST", 16) << int(WavHeader::NotRiffWave) << 0;
        QTest::newRow("big-endian RIFX") << QByteArray("RIFX") + le32(4) + "WAVE" << int(WavHeader::NotRiffWave) << 0;
        QTest::newRow("header only") << riff(QByteArray()) << int(WavHeader::NoFormat) << 0;
        // A data chunk met before any fmt chunk gives NoFormat, because the format is not yet
        // known.
        QTest::newRow("data before fmt") << riff(chunk("data", pcm) + fmt(1, 1, 44100, 16)) << int(WavHeader::NoFormat) << 0;
        QTest::newRow("fmt too short") << riff(chunk("fmt ", le16(1) + le16(1) + le32(44100)) + chunk("data", pcm))
                                       << int(WavHeader::NoFormat) << 0;
        // The 12-byte RIFF header plus the 8-byte chunk header leave only 10 of the 16 format
        // bytes within the first 30.
        QTest::newRow("fmt cut by the end") << riff(fmt(1, 1, 44100, 16)).left(30) << int(WavHeader::NoFormat) << 0;
        QTest::newRow("32-bit floating point") << riff(fmt(3, 1, 44100, 32) + chunk("data", pcm)) << int(WavHeader::None) << 200;
        QTest::newRow("64-bit floating point") << riff(fmt(3, 1, 44100, 64) + chunk("data", pcm)) << int(WavHeader::None) << 200;
        QTest::newRow("16-bit floating point") << riff(fmt(3, 1, 44100, 16) + chunk("data", pcm)) << int(WavHeader::BadLayout) << 0;
        QTest::newRow("extensible PCM") << riff(extensible(1, 2, 44100, 16) + chunk("data", pcm)) << int(WavHeader::None) << 200;
        QTest::newRow("extensible float") << riff(extensible(3, 2, 44100, 32) + chunk("data", pcm)) << int(WavHeader::None) << 200;
        QTest::newRow("extensible ADPCM") << riff(extensible(2, 1, 44100, 16) + chunk("data", pcm)) << int(WavHeader::NotPcm) << 0;
        // Tag 0xFFFE with only the 16-byte plain body, so there is no sub-format to read.
        QTest::newRow("extensible without its sub-format") << riff(fmt(0xFFFE, 2, 44100, 16) + chunk("data", pcm))
                                                           << int(WavHeader::NoFormat) << 0;
        QTest::newRow("ADPCM") << riff(fmt(2, 1, 44100, 4) + chunk("data", pcm)) << int(WavHeader::NotPcm) << 0;
        QTest::newRow("24 bits") << riff(fmt(1, 1, 44100, 24) + chunk("data", pcm.left(198))) << int(WavHeader::None) << 198;
        QTest::newRow("32 bits stereo") << riff(fmt(1, 2, 96000, 32) + chunk("data", pcm)) << int(WavHeader::None) << 200;
        QTest::newRow("12 bits") << riff(fmt(1, 1, 44100, 12) + chunk("data", pcm)) << int(WavHeader::BadLayout) << 0;
        QTest::newRow("no channel") << riff(fmt(1, 0, 44100, 16) + chunk("data", pcm)) << int(WavHeader::BadLayout) << 0;
        QTest::newRow("9 channels") << riff(fmt(1, 9, 44100, 16) + chunk("data", pcm)) << int(WavHeader::BadLayout) << 0;
        QTest::newRow("rate 0") << riff(fmt(1, 1, 0, 16) + chunk("data", pcm)) << int(WavHeader::BadLayout) << 0;
        // le32(-1) writes a rate of 4294967295.
        QTest::newRow("rate 4 GHz") << riff(fmt(1, 1, -1, 16) + chunk("data", pcm)) << int(WavHeader::BadLayout) << 0;
        // Stereo 16-bit needs a block of 4, but 2 is declared.
        QTest::newRow("frame size wrong") << riff(fmt(1, 2, 44100, 16, 2) + chunk("data", pcm)) << int(WavHeader::BadLayout) << 0;
        QTest::newRow("no data") << riff(fmt(1, 1, 44100, 16)) << int(WavHeader::NoData) << 0;
        QTest::newRow("empty data") << riff(fmt(1, 1, 44100, 16) + chunk("data", QByteArray())) << int(WavHeader::NoData) << 0;
        // Three bytes are less than one 4-byte stereo frame.
        QTest::newRow("less than a frame") << riff(fmt(1, 2, 44100, 16) + chunk("data", "abc")) << int(WavHeader::NoData) << 0;
        // The LIST length reaches far past the end of the bytes, so the data chunk after it is
        // never reached.
        QTest::newRow("a chunk of 4 GB before data")
            << riff(fmt(1, 1, 44100, 16)) + "LIST" + le32(0xFFFFFFFF) + chunk("data", pcm) << int(WavHeader::NoData) << 0;
        // fmt plus kMaxChunks empty chunks come before data, and the chunk limit stops the search
        // before data is found.
        QByteArray many;
        for (int i = 0; i < WavHeader::kMaxChunks; ++i)
            many += chunk("pad ", QByteArray());
        QTest::newRow("data after too many chunks") << riff(fmt(1, 1, 44100, 16) + many + chunk("data", pcm))
                                                    << int(WavHeader::NoData) << 0;
    }

    void cases()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, problem);
        QFETCH(int, dataBytes);
        const WavHeader h = check(bytes);
        QCOMPARE(int(h.problem), problem);
        QCOMPARE(h.playable(), problem == WavHeader::None);
        if (h.playable()) {
            QCOMPARE(h.dataBytes, qint64(dataBytes));
            // dataOffset points just past the data chunk's tag and length, so the 4 bytes 8 before
            // it must read "data".
            QCOMPARE(bytes.mid(int(h.dataOffset) - 8, 4), QByteArray("data"));
            // The reported range must lie inside the bytes, including the row whose data length
            // claims more.
            QVERIFY(h.dataOffset + h.dataBytes <= bytes.size());
        }
    }

    // The main window's and the melody editor's files pass, with what they say of themselves.
    void programsOwnFiles_data()
    {
        QTest::addColumn<int>("rate");
        QTest::newRow("22050") << 22050;
        QTest::newRow("48000") << 48000;
    }
    void programsOwnFiles()
    {
        QFETCH(int, rate);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("la.wav"));
        QVERIFY(syntheseSave(440.f, 0.5f, 0, float(rate), &path));
        const FileResult<WavHeader> read = WavFile::read(path);
        QVERIFY2(read.ok(), qPrintable(read.reason()));
        const WavHeader &h = read.value();
        QVERIFY(h.playable());
        QCOMPARE(h.channels, 1);
        QCOMPARE(h.bitsPerSample, 16);
        QCOMPARE(h.sampleRate, rate);
        // For example, at 22050 Hz, 0.5 s × 2 bytes per sample gives 22050 bytes.
        QCOMPARE(h.dataBytes, qint64(rate)); // half a second of 2-byte samples
        // Nothing follows the data chunk; it ends exactly at the end of the file.
        QCOMPARE(h.dataOffset + h.dataBytes, QFileInfo(path).size());

        QCOMPARE(WavFile::read(dir.filePath(QStringLiteral("absent.wav"))).problem(), FileProblem::Missing);
        // A directory path is refused too; the test does not fix which problem is reported.
        QVERIFY(!WavFile::read(dir.path()).ok());
    }
};

QTEST_APPLESS_MAIN(TestWavHeader)
#include "tst_wavheader.moc"
