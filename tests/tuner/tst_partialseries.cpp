// The fundamental decided from the partials present (PartialSeries) on peak lists taken from real
// sampled notes, where the period alone reads another octave or where stray peaks could drag it
// down: a guitar's low E whose fundamental lies 20 dB below its second partial, a steel string's
// A2 whose third partial dominates, a missing fundamental, a flute's breath between its harmonics,
// a bass note with a string ringing beside it, a stiff string's stretched partials. And the peaks
// SpectralPeaks finds in a generated tone.

#include "tests/support/GeneratedTone.h"
#include "tuner/PartialSeries.h"
#include "tuner/SpectralPeaks.h"

#include <QtTest>

#include <cmath>
#include <vector>

using namespace zibtest;

namespace {

struct Level
{
    double harmonic; // the peak lies at harmonic·f0 (a fraction for a stray peak)
    double decibels; // relative to the strongest
};

std::vector<SpectralPeak> peaksOf(double f0, const QVector<Level> &levels, double b = 0.0)
{
    std::vector<SpectralPeak> peaks;
    for (const Level &l : levels)
        peaks.push_back({l.harmonic * f0 * std::sqrt(1.0 + b * l.harmonic * l.harmonic), std::pow(10.0, l.decibels / 20.0)});
    std::sort(peaks.begin(), peaks.end(), [](const SpectralPeak &a, const SpectralPeak &b) { return a.frequency < b.frequency; });
    return peaks;
}

} // namespace

Q_DECLARE_METATYPE(Level)

class TestPartialSeries : public QObject
{
    Q_OBJECT

private slots:
    void decide_data();
    void decide();
    void stiffString();
    void noDecisionWithoutResolvedPartials();
    void peaksOfATone();
};

void TestPartialSeries::decide_data()
{
    QTest::addColumn<double>("f0");
    QTest::addColumn<QVector<Level>>("levels");
    QTest::addColumn<double>("candidate"); // the period's frequency, as a multiple of f0
    QTest::addColumn<double>("binWidth");
    QTest::addColumn<double>("expected"); // as a multiple of f0

    // A nylon string's low E, 2.3 s after the pluck (N = 8192): the fundamental 20 dB below the
    // second partial, the odd partials 17 to 43 dB down.
    const QVector<Level> lowE = {{1, -20.1}, {2, 0.0}, {3, -17.2}, {4, -22.8}, {5, -38.6},
                                 {6, -33.3}, {7, -25.5}, {8, -31.0}, {9, -43.2}, {10, -56.8}};
    for (double candidate : {1.0, 2.0})
        QTest::addRow("guitar low E, from %g f0", candidate) << 82.41 << lowE << candidate << 5.38 << 1.0;
    QTest::newRow("guitar low E at N = 2048") << 82.41 << lowE << 2.0 << 21.5 << 1.0;
    // A steel string's A2: the third partial strongest.
    const QVector<Level> a2 = {{1, -12.0}, {2, -7.0}, {3, 0.0}, {4, -14.0}, {5, -18.0}, {6, -11.0}, {7, -24.0}};
    QTest::newRow("steel A2 from its third partial") << 110.0 << a2 << 3.0 << 10.77 << 1.0;
    QTest::newRow("steel A2 from its period") << 110.0 << a2 << 1.0 << 10.77 << 1.0;
    // Harmonics 2 … 6 at 1/k.
    const QVector<Level> missing = {{2, 0.0}, {3, -3.5}, {4, -6.0}, {5, -8.0}, {6, -9.5}};
    QTest::newRow("missing fundamental from 2 f0") << 196.0 << missing << 2.0 << 10.77 << 1.0;
    // A flute's G5: its breath shows between the harmonics, 30 dB below them.
    const QVector<Level> flute = {{0.495, -32.4}, {1, 0.0}, {1.48, -36.1}, {1.513, -32.7}, {2, 0.0},
                                  {2.488, -32.1}, {2.513, -33.8}, {3, -6.2}, {3.497, -42.8}, {4, -24.0}, {5, -31.9}};
    QTest::newRow("flute G5 and its breath") << 783.2 << flute << 1.0 << 10.77 << 1.0;
    // An electric bass's D2 and its open E string, 40 Hz, ringing 9 dB down.
    const QVector<Level> bass = {{0.54, -8.9}, {1, -2.1}, {2, -0.5}, {3, 0.0}, {4, -4.0}, {5, -14.8}, {6, -27.0},
                                 {8, -25.8}, {9, -24.4}, {10, -28.0}};
    QTest::newRow("bass D2 with the E string, from f0/2") << 73.42 << bass << 0.5 << 10.77 << 1.0;
    // A piano's A2, a damped string's faint peaks about it.
    const QVector<Level> piano = {{0.316, -43.1}, {0.66, -27.9}, {1, 0.0}, {1.433, -43.1}, {1.726, -46.3},
                                  {2, -20.2}, {2.23, -45.8}, {2.639, -43.2}, {2.761, -34.2}, {3, -1.1},
                                  {3.339, -38.7}, {3.664, -43.2}, {4, -6.2}, {4.741, -42.9}, {5, -7.4}};
    QTest::newRow("piano A2") << 110.0 << piano << 1.0 << 5.38 << 1.0;
}

