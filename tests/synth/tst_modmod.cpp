/*
 * Checks Modmod, a bank of modes that zibtest::bank builds from frequency ratios, damping rates
 * and weights, and that prepare sets up as the synthesis does. In that setup, normalise scales the
 * weights, initialiseImp sets the impulse state, and oscils tunes each mode to fond·ratio and
 * counts the active ones. After it, actualise yields one sample at a time and actualiseBloc a
 * whole block, and the two must agree both in output and in etat1/etat2. Damping comes from the
 * stored rates or, with typeAmort 1, from a polynomial in each mode's frequency.
 */
#include "synth/Modmod.h"
#include "tests/support/Banks.h"

#include <QtTest>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using Floats = std::vector<float>;
Q_DECLARE_METATYPE(Floats)

class TestModmod : public QObject
{
    Q_OBJECT

private slots:
    void normaliseKeepsTheRatios_data();
    void normaliseKeepsTheRatios();
    void normaliseWithoutWeightsDoesNotDivideByZero();
    void activeModes_data();
    void activeModes();
    void withoutActiveModeTheOutputIsZero();
    void dampingLaw_data();
    void dampingLaw();
    void amplitudeAfterImpulse_data();
    void amplitudeAfterImpulse();
    void dampedMode();
    void blockAsSampleBySample_data();
    void blockAsSampleBySample();
    void emptyBankOrNullArrays();
    void dampingLinesOnlyWhenAsked_data();
    void dampingLinesOnlyWhenAsked();
};

using zibtest::bank;

// normalise, initialiseImp and oscils as the generator and the WAV renderer call them.
static void prepare(Modmod &m, float fond, int fe)
{
    // normalise(g) makes the squared weights sum to g², so here they sum to 2π·fond; at 440 Hz g
    // is sqrt(2764.6) ≈ 52.58, the value the one-mode row below uses.
    m.normalise(float(std::sqrt(2.0 * M_PI * fond)));
    m.initialiseImp(float(fe));
    // Sets each oscillator's freq to fond·ratio and nbActif to the number of leading modes below
    // 0.48·fe.
    m.oscils(fond, fe);
}

void TestModmod::normaliseKeepsTheRatios_data()
{
    QTest::addColumn<Floats>("poids");
    QTest::addColumn<float>("g");

    QTest::newRow("3 4 to 1") << Floats{3.f, 4.f} << 1.f;
    QTest::newRow("one mode") << Floats{0.25f} << 52.58f;
    QTest::newRow("signs and zeros") << Floats{1.f, -2.f, 0.f, 0.5f, 7.f} << 10.f;
    QTest::newRow("tiny weights") << Floats{1e-20f, 3e-20f} << 37.f;
}

void TestModmod::normaliseKeepsTheRatios()
{
    QFETCH(Floats, poids);
    QFETCH(float, g);

    auto m = bank(Floats(poids.size(), 1.f), Floats(poids.size(), 0.f), poids);
    m->normalise(g);
    double somme = 0;
    for (size_t i = 0; i < poids.size(); ++i)
        somme += double(m->poids[i]) * m->poids[i];
    QVERIFY2(std::fabs(somme - double(g) * g) <= 1e-5 * double(g) * g, qPrintable(QString::number(somme)));
    // Ratios against the largest weight.
    size_t k = 0;
    // Ratios are taken against the weight largest in magnitude, never zero in these rows, so a
    // zero weight is only ever a numerator.
    for (size_t i = 1; i < poids.size(); ++i)
        if (std::fabs(poids[i]) > std::fabs(poids[k]))
            k = i;
    for (size_t i = 0; i < poids.size(); ++i)
        QVERIFY(std::fabs(m->poids[i] / m->poids[k] - poids[i] / poids[k]) < 1e-6);
}

void TestModmod::normaliseWithoutWeightsDoesNotDivideByZero()
{
    auto m = bank({1.f, 2.f}, {0.f, 0.f}, {0.f, 0.f});
    m->normalise(10.f);
    QCOMPARE(m->poids[0], 0.f);
    QCOMPARE(m->poids[1], 0.f);

    // A zero g would silence the shared model for good; the weights are kept.
    auto n = bank({1.f, 2.f}, {0.f, 0.f}, {3.f, 4.f});
    n->normalise(0.f);
    QCOMPARE(n->poids[0], 3.f);
    n->normalise(std::nanf(""));
    QCOMPARE(n->poids[1], 4.f);
}

