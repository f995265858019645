/*
 * Finds the format and the sample data of a WAV file by walking its chunks on a seekable device.
 * Each piece is read with its own seek, so no read depends on where the previous one left the
 * device. Only the fmt and data chunks are examined; the others are skipped by their stated
 * length. The walk ends at the data chunk, which fixes dataOffset and a dataBytes cut at the
 * device's end.
 */
#include "synth/WavHeader.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr qint64 kChunkHeader = 8;
constexpr qint64 kPcmFormatBytes = 16;
constexpr qint64 kExtensibleFormatBytes = 40;
constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;
// In an extensible format, the sub-format's GUID starts with the format tag it stands for.
constexpr qint64 kSubFormatAt = 24;

// True only when the seek succeeds and exactly bytes are read; a short read at the end of the
// device counts as a failure.
bool readAt(QIODevice *device, qint64 pos, char *into, qint64 bytes)
{
    return device->seek(pos) && device->read(into, bytes) == bytes;
}

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

} // namespace

WavHeader WavHeader::read(QIODevice *device)
{
    WavHeader h;
    if (!device || !device->isReadable() || device->isSequential())
        return h;
    const qint64 size = device->size();
    char riff[12];
    if (!readAt(device, 0, riff, sizeof riff) || qstrncmp(riff, "RIFF", 4) != 0 ||
        qstrncmp(riff + 8, "WAVE", 4) != 0)
        return h;

    // The RIFF size is not read: writers that stream get it wrong, and the chunks say the rest.
    h.problem = NoFormat;
    int blockAlign = 0;
    qint64 pos = 12;
    // The walk stops when fewer than 8 bytes remain for a chunk header. kMaxChunks bounds it even
    // on a file made of many empty chunks.
    for (int k = 0; k < kMaxChunks && pos + kChunkHeader <= size; ++k) {
        char head[kChunkHeader];
        if (!readAt(device, pos, head, kChunkHeader))
            break;
        const qint64 length = le32(head + 4);
        const qint64 body = pos + kChunkHeader;
        if (qstrncmp(head, "fmt ", 4) == 0) {
            char fmt[kExtensibleFormatBytes];
            // Only the first 16 bytes are needed to learn the tag; the extensible case reads 40
            // bytes again.
            if (length < kPcmFormatBytes || !readAt(device, body, fmt, kPcmFormatBytes)) {
                h.problem = NoFormat;
                return h;
            }
            int tag = le16(fmt);
            if (tag == kExtensible) {
                if (length < kExtensibleFormatBytes || !readAt(device, body, fmt, kExtensibleFormatBytes)) {
                    h.problem = NoFormat;
                    return h;
                }
                tag = le16(fmt + kSubFormatAt);
            }
            if (tag != kPcm && tag != kFloat) {
                h.problem = NotPcm;
                return h;
            }
            const bool floating = tag == kFloat;
            const int channels = le16(fmt + 2);
            const qint64 rate = le32(fmt + 4);
            blockAlign = le16(fmt + 12);
            const int bits = le16(fmt + 14);
            const bool knownBits = floating ? (bits == 32 || bits == 64)
                                            : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            // The frame size must agree with the other fields: 2 channels of 16 bits need a
            // blockAlign of 4. A later fmt chunk replaces the values of an earlier one.
            if (channels < 1 || channels > kMaxChannels || !knownBits || blockAlign != channels * bits / 8 ||
                rate < kMinRate || rate > kMaxRate) {
                h.problem = BadLayout;
                return h;
            }
            h.floatingPoint = floating;
            h.channels = channels;
            h.sampleRate = int(rate);
            h.bitsPerSample = bits;
        } else if (qstrncmp(head, "data", 4) == 0) {
            // A data chunk met before any accepted fmt chunk cannot be read.
            if (h.channels == 0) {
                h.problem = NoFormat;
                return h;
            }
            h.dataOffset = body;
            // A chunk claiming 1000000 bytes with only 500 left after its header gets 500.
            h.dataBytes = std::min(length, std::max<qint64>(size - body, 0));
            // blockAlign equals the frame size here, so at least one whole frame is needed.
            h.problem = h.dataBytes >= blockAlign ? None : NoData;
            return h;
        }
        // Chunks are padded to an even length: a 5-byte body puts the next chunk 6 bytes on.
        // length is a 32-bit value held in a qint64, so this sum cannot overflow.
        pos = body + length + (length & 1);
    }
    // Reached when the chunks ran out, a read failed or the limit was hit, all without a data
    // chunk.
    h.problem = h.channels == 0 ? NoFormat : NoData;
    return h;
}

