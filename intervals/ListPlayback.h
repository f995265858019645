#ifndef LISTPLAYBACK_H
#define LISTPLAYBACK_H

#include "intervals/ListWalk.h"
#include "synth/ToneSettings.h"

#include <QObject>
#include <QTimer>
#include <QVector>

class AudioPlay;

/// "Jouer Liste": the walk of the list's tree (ListWalk) down to its last interval and back up
/// to the first, one row a step of the main window's duration; each checked interval sounds for
/// its step, the other rows pass at once, in silence; the last tone is held a second after the
/// walk came back up.
///
/// The window it plays for answers at each step (Host): it shows the row, makes an interval the
/// main window's current one, and says what that row sounds. A tone outside 10 … 15000 Hz or at
/// or above half the sample rate is refused for its row and the walk goes on; a tone that cannot
/// start at all (no model for "synthèse", a model silent at the frequency, no audio output)
/// stops the playback.
class ListPlayback : public QObject
{
    Q_OBJECT

public:
    /// What a row of the walk sounds.
    struct Step
    {
        bool sounds = false;   ///< a checked interval: its tone is played
        float frequency = 0;   ///< Hz: Frequency 1 × the interval's ratio, when it sounds
    };

    /// Why a row's tone is refused; the walk goes on.
    enum class Refusal {
        OutOfRange,   ///< outside 10 … 15000 Hz (pitch::inToneRange)
        AboveNyquist, ///< at or above half the sample rate: it would sound as another, lower one
    };

    /// Why the playback stopped on a row.
    enum class Failure {
        NoModel,     ///< "synthèse" without a model
        SilentModel, ///< the model gives no sound at the frequency
        NoOutput,    ///< the audio output did not start
    };

    /// What the playback asks of the window it plays for.
    class Host
    {
    public:
        /// Shows row of the walk as the current one; on an interval (position ≥ 0), makes it the
        /// main window's current interval, then says what it sounds.
        virtual Step visit(int row, int position) = 0;
        /// The step, ms: the main window's duration, read at each step.
        virtual int stepMs() const = 0;
        /// What a tone starts with, read at each tone.
        virtual ToneSettings toneSettings() const = 0;
        /// Tells the user that the row's tone was refused; the walk waits until it returns.
        virtual void refuse(Refusal why, float hz, int sampleRate) = 0;
        /// Tells the user why the playback stopped.
        virtual void fail(Failure why) = 0;

    protected:
        ~Host() = default;
    };

    /// A playback for host (not owned; it must outlive the playback).
    explicit ListPlayback(Host *host, QObject *parent = nullptr);
    ~ListPlayback() override;

    /// Starts the walk on row 0 of rows (ListWalk::treeRows) of a list whose last position is
    /// lastPosition; the first step comes after stepMs(). A tone left from an earlier playback
    /// goes.
    void start(const QVector<int> &rows, int lastPosition);
    /// Stops the walk, the pending stop and the tone; finished() follows.
    void stop();
    /// Steps the walk one row (the step timer calls it).
    void step();

    /// True while the walk goes on or a tone sounds: between two tones (a category, a refused
    /// row) there is no tone, but the playback is not over.
    bool playing() const;
    /// The tone of the current row sounds.
    bool toneSounding() const;
    /// The walk's current row.
    int row() const { return m_walk.row(); }

signals:
    /// A tone started.
    void toneStarted();
    /// The playback is over: stopped, or its last tone held its second.
    void finished();

protected:
    /// Starts the tone of a row: a player at the settings' rate, for a loop of one second.
    /// Tests replace it to follow the playback without a sound server.
    virtual ToneStart startTone(float hz, const ToneSettings &settings);
    /// Stops the tone's output, if a tone sounds.
    virtual void silenceTone();

public:
    /// Stops and forgets the tone, if any.
    virtual void releaseTone();

private:
    void playRow(float hz, const ToneSettings &settings);

    Host *m_host;
    ListWalk m_walk{{}, -1};
    QTimer m_stepTimer;
    /// The stop of the last tone, one second after the walk came back to the top.
    QTimer m_stopTimer;
    AudioPlay *m_tone = nullptr;
};

#endif
