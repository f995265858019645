/*
 * Decodes raw PCM chunks written into a write-only QIODevice into signed 16-bit samples of the
 * first channel, fills a buffer of analysisLength() samples and runs the detector chosen by
 * methode on it. writeData() is the entry point: it passes every frame to recordHistory(), then
 * calls takeSamples() until the buffer is full. Once full, finishBuffer() empties the buffer and
 * skips to the next frame, or, for "Précise", slideBuffer() keeps an overlap and goes on with the
 * same chunk. m_readOffset and m_historyOffset carry the position of the next frame from one chunk
 * to the next, and are negative while the first bytes of a cut sample wait in m_partial or
 * m_historyPartial. Chunks written before start() or after stop() are only acknowledged.
 */
#include "tuner/Analyseur.h"

#include "base/Diagnostics.h"
#include "tuner/SampleHistory.h"
#include "tuner/TunerReadout.h"

#include <QDebug>

#include <algorithm>
#include <cstdlib>

namespace {

// At 44100 Hz the hop is then at most 44100 / 20 = 2205 samples, whatever N.
const int kReadingsPerSecond = 20; // at least, with "Précise": a reading every 50 ms

bool isInteger(const QAudioFormat &format)
{
    return format.sampleType() == QAudioFormat::SignedInt || format.sampleType() == QAudioFormat::UnSignedInt;
}

qint16 signed16(int bits)
{
    // bits holds a 16-bit pattern 0 … 65535, and the upper half is negative in two's complement:
    // 65535 gives −1 and 32768 gives −32768.
    return qint16(bits >= 32768 ? bits - 65536 : bits);
}

qint16 fullScale(const QAudioFormat &format)
{
    // A zero full scale marks the format as silence: the constructor then leaves m_decoding at
    // Silence and m_sampleBytes at 0, and recordHistory() does nothing.
    if (!isInteger(format))
        return 0;
    if (format.sampleSize() == 8)
        return 127;
    if (format.sampleSize() == 16)
        return 32767;
    return 0;
}

} // namespace

Analyseur::Analyseur(const QAudioFormat &format, QObject *parent)
    : QIODevice(parent), m_format(format), m_maxAmplitude(fullScale(format))
{
    // Formats that decode as silence need no byte of the sample, only the frame to step over.
    m_sampleBytes = m_maxAmplitude > 0 ? format.sampleSize() / 8 : 0;
    if (m_maxAmplitude > 0) {
        const bool signe = format.sampleType() == QAudioFormat::SignedInt;
        const bool petit = format.byteOrder() == QAudioFormat::LittleEndian;
        if (format.sampleSize() == 8)
            m_decoding = signe ? Decoding::Signed8 : Decoding::Unsigned8;
        else if (signe)
            m_decoding = petit ? Decoding::Signed16Little : Decoding::Signed16Big;
        else
            m_decoding = petit ? Decoding::Unsigned16Little : Decoding::Unsigned16Big;
    }
    // For 16-bit stereo a frame is 2 × 2 = 4 bytes. A missing size or channel count, or a sample
    // size under 8 bits, leaves m_frameBytes at 0, so writeData() takes nothing.
    if (format.sampleSize() > 0 && format.channelCount() > 0)
        m_frameBytes = format.channelCount() * (format.sampleSize() / 8);
}

Analyseur::~Analyseur() = default;

int Analyseur::analysisLength() const
{
    // nbPoints is clamped so that m_samples can never overflow: 300 gives 512 and 16384 gives
    // 8192.
    return std::min(std::max(nbPoints, int(kMinPoints)), int(kMaxSamples));
}

int Analyseur::analysisHop() const
{
    const int length = analysisLength();
    if (methode != PitchMethod::Precise || fech <= 0)
        return length;
    // At 8000 Hz with N = 512 the hop is min(512, 400) = 400. A rate below 20 would make fech / 20
    // zero, hence the floor of 1.
    return std::max(1, std::min(length, fech / kReadingsPerSecond));
}

void Analyseur::start()
{
    // The () value-initialises the buffer, so it starts as zeros.
    m_samples.reset(new qint16[kMaxSamples]());
    m_nbSamples = 0;
    // A new stream starts at a frame.
    m_readOffset = 0;
    m_historyOffset = 0;
    if (history)
        history->setRate(m_format.sampleRate());
    const int n = analysisLength();
    // Preparing here lets the detector's preparation in analyse() find the arrays ready, as long
    // as N, window and method stay unchanged.
    if (methode == PitchMethod::Cepstrum || methode == PitchMethod::Hps)
        m_detecteur.initAnalyseSpectrale(n, fenType, methode);
    else if (methode == PitchMethod::Precise)
        m_precise.prepare(n);
    qCDebug(tunerLog) << "start, nbfreq " << n / 2;
    // Closing first allows start() to be called again on a device that is already open.
    if (isOpen())
        close();
    open(QIODevice::WriteOnly);
}

