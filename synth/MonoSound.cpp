/*
 * Reads a WAV file through WavReader in blocks of 16384 frames and stores the mean of each frame's
 * channels as a double. It refuses files longer than kMaxFrames, read errors and non-finite
 * frames.
 */
#include "synth/MonoSound.h"

#include "synth/WavReader.h"

#include <cmath>

FileResult<MonoSound> MonoSound::read(const QString &path)
{
    WavReader reader;
    const FileResult<WavHeader> opened = reader.open(path);
    if (!opened)
        return FileResult<MonoSound>::failure(opened);
    const qint64 frames = reader.frames();
    // The message gives the limit in minutes: 2^25 frames at 44100 Hz is about 12.7.
    if (frames > kMaxFrames)
        return FileResult<MonoSound>::failure(
            FileProblem::BadValue,
            tr("le son est trop long : %1 minutes au plus sont lues")
                .arg(double(kMaxFrames) / reader.header().sampleRate / 60.0, 0, 'f', 1));

    MonoSound sound;
    sound.sampleRate = reader.header().sampleRate;
    sound.samples.reserve(std::size_t(frames));
    const int channels = reader.header().channels;
    constexpr qint64 kBlock = 16384;
    std::vector<float> block(std::size_t(kBlock * channels));
    for (;;) {
        const qint64 got = reader.read(block.data(), kBlock);
        if (got < 0)
            return FileResult<MonoSound>::failure(FileProblem::Unreadable,
                                                  tr("le fichier n'a pas pu être lu : %1").arg(reader.errorString()));
        // A zero read ends the loop, so a file cut short yields the whole frames it holds.
        if (got == 0)
            break;
        for (qint64 i = 0; i < got; ++i) {
            double sum = 0;
            for (int c = 0; c < channels; ++c)
                sum += double(block[std::size_t(i * channels + c)]);
            // Testing the sum catches an infinity or NaN in any channel of the frame.
            if (!std::isfinite(sum))
                return FileResult<MonoSound>::failure(
                    FileProblem::BadValue,
                    tr("l'échantillon %1 n'est pas un nombre fini").arg(sound.samples.size() + 1));
            // The mean keeps full scale: two channels at 1.0 give 1.0.
            sound.samples.push_back(sum / channels);
        }
    }
    return sound;
}
