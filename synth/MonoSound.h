#ifndef MONOSOUND_H
#define MONOSOUND_H

#include "base/FileResult.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

/// A whole sound file mixed down to one channel, for the analyses that take a recording apart.
struct MonoSound
{
    Q_DECLARE_TR_FUNCTIONS(MonoSound)

public:
    /// The most frames read: 2^25, 12.7 minutes at 44100 Hz (256 MiB of samples). A longer file is
    /// refused rather than read in part, so that what is shown is never a silently cut sound.
    static constexpr qint64 kMaxFrames = qint64(1) << 25;

    /// Reads the WAV file at path (every encoding WavReader reads: 8, 16, 24, 32-bit integers,
    /// 32 and 64-bit floats, any rate WavHeader takes, 1 to 8 channels) and mixes its channels
    /// down to their mean. Refused, with a French reason, when the file cannot be opened, is not
    /// a WAV file the reader reads, is longer than kMaxFrames, cannot be read to its end, or holds
    /// a sample that is not a finite number (a float file may); a file cut short gives the whole
    /// frames it holds.
    static FileResult<MonoSound> read(const QString &path);

    std::vector<double> samples; ///< full scale ±1
    int sampleRate = 0;          ///< Hz
};

#endif