void TestModmod::activeModes_data()
{
    QTest::addColumn<Floats>("ratios");
    QTest::addColumn<float>("fond");
    QTest::addColumn<int>("fe");
    QTest::addColumn<int>("nbActif");

    // Limit 0.48·fe: 21168 Hz at 44100 Hz.
    QTest::newRow("all below") << Floats{1.f, 2.f, 3.f} << 440.f << 44100 << 3;
    // 60·440 = 26400 Hz is over 21168 Hz, and counting stops at the first mode over the limit, so
    // the low second mode never sounds.
    QTest::newRow("first above") << Floats{60.f, 1.f} << 440.f << 44100 << 0;
    // Modes 0 and 1 (440 and 880 Hz) count; mode 2 at 26400 Hz ends the count, so the lower modes
    // after it stay silent and nbActif is 2.
    QTest::newRow("high mode at index 2 silences the rest")
        << Floats{1.f, 2.f, 60.f, 3.f, 0.5f} << 440.f << 44100 << 2;
    QTest::newRow("exactly at the limit stops") << Floats{1.f} << 21168.f << 44100 << 0;
    QTest::newRow("just below the limit sounds") << Floats{1.f} << 21167.99f << 44100 << 1;
    // 0.48·22050 = 10584 Hz and 2·5292 = 10584 Hz, so the second mode sits exactly at the limit
    // and only the first is active.
    QTest::newRow("ratio 2 at the limit at 22050") << Floats{1.f, 2.f} << 5292.f << 22050 << 1;
}

void TestModmod::activeModes()
{
    QFETCH(Floats, ratios);
    QFETCH(float, fond);
    QFETCH(int, fe);
    QFETCH(int, nbActif);

    auto m = bank(ratios);
    prepare(*m, fond, fe);
    QCOMPARE(m->nbActif, nbActif);
    for (int i = 0; i < nbActif; ++i)
        QCOMPARE(m->oscil[i].freq, fond * ratios[i]);
    // Modes past nbActif have both recursion coefficients zero, so they add nothing when stepped.
    for (int i = nbActif; i < m->nbMod; ++i) {
        QCOMPARE(m->oscil[i].c1, 0.f);
        QCOMPARE(m->oscil[i].c2, 0.f);
    }
}

void TestModmod::withoutActiveModeTheOutputIsZero()
{
    auto m = bank({60.f, 1.f});
    prepare(*m, 440.f, 44100);
    QCOMPARE(m->nbActif, 0);
    for (int k = 0; k < 100; ++k) {
        // Prefilled with 1, so a pass shows the output is written rather than left as it was.
        float s = 1.f;
        m->actualise(&s);
        QCOMPARE(s, 0.f);
    }
    std::vector<float> bloc(1000, 1.f);
    m->actualiseBloc(bloc.data(), int(bloc.size()));
    for (float s : bloc)
        QCOMPARE(s, 0.f);
}

void TestModmod::dampingLaw_data()
{
    QTest::addColumn<Floats>("coeffs");
    QTest::addColumn<float>("attendu"); // ratio 2 at fond 100 Hz: c0 + 200·c1 + 40000·c2

    QTest::newRow("external only") << Floats{3.f} << 3.f;
    QTest::newRow("hysteresis only") << Floats{0.f, 0.01f} << 2.f;
    QTest::newRow("internal only") << Floats{0.f, 0.f, 1e-4f} << 4.f;
    // The ratio-2 mode sits at 200 Hz: 1.5 + 0.02·200 + 2e-5·200² = 1.5 + 4 + 0.8 = 6.3.
    QTest::newRow("all three") << Floats{1.5f, 0.02f, 2e-5f} << 1.5f + 4.f + 0.8f;
    QTest::newRow("no coefficient") << Floats{} << 0.f;
}

void TestModmod::dampingLaw()
{
    QFETCH(Floats, coeffs);
    QFETCH(float, attendu);

    auto m = bank({1.f, 2.f}, {99.f, 99.f}, {1.f, 1.f});
    // typeAmort 1 replaces the stored rates of 99 with the polynomial in coeffs, evaluated at each
    // mode's frequency.
    m->typeAmort = 1;
    for (float c : coeffs)
        m->coeffs.append(c);
    prepare(*m, 100.f, 44100);
    QVERIFY2(std::fabs(m->amort[1] - attendu) <= 1e-5f * (1.f + attendu), qPrintable(QString::number(m->amort[1])));
    QCOMPARE(m->oscil[1].amort, m->amort[1]);
    // Left behind for the last fundamental: 200 Hz makes the ratio-2 mode 400 Hz.
    prepare(*m, 200.f, 44100);
    // Rebuilds the expected rate at 400 Hz: p runs 1, 400, 160000, so the all-three row gives 1.5
    // + 8 + 3.2 = 12.7.
    float a400 = 0, p = 1;
    for (float c : coeffs) {
        a400 += c * p;
        p *= 400.f;
    }
    QVERIFY(std::fabs(m->amort[1] - a400) <= 1e-5f * (1.f + a400));

    // Without the law the stored rates are used as they are.
    auto fixe = bank({1.f, 2.f}, {99.f, 7.f}, {1.f, 1.f});
    // Coefficients are present but typeAmort is left as bank sets it, so the stored rate 7 must
    // come through unchanged.
    for (float c : coeffs)
        fixe->coeffs.append(c);
    prepare(*fixe, 100.f, 44100);
    QCOMPARE(fixe->amort[1], 7.f);
    QCOMPARE(fixe->oscil[1].amort, 7.f);
}