void Analyseur::stop()
{
    qCDebug(tunerLog) << "analyseur stop";
    m_samples.reset();
    qCDebug(tunerLog) << "analyseur stop, apres delete samples";
    m_detecteur.release();
    m_precise.release();
    m_nbSamples = 0;
    close();
}

qint16 Analyseur::getValueInt16(const unsigned char *ptr) const
{
    switch (m_decoding) {
    case Decoding::Signed8:
        return qint16(static_cast<signed char>(ptr[0]));
    case Decoding::Unsigned8:
        return qint16(int(ptr[0]) - 128);
    case Decoding::Signed16Little:
        return signed16(ptr[0] | (ptr[1] << 8));
    case Decoding::Signed16Big:
        return signed16((ptr[0] << 8) | ptr[1]);
    case Decoding::Unsigned16Little:
        // For unsigned samples the midpoint 32768 maps to 0, and 0 maps to −32768.
        return qint16((ptr[0] | (ptr[1] << 8)) - 32768);
    case Decoding::Unsigned16Big:
        return qint16(((ptr[0] << 8) | ptr[1]) - 32768);
    case Decoding::Silence:
        break;
    }
    return 0;
}

qint64 Analyseur::readData(char *data, qint64 maxlen)
{
    Q_UNUSED(data)
    Q_UNUSED(maxlen)
    qCDebug(tunerLog) << "dans read";
    return 0;
}

