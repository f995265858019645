// What the tuner shows of a reading, without its window: the deviation from the target on the
// needle and in its label, the degree of an interval list a pitch is tuned to, and the
// resolution and range of each method.

#include "intervals/ListInterv.h"
#include "tuner/PitchMethod.h"
#include "tuner/PreciseDetector.h"
#include "tuner/TunerReadout.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Checks the readout's functions TargetDeviation, ListTarget, tunerResolution and detectableRange
// with no widget, so it runs under the appless main.
class TestTunerReadout : public QObject
{
    Q_OBJECT

private slots:
    void deviation_data()
    {
        QTest::addColumn<float>("detected");
        QTest::addColumn<float>("target");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("onNeedle");
        QTest::addColumn<int>("cents");  ///< the needle in cents
        QTest::addColumn<int>("tenths"); ///< the needle in tenths, for "Précise"

        // The text is the signed whole octaves, then "oct", then the cents left with one decimal,
        // signed unless it rounds to 0.0.
        QTest::newRow("in tune") << 440.0f << 440.0f << "0 oct0.0" << true << 0 << 0;
        // Less than a twentieth of a cent either way shows as in tune, without a sign: "-0.0" read
        // as a flat note.
        QTest::newRow("0.04 cent flat") << 439.99f << 440.0f << "0 oct0.0" << true << 0 << 0;
        // 440.01 over 440 is about 0.039 cent, which rounds to 0.0 and still counts as on the
        // needle.
        QTest::newRow("0.04 cent sharp") << 440.01f << 440.0f << "0 oct0.0" << true << 0 << 0;
        // An octave plus a tiny remainder is off the needle, since the needle shows only the
        // target's own octave.
        QTest::newRow("an octave and 0.04 cent flat") << 879.98f << 440.0f << "1 oct0.0" << false << 0 << 0;
        // 1200 × log2(441/440) ≈ 3.93 cents, so the needle reads 4 in cents and 39 in tenths.
        QTest::newRow("a little sharp") << 441.0f << 440.0f << "0 oct+3.9" << true << 4 << 39;
        // 436 Hz is about −15.81 cents, which gives −16 and −158 after rounding.
        QTest::newRow("flat") << 436.0f << 440.0f << "0 oct-15.8" << true << -16 << -158;
        QTest::newRow("49.9 cents: on the needle") << 452.86682f << 440.0f << "0 oct+49.9" << true << 50 << 499;
        // For rows off the needle, the two needle columns are placeholders and are not checked.
        QTest::newRow("50.1 cents: off it") << 452.91915f << 440.0f << "0 oct+50.1" << false << 0 << 0;
        // 620 Hz is 593.7 cents up, which is under an octave: the octave count stays 0, yet the
        // reading is far off the needle.
        QTest::newRow("a tritone up, the same octave") << 620.0f << 440.0f << "0 oct+593.7" << false << 0 << 0;
        QTest::newRow("an octave up") << 880.0f << 440.0f << "1 oct0.0" << false << 0 << 0;
        // 216.8459 Hz is about −1225 cents, split as −1 octave and −25.0 cents; the remainder
        // keeps the sign of the whole.
        QTest::newRow("an octave and 25 cents down") << 216.84590f << 440.0f << "-1 oct-25.0" << false << 0 << 0;
        QTest::newRow("four octaves down") << 27.5f << 440.0f << "-4 oct0.0" << false << 0 << 0;
    }

    // The cents in single precision, split into octaves and the cents left; the needle shows
    // only the target's octave within ±50 cents, by cents or tenths rounded half up.
    void deviation()
    {
        QFETCH(float, detected);
        QFETCH(float, target);
        QFETCH(QString, text);
        QFETCH(bool, onNeedle);
        QFETCH(int, cents);
        QFETCH(int, tenths);
        const TargetDeviation d = TargetDeviation::between(detected, target);
        QVERIFY(d.valid);
        QCOMPARE(d.text(), text);
        QCOMPARE(d.onNeedle(), onNeedle);
        if (onNeedle) {
            QCOMPARE(d.needle(1.0f), cents);
            QCOMPARE(d.needle(10.0f), tenths);
        }
        // Whatever the split, octaves × 1200 plus the remainder gives back the total cents within
        // 1e-3.
        QVERIFY(std::fabs(d.cents - 1200.0f * float(d.octaves) - d.remainder) < 1e-3f);
    }

    void noDeviation_data()
    {
        QTest::addColumn<float>("detected");
        QTest::addColumn<float>("target");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // A zero or negative frequency, NaN or infinity on either side makes the deviation
        // invalid.
        QTest::newRow("no pitch") << 0.0f << 440.0f;
        QTest::newRow("no target") << 440.0f << 0.0f;
        QTest::newRow("a negative target") << 440.0f << -440.0f;
        QTest::newRow("NaN") << nan << 440.0f;
        QTest::newRow("an infinite pitch") << inf << 440.0f;
        QTest::newRow("an infinite target") << 440.0f << inf;
    }

    void noDeviation()
    {
        QFETCH(float, detected);
        QFETCH(float, target);
        const TargetDeviation d = TargetDeviation::between(detected, target);
        // An invalid deviation is never on the needle.
        QVERIFY(!d.valid);
        QVERIFY(!d.onNeedle());
    }

    void listTarget_data()
    {
        QTest::addColumn<float>("detected");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("frequency");
        // On C4 = 261.63 Hz: C, a just major third without a description, a fifth.
        QTest::newRow("the fifth") << 392.0f << "Sol" << 261.63 * std::exp2(700.0 / 1200);
        // A degree with an empty name is shown by its cents, "386.314".
        QTest::newRow("the third, named by its cents") << 330.0f << "386.314" << 261.63 * std::exp2(386.314 / 1200);
        // 520 Hz lies nearest Do an octave up, 2 × 261.63 = 523.26 Hz.
        QTest::newRow("C an octave up") << 520.0f << "Do" << 523.26;
        // 98.5 Hz lies nearest the fifth two octaves down, about 392.0 / 4 ≈ 98.0 Hz.
        QTest::newRow("the fifth two octaves down") << 98.5f << "Sol" << 261.63 / 4 * std::exp2(700.0 / 1200);
    }

