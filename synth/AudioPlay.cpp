/*
 * Plays a tone by handing a looping Generator to a separate QAudioOutput, sortie, in the mono
 * 16-bit format from monoFormat. start picks the periodic or modal jouer overload, and both end in
 * startOn, which stops sortie, deletes the previous generator and starts the new one. rejouer
 * refills the current generator in place with the player's amplitude and restarts sortie on it. An
 * idle output still counts as sounding, so a running tone is never taken for stopped.
 */
#include "synth/AudioPlay.h"

#include "base/AudioTeardown.h"
#include "synth/Generator.h"

#include <QDebug>

QAudioFormat AudioPlay::monoFormat(int rate)
{
    QAudioFormat format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setSampleRate(rate);
    return format;
}

// The QAudioOutput base gets an empty format and is never started; sortie and format both use the
// mono format at freqEch.
AudioPlay::AudioPlay(int freqEch)
    : QAudioOutput(QAudioFormat(), nullptr), sortie(std::make_unique<QAudioOutput>(monoFormat(freqEch))),
      format(monoFormat(freqEch))
{
    AudioTeardown::guard(AudioTeardown::Playback);
}

AudioPlay::~AudioPlay()
{
    // Before the generators, the children, go: the output must not pull from them any more.
    sortie->stop();
}

bool AudioPlay::jouer(float freq, int duree, int forme)
{
    return startOn(new Generator(this, freq, format.sampleRate(), float(duree), amplitude, forme));
}

bool AudioPlay::jouer(float freq, int duree, Modmod *modele)
{
    return startOn(new Generator(this, freq, format.sampleRate(), float(duree), amplitude, modele));
}

bool AudioPlay::startOn(Generator *generator)
{
    // Stopping first keeps sortie from pulling from the generator deleted just after.
    sortie->stop();
    // The output no longer reads the replaced generator: a long loop is tens of megabytes.
    delete gen;
    gen = generator;
    // A generator that fails here is still kept in gen, so silent() can tell a silent model from a
    // missing output.
    if (gen->loopBytes() == 0 || gen->silent())
        return false;
    gen->start();
    sortie->start(gen);
    // Without a server or device, or with a format it refuses, the output stops at once (OpenError).
    return sortie->state() != QAudio::StoppedState;
}

bool AudioPlay::silent() const
{
    return gen && gen->silent();
}

ToneStart AudioPlay::start(float freq, int duree, const ToneSettings &settings)
{
    const bool sounds = settings.waveform == WaveShape::Modal ? jouer(freq, duree, settings.model)
                                                              : jouer(freq, duree, settings.waveform);
    if (sounds)
        return ToneStart::Started;
    return silent() ? ToneStart::SilentModel : ToneStart::NoOutput;
}

QAudio::State AudioPlay::state() const
{
    return sortie->state();
}

bool AudioPlay::sounding() const
{
    return sortie->state() == QAudio::ActiveState || sortie->state() == QAudio::IdleState;
}

void AudioPlay::rejouer()
{
    if (!gen || !sounding())
        return;
    // sortie is stopped before updateBuff rewrites the buffer it reads from. updateBuff sets pos
    // to 0, so playback resumes at the loop's start.
    sortie->stop();
    gen->amplitude = amplitude;
    gen->updateBuff();
    gen->start();
    sortie->start(gen);
}

void AudioPlay::setAmplitude(float a)
{
    amplitude = a;
}

float AudioPlay::getAmplitude()
{
    return amplitude;
}

void AudioPlay::status()
{
    qWarning().noquote() << QStringLiteral("byteFree = %1 bytes, elapsedUSecs = %2, processedUSecs = %3")
                                .arg(sortie->bytesFree())
                                .arg(sortie->elapsedUSecs())
                                .arg(sortie->processedUSecs());
}