qint64 Analyseur::writeData(const char *data, qint64 len)
{
    // Not started (no buffer), frames of no bytes, or nothing written: nothing to take.
    if (!m_samples || m_frameBytes <= 0 || !data || len <= 0) {
        // Even an ignored chunk emits update() and is reported as wholly consumed.
        emit update();
        return std::max<qint64>(len, 0);
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    // The history is fed before the analysis, from its own offset, so it also receives the frames
    // that finishBuffer() skips.
    recordHistory(bytes, len);

    // The whole chunk lies before the next frame.
    if (len <= m_readOffset) {
        // With an offset of 300 and a 100-byte chunk, the next frame starts 200 bytes into the
        // next chunk.
        m_readOffset -= len;
        emit update();
        return len;
    }

    const int length = analysisLength();
    if (methode == PitchMethod::Precise) {
        // Overlapping buffers: every hop of the chunk completes one.
        for (;;) {
            // Each pass fills the buffer from the chunk. Once it is full, slideBuffer() analyses
            // it and keeps N − hop samples, so a chunk holding several hops yields several
            // readings. The loop ends when the chunk runs out before the buffer is full.
            if (m_nbSamples < length)
                takeSamples(bytes, len, length);
            if (m_nbSamples < length)
                break;
            slideBuffer();
        }
        // Subtracting len makes the offset relative to the next chunk. It becomes negative when a
        // sample was cut at the end of this chunk.
        m_readOffset -= len;
        emit update();
        return len;
    }
    if (m_nbSamples < length) {
        takeSamples(bytes, len, length);
        if (m_nbSamples < length) {
            m_readOffset -= len;
            emit update();
            return len;
        }
    }
    finishBuffer(len);
    emit update();
    return len;
}

void Analyseur::recordHistory(const unsigned char *bytes, qint64 len)
{
    if (!history || m_sampleBytes <= 0 || m_maxAmplitude <= 0)
        return;
    m_historyChunk.clear();
    const float scale = 1.0f / float(m_maxAmplitude);
    qint64 offset = m_historyOffset;
    while (offset < len) {
        unsigned char sample[2] = {0, 0};
        // A negative offset means the cut sample began −offset bytes before this chunk.
        if (offset < 0) {
            // The rest of the sample the last chunk cut (len ≥ 1 ≥ the bytes it lacks).
            const int held = int(-offset);
            for (int b = 0; b < m_sampleBytes; ++b)
                sample[b] = b < held ? m_historyPartial[b] : bytes[b - held];
        } else if (offset + m_sampleBytes > len) {
            // The chunk ends inside this sample, so its held bytes are kept for the next chunk.
            const int held = int(len - offset);
            for (int b = 0; b < held; ++b)
                m_historyPartial[b] = bytes[offset + b];
            // Setting offset to len − held makes m_historyOffset equal to −held, so the next chunk
            // completes this sample from its own start.
            offset = len - held;
            break;
        } else {
            for (int b = 0; b < m_sampleBytes; ++b)
                sample[b] = bytes[offset + b];
        }
        m_historyChunk.push_back(float(getValueInt16(sample)) * scale);
        offset += m_frameBytes;
    }
    m_historyOffset = offset - len;
    history->append(m_historyChunk.data(), long(m_historyChunk.size()));
}

void Analyseur::takeSamples(const unsigned char *bytes, qint64 len, int length)
{
    // The level is the peak of what this chunk brought, not of the whole buffer.
    int peak = 0;
    // debut tells whether this chunk brought any sample, so that level changes only in that case.
    const int debut = m_nbSamples;
    unsigned char sample[2] = {0, 0};
    while (m_readOffset < len && m_nbSamples < length) {
        const unsigned char *octets = sample;
        // In the fast path the whole sample lies inside this chunk. Otherwise it straddles the
        // previous chunk or the end of this one.
        if (m_readOffset >= 0 && m_readOffset + m_sampleBytes <= len)
            octets = bytes + m_readOffset;
        else if (!sampleBytesAt(bytes, len, sample))
            break;
        const qint16 v = getValueInt16(octets);
        m_samples[std::size_t(m_nbSamples++)] = v;
        peak = std::max(peak, std::abs(int(v)));
        // Stepping by a whole frame skips the other channels.
        m_readOffset += m_frameBytes;
    }
    // Kept as it was by a chunk that brought no whole sample.
    if (m_nbSamples > debut)
        level = m_maxAmplitude > 0 ? double(std::min(peak, int(m_maxAmplitude))) / m_maxAmplitude : 0.0;
}

bool Analyseur::sampleBytesAt(const unsigned char *bytes, qint64 len, unsigned char *sample)
{
    const qint64 debut = m_readOffset;
    // Taking the minimum keeps the copy within the two bytes of m_partial.
    const int octets = std::min(m_sampleBytes, int(sizeof m_partial));
    for (int b = 0; b < octets; ++b) {
        const qint64 pos = debut + b;
        // Bytes that lie before this chunk were saved by the previous call.
        if (pos < 0) {
            sample[b] = m_partial[b];
        } else if (pos < len) {
            sample[b] = bytes[pos];
        } else {
            // Cut by the end of the chunk: keep its first bytes for the next chunk.
            for (int k = 0; k < b; ++k) {
                // Only the bytes held by this chunk are saved, because any byte before it is
                // already in m_partial.
                if (debut + k >= 0)
                    m_partial[k] = bytes[debut + k];
            }
            return false;
        }
    }
    return true;
}

void Analyseur::analyseAboveFloor()
{
    qCDebug(tunerLog) << "audio level" << level;
    qCDebug(tunerLog) << "minLevel" << minLevel;
    // The comparison is strict: even with minLevel 0, a silent buffer (level 0) is never analysed.
    if (level > minLevel)
        analyse();
    else
        emit belowNoiseFloor();
}

void Analyseur::slideBuffer()
{
    analyseAboveFloor();
    const int length = analysisLength();
    const int hop = analysisHop();
    // With N = 8192 and a hop of 2205, samples 2205 … 8191 move to the front, and 5987 remain to
    // be completed by 2205 new ones.
    std::copy(m_samples.get() + hop, m_samples.get() + length, m_samples.get());
    m_nbSamples = length - hop;
}

void Analyseur::finishBuffer(qint64 len)
{
    analyseAboveFloor();
    m_nbSamples = 0;
    // The rest of the chunk is dropped; the next buffer starts at the next frame.
    const qint64 reste = len - m_readOffset;
    // The rest is rounded up to whole frames. With 4-byte frames, offset 10 in a 13-byte chunk
    // leaves 3, which rounds to 4, giving 14 and then 1 byte into the next chunk.
    if (reste > 0)
        m_readOffset += (reste + m_frameBytes - 1) / m_frameBytes * m_frameBytes;
    m_readOffset -= len;
}

void Analyseur::analyse()
{
    qCDebug(tunerLog) << "methode" << methode;
    const int n = analysisLength();
    switch (methode) {
    case PitchMethod::Autocorrelation:
        freq = Detecteur::autocorrelation(m_samples.get(), n, fech);
        break;
    case PitchMethod::Cepstrum:
        // This returns at once when N, window and method are the ones already prepared.
        m_detecteur.initAnalyseSpectrale(n, fenType, PitchMethod::Cepstrum);
        freq = m_detecteur.analyseSceptre(m_samples.get(), fech);
        break;
    case PitchMethod::Hps:
        m_detecteur.initAnalyseSpectrale(n, fenType, PitchMethod::Hps);
        freq = m_detecteur.analyseHPS(m_samples.get(), fech);
        break;
    case PitchMethod::Precise:
        m_precise.prepare(n);
        freq = m_precise.estimate(m_samples.get(), fech);
        break;
    default:
        break;
    }
    // No pitch outside the range the window shows for the method ("Fréquences Min-Max"): the
    // harmonic spectrum can take a peak of its lowest bins for a low tone and name a few Hz.
    double lowest = 0.0;
    double highest = 0.0;
    // A false return from detectableRange also clears a positive reading, just as a pitch outside
    // the range does.
    if (freq > 0.0f && (!detectableRange(methode, fech, nbPoints, &lowest, &highest) || freq < lowest ||
                        freq > highest))
        freq = 0.0f;
    emit analysee();
}
