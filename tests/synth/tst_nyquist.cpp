// The highest tone each sample rate carries: below half the rate, never at it or above, and the
// message that refuses the others.

#include "synth/Nyquist.h"
#include "synth/SampleRates.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestNyquist : public QObject
{
    Q_OBJECT

private slots:
    void belowHalfTheRate_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("below");
        // 12000 Hz at 22050 folds to 22050 − 12000 = 10050 Hz, so it is refused.
        QTest::newRow("12000 Hz at 22050 sounds as 10050 Hz") << 12000.0 << 22050 << false;
        QTest::newRow("10050 Hz at 22050") << 10050.0 << 22050 << true;
        QTest::newRow("just under 11025") << 11024.99 << 22050 << true;
        // Half the rate itself is refused; only strictly lower values pass.
        QTest::newRow("11025 at 22050, the limit itself") << 11025.0 << 22050 << false;
        QTest::newRow("15000 at 32000") << 15000.0 << 32000 << true;
        QTest::newRow("16000 at 32000") << 16000.0 << 32000 << false;
        QTest::newRow("15000 at 44100") << 15000.0 << 44100 << true;
        QTest::newRow("440 MHz at 44100") << 440e6 << 44100 << false;
        QTest::newRow("23999.9 at 48000") << 23999.9 << 48000 << true;
        QTest::newRow("24000 at 48000") << 24000.0 << 48000 << false;
        // Non-finite values are refused as well, infinity here and NaN in the next row.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 44100 << false;
        QTest::newRow("NaN") << std::nan("") << 44100 << false;
    }

    void belowHalfTheRate()
    {
        QFETCH(double, hz);
        QFETCH(int, rate);
        QFETCH(bool, below);
        QCOMPARE(belowNyquist(hz, rate), below);
    }

    // Every rate the windows offer carries the whole of their range below 10 kHz.
    void everyOfferedRate()
    {
        for (int rate : kSampleRates) {
            QVERIFY(belowNyquist(10000, rate));
            // Half of each offered rate is refused, matching the strict limit.
            QVERIFY(!belowNyquist(rate / 2.0, rate));
        }
    }

    void message_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("text");
        const QString text = QString::fromUtf8("Fréquence de %1 Hz trop haute pour une fréquence d'échantillonnage "
                                               "de %2 Hz : elle doit rester sous %3 Hz");
        // The limit is half the rate, written as a whole number: 22050/2 = 11025.
        QTest::newRow("22050") << 12000.0 << 22050 << text.arg("12000", "22050", "11025");
        // 16000.5 keeps its decimal while the limit 32000/2 prints as 16000.
        QTest::newRow("32000") << 16000.5 << 32000 << text.arg("16000.5", "32000", "16000");
        // A value this large appears in exponent form, 4.4e+08.
        QTest::newRow("440 MHz at 44100") << 440e6 << 44100 << text.arg("4.4e+08", "44100", "22050");
    }

    void message()
    {
        QFETCH(double, hz);
        QFETCH(int, rate);
        QFETCH(QString, text);
        QCOMPARE(tooHighForRate(hz, rate), text);
    }
};

QTEST_MAIN(TestNyquist)
#include "tst_nyquist.moc"
