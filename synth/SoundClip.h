#ifndef SOUNDCLIP_H
#define SOUNDCLIP_H

#include <QAudio>
#include <QBuffer>
#include <QByteArray>

#include <memory>
#include <vector>

class QAudioOutput;

/// Plays a block of samples once through the default audio output, as 16-bit signed mono: a
/// recorded sound or its resynthesis, heard beside each other. Each play() replaces what the clip
/// was playing; deleting the clip stops it.
class SoundClip
{
public:
    SoundClip();
    ~SoundClip();
    SoundClip(const SoundClip &) = delete;
    SoundClip &operator=(const SoundClip &) = delete;

    /// Starts samples (full scale ±1, clipped beyond) at rate Hz. False when nothing sounds: no
    /// samples, a rate of 0 or less, or an output that did not start (no sound server, no output
    /// device, a rate the device refuses).
    bool play(const std::vector<double> &samples, int rate);
    void stop();
    /// The state of the output; ActiveState while the clip sounds, StoppedState before any play().
    QAudio::State state() const;

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QAudioOutput> m_output;
};

#endif
