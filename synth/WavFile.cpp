/*
 * Writes mono 16-bit PCM WAV files and reads WAV headers, passing the reading on to WavHeader and
 * WavReader. Both writing paths share writeHeader and writeSamples: ecritHeadFlux writes to a
 * caller's stream, and WavWriter writes to a SafeFile. writeHeader checks the sizes before it
 * writes any byte. WavWriter needs begin(), then any number of append() calls, then commit().
 */
#include "synth/WavFile.h"

#include "synth/WavReader.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// A float as an unsigned 32-bit header field, truncated; NaN and negatives give 0.
quint32 truncatedField(double v)
{
    // Written as !(v > 0) so that NaN, for which every comparison is false, gives 0 along with
    // zero and negatives. For example, 44100.7 gives 44100.
    if (!(v > 0.0))
        return 0;
    if (v >= 4294967295.0)
        return std::numeric_limits<quint32>::max();
    return quint32(v);
}

void writeTag(QDataStream *flux, const char *tag)
{
    flux->writeRawData(tag, 4);
}

void writeSamples(QDataStream *flux, const short *donnees, qint64 n)
{
    // Samples go out in blocks of at most 2^20, so the byte count 2·m stays well inside an int. On
    // a little-endian host the shorts are already in file order and are written straight from
    // donnees.
    constexpr qint64 kChunk = 1 << 20;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    for (qint64 start = 0; start < n; start += kChunk) {
        const qint64 m = std::min(kChunk, n - start);
        flux->writeRawData(reinterpret_cast<const char *>(donnees + start), int(2 * m));
    }
#else
    // On a big-endian host each block is first swapped into this buffer, which is sized for one
    // block, or for n when n is smaller.
    std::vector<qint16> bloc(std::min(kChunk, n));
    for (qint64 start = 0; start < n; start += kChunk) {
        const qint64 m = std::min(kChunk, n - start);
        qToLittleEndian<qint16>(donnees + start, m, bloc.data());
        flux->writeRawData(reinterpret_cast<const char *>(bloc.data()), int(2 * m));
    }
#endif
}

// Everything ecritHeadFlux writes before the samples, for n samples to follow.
bool writeHeader(QDataStream *flux, qint64 n, float freqEch, QString *commentaire)
{
    if (!flux)
        return false;
    QString vide;
    if (!commentaire)
        commentaire = &vide;
    // The pad lands in the caller's string, so afterwards the caller holds the comment exactly as
    // written. With no comment, an empty local string gives an ICMT of length 0.
    if (commentaire->size() % 2 != 0)
        commentaire->append(QLatin1Char(' '));
    const QByteArray texte = commentaire->toLatin1();
    const qint64 l = texte.size();
    // This counts everything after the first eight bytes. For example, the comment "abc " (4
    // bytes) and 1000 samples give 80 − 8 + 4 + 2000 = 2076. It is checked before any byte is
    // written, so a refusal leaves the stream untouched.
    const qint64 riff = WavFile::kHeaderBytes - 8 + l + 2 * n;
    if (riff > qint64(std::numeric_limits<quint32>::max()))
        return false;

    flux->setByteOrder(QDataStream::LittleEndian);
    writeTag(flux, "RIFF");
    *flux << quint32(riff);
    writeTag(flux, "WAVE");
    writeTag(flux, "fmt ");
    *flux << quint32(16) << quint16(1) << quint16(1);
    *flux << truncatedField(freqEch) << truncatedField(double(freqEch) * 16 * 0.125);
    *flux << quint16(2) << quint16(16);
    writeTag(flux, "LIST");
    *flux << quint32(l + 28);
    writeTag(flux, "INFO");
    writeTag(flux, "IART");
    *flux << quint32(8);
    flux->writeRawData("ZIB 0.10", 8);
    writeTag(flux, "ICMT");
    *flux << quint32(l);
    flux->writeRawData(texte.constData(), int(l));
    writeTag(flux, "data");
    *flux << quint32(2 * n);
    return flux->status() == QDataStream::Ok;
}

} // namespace

bool ecritHeadFlux(QDataStream *flux, int nbEch, float freqEch, const short *donnees, QString *commentaire)
{
    // A null donnees still writes a complete header, announcing zero samples.
    const qint64 n = donnees ? std::max(nbEch, 0) : 0;
    if (!writeHeader(flux, n, freqEch, commentaire))
        return false;
    writeSamples(flux, donnees, n);
    return flux->status() == QDataStream::Ok;
}

FileResult<WavHeader> WavFile::parse(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const WavHeader header = WavHeader::read(&buffer);
    if (!header.playable())
        return FileResult<WavHeader>::failure(FileProblem::Malformed, WavReader::describe(header.problem));
    return header;
}

FileResult<WavHeader> WavFile::read(const QString &path)
{
    WavReader reader;
    return reader.open(path);
}

FileResult<> WavFile::write(const QString &path, int nbEch, float freqEch, const short *donnees,
                            QString *commentaire)
{
    WavWriter writer(path);
    // The same clamped count goes to begin() and append(), so the header announces exactly the
    // samples written. When begin() fails, nothing more is written and commit() reports it.
    if (writer.begin(donnees ? std::max(nbEch, 0) : 0, freqEch, commentaire))
        writer.append(donnees, donnees ? std::max(nbEch, 0) : 0);
    return writer.commit();
}

WavWriter::WavWriter(const QString &path)
    : m_file(path)
{
}

bool WavWriter::begin(qint64 count, float freqEch, QString *commentaire)
{
    if (!m_file.open())
        return false;
    m_stream.setDevice(&m_file);
    m_begun = writeHeader(&m_stream, count, freqEch, commentaire);
    return m_begun;
}

bool WavWriter::append(const short *samples, qint64 n)
{
    if (!m_begun || m_stream.status() != QDataStream::Ok)
        return false;
    writeSamples(&m_stream, samples, n);
    return m_stream.status() == QDataStream::Ok;
}

FileResult<> WavWriter::commit()
{
    // Any failure, including a begin() that never succeeded, lands below. The reason is taken
    // before cancel(), which leaves any existing file as it was.
    if (m_begun && m_stream.status() == QDataStream::Ok && m_file.commit())
        return {};
    const QString reason = m_file.errorString();
    m_file.cancel();
    return FileResult<>::failure(FileProblem::NotWritten, reason);
}