void TestPartialSeries::decide()
{
    QFETCH(double, f0);
    QFETCH(QVector<Level>, levels);
    QFETCH(double, candidate);
    QFETCH(double, binWidth);
    QFETCH(double, expected);
    const SeriesFit fit = PartialSeries::decide(peaksOf(f0, levels), candidate * f0, binWidth, 25.0, 5000.0);
    QVERIFY2(std::fabs(centsOff(fit.frequency, expected * f0)) < 5.0,
             qPrintable(QStringLiteral("%1 Hz for %2 Hz").arg(fit.frequency).arg(expected * f0)));
}

// Sixteen partials of a stiff string, B = 3·10⁻⁴ (the sixteenth 63 cents sharp of 16·f0): all
// explained, with B.
void TestPartialSeries::stiffString()
{
    QVector<Level> levels;
    for (int h = 1; h <= 16; ++h)
        levels.append({double(h), -2.0 * h});
    const std::vector<SpectralPeak> peaks = peaksOf(55.0, levels, 3e-4);
    const SeriesFit fit = PartialSeries::decide(peaks, 55.0 * std::sqrt(1.0003), 5.38, 25.0, 5000.0);
    QVERIFY(std::fabs(centsOff(fit.frequency, 55.0)) < 0.1);
    QVERIFY(std::fabs(fit.inharmonicity - 3e-4) < 1e-5);
    // All the partials, beyond the six the decision weighs, explained by the same series.
    const SeriesFit all = PartialSeries::explain(peaks, fit.frequency, 1e9, fit.inharmonicity);
    QCOMPARE(all.highestHarmonic, 16);
    QVERIFY(all.unexplained < 0.01);
}

// Harmonics under 3 bins apart do not show as peaks of their own: the period decides.
void TestPartialSeries::noDecisionWithoutResolvedPartials()
{
    const std::vector<SpectralPeak> peaks = peaksOf(41.2, {{1, 0.0}, {2, -3.0}, {3, -6.0}});
    QCOMPARE(PartialSeries::decide(peaks, 41.2, 21.5, 25.0, 5000.0).frequency, 0.0);
    QVERIFY(PartialSeries::decide(peaks, 41.2, 10.77, 25.0, 5000.0).frequency > 0.0);
    QCOMPARE(PartialSeries::decide({}, 41.2, 10.77, 25.0, 5000.0).frequency, 0.0);
}

// A 5-harmonic tone at 20 dB: five peaks, at k·f within a hundredth of a bin, of amplitudes 1/k
// within half a decibel, and none of the noise.
void TestPartialSeries::peaksOfATone()
{
    const int n = 4096;
    const GeneratedTone tone = generateTone(GeneratedTone::Harmonic, 261.6, 44100, n, 20.0, 3);
    std::vector<double> x(tone.samples.begin(), tone.samples.end());
    double mean = 0.0;
    for (double v : x)
        mean += v;
    for (double &v : x)
        v -= mean / n;
    SpectralPeaks spectrum;
    spectrum.prepare(n);
    const std::vector<SpectralPeak> &peaks = spectrum.find(x.data(), 44100);
    QCOMPARE(int(peaks.size()), 5);
    const double bin = 44100.0 / n;
    for (int k = 1; k <= 5; ++k) {
        const SpectralPeak &p = peaks[std::size_t(k - 1)];
        QVERIFY2(std::fabs(p.frequency - k * 261.6) < 0.01 * bin, qPrintable(QString::number(p.frequency)));
        const double decibels = 20.0 * std::log10(p.amplitude / peaks[0].amplitude * k);
        QVERIFY2(std::fabs(decibels) < 0.5, qPrintable(QString::number(decibels)));
    }
}

QTEST_GUILESS_MAIN(TestPartialSeries)
#include "tst_partialseries.moc"
