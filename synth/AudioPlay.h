#ifndef AUDIOPLAY_H
#define AUDIOPLAY_H

#include "synth/ToneSettings.h"

#include <QAudioFormat>
#include <QAudioOutput>

#include <memory>

class Generator;
class Modmod;

/// Plays one tone through the default audio output as an endless loop, pulled from a Generator,
/// until its owner stops sortie or deletes the player.
///
/// Its own QAudioOutput base is never started: sortie plays. The player owns sortie and its
/// generators (children); deleting it stops and releases everything.
class AudioPlay : public QAudioOutput
{
    Q_OBJECT

public:
    /// A player of 16-bit signed little-endian mono at freqEch samples per second; amplitude 1.0.
    /// Nothing sounds yet.
    explicit AudioPlay(int freqEch);
    ~AudioPlay() override;

    /// The format every tone and clip of the program is played in: 16-bit signed little-endian
    /// mono PCM at rate samples per second.
    static QAudioFormat monoFormat(int rate);

    /// Starts the periodic tone of shape forme (0 … 4) at freq Hz with a loop of duree whole
    /// seconds, at the current amplitude, replacing any tone this player was playing.
    /// False when nothing sounds: the output did not start (no sound server, no output device, a
    /// format the device refuses) or the loop is empty (freq below 1 Hz, duree ≤ 0, a shape code
    /// outside 0 … 4); sortie is then stopped.
    bool jouer(float freq, int duree, int forme);

    /// The same for the modal tone of modele (not owned; it must outlive the tone) struck at
    /// fundamental freq Hz. False also when the model gives no sound at freq (silent() then
    /// says so), rather than playing silence.
    bool jouer(float freq, int duree, Modmod *modele);

    /// True when the last jouer() found a modal tone silent (see Generator::silent()).
    bool silent() const;

    /// Starts freq Hz with a loop of duree whole seconds in the waveform of settings, or its
    /// model for "synthèse" (jouer()). The caller has checked that settings do not lack their
    /// model, and made the player at their rate.
    ToneStart start(float freq, int duree, const ToneSettings &settings);

    /// The state of sortie: ActiveState while the tone sounds, IdleState when the output ran out
    /// of samples for a moment (see sounding()).
    QAudio::State state() const;
    /// True from a successful start to stop(): the loop has no end, so a tone is never over by
    /// itself. An output that ran short of samples (IdleState, UnderrunError: a loaded machine, a
    /// busy sound server) is still playing the user's tone; taking it for silent would make its
    /// "Stop" button start another.
    bool sounding() const;

    Generator *gen = nullptr;              ///< the current generator, a child of the player
    std::unique_ptr<QAudioOutput> sortie;  ///< the output that plays
    QAudioFormat format;                   ///< 16-bit signed little-endian mono, "audio/pcm"
    float amplitude = 1.0f;                ///< of the next generator; 1.0 for full scale

public slots:
    /// When sounding(): the current generator takes the player's amplitude, refills its
    /// loop for its current freq (updateBuff) and sortie restarts on it, from the loop's start.
    /// In any other state, nothing.
    void rejouer();
    void setAmplitude(float a);
    float getAmplitude();

private slots:
    /// One diagnostic line: bytes the output can take, elapsed and processed microseconds.
    void status();

private:
    bool startOn(Generator *generator);
};

#endif
