/*
 * Plays WAV files through QSound, which is only ever given a temporary copy. The copy is 16-bit
 * PCM with exact header sizes. writePlayableCopy streams frames from WavReader in blocks, keeps
 * one or two channels and mixes more into one, and writes little-endian samples after the header.
 * playFich creates the temporary file, fills it, and parents it to a new QSound so that file and
 * sound go together. The global audio points at the latest sound: it is cleared when that sound is
 * destroyed, and the sound it replaces is left to finish before deletion. stopSonSynth toggles
 * audio between stopped and playing.
 */
#include "synth/LecteurFichier.h"

#include "base/AudioTeardown.h"
#include "synth/WavReader.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QDir>
#include <QSound>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

// Reset to null by the destroyed handler that playFich connects to each sound, only while it still
// points at that sound.
QSound *audio = nullptr;

namespace {

// 32768 frames per read; both block buffers are sized once from it, times the channel count.
constexpr qint64 kFramesPerBlock = 1 << 15;

// A replaced sound can no longer be stopped or restarted: it goes when it has played to its end.
// One that loops forever goes with the application, its parent.
void releaseWhenFinished(QSound *sound)
{
    // A sound already at its end would report no further change, so it is deleted at once.
    if (sound->isFinished()) {
        sound->deleteLater();
        return;
    }
    // Without a QSoundEffect child nothing is connected, and the sound stays until its parent
    // goes.
    if (auto *effect = sound->findChild<QSoundEffect *>()) {
        QObject::connect(effect, &QSoundEffect::playingChanged, sound, [sound, effect] {
            if (!effect->isPlaying())
                sound->deleteLater();
        });
    }
}

// Keeps the low 16 bits of v, least significant byte first.
QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

QByteArray le32(qint64 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(quint32(v), b.data());
    return b;
}

// 36 counts the header bytes after the first eight. For example, 2 channels at 44100 Hz and 1000
// frames give data 4000, RIFF size 4036, byte rate 176400 and block align 4.
QByteArray pcm16Header(int channels, int rate, qint64 frames)
{
    const qint64 data = frames * channels * 2;
    return "RIFF" + le32(36 + data) + "WAVEfmt " + le32(16) + le16(1) + le16(channels) + le32(rate) +
           le32(qint64(rate) * channels * 2) + le16(channels * 2) + le16(16) + "data" + le32(data);
}

// NaN is the only value not equal to itself, and it becomes silence.
qint16 toPcm16(float v)
{
    if (!(v == v))
        return 0;
    // Full scale maps one-sided: 1.0 gives 32768, clamped to 32767, and −1.0 gives −32768.
    return qint16(std::lround(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
}

} // namespace

bool writePlayableCopy(const QString &path, QIODevice *into, QString *why)
{
    WavReader reader;
    const FileResult<WavHeader> opened = reader.open(path);
    if (!opened) {
        if (why)
            *why = opened.reason();
        return false;
    }
    const WavHeader &h = reader.header();
    const int inChannels = h.channels;
    // Three or more channels are mixed into one; mono and stereo are kept as they are.
    const int outChannels = inChannels <= 2 ? inChannels : 1;
    // A 4 GiB data chunk is the most a WAV file can hold.
    const qint64 frames = std::min(reader.frames(), qint64(0xFFFFFFF0u) / (2 * outChannels) - 64);
    const auto cannotWrite = [&] {
        if (why)
            *why = QCoreApplication::translate("LecteurFichier", "la copie à jouer n'a pas pu être écrite : %1")
                       .arg(into->errorString());
        return false;
    };
    const QByteArray header = pcm16Header(outChannels, h.sampleRate, frames);
    if (into->write(header) != header.size())
        return cannotWrite();

    std::vector<float> block(size_t(kFramesPerBlock * inChannels));
    std::vector<qint16> out(size_t(kFramesPerBlock * outChannels));
    for (qint64 done = 0; done < frames;) {
        // The header already promised `frames` frames, so an error or an early end before all are
        // written fails the copy.
        const qint64 n = reader.read(block.data(), std::min(kFramesPerBlock, frames - done));
        if (n <= 0) {
            if (why)
                *why = QCoreApplication::translate("LecteurFichier", "le fichier n'a pas pu être lu : %1")
                           .arg(reader.errorString());
            return false;
        }
        for (qint64 f = 0; f < n; ++f) {
            if (outChannels == inChannels) {
                for (int c = 0; c < inChannels; ++c)
                    out[size_t(f * outChannels + c)] = toPcm16(block[size_t(f * inChannels + c)]);
            } else {
                float sum = 0;
                for (int c = 0; c < inChannels; ++c)
                    sum += block[size_t(f * inChannels + c)];
                // The mean of the channels: six channels at 0.5 sum to 3, giving 0.5, which
                // becomes 16384.
                out[size_t(f)] = toPcm16(sum / float(inChannels));
            }
        }
        // Converts in place; on a little-endian host the bytes stay as they are.
        qToLittleEndian<qint16>(out.data(), n * outChannels, out.data());
        const qint64 bytes = n * outChannels * 2;
        if (into->write(reinterpret_cast<const char *>(out.data()), bytes) != bytes)
            return cannotWrite();
        done += n;
    }
    return true;
}

bool playFich(QString fichier, bool boucle, QString *why)
{
    // Checked before anything is created, so nothing is left behind when it fails.
    if (QAudioDeviceInfo::defaultOutputDevice().isNull()) {
        if (why)
            *why = QCoreApplication::translate("LecteurFichier", "aucune sortie audio n'est disponible");
        return false;
    }
    // QTemporaryFile replaces the XXXXXX with unique characters and removes the file when the
    // object is deleted.
    auto *copy = new QTemporaryFile(QDir::temp().filePath(QStringLiteral("zib-XXXXXX.wav")));
    if (!copy->open()) {
        if (why)
            *why = QCoreApplication::translate("LecteurFichier", "la copie à jouer n'a pas pu être créée : %1")
                       .arg(copy->errorString());
        delete copy;
        return false;
    }
    // flush reports any buffered bytes that could not be written, so a partial copy is refused.
    if (!writePlayableCopy(fichier, copy, why) || !copy->flush()) {
        delete copy;
        return false;
    }
    // Closing keeps the file on disk, and QSound then opens it by name.
    copy->close();

    QSound *const precedent = audio;
    // With the application as parent, a looping sound that never finishes lives until the
    // application goes.
    QSound *const sound = new QSound(copy->fileName(), QCoreApplication::instance());
    AudioTeardown::guard(AudioTeardown::SoundFile);
    // The copy lives as long as its sound.
    copy->setParent(sound);
    // The comparison matters: when an older, released sound is destroyed, the newer audio is left
    // untouched.
    QObject::connect(sound, &QObject::destroyed, [sound] {
        if (audio == sound)
            audio = nullptr;
    });
    audio = sound;
    // The previous sound is released only after audio points at the new one, so audio never refers
    // to a released sound.
    if (precedent)
        releaseWhenFinished(precedent);
    sound->setLoops(boucle ? QSound::Infinite : 1);
    sound->play();
    return true;
}

bool stopSonSynth()
{
    if (!audio)
        return false;
    // A finished or stopped sound is restarted, so repeated calls alternate between stop and play.
    if (audio->isFinished()) {
        audio->play();
        return false;
    }
    audio->stop();
    return true;
}
