// The least-squares fit of a harmonic series: exact on noiseless sums of partials however close
// they lie (a bin and a half apart, a low note in a short buffer, with the mirror image of each
// partial a few bins off), a stiff string's B, the weighted fit, the reach it is held to, its
// spread in white noise against the variance it states, and Goertzel's sums on every instruction
// set against the plain loop and a direct sum.

#include "pitch/Pitch.h"
#include "tuner/Goertzel.h"
#include "tuner/HarmonicFit.h"

#include <QtTest>

#include <cmath>
#include <random>
#include <vector>

Q_DECLARE_METATYPE(Simd)
Q_DECLARE_METATYPE(HarmonicFit::Weighting)

namespace {

const double kPi = 3.14159265358979323846;

struct Partials
{
    double omega0 = 0.0; // radians per sample
    double b = 0.0;
    std::vector<double> amplitudes; // of harmonics 1, 2, …
};

/// Σ a_h·cos(ω_h·j + φ_h) less its mean, φ_h from a fixed seed, plus white noise of deviation sigma.
std::vector<double> sound(const Partials &p, int n, double sigma = 0.0, unsigned seed = 7)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * kPi);
    std::normal_distribution<double> noise(0.0, sigma > 0.0 ? sigma : 1.0);
    std::vector<double> x(std::size_t(n), 0.0);
    for (std::size_t h = 0; h < p.amplitudes.size(); ++h) {
        const double k = double(h + 1);
        const double w = k * p.omega0 * std::sqrt(1.0 + p.b * k * k);
        const double phi = phase(generator);
        for (int j = 0; j < n; ++j)
            x[std::size_t(j)] += p.amplitudes[h] * std::cos(w * j + phi);
    }
    if (sigma > 0.0)
        for (double &v : x)
            v += noise(generator);
    double mean = 0.0;
    for (double v : x)
        mean += v;
    mean /= n;
    for (double &v : x)
        v -= mean;
    return x;
}

double cents(double found, double expected)
{
    return pitch::centsOfRatio(found / expected);
}

} // namespace

class TestHarmonicFit : public QObject
{
    Q_OBJECT

private slots:
    void exactOnNoiselessPartials_data();
    void exactOnNoiselessPartials();
    void stiffString();
    void staysWithinReach();
    void spreadMatchesVariance();
    void everySetFitsAlike_data();
    void everySetFitsAlike();
    void sumsOfEverySet_data();
    void sumsOfEverySet();
};

// A start a tenth of a bin off at the highest partial; the fit lands on the frequency to a
// millionth of a cent, with the partials' main lobes overlapping, each partial's mirror image at
// −ω a few bins away and the window's weights on every sample.
void TestHarmonicFit::exactOnNoiselessPartials_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("bins"); // the fundamental, in bins of the transform of n points
    QTest::addColumn<QVector<double>>("amplitudes");
    QTest::addColumn<HarmonicFit::Weighting>("weighting");

    const HarmonicFit::Weighting uniform = HarmonicFit::Weighting::Uniform;
    const HarmonicFit::Weighting blackmanHarris = HarmonicFit::Weighting::BlackmanHarris;
    QTest::newRow("5 harmonics 1.5 bins apart") << 1024 << 1.5 << QVector<double>{1, 0.5, 0.33, 0.25, 0.2} << uniform;
    QTest::newRow("a sine of 1.6 periods") << 2048 << 1.6 << QVector<double>{1} << uniform;
    QTest::newRow("missing fundamental, 2.3 bins") << 4096 << 2.3 << QVector<double>{0, 0.5, 0.33, 0.25, 0.2, 0.17}
                                                   << uniform;
    QTest::newRow("12 harmonics, 40 bins") << 8192 << 40.0 << QVector<double>(12, 0.3) << uniform;
    QTest::newRow("weighted, 2 harmonics, 20 bins") << 4096 << 20.0 << QVector<double>{1, 0.7} << blackmanHarris;
    QTest::newRow("weighted, 3 harmonics 3 bins apart") << 2048 << 3.0 << QVector<double>{1, 0.5, 0.25}
                                                        << blackmanHarris;
}

