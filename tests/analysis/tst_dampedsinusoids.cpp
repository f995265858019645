// The high-resolution estimator and what it stands on: the band signals and ESPRIT with ESTER's
// order, on exponentials whose every parameter is known.

#include "analysis/BandSignals.h"
#include "analysis/DampedSinusoids.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

using namespace analysis;
using Complex = std::complex<double>;

// Qt Test runs each private slot as a test; esterCountsTheExponentials_data supplies the rows for
// the test of that name.
class TestDampedSinusoids : public QObject
{
    Q_OBJECT

private slots:
    void espritFindsCloseExponentials();
    void esterCountsTheExponentials_data();
    void esterCountsTheExponentials();
    void bandKeepsFrequencyAndDamping();
};

// Two exponentials 0.2 Hz apart in 2 s sampled at 50 Hz: closer than the FFT's 1/T = 0.5 Hz.
void TestDampedSinusoids::espritFindsCloseExponentials()
{
    const double rate = 50;
    std::vector<Complex> y(100);
    for (std::size_t m = 0; m < y.size(); ++m) {
        const double t = m / rate;
        y[m] = Complex(1.0, 0.5) * std::exp(Complex(-0.7, 2 * M_PI * 3.0) * t) +
               Complex(0.0, -0.8) * std::exp(Complex(-1.5, 2 * M_PI * 3.2) * t);
    }
    // 100 samples are 2 s at 50 Hz, and the last argument fixes the order at 2. The checks below
    // expect the 3.0 Hz component to come first.
    const ExponentialFit fit = ExponentialFitter().fit(y.data(), int(y.size()), rate, 2);
    QCOMPARE(int(fit.components.size()), 2);
    const Exponential &a = fit.components[0], &b = fit.components[1];
    QVERIFY(std::fabs(a.frequency - 3.0) < 1e-9 && std::fabs(a.damping - 0.7) < 1e-8);
    QVERIFY(std::fabs(b.frequency - 3.2) < 1e-9 && std::fabs(b.damping - 1.5) < 1e-8);
    QVERIFY(std::abs(a.amplitude - Complex(1.0, 0.5)) < 1e-8);
    QVERIFY(std::abs(b.amplitude - Complex(0.0, -0.8)) < 1e-8);
}

void TestDampedSinusoids::esterCountsTheExponentials_data()
{
    QTest::addColumn<int>("count");
    for (int count : {1, 2, 3, 5})
        QTest::addRow("%d", count) << count;
}

void TestDampedSinusoids::esterCountsTheExponentials()
{
    QFETCH(int, count);
    const double rate = 100;
    // Seeded with count, so each row draws the same noise on every run. The noise has a deviation
    // of 1e−3 on both the real and the imaginary parts.
    std::mt19937 generator(count);
    std::normal_distribution<double> noise(0.0, 1e-3);
    std::vector<Complex> y(300);
    for (std::size_t m = 0; m < y.size(); ++m) {
        for (int k = 0; k < count; ++k)
            y[m] += std::exp(Complex(-0.5 - k, 2 * M_PI * (-20.0 + 9.0 * k)) * (m / rate));
        y[m] += Complex(noise(generator), noise(generator));
    }
    // No order is passed, so the fitter chooses it, and the test requires the chosen order to
    // equal count.
    const ExponentialFit fit = ExponentialFitter().fit(y.data(), int(y.size()), rate);
    QCOMPARE(fit.order, count);
}

// A damped sinusoid of the sound comes out of its band at the same frequency and damping, with
// half its amplitude.
void TestDampedSinusoids::bandKeepsFrequencyAndDamping()
{
    const double rate = 44100;
    std::vector<double> x(44100);
    // One second of sound: a damped cosine at 1234.56 Hz with α = 2 and amplitude 0.5, plus an
    // undamped 1400 Hz tone at the same level.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5 * std::exp(-2.0 * i / rate) * std::cos(2 * M_PI * 1234.56 * i / rate + 0.3) +
               0.5 * std::cos(2 * M_PI * 1400.0 * i / rate);
    const BandSignals bands(x.data(), long(x.size()), rate);
    const Band band = bands.band(1230, 100);
    // The band comes out at a rate between 100 and 200 samples per second, far below 44100.
    QVERIFY(band.rate >= 100 && band.rate < 200);
    const ExponentialFit fit = ExponentialFitter().fit(band.samples.data(), int(band.samples.size()), band.rate, 1);
    QCOMPARE(int(fit.components.size()), 1);
    const Exponential &e = fit.components[0];
    // The fitted frequency is relative to band.centre, so their sum is what is compared with
    // 1234.56.
    QVERIFY2(std::fabs(band.centre + e.frequency - 1234.56) < 1e-4, qPrintable(QString::number(band.centre + e.frequency, 'f', 6)));
    QVERIFY2(std::fabs(e.damping - 2.0) < 1e-3, qPrintable(QString::number(e.damping)));
    // The amplitude is referred to band.start: e^(α·start) undoes the decay since t = 0, and
    // doubling undoes the band's halving. The result should be 0.5.
    const double atStart = 2 * std::abs(e.amplitude) * std::exp(e.damping * band.start);
    QVERIFY2(std::fabs(atStart - 0.5) < 1e-3, qPrintable(QString::number(atStart)));
}

QTEST_APPLESS_MAIN(TestDampedSinusoids)
#include "tst_dampedsinusoids.moc"
