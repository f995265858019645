// A process that played tones ends cleanly while the sound server goes on talking to it. Qt's
// PulseAudio back-end, torn down by the static destructors, aborted such a process now and then
// ("pa_pdispatch_run" assertion) when a message of the server came in meanwhile: after a window
// closed, or after a test passed. Here children of this program play and stop tones and end at
// once, as a user closes the window, while the test itself starts and stops tones every few
// milliseconds so that the server keeps sending; every child must end with status 0.

#include "synth/AudioPlay.h"
#include "tests/support/AudioCheck.h"

#include <QtTest>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace {

constexpr int kChildren = 40;
constexpr int kTonesEach = 100;
const char *const kChildOption = "--play-and-end";

void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// The child: tones started and stopped, the last one still sounding when the process ends.
int playAndEnd()
{
    std::unique_ptr<AudioPlay> tone;
    for (int i = 0; i < kTonesEach; ++i) {
        tone = std::make_unique<AudioPlay>(44100);
        if (!tone->jouer(440.0f + float(i), 1, 0))
            return 3;
        runEventsFor(1);
    }
    return 0;
}

} // namespace

class TestAudioTeardown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        ZIB_REQUIRE_AUDIO(zibtest::NeedsOutput);
    }

    void childrenEndCleanly()
    {
        std::unique_ptr<AudioPlay> tone;
        int started = 0;
        QTimer busy;
        connect(&busy, &QTimer::timeout, this, [&] {
            if (tone) {
                tone.reset();
            } else {
                tone = std::make_unique<AudioPlay>(44100);
                tone->jouer(330.0f + float(started++ % 50), 1, 0);
            }
        });
        busy.start(3);

        QStringList failures;
        for (int c = 0; c < kChildren; ++c) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildOption)});
            QVERIFY(child.waitForStarted());
            QElapsedTimer waited;
            waited.start();
            // The test's tones go on meanwhile; the child's end may come through either call.
            while (child.state() != QProcess::NotRunning && waited.elapsed() < 20000) {
                child.waitForFinished(5);
                QCoreApplication::processEvents();
            }
            if (child.state() != QProcess::NotRunning) {
                child.kill();
                child.waitForFinished();
                failures << QStringLiteral("child %1 did not end").arg(c);
            } else if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
                failures << QStringLiteral("child %1: %2 %3, %4")
                                .arg(c)
                                .arg(child.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed, signal")
                                                                               : QStringLiteral("status"))
                                .arg(child.exitCode())
                                .arg(QString::fromLocal8Bit(child.readAllStandardError().right(300)));
            }
        }
        QVERIFY2(started > 0, "the test's own tones did not play");
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kChildOption) == 0) {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        return playAndEnd();
    }
    TestAudioTeardown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_audioteardown.moc"