void TestModmod::amplitudeAfterImpulse_data()
{
    QTest::addColumn<float>("ratio");
    QTest::addColumn<float>("fond");
    QTest::addColumn<int>("fe");
    QTest::addColumn<double>("amplitude");

    QTest::newRow("ratio 1 at 440") << 1.f << 440.f << 44100 << 1.0;
    QTest::newRow("ratio 1 at 110") << 1.f << 110.f << 48000 << 1.0;
    QTest::newRow("ratio 1 at 2000") << 1.f << 2000.f << 44100 << 1.0;
    QTest::newRow("ratio 2 at 440") << 2.f << 440.f << 44100 << 0.5;
    QTest::newRow("ratio 4 at 100 at 22050") << 4.f << 100.f << 22050 << 0.25;
}

void TestModmod::amplitudeAfterImpulse()
{
    QFETCH(float, ratio);
    QFETCH(float, fond);
    QFETCH(int, fe);
    QFETCH(double, amplitude);

    // The weight 0.3 does not matter: with a single mode, normalise rescales it to ±g whatever its
    // value.
    auto m = bank({ratio}, {0.f}, {0.3f});
    prepare(*m, fond, fe);
    double pic = 0;
    float s = 0;
    m->actualise(&s);
    // The ring starts from zero: its first sample is sin θ of the amplitude.
    const double theta = 2.0 * M_PI * fond * ratio / fe;
    // For the first row θ = 2π·440/44100 ≈ 0.0627, so the first sample is about 0.0627 in
    // magnitude, checked within 1% of the amplitude.
    QVERIFY(std::fabs(std::fabs(s) - amplitude * theta) < 0.01 * amplitude);
    for (int k = 0; k < fe; ++k) {
        m->actualise(&s);
        pic = std::max(pic, double(std::fabs(s)));
    }
    // The impulse state gives each sample period the area 1/fe: the peak is θ/sin θ above 1/ratio.
    const double attendu = amplitude * theta / std::sin(theta);
    // For ratio 1 at 440 Hz θ/sin θ ≈ 1.00066, so the peak is expected near 1.0007, within 0.2%.
    QVERIFY2(std::fabs(pic - attendu) < 0.002 * attendu, qPrintable(QString::number(pic)));
}

void TestModmod::dampedMode()
{
    // One mode of 440 Hz damped at 10/s: after 0.1 s the envelope has fallen by e^−1.
    auto m = bank({1.f}, {10.f}, {1.f});
    prepare(*m, 440.f, 44100);
    std::vector<float> y(44100 / 10 + 200);
    m->actualiseBloc(y.data(), int(y.size()));
    double debut = 0, fin = 0;
    // 101 samples span more than one 440 Hz period (about 100.2 samples), so each window holds a
    // crest; the second starts at 0.1 s.
    for (int k = 0; k < 101; ++k) {
        debut = std::max(debut, double(std::fabs(y[k])));
        fin = std::max(fin, double(std::fabs(y[4410 + k])));
    }
    // A rate of 10/s over 0.1 s gives e^−1 ≈ 0.368; the two window maxima are compared within
    // 0.01.
    QVERIFY2(std::fabs(fin / debut - std::exp(-1.0)) < 0.01, qPrintable(QString::number(fin / debut)));
}

void TestModmod::blockAsSampleBySample_data()
{
    QTest::addColumn<int>("nbMod");
    QTest::addColumn<int>("bloc");
    QTest::addColumn<float>("amortMax"); // s⁻¹

    QTest::newRow("1 mode, blocks of 1") << 1 << 1 << 20.f;
    QTest::newRow("7 modes, blocks of 7") << 7 << 7 << 20.f;
    QTest::newRow("8 modes, blocks of 256") << 8 << 256 << 20.f;
    QTest::newRow("9 modes, blocks of 1000") << 9 << 1000 << 20.f;
    QTest::newRow("48 modes, blocks of 4097") << 48 << 4097 << 20.f;
    QTest::newRow("49 modes, one block") << 49 << 48000 << 20.f;
    QTest::newRow("100 modes, blocks of 300") << 100 << 300 << 20.f;
    QTest::newRow("300 modes, blocks of 4096") << 300 << 4096 << 20.f;
    QTest::newRow("100 modes dying away to nothing") << 100 << 4096 << 3000.f;
}

