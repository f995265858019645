/*
 * Checks, with Qt Test data-driven slots, the interval arithmetic declared in CalculIntervalle.h.
 * It covers reading a typed fraction into a ratio and turning a float into a fraction by continued
 * fractions, with a tolerance and an optional cap on the terms. It also covers the cents per unit
 * of the interval units. Each _data slot builds named rows whose columns the matching slot fetches
 * by name and type, so both must agree. The random sweep seeds its generator with a fixed value
 * and prints the failing float, so any failure can be replayed.
 */
#include "pitch/CalculIntervalle.h"

#include <QtTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

class TestCalculIntervalle : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a text, the FractionText readFraction must return as an int, and the ratio it
    // must write; the ratio column is only read when the outcome is Ratio.
    void fractionsRead_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("lue"); // a FractionText
        QTest::addColumn<double>("rapport");
        const int ratio = int(FractionText::Ratio);
        const int incomplete = int(FractionText::Incomplete);
        QTest::newRow("5/4") << "5/4" << ratio << 1.25;
        // A text with no bar is read as a numerator over 1, so "3" gives 3.0.
        QTest::newRow("no bar: over 1") << "3" << ratio << 3.0;
        // The row expects 3 over 2, 1.5: only the part before the first bar and the part after the
        // last bar count, and the middle "x" does not make it Incomplete.
        QTest::newRow("first and last bar") << "3/x/2" << ratio << 1.5;
        // Six-digit terms, the most the fraction field shows, must be read whole.
        QTest::newRow("six digits") << "999999/999998" << ratio << 999999.0 / 999998.0;
        QTest::newRow("zero numerator") << "0/4" << int(FractionText::ZeroNumerator) << 0.0;
        QTest::newRow("0/5") << "0/5" << int(FractionText::ZeroNumerator) << 0.0;
        QTest::newRow("zero denominator") << "3/0" << int(FractionText::ZeroDenominator) << 0.0;
        QTest::newRow("1/0") << "1/0" << int(FractionText::ZeroDenominator) << 0.0;
        // With both parts zero the denominator wins: 0/0 is reported as ZeroDenominator, not
        // ZeroNumerator.
        QTest::newRow("0/0: no denominator first") << "0/0" << int(FractionText::ZeroDenominator) << 0.0;
        QTest::newRow("0 alone") << "0" << int(FractionText::ZeroNumerator) << 0.0;
        QTest::newRow("empty numerator") << "/4" << incomplete << 0.0;
        QTest::newRow("empty denominator") << "3/" << incomplete << 0.0;
        // A trailing bar means a denominator is still to come, so "0/" is Incomplete while "0"
        // alone is already ZeroNumerator.
        QTest::newRow("0 over nothing yet") << "0/" << incomplete << 0.0;
        QTest::newRow("letters") << "a/b" << incomplete << 0.0;
        // A part that is not a number makes the text Incomplete even when the other part is zero.
        QTest::newRow("a letter over 0") << "a/0" << incomplete << 0.0;
        QTest::newRow("empty") << "" << incomplete << 0.0;
    }

    // A zero part is told apart from a fraction still being typed: the field says why it is
    // refused. Only a ratio is written.
    void fractionsRead()
    {
        QFETCH(QString, texte);
        QFETCH(int, lue);
        QFETCH(double, rapport);
        const bool ratio = lue == int(FractionText::Ratio);
        // -1 is a value no row expects, so the following compare proves r is written only for a
        // Ratio and left untouched for every refusal.
        double r = -1;
        QCOMPARE(int(readFraction(texte, &r)), lue);
        QCOMPARE(r, ratio ? rapport : -1.0);
        r = -1;
        // parseFraction is the yes/no form and must answer true exactly on the Ratio rows, with
        // the same rule on r.
        QCOMPARE(parseFraction(texte, &r), ratio);
        QCOMPARE(r, ratio ? rapport : -1.0);
    }

    void continuedFraction_data()
    {
        // prec is a tolerance exponent: alwaysEnds holds the result to within 10^-prec of x, so
        // prec 5 means 1e-5.
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("prec");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("d");
        QTest::newRow("fifth") << 1.5f << 5 << 3 << 2;
        QTest::newRow("third") << 1.25f << 5 << 5 << 4;
        QTest::newRow("unison") << 1.f << 5 << 1 << 1;
        // The expansion stops at the first convergent close enough: 196/185 is about 1.0594595,
        // within 4e-6 of 1.059463.
        QTest::newRow("tempered semitone") << 1.059463f << 5 << 196 << 185;
        QTest::newRow("700 cents") << 1.49831f << 5 << 442 << 295;
        // 3/2 is 4e-5 away from 1.50004, more than 1e-5, so the expansion goes on to 18725/12483.
        QTest::newRow("702 cents") << 1.50004f << 5 << 18725 << 12483;
        // The terms in single precision: the exact expansion of these floats would give 2706/1609,
        // 434/423, 935/923 and 13329/9997.
        QTest::newRow("900 cents") << 1.68179f << 5 << 2669 << 1587;
        // Short decimals come back as their decimal fractions, 513/500 and 1013/1000.
        QTest::newRow("1.026") << 1.026f << 5 << 513 << 500;
        QTest::newRow("1.013") << 1.013f << 5 << 1013 << 1000;
        QTest::newRow("1.3333") << 1.3333f << 5 << 13313 << 9985;
        QTest::newRow("octave") << 2.f << 5 << 2 << 1;
        QTest::newRow("largest decimal") << 120.f << 5 << 120 << 1;
        // Zero and magnitudes below the tolerance, down to the smallest denormal, give 0/1.
        QTest::newRow("zero") << 0.f << 5 << 0 << 1;
        QTest::newRow("negative") << -1.5f << 5 << -3 << 2;
        QTest::newRow("tiny") << 1e-38f << 5 << 0 << 1;
        QTest::newRow("denormal") << std::numeric_limits<float>::denorm_min() << 5 << 0 << 1;
        QTest::newRow("billion") << 1e9f << 5 << 1000000000 << 1;
        // Beyond the int range the numerator saturates to INT_MAX over 1; on the negative side it
        // is -INT_MAX, not INT_MIN.
        QTest::newRow("float max saturates") << FLT_MAX << 5 << INT_MAX << 1;
        QTest::newRow("-float max saturates") << -FLT_MAX << 5 << -INT_MAX << 1;
        QTest::newRow("2^31 saturates") << 2147483648.f << 5 << INT_MAX << 1;
        // NaN and both infinities give 1/0, the zero denominator alwaysEnds checks for every
        // non-finite input.
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 5 << 1 << 0;
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << 5 << 1 << 0;
        QTest::newRow("-infinity") << -std::numeric_limits<float>::infinity() << 5 << 1 << 0;
        // With prec 1 the tolerance is 0.1: the first convergent 0/1 misses 1/3 by 0.33, so the
        // next one, 1/3, is kept.
        QTest::newRow("one third, coarse") << 1.f / 3 << 1 << 1 << 3;
    }

    void continuedFraction()
    {
        QFETCH(float, x);
        QFETCH(int, prec);
        QFETCH(int, n);
        QFETCH(int, d);
        // -7 marks outputs the call must overwrite on every row, including NaN and zero.
        int rn = -7, rd = -7;
        decim2Frac(x, &rn, &rd, prec);
        QCOMPARE(rn, n);
        QCOMPARE(rd, d);
    }

    // The fraction field shows six digits a term: the expansion keeps the last convergent that fits.
    void boundedFraction_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("largest");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("d");
        // The largest argument caps the terms: unbounded, 24.000011 goes on to 2097145/87381, but
        // with terms of at most 999999 the last convergent that fits, 24/1, is kept.
        QTest::newRow("24.000011, unbounded") << 24.000011f << INT_MAX << 2097145 << 87381;
        QTest::newRow("24.000011, six digits") << 24.000011f << 999999 << 24 << 1;
        QTest::newRow("109.000048, six digits") << 109.000048f << 999999 << 109 << 1;
        QTest::newRow("fits") << 1.50004f << 999999 << 18725 << 12483;
        QTest::newRow("one digit") << 1.5f << 9 << 3 << 2;
        // With a cap of 1 only the first convergent, 1/1, fits, so 1.5 gives 1/1 although it
        // misses the tolerance.
        QTest::newRow("the first term only") << 1.5f << 1 << 1 << 1;
        // A value above the cap saturates the numerator to the cap, keeping its sign, over 1.
        QTest::newRow("saturates") << 5e6f << 999999 << 999999 << 1;
        QTest::newRow("saturates below") << -5e6f << 999999 << -999999 << 1;
    }
    void boundedFraction()
    {
        QFETCH(float, x);
        QFETCH(int, largest);
        QFETCH(int, n);
        QFETCH(int, d);
        int rn = -7, rd = -7;
        // prec is held at 5 so that only the cap changes from row to row.
        decim2Frac(x, &rn, &rd, 5, largest);
        QCOMPARE(rn, n);
        QCOMPARE(rd, d);
    }

    // Any float, any precision: the expansion ends, the denominator is positive, and the result is
    // within the tolerance or the closest convergent that fits in an int.
    void alwaysEnds()
    {
        // The fixed seed makes the 20000 bit patterns the same on every run.
        QRandomGenerator hasard(42);
        for (int k = 0; k < 20000; ++k) {
            quint32 bits = hasard.generate();
            float x;
            // Random bits copied into a float reach NaNs, infinities, denormals and every
            // exponent.
            std::memcpy(&x, &bits, sizeof x);
            // bounded(0, 12) excludes 12, so precisions run from 0 to 11, past the 5 the tables
            // use.
            const int prec = int(hasard.bounded(0, 12));
            int n = 0, d = 0;
            decim2Frac(x, &n, &d, prec);
            if (!std::isfinite(x)) {
                QCOMPARE(d, 0);
                continue;
            }
            QVERIFY2(d > 0, qPrintable(QString::number(double(x), 'g', 9)));
            // Only magnitudes between 1e-3 and 1e6 with prec up to 5 are held to the tolerance;
            // the factor 1.0001 allows for the rounding of float(n)/float(d).
            if (std::fabs(x) < 1e6f && std::fabs(x) > 1e-3f && prec <= 5)
                QVERIFY2(std::fabs(float(n) / float(d) - x) <= std::pow(10.f, -float(prec)) * 1.0001f,
                         qPrintable(QString::number(double(x), 'g', 9)));
        }
    }

    void units()
    {
        // Index 0 and the negative index -1 both give 1.0 cent per unit.
        QCOMPARE(centsParUnite(0), 1.0);
        QCOMPARE(centsParUnite(1), 3.986313713864742);
        QCOMPARE(centsParUnite(2), 23.46001038464901);
        QCOMPARE(centsParUnite(-1), 1.0);
        // A Pythagorean comma, and an octave in savarts.
        QVERIFY(std::fabs(1200 * std::log2(531441.0 / 524288.0) - kCentsParComma) < 1e-9);
        QVERIFY(std::fabs(1200.0 / (1000 * std::log10(2.0)) - kCentsParSavart) < 1e-12);
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication.
QTEST_APPLESS_MAIN(TestCalculIntervalle)
#include "tst_calculintervalle.moc"
