#ifndef WAVREADER_H
#define WAVREADER_H

#include "base/FileResult.h"
#include "synth/WavHeader.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <vector>

/// Reads the samples of a WAV file whose header WavHeader accepts, a block of frames at a time,
/// as floating-point numbers: integers scaled so that full scale is ±1 (8 bits: (u − 128) / 128,
/// 16 bits: s / 32768, 24 bits: s / 2^23, 32 bits: s / 2^31), floating-point samples as they are
/// (so possibly beyond ±1, or not finite: it is the reader's business to bound them).
///
/// A file cut short (a recording interrupted, a copy that stopped) reads the whole frames it
/// holds; the header's sizes are never trusted beyond the file's end.
class WavReader
{
    Q_DECLARE_TR_FUNCTIONS(WavReader)

public:
    /// Opens path and reads its header: the header, or why not in a French sentence: Missing or
    /// Unreadable when the file cannot be opened, Malformed when it is not a WAV file this reader
    /// reads (describe()).
    FileResult<WavHeader> open(const QString &path);

    const WavHeader &header() const { return m_header; }
    /// Whole frames the file holds.
    qint64 frames() const { return m_header.frames(); }

    /// Reads up to maxFrames frames from where the last read stopped, interleaved (channel 0 of
    /// frame 0, channel 1 of frame 0, …), into `into`, which holds at least maxFrames × channels
    /// numbers. Returns the frames read: 0 at the end, −1 when the file could not be read.
    qint64 read(float *into, qint64 maxFrames);

    /// The system's reason of the last failed read.
    QString errorString() const { return m_file.errorString(); }

    /// Why a header is refused, in French.
    static QString describe(WavHeader::Problem problem);

private:
    QFile m_file;
    WavHeader m_header;
    qint64 m_next = 0; ///< the next frame to read
    std::vector<char> m_bytes;
};

#endif