void TestHarmonicFit::exactOnNoiselessPartials()
{
    QFETCH(int, n);
    QFETCH(double, bins);
    QFETCH(QVector<double>, amplitudes);
    QFETCH(HarmonicFit::Weighting, weighting);
    Partials p;
    p.omega0 = 2.0 * kPi * (bins + 0.137) / n;
    p.amplitudes = std::vector<double>(amplitudes.begin(), amplitudes.end());
    const std::vector<double> x = sound(p, n);
    const int harmonics = int(amplitudes.size());
    HarmonicFit fit(weighting);
    fit.prepare(n);
    const double start = p.omega0 * (1.0 + 0.1 / (harmonics * (bins + 0.137)));
    QVERIFY(fit.fit(x.data(), start, 0.0, harmonics, false, false));
    QVERIFY2(std::fabs(cents(fit.omega0(), p.omega0)) < 1e-6, qPrintable(QString::number(cents(fit.omega0(), p.omega0))));
    QCOMPARE(fit.harmonics(), harmonics);
    QVERIFY2(fit.explained() > 1.0 - 1e-9, qPrintable(QString::number(1.0 - fit.explained())));
}

// Partials of a stiff string, B = 4·10⁻⁴: the fit finds B and ω0 from B = 0; B is bounded to what
// moves the highest partial by half the harmonics' spacing.
void TestHarmonicFit::stiffString()
{
    const int n = 8192;
    Partials p;
    p.omega0 = 2.0 * kPi * 110.0 / 44100.0;
    p.b = 4e-4;
    p.amplitudes = std::vector<double>(10, 1.0);
    const std::vector<double> x = sound(p, n);
    HarmonicFit fit;
    fit.prepare(n);
    QVERIFY(fit.fit(x.data(), p.omega0 * std::sqrt(1.0 + p.b), 0.0, 10, true, false));
    QVERIFY2(std::fabs(fit.inharmonicity() - p.b) < 1e-9, qPrintable(QString::number(fit.inharmonicity())));
    QVERIFY(std::fabs(cents(fit.omega0(), p.omega0)) < 1e-6);
    QVERIFY(fit.inharmonicityScore() > 1e3);
    // Without B, the same partials are a poorer fit, and held at 0 the score says nothing.
    QVERIFY(fit.fit(x.data(), p.omega0 * std::sqrt(1.0 + p.b), 0.0, 10, false, false));
    QCOMPARE(fit.inharmonicity(), 0.0);
    QCOMPARE(fit.inharmonicityScore(), 0.0);
    QVERIFY(fit.explained() < 0.99);
    // The quadratic model's ω0 for another B.
    QVERIFY(fit.fit(x.data(), p.omega0 * std::sqrt(1.0 + p.b), 0.0, 10, true, false));
    QCOMPARE(fit.omega0With(fit.inharmonicity()), fit.omega0());
    // B = 10⁻² on 16 partials would move the 16th by more than five harmonics: held to 1/16³.
    p.b = 1e-2;
    const std::vector<double> stiff = sound(p, n);
    QVERIFY(fit.fit(stiff.data(), p.omega0, 0.0, 16, true, false));
    QVERIFY(fit.inharmonicity() <= 1.0 / (16.0 * 16.0 * 16.0) + 1e-15);
}

