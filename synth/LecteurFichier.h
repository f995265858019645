#ifndef LECTEURFICHIER_H
#define LECTEURFICHIER_H

// The sound-file player: WAV files played through the platform's QSound.

#include <QString>

class QIODevice;
class QSound;

/// The sound of the file last started by playFich; null until then.
extern QSound *audio;

/// Plays the WAV file fichier, endlessly when boucle is true, once otherwise; it becomes audio.
/// A sound started before keeps playing and is released when it ends (or with the application).
///
/// QSound is never given the file itself but a copy made by writePlayableCopy: QSound waits
/// for ever for the samples of a file cut short, and while it waits every sound it releases
/// blocks the program for good. So any WAV file WavReader reads plays (cut short, 24-bit,
/// floating point, stereo, …), and anything else is refused before QSound sees it.
///
/// False, playing nothing and leaving audio as it was, when there is no default output device
/// (no sound server) or fichier cannot be read as a WAV file; *why, when given, then receives
/// the reason in French.
bool playFich(QString fichier, bool boucle, QString *why = nullptr);

/// Stops audio and returns true; when it has finished (or was stopped), plays it again from its
/// start and returns false. Without a current sound: false, and nothing happens.
bool stopSonSynth();

/// Writes to `into` a WAV file QSound plays whole: the frames of the WAV file at path as 16-bit
/// PCM at its own rate, one or two channels (more are mixed into one), in a 44-byte header whose
/// sizes are exact. Samples are rounded to the nearest step, beyond full scale clipped, and
/// not-a-number made silent. False, with the reason in French in *why when given, when the file
/// cannot be read as a WAV file or `into` does not take every byte.
bool writePlayableCopy(const QString &path, QIODevice *into, QString *why = nullptr);

#endif