void TestModmod::blockAsSampleBySample()
{
    QFETCH(int, nbMod);
    QFETCH(int, bloc);
    QFETCH(float, amortMax);

    std::mt19937 gen(1234);
    // Ratios up to 40 at 220 Hz reach 8800 Hz, under 0.48·48000 = 23040 Hz, so every mode is
    // active.
    std::uniform_real_distribution<float> ratio(0.5f, 40.f), amort(0.f, amortMax), poids(-1.f, 1.f);
    Floats r(nbMod), a(nbMod), p(nbMod);
    for (int i = 0; i < nbMod; ++i) {
        r[i] = ratio(gen);
        a[i] = amort(gen);
        p[i] = poids(gen);
    }
    auto un = bank(r, a, p);
    auto blocs = bank(r, a, p);
    prepare(*un, 220.f, 48000);
    prepare(*blocs, 220.f, 48000);
    QCOMPARE(blocs->nbActif, un->nbActif);

    const int n = 48000;
    std::vector<float> attendu(n), obtenu(n);
    for (int k = 0; k < n; ++k)
        un->actualise(&attendu[k]);
    // Block sizes that do not divide 48000, such as 7 or 256, end with a shorter block of n − k
    // samples.
    for (int k = 0; k < n; k += bloc)
        blocs->actualiseBloc(obtenu.data() + k, std::min(bloc, n - k));

    double pic = 0, ecart = 0;
    for (int k = 0; k < n; ++k) {
        pic = std::max(pic, double(std::fabs(attendu[k])));
        ecart = std::max(ecart, double(std::fabs(obtenu[k] - attendu[k])));
    }
    QVERIFY(pic > 1e-3);
    QVERIFY2(ecart <= 1e-4 * pic, qPrintable(QStringLiteral("%1 against a peak of %2").arg(ecart).arg(pic)));
    for (int i = 0; i < nbMod; ++i) {
        // The recursion state must match too, so a later block would carry on alike; the 1e-7
        // floor covers states decayed towards zero.
        QVERIFY(std::fabs(blocs->etat1[i] - un->etat1[i]) <= 1e-4f * (1e-3f + std::fabs(un->etat1[i])) + 1e-7f);
        QVERIFY(std::fabs(blocs->etat2[i] - un->etat2[i]) <= 1e-4f * (1e-3f + std::fabs(un->etat2[i])) + 1e-7f);
    }
}

void TestModmod::emptyBankOrNullArrays()
{
    Modmod vide(0, new float[0], new float[0], new float[0]);
    prepare(vide, 440.f, 44100);
    float s = 1.f;
    vide.actualise(&s);
    QCOMPARE(s, 0.f);

    Modmod nul(3, nullptr, new float[3], new float[3]);
    QCOMPARE(nul.nbMod, 0);
    prepare(nul, 440.f, 44100);
    nul.actualise(&s);
    QCOMPARE(s, 0.f);

    // Stepping before any synthesis was prepared sounds nothing.
    auto m = bank({1.f, 2.f});
    m->actualise(&s);
    QCOMPARE(s, 0.f);
}

static QStringList debugLines;

static void keepDebugLine(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines << message;
}

void TestModmod::dampingLinesOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no rule") << QString() << QStringList();
    QTest::newRow("every default debug line") << QStringLiteral("default.debug=true") << QStringList();
    // One line per mode at fond 100, each with damping 0.5, since a single coefficient gives a
    // constant law.
    QTest::newRow("zib.synth on") << QStringLiteral("zib.synth.debug=true")
                                  << QStringList{QStringLiteral("fond  100 mode  0  amort  0.5"),
                                                 QStringLiteral("fond  100 mode  1  amort  0.5")};
}

// A synthesis computes the damping of every mode and may write one line for each: only when the
// user turns "zib.synth" on, since a model of 100000 modes would otherwise flood the terminal.
void TestModmod::dampingLinesOnlyWhenAsked()
{
    QFETCH(QString, rules);
    QFETCH(QStringList, lines);
    auto m = bank({1.f, 2.f}, {99.f, 99.f}, {1.f, 1.f});
    m->typeAmort = 1;
    m->coeffs.append(0.5f);
    // The rules are set before the handler goes in, and the handler is removed before any check,
    // so a failing QCOMPARE reports normally.
    QLoggingCategory::setFilterRules(rules);
    debugLines.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepDebugLine);
    // calcAmort runs the law directly for fond 100, without preparing the bank.
    m->calcAmort(100.f);
    qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(debugLines, lines);
}

QTEST_APPLESS_MAIN(TestModmod)
#include "tst_modmod.moc"