// Two voices 1.2 bins apart, each a peak of the fit's objective: held to a fifth of a bin from a
// start between them, the fit ends there, at the edge; free, it goes to one of them.
void TestHarmonicFit::staysWithinReach()
{
    const int n = 4096;
    const double bin = 2.0 * kPi / n;
    const double w = 30.2 * bin;
    std::vector<double> x = sound(Partials{w, 0.0, {1.0}}, n);
    const std::vector<double> y = sound(Partials{w + 1.2 * bin, 0.0, {0.9}}, n, 0.0, 11);
    for (int j = 0; j < n; ++j)
        x[std::size_t(j)] += y[std::size_t(j)];
    const double start = w + 0.6 * bin;
    HarmonicFit fit;
    fit.prepare(n);
    QVERIFY(fit.fit(x.data(), start, 0.0, 1, false, false, 0.2));
    QVERIFY(std::fabs(fit.omega0() - start) <= 0.2 * bin * (1.0 + 1e-12));
    QVERIFY(fit.fit(x.data(), start, 0.0, 1, false, false));
    QVERIFY2(std::fabs(fit.omega0() - w) < 0.15 * bin || std::fabs(fit.omega0() - w - 1.2 * bin) < 0.15 * bin,
             qPrintable(QString::number((fit.omega0() - w) / bin)));
}

// Over 300 noisy buffers of a three-harmonic tone at about 20 dB, the standard deviation of the
// fitted ω0 lies within 15 % of the square root of omega0Variance() (which a fit that wasted
// information, a windowed one, would exceed by half), and its mean within a fifth of it of the
// truth.
void TestHarmonicFit::spreadMatchesVariance()
{
    const int n = 1024;
    const double sigma = 0.2;
    Partials p;
    p.omega0 = 2.0 * kPi * 13.3 / n;
    p.amplitudes = {1.0, 0.5, 0.33};
    HarmonicFit fit;
    fit.prepare(n);
    double sum = 0.0, squares = 0.0, predicted = 0.0;
    const int runs = 300;
    for (int r = 0; r < runs; ++r) {
        const std::vector<double> x = sound(p, n, sigma, unsigned(100 + r));
        QVERIFY(fit.fit(x.data(), p.omega0, 0.0, 3, false, false));
        const double e = fit.omega0() - p.omega0;
        sum += e;
        squares += e * e;
        predicted += fit.omega0Variance(sigma * sigma);
    }
    const double spread = std::sqrt(squares / runs - (sum / runs) * (sum / runs));
    const double stated = std::sqrt(predicted / runs);
    QVERIFY2(std::fabs(spread / stated - 1.0) < 0.15, qPrintable(QStringLiteral("%1 against %2").arg(spread).arg(stated)));
    QVERIFY(std::fabs(sum / runs) < 0.2 * stated);
}

void TestHarmonicFit::everySetFitsAlike_data()
{
    QTest::addColumn<Simd>("simd");
    QTest::newRow("plain") << Simd::None;
    QTest::newRow("sse2") << Simd::Sse2;
    if (usableSimd(Simd::Avx2) == Simd::Avx2)
        QTest::newRow("avx2") << Simd::Avx2;
}

// A noisy stiff string at N = 8192: every set's data sums lead to the same fit, to 10⁻⁶ cent.
void TestHarmonicFit::everySetFitsAlike()
{
    QFETCH(Simd, simd);
    const int n = 8192;
    Partials p;
    p.omega0 = 2.0 * kPi * 41.2 / 44100.0;
    p.b = 2e-4;
    p.amplitudes = {0.3, 1.0, 0.6, 0.5, 0.3, 0.2, 0.2, 0.1};
    const std::vector<double> x = sound(p, n, 0.05);
    HarmonicFit plain(HarmonicFit::Weighting::Uniform, Simd::None);
    HarmonicFit vector(HarmonicFit::Weighting::Uniform, simd);
    plain.prepare(n);
    vector.prepare(n);
    QVERIFY(plain.fit(x.data(), p.omega0 * 1.0002, 0.0, 8, true, false));
    QVERIFY(vector.fit(x.data(), p.omega0 * 1.0002, 0.0, 8, true, false));
    QVERIFY(std::fabs(cents(vector.omega0(), plain.omega0())) < 1e-6);
    QVERIFY(std::fabs(vector.inharmonicity() - plain.inharmonicity()) < 1e-10);
}

