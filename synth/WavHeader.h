#ifndef WAVHEADER_H
#define WAVHEADER_H

#include <QtGlobal>

class QIODevice;
class QString;

/// The header of a WAV file the program reads (to play it, to analyse it): a little-endian RIFF
/// WAVE file whose "fmt " chunk describes uncompressed samples — integers of 8, 16, 24 or 32 bits
/// (format tag 1) or floating-point numbers of 32 or 64 bits (format tag 3), either also given as
/// the sub-format of an extensible format (tag 0xFFFE) — 1 to 8 channels, 1000 to 384000 frames
/// per second, frames of channels × bits / 8 bytes, followed by a "data" chunk holding at least
/// one whole frame.
///
/// The chunks are walked from byte 12, each padded to an even length, skipping those it does not
/// know (LIST, fact, …), at most kMaxChunks of them; sizes are checked against the device's size,
/// never trusted, so a header that lies about them cannot send a reader past the end.
class WavHeader
{
public:
    /// Why a file is not played.
    enum Problem {
        None,        ///< playable
        NotRiffWave, ///< not "RIFF" … "WAVE" in its first 12 bytes
        NoFormat,    ///< no whole "fmt " chunk before "data"
        NotPcm,      ///< compressed samples, or a format it does not know
        BadLayout,   ///< channels, bits, frame size or rate outside what is played
        NoData,      ///< no "data" chunk, or not one whole frame in it
    };

    static constexpr int kMaxChunks = 1024;
    static constexpr int kMaxChannels = 8;
    static constexpr int kMinRate = 1000;   ///< Hz
    static constexpr int kMaxRate = 384000; ///< Hz

    /// Reads the header of a random-access device from its start (the device must be open for
    /// reading); a sequential one gives NotRiffWave. Leaves the device's position anywhere.
    static WavHeader read(QIODevice *device);

    bool playable() const { return problem == None; }
    /// Bytes of one frame: one sample of each channel.
    int frameBytes() const { return channels * bitsPerSample / 8; }
    /// Whole frames the file holds.
    qint64 frames() const { return frameBytes() > 0 ? dataBytes / frameBytes() : 0; }

    Problem problem = NotRiffWave;
    bool floatingPoint = false; ///< IEEE floating-point samples (32 or 64 bits), not integers
    int channels = 0;
    int sampleRate = 0;    ///< frames per second, Hz
    int bitsPerSample = 0; ///< 8 (unsigned), 16, 24, 32 (signed); 32 or 64 when floatingPoint
    qint64 dataOffset = 0; ///< byte of the first sample
    qint64 dataBytes = 0;  ///< bytes of samples the file holds: the "data" size, cut at the file's end
};

#endif