    // The list's degree nearest to the pitch, in any octave.
    void listTarget()
    {
        QFETCH(float, detected);
        QFETCH(QString, name);
        QFETCH(double, frequency);
        ListInterv list;
        list.liste = {Interval{0, 1, QStringLiteral("Do")}, Interval{386.314f, 1.25f, QString()},
                      Interval{700, 1.49831f, QStringLiteral("Sol")}};
        const ListTarget target = ListTarget::nearest(list, 261.63f, detected);
        QCOMPARE(target.name, name);
        QVERIFY2(std::fabs(target.frequency - frequency) < 1e-3, qPrintable(QString::number(double(target.frequency))));
    }

    void noListTarget()
    {
        ListInterv list;
        // An empty list, a zero pitch or a zero base gives no target: an empty name and 0 Hz.
        QCOMPARE(ListTarget::nearest(list, 261.63f, 440.0f).name, QString());
        QCOMPARE(ListTarget::nearest(list, 261.63f, 440.0f).frequency, 0.0f);
        list.liste = {Interval{0, 1, QStringLiteral("Do")}};
        QCOMPARE(ListTarget::nearest(list, 261.63f, 0.0f).frequency, 0.0f);
        QCOMPARE(ListTarget::nearest(list, 0.0f, 440.0f).name, QString());
    }

    void resolution_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("points");
        QTest::addColumn<float>("target");
        QTest::addColumn<double>("expected"); ///< NaN: "---"
        const double none = std::numeric_limits<double>::quiet_NaN();
        // For autocorrelation the value depends on both the rate and the target; no target gives 0
        // and no rate gives NaN.
        QTest::newRow("autocorrelation, A4 at 44100 Hz") << int(PitchMethod::Autocorrelation) << 44100 << 2048 << 440.0f << 17.1875;
        QTest::newRow("autocorrelation, C4 at 48000 Hz") << int(PitchMethod::Autocorrelation) << 48000 << 2048 << 261.626f << 9.4105;
        QTest::newRow("autocorrelation, no target") << int(PitchMethod::Autocorrelation) << 44100 << 2048 << 0.0f << 0.0;
        QTest::newRow("autocorrelation, no rate") << int(PitchMethod::Autocorrelation) << 0 << 2048 << 440.0f << none;
        // Cepstrum and HPS give the bin width, rate over points: 44100 / 4096 ≈ 10.7666 and 44100
        // / 8192 ≈ 5.3833; zero points give NaN.
        QTest::newRow("cepstrum, 4096 points") << int(PitchMethod::Cepstrum) << 44100 << 4096 << 440.0f << 10.7666;
        QTest::newRow("HPS, 8192 points") << int(PitchMethod::Hps) << 44100 << 8192 << 440.0f << 5.3833;
        QTest::newRow("HPS, no points") << int(PitchMethod::Hps) << 44100 << 0 << 440.0f << none;
        // Précise gives 0.1 whatever the points and the target, and NaN without a rate; an unknown
        // method code gives 0.
        QTest::newRow("precise") << int(PitchMethod::Precise) << 44100 << 8192 << 440.0f << 0.1;
        QTest::newRow("precise, no rate") << int(PitchMethod::Precise) << 0 << 8192 << 440.0f << none;
        QTest::newRow("another code") << 7 << 44100 << 8192 << 440.0f << 0.0;
    }

    void resolution()
    {
        QFETCH(int, method);
        QFETCH(int, rate);
        QFETCH(int, points);
        QFETCH(float, target);
        QFETCH(double, expected);
        const float r = tunerResolution(method, rate, points, target);
        // NaN never equals itself, so the "---" rows are checked with isnan.
        if (std::isnan(expected))
            QVERIFY(std::isnan(r));
        else
            QVERIFY2(std::fabs(double(r) - expected) < 1e-3, qPrintable(QString::number(double(r), 'g', 8)));
    }

    void range()
    {
        double lowest = 0;
        double highest = 0;
        QVERIFY(detectableRange(PitchMethod::Autocorrelation, 44100, 8192, &lowest, &highest));
        // Autocorrelation and HPS span from rate / points up to the Nyquist frequency, rate / 2.
        QCOMPARE(lowest, 44100.0 / 8192);
        QCOMPARE(highest, 22050.0);
        QVERIFY(detectableRange(PitchMethod::Hps, 48000, 1024, &lowest, &highest));
        QCOMPARE(lowest, 48000.0 / 1024);
        QCOMPARE(highest, 24000.0);
        QVERIFY(detectableRange(PitchMethod::Precise, 44100, 4096, &lowest, &highest));
        // Précise takes its bounds from PreciseDetector for the same points and rate.
        QCOMPARE(lowest, PreciseDetector::lowestFrequency(4096, 44100));
        QCOMPARE(highest, PreciseDetector::highestFrequency(4096, 44100));
        QVERIFY(lowest > 0 && lowest < highest);
        // A zero rate or zero points makes detectableRange return false.
        QVERIFY(!detectableRange(PitchMethod::Autocorrelation, 0, 8192, &lowest, &highest));
        QVERIFY(!detectableRange(PitchMethod::Precise, 44100, 0, &lowest, &highest));
    }
};

QTEST_APPLESS_MAIN(TestTunerReadout)
#include "tst_tunerreadout.moc"