void TestHarmonicFit::sumsOfEverySet_data()
{
    QTest::addColumn<Simd>("simd");
    QTest::addColumn<int>("n");
    for (int n : {64, 2048, 8192}) {
        QTest::addRow("plain, N=%d", n) << Simd::None << n;
        QTest::addRow("sse2, N=%d", n) << Simd::Sse2 << n;
        if (usableSimd(Simd::Avx2) == Simd::Avx2)
            QTest::addRow("avx2, N=%d", n) << Simd::Avx2 << n;
    }
}

// Seven frequencies from a hundredth of a bin above 0 to near fech/2 on full-scale random samples:
// the sums equal a direct sum within a few units of N²·2⁻⁵²·Σ|x|; SSE2 equals the plain loop
// exactly.
void TestHarmonicFit::sumsOfEverySet()
{
    QFETCH(Simd, simd);
    QFETCH(int, n);
    std::mt19937 generator(5);
    std::uniform_real_distribution<double> any(-32768.0, 32767.0);
    std::vector<double> x(static_cast<std::size_t>(n));
    double magnitude = 0.0;
    for (double &v : x) {
        v = any(generator);
        magnitude += std::fabs(v);
    }
    const double bin = 2.0 * kPi / n;
    const std::vector<double> omega = {0.01 * bin, 1.5 * bin, 0.1, 0.7, 1.9, 3.0, kPi - 0.5 * bin};
    const int count = int(omega.size());
    std::vector<double> re(omega.size()), im(omega.size()), plainRe(omega.size()), plainIm(omega.size());
    ::goertzelSums(x.data(), n, omega.data(), count, re.data(), im.data(), simd);
    ::goertzelSums(x.data(), n, omega.data(), count, plainRe.data(), plainIm.data(), Simd::None);
    const double tolerance = 8.0 * double(n) * n * std::ldexp(1.0, -52) * magnitude;
    for (int k = 0; k < count; ++k) {
        long double dr = 0.0L, di = 0.0L;
        for (int j = 0; j < n; ++j) {
            dr += (long double)x[std::size_t(j)] * std::cos((long double)omega[std::size_t(k)] * j);
            di -= (long double)x[std::size_t(j)] * std::sin((long double)omega[std::size_t(k)] * j);
        }
        QVERIFY2(std::fabs(double(dr) - re[std::size_t(k)]) <= tolerance &&
                     std::fabs(double(di) - im[std::size_t(k)]) <= tolerance,
                 qPrintable(QStringLiteral("ω %1: %2 %3 against %4 %5").arg(omega[std::size_t(k)]).arg(re[std::size_t(k)])
                                .arg(im[std::size_t(k)]).arg(double(dr)).arg(double(di))));
        if (simd == Simd::Sse2) {
            QCOMPARE(re[std::size_t(k)], plainRe[std::size_t(k)]);
            QCOMPARE(im[std::size_t(k)], plainIm[std::size_t(k)]);
        }
    }

    // Two signals in one pass: each sum exactly as its own pass gives it.
    std::vector<double> y(x.rbegin(), x.rend());
    std::vector<double> yRe(omega.size()), yIm(omega.size()), xRe2(omega.size()), xIm2(omega.size()), yRe2(omega.size()),
        yIm2(omega.size());
    ::goertzelSums(y.data(), n, omega.data(), count, yRe.data(), yIm.data(), simd);
    ::goertzelSumsOfTwo(x.data(), y.data(), n, omega.data(), count, xRe2.data(), xIm2.data(), yRe2.data(), yIm2.data(), simd);
    for (int k = 0; k < count; ++k) {
        QCOMPARE(xRe2[std::size_t(k)], re[std::size_t(k)]);
        QCOMPARE(xIm2[std::size_t(k)], im[std::size_t(k)]);
        QCOMPARE(yRe2[std::size_t(k)], yRe[std::size_t(k)]);
        QCOMPARE(yIm2[std::size_t(k)], yIm[std::size_t(k)]);
    }
}

QTEST_GUILESS_MAIN(TestHarmonicFit)
#include "tst_harmonicfit.moc"
