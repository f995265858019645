#include "base/BackgroundWork.h"

#include <QCoreApplication>
#include <QThread>

#include <set>

namespace {

/// The abandoned threads still running; touched on the application's thread only.
std::set<QThread *> &abandoned()
{
    static std::set<QThread *> threads;
    return threads;
}

/// Run by QCoreApplication's destructor: the last abandoned works end before the program does.
void waitForAbandoned()
{
    for (QThread *thread : abandoned()) {
        thread->wait();
        delete thread;
    }
    abandoned().clear();
}

/// Deletes thread once it has ended, unless already done.
void forget(QThread *thread)
{
    if (abandoned().erase(thread) == 0)
        return;
    thread->wait();
    delete thread;
}

/// Keeps thread until it ends, then deletes it.
void keepUntilFinished(QThread *thread)
{
    if (!QCoreApplication::instance()) {
        thread->wait();
        delete thread;
        return;
    }
    static bool registered = false;
    if (!registered) {
        qAddPostRoutine(waitForAbandoned);
        registered = true;
    }
    abandoned().insert(thread);
    // finished is emitted by the thread itself: the deletion runs queued, on the application's.
    QObject::connect(thread, &QThread::finished, QCoreApplication::instance(), [thread] { forget(thread); });
    // It may have ended before the connection was made.
    if (thread->isFinished())
        forget(thread);
}

} // namespace

BackgroundWork::BackgroundWork(QObject *parent) : QObject(parent) {}

BackgroundWork::~BackgroundWork()
{
    abandon();
}

bool BackgroundWork::start(std::function<void()> work)
{
    if (m_thread)
        return false;
    const quint64 generation = ++m_generation;
    m_thread = QThread::create(std::move(work));
    connect(m_thread, &QThread::finished, this, [this, generation] { threadFinished(generation); });
    m_thread->start();
    return true;
}

void BackgroundWork::threadFinished(quint64 generation)
{
    if (generation != m_generation || !m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    emit finished();
}

void BackgroundWork::abandon()
{
    if (!m_thread)
        return;
    QThread *thread = m_thread;
    m_thread = nullptr;
    disconnect(thread, nullptr, this, nullptr);
    keepUntilFinished(thread);
}

int BackgroundWork::abandonedRunning()
{
    return int(abandoned().size());
}
