/*
 * Turns the sample bytes of a WAV file into interleaved floats. open() opens the file and checks
 * its header through WavHeader. Successive read() calls then fetch blocks of frames from m_next on
 * and convert them with convert(). m_file, m_header and m_next are the state these calls share.
 * open() resets all three, and read() returns −1 until an open() has succeeded.
 */
#include "synth/WavReader.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr float kScale8 = 1.0f / 128.0f;
constexpr float kScale16 = 1.0f / 32768.0f;
constexpr float kScale24 = 1.0f / 8388608.0f;
constexpr double kScale32 = 1.0 / 2147483648.0;

void convert(const char *from, float *into, qint64 count, const WavHeader &h)
{
    const auto *u = reinterpret_cast<const unsigned char *>(from);
    // Floating-point widths are negated so that 32-bit floats and 32-bit integers take different
    // cases.
    switch (h.floatingPoint ? -h.bitsPerSample : h.bitsPerSample) {
    case 8:
        for (qint64 i = 0; i < count; ++i)
            into[i] = (int(u[i]) - 128) * kScale8;
        break;
    case 16:
        for (qint64 i = 0; i < count; ++i)
            into[i] = qFromLittleEndian<qint16>(from + 2 * i) * kScale16;
        break;
    case 24:
        for (qint64 i = 0; i < count; ++i) {
            const unsigned char *p = u + 3 * i;
            // The three bytes into the top of a 32-bit word, shifted back with their sign.
            const qint32 s = qint32(quint32(p[0]) << 8 | quint32(p[1]) << 16 | quint32(p[2]) << 24) >> 8;
            into[i] = float(s) * kScale24;
        }
        break;
    case 32:
        for (qint64 i = 0; i < count; ++i)
            into[i] = float(qFromLittleEndian<qint32>(from + 4 * i) * kScale32);
        break;
    case -32:
        for (qint64 i = 0; i < count; ++i) {
            // The word is swapped from little-endian as an integer, then its bits are copied into
            // a float with no numeric conversion.
            const quint32 bits = qFromLittleEndian<quint32>(from + 4 * i);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            into[i] = v;
        }
        break;
    case -64:
        for (qint64 i = 0; i < count; ++i) {
            const quint64 bits = qFromLittleEndian<quint64>(from + 8 * i);
            double v;
            std::memcpy(&v, &bits, sizeof v);
            into[i] = float(v);
        }
        break;
    default:
        // Any other width fills the block with silence.
        std::fill(into, into + count, 0.0f);
    }
}

} // namespace

FileResult<WavHeader> WavReader::open(const QString &path)
{
    m_file.close();
    m_file.setFileName(path);
    m_next = 0;
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_header = WavHeader();
        // Missing when no file of that name exists; Unreadable when it exists but would not open.
        return FileResult<WavHeader>::failure(m_file.exists() ? FileProblem::Unreadable : FileProblem::Missing,
                                              tr("le fichier n'a pas pu être ouvert : %1").arg(m_file.errorString()));
    }
    // On a refused header the file is closed, so read() returns −1 until the next successful
    // open().
    m_header = WavHeader::read(&m_file);
    if (!m_header.playable()) {
        m_file.close();
        return FileResult<WavHeader>::failure(FileProblem::Malformed, describe(m_header.problem));
    }
    return m_header;
}

qint64 WavReader::read(float *into, qint64 maxFrames)
{
    if (!m_header.playable() || !m_file.isOpen())
        return -1;
    // Clamped to the frames left. For example, with 1000 frames, m_next at 900 and maxFrames 256,
    // 100 frames are read and the next call returns 0.
    const qint64 frames = std::min(maxFrames, m_header.frames() - m_next);
    if (frames <= 0)
        return 0;
    const int frameBytes = m_header.frameBytes();
    const qint64 bytes = frames * frameBytes;
    // The buffer is reused between calls, so repeated blocks of the same size need no new
    // allocation.
    m_bytes.resize(size_t(bytes));
    // Seeks on every call, since reading the header left the position anywhere. On failure m_next
    // is not advanced.
    if (!m_file.seek(m_header.dataOffset + m_next * frameBytes) || m_file.read(m_bytes.data(), bytes) != bytes)
        return -1;
    // The count is in numbers, not frames: frames × channels.
    convert(m_bytes.data(), into, frames * m_header.channels, m_header);
    m_next += frames;
    return frames;
}

QString WavReader::describe(WavHeader::Problem problem)
{
    switch (problem) {
    case WavHeader::None:
        return QString();
    case WavHeader::NotRiffWave:
        return tr("ce n'est pas un fichier WAV");
    case WavHeader::NoFormat:
        return tr("son en-tête ne décrit pas ses échantillons");
    case WavHeader::NotPcm:
        return tr("ses échantillons sont compressés ou d'un format inconnu");
    case WavHeader::BadLayout:
        return tr("son format (voies, bits, fréquence d'échantillonnage) n'est pas lu");
    case WavHeader::NoData:
        return tr("il ne contient aucun échantillon");
    }
    return QString();
}
