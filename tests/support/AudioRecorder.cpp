/*
 * Records mono signed 16-bit little-endian PCM from the default input device into m_buffer, for
 * tests that measure what is heard. start checks the device and format, opens the buffer and
 * starts a QAudioInput that writes into it; waitForSamples spins the event loop until enough
 * samples have arrived or the input has stopped with an error; stop ends the capture and closes
 * the buffer. record chains these three and trims the result, and listenTone hands it to
 * measureTone. Each failure leaves its reason in m_error, which start clears first.
 */
#include "tests/support/AudioRecorder.h"

#include "base/AudioTeardown.h"

#include <QAudioDeviceInfo>
#include <QtTest>

namespace zibtest {

namespace {

QAudioFormat monoPcm16(int sampleRate)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    return format;
}

bool stoppedWithError(const QAudioInput &input)
{
    return input.state() == QAudio::StoppedState && input.error() != QAudio::NoError;
}

} // namespace

AudioRecorder::AudioRecorder() = default;

AudioRecorder::~AudioRecorder()
{
    stop();
}

bool AudioRecorder::start(int sampleRate)
{
    // Stopping first lets a second start drop the earlier input and close the buffer before it is
    // reopened.
    stop();
    m_error.clear();
    m_sampleRate = sampleRate;
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
    if (device.isNull()) {
        m_error = QStringLiteral("no default audio input device");
        return false;
    }
    const QAudioFormat format = monoPcm16(sampleRate);
    if (!device.isFormatSupported(format)) {
        m_error = QStringLiteral("input device %1 refuses 16-bit mono at %2 Hz")
                      .arg(device.deviceName())
                      .arg(sampleRate);
        return false;
    }
    // The buffer must be open before the input starts writing into it.
    m_buffer.open();
    m_input = std::make_unique<QAudioInput>(device, format);
    AudioTeardown::guard(AudioTeardown::Capture);
    m_input->start(&m_buffer);
    // A start that fails leaves the input stopped with an error; the input is dropped so that
    // later calls see no recording.
    if (stoppedWithError(*m_input)) {
        m_error = QStringLiteral("audio input did not start (QAudio::Error %1)").arg(m_input->error());
        m_input.reset();
        return false;
    }
    return true;
}

bool AudioRecorder::waitForSamples(int count, int timeoutMs)
{
    // An existing reason from start is kept rather than replaced by the generic one.
    if (!m_input) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("not recording");
        return false;
    }
    // qWaitFor processes events while it waits, which lets the input deliver data; an input error
    // ends the wait early.
    const bool done = QTest::qWaitFor(
        [&] { return m_buffer.sampleCount() >= count || stoppedWithError(*m_input); }, timeoutMs);
    if (stoppedWithError(*m_input)) {
        m_error = QStringLiteral("audio input stopped (QAudio::Error %1)").arg(m_input->error());
        return false;
    }
    // done is false on timeout; the count is checked again in case samples arrived at the last
    // moment.
    if (!done || m_buffer.sampleCount() < count) {
        m_error = QStringLiteral("%1 of %2 samples captured in %3 ms")
                      .arg(m_buffer.sampleCount())
                      .arg(count)
                      .arg(timeoutMs);
        return false;
    }
    return true;
}

void AudioRecorder::stop()
{
    if (m_input) {
        m_input->stop();
        m_input.reset();
    }
    m_buffer.close();
}

QVector<qint16> AudioRecorder::record(int sampleRate, int durationMs)
{
    // qint64 keeps the product from overflowing: 48000 Hz for 60000 ms is 2.88e9, beyond int. For
    // 44100 Hz and 500 ms the count is 22050.
    const int count = static_cast<int>(qint64(sampleRate) * durationMs / 1000);
    if (!start(sampleRate))
        return {};
    // The timeout allows 5 s beyond the sound's own duration.
    const bool complete = waitForSamples(count, durationMs + 5000);
    stop();
    if (!complete)
        return {};
    // The buffer can hold more than count samples once the input stops, so only the first count
    // are returned.
    return m_buffer.samples().mid(0, count);
}

ToneMeasurement listenTone(int sampleRate, int durationMs, QVector<qint16> *samples)
{
    AudioRecorder recorder;
    const QVector<qint16> s = recorder.record(sampleRate, durationMs);
    if (s.isEmpty())
        qWarning() << "capture failed:" << recorder.errorString();
    if (samples)
        *samples = s;
    return measureTone(s, sampleRate);
}

} // namespace zibtest
