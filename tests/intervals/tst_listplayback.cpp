// "Jouer Liste" without a window and without sound: the rows the walk visits and in what order,
// which of them sound and at what frequency, the refusals after which the walk goes on, and the
// failures that stop it. The tones are recorded instead of played (the real ones are heard in
// tst_jouerliste).

#include "intervals/ListPlayback.h"
#include "intervals/ListWalk.h"

#include <QtTest>

#include <array>

namespace {

// Three intervals: position 0 in the first category, 1 and 2 in the third. The rows are
// cat 0, pos 0, cat 1, cat 2, pos 1, pos 2, cat 3 … cat 7.
const std::array<int, 8> kCounts = {1, 0, 2, 0, 0, 0, 0, 0};

/// The window's side: what each row sounds, the step, the settings, and what it was told.
class Window : public ListPlayback::Host
{
public:
    QVector<int> visited;             ///< the position of each row visited, −1 for a category
    QVector<float> frequencies{440, 550, 660};
    QVector<bool> checked{true, true, true};
    int step = 20;                    ///< ms
    ToneSettings settings;
    QStringList told;                 ///< refusals and failures, in order
    int stepsAsked = 0;

    ListPlayback::Step visit(int row, int position) override
    {
        Q_UNUSED(row);
        visited << position;
        if (position < 0 || !checked.value(position))
            return {};
        return {true, frequencies.value(position)};
    }
    int stepMs() const override
    {
        ++const_cast<Window *>(this)->stepsAsked;
        return step;
    }
    ToneSettings toneSettings() const override { return settings; }
    void refuse(ListPlayback::Refusal why, float hz, int sampleRate) override
    {
        told << QStringLiteral("%1 %2 Hz at %3").arg(why == ListPlayback::Refusal::OutOfRange ? "out of range" : "above Nyquist")
                    .arg(double(hz))
                    .arg(sampleRate);
    }
    void fail(ListPlayback::Failure why) override
    {
        const char *names[] = {"no model", "silent model", "no output"};
        told << QString::fromLatin1(names[int(why)]);
    }
};

/// The playback with its tones recorded, each starting as outcome says.
class RecordedPlayback : public ListPlayback
{
public:
    using ListPlayback::ListPlayback;

    QVector<float> tones;
    QVector<int> rates;
    ToneStart outcome = ToneStart::Started;
    int silenced = 0;

protected:
    ToneStart startTone(float hz, const ToneSettings &settings) override
    {
        tones << hz;
        rates << settings.sampleRate;
        return outcome;
    }
    void silenceTone() override { ++silenced; }
};

QVector<int> rows()
{
    return ListWalk::treeRows(kCounts.data());
}

} // namespace

class TestListPlayback : public QObject
{
    Q_OBJECT

private slots:
    // Down to the last interval and back up to the first: every row once each way, the tones
    // of the three intervals in the walk's order, the last held a second before the end.
    void downAndBackUp()
    {
        Window w;
        RecordedPlayback p(&w);
        QSignalSpy started(&p, &ListPlayback::toneStarted);
        QSignalSpy finished(&p, &ListPlayback::finished);
        QElapsedTimer clock;
        qint64 lastTone = 0;
        connect(&p, &ListPlayback::toneStarted, this, [&] { lastTone = clock.elapsed(); });
        clock.start();
        p.start(rows(), 2);
        QVERIFY(p.playing());
        QVERIFY(finished.wait(3000));
        QCOMPARE(w.visited, (QVector<int>{0, -1, -1, 1, 2, 1, -1, -1, 0}));
        QCOMPARE(p.tones, (QVector<float>{440, 550, 660, 550, 440}));
        QCOMPARE(started.count(), 5);
        QCOMPARE(finished.count(), 1);
        QVERIFY(w.told.isEmpty());
        QVERIFY(!p.playing());
        // The last tone is held its second (a coarse timer, within 5 %).
        QVERIFY2(clock.elapsed() - lastTone >= 950, qPrintable(QString::number(clock.elapsed() - lastTone)));
        QCOMPARE(p.rates, QVector<int>(5, 44100));
    }

