// A block of samples played once by SoundClip through the sound server, captured back from what
// it plays and measured independently: its pitch, its level and how long it sounds.

#include "synth/SoundClip.h"
#include "tests/support/AudioCheck.h"
#include "tests/support/AudioRecorder.h"
#include "tests/support/ToneMeasurement.h"

#include <QtTest>

#include <cmath>

using namespace zibtest;

namespace {

constexpr int kCaptureRate = 48000;

std::vector<double> sine(double f, double amplitude, double seconds, int rate)
{
    std::vector<double> s(size_t(seconds * rate));
    for (size_t k = 0; k < s.size(); ++k)
        s[k] = amplitude * std::sin(2 * M_PI * f * double(k) / rate);
    return s;
}

} // namespace

class TestSoundClip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZIB_REQUIRE_AUDIO(NeedsOutputAndInput); }
    void refusesNothing_data();
    void refusesNothing();
    void playsOnce_data();
    void playsOnce();
};

void TestSoundClip::refusesNothing_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("rate");

    QTest::newRow("no samples") << 0 << 44100;
    QTest::newRow("no rate") << 100 << 0;
    QTest::newRow("a negative rate") << 100 << -44100;
}

// Nothing to play is refused, and nothing sounds.
void TestSoundClip::refusesNothing()
{
    QFETCH(int, samples);
    QFETCH(int, rate);
    SoundClip clip;
    QVERIFY(!clip.play(std::vector<double>(size_t(samples), 0.5), rate));
    QCOMPARE(clip.state(), QAudio::StoppedState);
}

void TestSoundClip::playsOnce_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("frequency");

    QTest::newRow("44100 Hz") << 44100 << 660.0;
    QTest::newRow("22050 Hz") << 22050 << 330.0;
}

// The clip sounds at its own rate's pitch and level, for its length, once.
void TestSoundClip::playsOnce()
{
    QFETCH(int, rate);
    QFETCH(double, frequency);
    const double seconds = 0.6;
    AudioRecorder recorder;
    QVERIFY2(recorder.start(kCaptureRate), qPrintable(recorder.errorString()));
    SoundClip clip;
    QVERIFY(clip.play(sine(frequency, 0.5, seconds, rate), rate));
    QVERIFY(recorder.waitForSamples(int(1.8 * kCaptureRate), 8000));
    recorder.stop();
    const ToneMeasurement m = measureTone(recorder.samples(), kCaptureRate);
    QVERIFY2(m.valid, qPrintable(describeTone(m, kCaptureRate)));
    QVERIFY2(std::fabs(m.frequency - frequency) < 0.5, qPrintable(describeTone(m, kCaptureRate)));
    QVERIFY2(std::fabs(20 * std::log10(m.amplitude / (0.5 * 32767))) < 1, qPrintable(describeTone(m, kCaptureRate)));
    // Once: the measured part is the clip's length, within three blocks of 10 ms.
    QVERIFY2(std::fabs(double(m.end - m.begin) / kCaptureRate - seconds) < 0.03,
             qPrintable(describeTone(m, kCaptureRate)));
    QTRY_VERIFY(clip.state() != QAudio::ActiveState);
}

QTEST_MAIN(TestSoundClip)
#include "tst_soundclip.moc"
