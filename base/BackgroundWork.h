#ifndef BACKGROUNDWORK_H
#define BACKGROUNDWORK_H

#include <QObject>

#include <functional>

class QThread;

/// Work run on a thread of its own, so that the window that starts it keeps answering: the
/// partials window's analyses, the model editor's "Analyser un son…". finished() is emitted on
/// the thread that started the work, once it has ended; the work leaves what it gives where its
/// starter reads it then (a std::shared_ptr they both hold).
///
/// The work shares nothing with its starter but what it was given by value or by shared pointer:
/// abandoned (abandon(), or its BackgroundWork deleted, the window closed), it runs on unseen to
/// its end, since a computation cannot be stopped half-way, and its thread is then deleted. No
/// window waits for it; the application waits for what is still running when it ends
/// (QCoreApplication's destructor), so that no thread outlives it and none is leaked.
class BackgroundWork : public QObject
{
    Q_OBJECT

public:
    explicit BackgroundWork(QObject *parent = nullptr);
    /// Abandons the work still running.
    ~BackgroundWork() override;

    /// Runs work on a new thread. False, and nothing started, while earlier work runs.
    bool start(std::function<void()> work);
    /// True from start() to finished(), unless abandoned meanwhile.
    bool running() const { return m_thread != nullptr; }
    /// Drops the running work: finished() is not emitted for it. Other work may start at once.
    void abandon();

    /// Threads abandoned and still running, in the whole program.
    static int abandonedRunning();

signals:
    /// The work started last has ended: what it gives may be read.
    void finished();

private:
    void threadFinished(quint64 generation);

    QThread *m_thread = nullptr;
    /// Counts the works started, so that the end of an abandoned one is never taken for the
    /// end of the one that followed it.
    quint64 m_generation = 0;
};

#endif