    // An unchecked interval passes in silence, as a category does; it is still visited.
    void uncheckedPassInSilence()
    {
        Window w;
        w.checked = {true, false, true};
        RecordedPlayback p(&w);
        QSignalSpy finished(&p, &ListPlayback::finished);
        p.start(rows(), 2);
        QVERIFY(finished.wait(3000));
        QCOMPARE(w.visited, (QVector<int>{0, -1, -1, 1, 2, 1, -1, -1, 0}));
        QCOMPARE(p.tones, (QVector<float>{440, 660, 440}));
        // Every row stops the tone of the row before it, a silent row too.
        QCOMPARE(p.silenced, 9);
    }

    void refusals_data()
    {
        QTest::addColumn<float>("hz");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("told");
        QTest::newRow("below 10 Hz") << 9.99f << 44100 << "out of range 9.99 Hz at 44100";
        QTest::newRow("above 15000 Hz") << 15000.5f << 96000 << "out of range 15000.5 Hz at 96000";
        QTest::newRow("above half the rate") << 12000.0f << 22050 << "above Nyquist 12000 Hz at 22050";
    }

    // A row whose tone is refused is told, and the walk goes on to the others.
    void refusals()
    {
        QFETCH(float, hz);
        QFETCH(int, rate);
        QFETCH(QString, told);
        Window w;
        w.frequencies[1] = hz;
        w.settings.sampleRate = rate;
        RecordedPlayback p(&w);
        QSignalSpy finished(&p, &ListPlayback::finished);
        p.start(rows(), 2);
        QVERIFY(finished.wait(3000));
        QCOMPARE(w.told, (QStringList{told, told}));
        QCOMPARE(p.tones, (QVector<float>{440, 660, 440}));
        QCOMPARE(w.visited.size(), 9);
    }

    void failures_data()
    {
        QTest::addColumn<int>("waveform");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("tones");
        QTest::newRow("synthesis without a model") << int(WaveShape::Modal) << int(ToneStart::Started) << "no model" << 0;
        QTest::newRow("a model silent there") << int(WaveShape::Sine) << int(ToneStart::SilentModel) << "silent model" << 1;
        QTest::newRow("no audio output") << int(WaveShape::Sine) << int(ToneStart::NoOutput) << "no output" << 1;
    }

    // A tone that cannot start stops the playback at its row, once.
    void failures()
    {
        QFETCH(int, waveform);
        QFETCH(int, outcome);
        QFETCH(QString, told);
        QFETCH(int, tones);
        Window w;
        w.settings.waveform = waveform;
        RecordedPlayback p(&w);
        p.outcome = ToneStart(outcome);
        QSignalSpy finished(&p, &ListPlayback::finished);
        p.start(rows(), 2);
        QVERIFY(finished.wait(3000));
        QCOMPARE(w.told, QStringList{told});
        QCOMPARE(p.tones.size(), tones);
        QCOMPARE(w.visited, QVector<int>{0});
        QVERIFY(!p.playing());
        QTest::qWait(100);
        QCOMPARE(w.visited.size(), 1);
    }

    // Stopped half-way: nothing more is visited.
    void stoppedHalfWay()
    {
        Window w;
        w.step = 200;
        RecordedPlayback p(&w);
        QSignalSpy finished(&p, &ListPlayback::finished);
        p.start(rows(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(w.visited.size() >= 4, 3000); // the second interval sounds
        p.stop();
        const int seen = w.visited.size();
        QCOMPARE(finished.count(), 1);
        QVERIFY(!p.playing());
        QTest::qWait(500);
        QCOMPARE(w.visited.size(), seen);
        QVERIFY(seen < 9);
    }

    // The step is the window's duration as it is at each step.
    void stepReadEachTime()
    {
        Window w;
        RecordedPlayback p(&w);
        QSignalSpy finished(&p, &ListPlayback::finished);
        p.start(rows(), 2);
        QVERIFY(finished.wait(3000));
        QCOMPARE(w.stepsAsked, 1 + 9);
    }
};

QTEST_GUILESS_MAIN(TestListPlayback)
#include "tst_listplayback.moc"
