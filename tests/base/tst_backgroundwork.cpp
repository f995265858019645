// BackgroundWork: work on a thread of its own whose end is told on the thread that started it;
// work abandoned, or whose BackgroundWork goes, runs to its end unseen and its thread goes then.

#include "base/BackgroundWork.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

/// Work that waits until the test lets it go, then counts itself done.
struct HeldWork
{
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    std::shared_ptr<std::atomic<int>> done = std::make_shared<std::atomic<int>>(0);

    std::function<void()> work() const
    {
        return [gate = gate, done = done] {
            gate->acquire();
            ++*done;
        };
    }
    void release() const { gate->release(); }
};

/// Set by the work abandonedAtTheEnd leaves running: 1 started, 2 ended.
std::atomic<int> lastWork{0};

/// Run as the application ends, after BackgroundWork's own wait (post routines run in the reverse
/// order of their registration): the work left running has ended and its thread is gone.
void checkNothingLeftRunning()
{
    if (lastWork == 1 || BackgroundWork::abandonedRunning() != 0) {
        std::fprintf(stderr, "FAIL: the application ended before the work abandoned (%d left)\n",
                     BackgroundWork::abandonedRunning());
        std::abort();
    }
}

} // namespace

class TestBackgroundWork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void finishedOnTheStartersThread();
    void oneWorkAtATime();
    void abandoned_data();
    void abandoned();
    void abandonedAtTheEnd();
};

void TestBackgroundWork::initTestCase()
{
    // Registered before BackgroundWork's, run after it.
    qAddPostRoutine(checkNothingLeftRunning);
}

void TestBackgroundWork::cleanup()
{
    // Nothing a case abandoned is left running into the next; the last one leaves its work to the
    // application's end.
    if (QTest::currentTestFunction() != QLatin1String("abandonedAtTheEnd"))
        QTRY_COMPARE(BackgroundWork::abandonedRunning(), 0);
}

// The work runs on another thread; finished() comes on this one, once, after the work's result
// was written.
void TestBackgroundWork::finishedOnTheStartersThread()
{
    BackgroundWork background;
    auto result = std::make_shared<int>(0);
    auto workThread = std::make_shared<QThread *>(nullptr);
    QThread *finishedOn = nullptr;
    int seen = -1;
    connect(&background, &BackgroundWork::finished, this, [&] {
        finishedOn = QThread::currentThread();
        seen = *result;
    });
    QSignalSpy spy(&background, &BackgroundWork::finished);
    QVERIFY(background.start([result, workThread] {
        *workThread = QThread::currentThread();
        *result = 42;
    }));
    QVERIFY(background.running());
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.count(), 1);
    QVERIFY(!background.running());
    QVERIFY(*workThread && *workThread != QThread::currentThread());
    QCOMPARE(finishedOn, QThread::currentThread());
    QCOMPARE(seen, 42);
    QTest::qWait(20);
    QCOMPARE(spy.count(), 1);
}

// While work runs no other starts; once it has ended, the next does.
void TestBackgroundWork::oneWorkAtATime()
{
    BackgroundWork background;
    QSignalSpy spy(&background, &BackgroundWork::finished);
    HeldWork first;
    QVERIFY(background.start(first.work()));
    HeldWork second;
    QVERIFY(!background.start(second.work()));
    first.release();
    QVERIFY(spy.wait(5000));
    QVERIFY(background.start(second.work()));
    second.release();
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(int(*first.done), 1);
    QCOMPARE(int(*second.done), 1);
}

void TestBackgroundWork::abandoned_data()
{
    QTest::addColumn<bool>("deleted"); // the BackgroundWork goes, as with its window

    QTest::newRow("abandon()") << false;
    QTest::newRow("deleted while running") << true;
}

// Abandoned work runs to its end unseen: no finished() for it, other work starts at once and is
// told apart, and its thread goes when it ends.
void TestBackgroundWork::abandoned()
{
    QFETCH(bool, deleted);
    auto background = std::make_unique<BackgroundWork>();
    QSignalSpy spy(background.get(), &BackgroundWork::finished);
    HeldWork first;
    QVERIFY(background->start(first.work()));
    if (deleted) {
        background.reset();
        QCOMPARE(BackgroundWork::abandonedRunning(), 1);
        first.release();
        QTRY_COMPARE(BackgroundWork::abandonedRunning(), 0);
        QCOMPARE(int(*first.done), 1);
        return;
    }
    background->abandon();
    QVERIFY(!background->running());
    QCOMPARE(BackgroundWork::abandonedRunning(), 1);
    HeldWork second;
    QVERIFY(background->start(second.work()));
    // The first ends while the second runs: its end is not the second's.
    first.release();
    QTRY_COMPARE(BackgroundWork::abandonedRunning(), 0);
    QCOMPARE(int(*first.done), 1);
    QTest::qWait(20);
    QCOMPARE(spy.count(), 0);
    QVERIFY(background->running());
    second.release();
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(*second.done), 1);
}

// Work still running when the program ends: the application waits for it as it ends, its thread
// is deleted then (the sanitized build checks that nothing is leaked and nothing crashes).
void TestBackgroundWork::abandonedAtTheEnd()
{
    BackgroundWork background;
    QVERIFY(background.start([] {
        lastWork = 1;
        QThread::msleep(300);
        lastWork = 2;
    }));
    background.abandon();
    QCOMPARE(BackgroundWork::abandonedRunning(), 1);
}

QTEST_GUILESS_MAIN(TestBackgroundWork)
#include "tst_backgroundwork.moc"
