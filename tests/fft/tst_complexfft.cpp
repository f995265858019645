// The complex transform built on two real ones, against the definition summed in long double,
// forward and inverse, at every vector set the machine runs.

#include "fft/ComplexFft.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

using fft::ComplexFft;

Q_DECLARE_METATYPE(Simd)

class TestComplexFft : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheDefinition_data();
    void matchesTheDefinition();
    void inverseUndoesForward();
};

void TestComplexFft::matchesTheDefinition_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<Simd>("simd");
    for (int length : {1, 2, 4, 8, 64, 1024})
        for (bool inverse : {false, true})
            for (Simd simd : {Simd::None, Simd::Best})
                QTest::addRow("%d %s %s", length, inverse ? "inverse" : "forward", simd == Simd::None ? "plain" : "best")
                    << length << inverse << simd;
}

void TestComplexFft::matchesTheDefinition()
{
    QFETCH(int, length);
    QFETCH(bool, inverse);
    QFETCH(Simd, simd);
    std::mt19937 generator{unsigned(length)};
    std::normal_distribution<double> value;
    std::vector<std::complex<double>> x(static_cast<std::size_t>(length));
    for (std::complex<double> &v : x)
        v = {value(generator), value(generator)};
    std::vector<std::complex<double>> y = x;
    const ComplexFft transform(length, simd);
    inverse ? transform.inverse(y.data()) : transform.forward(y.data());
    const long double pi = 3.141592653589793238462643383279502884L;
    const long double sign = inverse ? 1 : -1;
    for (int k = 0; k < length; ++k) {
        std::complex<long double> expected = 0;
        for (int n = 0; n < length; ++n) {
            const long double angle = sign * 2 * pi * (long double)((long(k) * n) % length) / length;
            expected += std::complex<long double>(x[std::size_t(n)].real(), x[std::size_t(n)].imag()) *
                        std::complex<long double>(std::cos(angle), std::sin(angle));
        }
        const double error = double(std::abs(std::complex<long double>(y[std::size_t(k)].real(), y[std::size_t(k)].imag()) - expected));
        QVERIFY2(error < 1e-13 * length, qPrintable(QStringLiteral("bin %1: %2").arg(k).arg(error)));
    }
}

// Forward then inverse gives the data times the length, for a long transform too: within L units
// of the last place, since the twiddles of RealFft's passes beyond 2^12 come from rotators whose
// rounding grows with their steps (fft/Rotator.h).
void TestComplexFft::inverseUndoesForward()
{
    const long length = 1 << 16;
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> value(-1, 1);
    std::vector<std::complex<double>> x(static_cast<std::size_t>(length));
    for (std::complex<double> &v : x)
        v = {value(generator), value(generator)};
    std::vector<std::complex<double>> y = x;
    const ComplexFft transform(length);
    transform.forward(y.data());
    transform.inverse(y.data());
    double worst = 0;
    for (long i = 0; i < length; ++i)
        worst = std::max(worst, std::abs(y[std::size_t(i)] / double(length) - x[std::size_t(i)]));
    QVERIFY2(worst < double(length) * std::ldexp(1.0, -52), qPrintable(QString::number(worst)));
}

QTEST_APPLESS_MAIN(TestComplexFft)
#include "tst_complexfft.moc"
