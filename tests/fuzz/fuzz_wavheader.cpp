// The WAV header check, on arbitrary bytes: it must never read outside the file, and what it
// passes must be what it promises (a whole frame inside the file, a layout the reader reads).

#include "FuzzCheck.h"

#include "synth/WavFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    zibfuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const FileResult<WavHeader> read = WavFile::parse(bytes);
    if (!read) {
        // Refused with the reason the player shows.
        FUZZ_CHECK(read.problem() == FileProblem::Malformed && !read.reason().isEmpty());
        return 0;
    }
    const WavHeader &h = read.value();
    FUZZ_CHECK(h.playable());
    FUZZ_CHECK(h.channels >= 1 && h.channels <= WavHeader::kMaxChannels);
    FUZZ_CHECK(h.floatingPoint ? (h.bitsPerSample == 32 || h.bitsPerSample == 64)
                               : (h.bitsPerSample % 8 == 0 && h.bitsPerSample >= 8 && h.bitsPerSample <= 32));
    FUZZ_CHECK(h.sampleRate >= WavHeader::kMinRate && h.sampleRate <= WavHeader::kMaxRate);
    FUZZ_CHECK(h.dataOffset >= 44 && h.dataBytes >= h.channels * h.bitsPerSample / 8);
    FUZZ_CHECK(h.dataOffset + h.dataBytes <= qint64(size));
    FUZZ_CHECK(bytes.mid(0, 4) == "RIFF" && bytes.mid(8, 4) == "WAVE");
    FUZZ_CHECK(bytes.mid(int(h.dataOffset) - 8, 4) == "data");
    return 0;
}
