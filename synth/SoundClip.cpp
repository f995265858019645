/*
 * Converts samples to little-endian 16-bit bytes in m_bytes, exposes them through m_buffer and
 * starts a QAudioOutput reading from that buffer. stop tears down the output before closing the
 * buffer, and both play and the destructor go through it.
 */
#include "synth/SoundClip.h"

#include "base/AudioTeardown.h"
#include "synth/AudioPlay.h"
#include "synth/Sample16.h"

#include <QAudioFormat>
#include <QAudioOutput>
#include <QtEndian>

SoundClip::SoundClip() = default;

SoundClip::~SoundClip()
{
    stop();
}

bool SoundClip::play(const std::vector<double> &samples, int rate)
{
    // Stops any previous output first, because it reads from m_bytes, which is resized below.
    stop();
    if (samples.empty() || rate <= 0)
        return false;
    const QAudioFormat format = AudioPlay::monoFormat(rate);

    m_bytes.resize(int(samples.size() * sizeof(qint16)));
    auto *out = reinterpret_cast<qint16 *>(m_bytes.data());
    for (size_t k = 0; k < samples.size(); ++k)
        out[k] = qToLittleEndian(toSample16(32767.0 * samples[k]));
    m_buffer.setBuffer(&m_bytes);
    m_buffer.open(QIODevice::ReadOnly);

    m_output = std::make_unique<QAudioOutput>(format);
    AudioTeardown::guard(AudioTeardown::Playback);
    m_output->start(&m_buffer);
    // Without a server or device, or with a format it refuses, the output stops at once.
    if (m_output->state() == QAudio::StoppedState || m_output->error() != QAudio::NoError) {
        stop();
        return false;
    }
    return true;
}

void SoundClip::stop()
{
    if (m_output) {
        // The output is stopped and destroyed before the buffer it reads is closed.
        m_output->stop();
        m_output.reset();
    }
    m_buffer.close();
}

QAudio::State SoundClip::state() const
{
    return m_output ? m_output->state() : QAudio::StoppedState;
}
