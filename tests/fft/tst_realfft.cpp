/*
 * Checks RealFft<double>'s forward transform against sums taken in long double, at each
 * instruction set that usableSimd reports the machine can run, and also checks the fft::Table and
 * fft::Rotator types. Expected outputs use the layout in which f[k] holds the cosine sums up to
 * L/2 and f[L/2 + k] holds the sine sums of the interior bins. directTransform fills all L slots,
 * while directBin computes one bin for lengths where the full sum costs too much. Rows come from
 * addSimdRows, so a set the machine lacks gives no row rather than a failure. main() either runs
 * the tests or, given --misuse and a case name, runs that one misuse, which assertions() starts as
 * a child and expects to crash with the failed condition's text.
 */
#include "fft/RealFft.h"
#include "fft/Table.h"

#include <QtTest>

#include <cmath>
#include <map>
#include <random>
#include <vector>

using fft::RealFft;

Q_DECLARE_METATYPE(Simd)

namespace {

// Pi is written with more digits than a double holds, for the long double reference sums.
const long double kPiL = 3.141592653589793238462643383279502884L;

// The generator is seeded, so a seed always gives the same signal. randomAgainstDirectTransform
// relies on this to reuse a cached reference, and successiveTransformsIndependent uses two seeds
// to get two different inputs.
std::vector<double> randomSignal(long length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> x(length);
    for (double &v : x)
        v = uniform(generator);
    return x;
}

// Bin k of the direct transform, in the transform's layout: cos and sin sums in long double.
void directBin(const std::vector<double> &x, long k, long double *re, long double *im)
{
    const long n = long(x.size());
    long double c = 0;
    long double s = 0;
    for (long j = 0; j < n; ++j) {
        // Reducing k·j modulo n keeps the angle in [0, 2π). The product fits a long at the sizes
        // used: k = 2^14 and j < 2^15 give less than 2^29.
        const long double angle = 2 * kPiL * (long double)((k * j) % n) / n;
        c += x[j] * std::cos(angle);
        s += x[j] * std::sin(angle);
    }
    *re = c;
    *im = s;
}

// The whole direct transform in the layout f[k] = Re X[k] (k <= L/2), f[L/2 + k] = sum x·sin.
std::vector<long double> directTransform(const std::vector<double> &x)
{
    const long n = long(x.size());
    std::vector<long double> cosines(n);
    std::vector<long double> sines(n);
    // The n cosines and sines of 2πj/n are computed once. The inner loop then walks them with
    // index = k·j mod n, adding k and wrapping rather than multiplying, so the sum at n = 8192
    // costs about 33 million lookups rather than as many cos calls.
    for (long j = 0; j < n; ++j) {
        cosines[j] = std::cos(2 * kPiL * j / n);
        sines[j] = std::sin(2 * kPiL * j / n);
    }
    std::vector<long double> f(n);
    for (long k = 0; k <= n / 2; ++k) {
        long double c = 0;
        long double s = 0;
        long index = 0;
        for (long j = 0; j < n; ++j) {
            c += x[j] * cosines[index];
            s += x[j] * sines[index];
            index += k;
            if (index >= n)
                index -= n;
        }
        // Bins 0 and n/2 have sine sums of zero and get no slot for them. The sines of bins 1 to
        // n/2 − 1 fill slots n/2 + 1 to n − 1, so all n slots are written: for n = 8, the cosines
        // go in f[0..4] and the sines of bins 1..3 in f[5..7].
        f[k] = c;
        if (k > 0 && k < n / 2)
            f[n / 2 + k] = s;
    }
    return f;
}

// Largest error over largest magnitude of the reference.
double relativeError(const std::vector<double> &f, const std::vector<long double> &reference)
{
    long double error = 0;
    long double magnitude = 0;
    // Both maxima run over the whole vector, so each bin's error is weighed against the largest
    // reference value rather than its own. A reference of all zeros leaves the absolute error.
    for (size_t i = 0; i < f.size(); ++i) {
        error = std::max(error, std::fabs(f[i] - reference[i]));
        magnitude = std::max(magnitude, std::fabs(reference[i]));
    }
    return double(magnitude > 0 ? error / magnitude : error);
}

// The kind travels through the test data as an int and is cast back, so no metatype is declared
// for it.
enum class TestSignal { Uniform, WideRange, ToneOverOffset };

// Uniform in [−1, 1]; magnitudes spread over twelve decades with random signs; a tone of
// amplitude 1 over an offset of 1000 (one large bin beside small ones).
std::vector<double> testSignal(TestSignal kind, long length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::uniform_real_distribution<double> decade(-6.0, 6.0);
    std::vector<double> x(length);
    for (long i = 0; i < length; ++i) {
        switch (kind) {
        case TestSignal::Uniform:
            x[i] = uniform(generator);
            break;
        case TestSignal::WideRange:
            // An exponent uniform in [−6, 6] gives magnitudes from 1e-6 to 1e6, and the sign comes
            // from a separate uniform draw.
            x[i] = std::copysign(std::pow(10.0, decade(generator)), uniform(generator));
            break;
        case TestSignal::ToneOverOffset:
            // 37.25 cycles over the length is not a whole number, so the tone spreads over many
            // bins. The offset puts about 1000·L into f[0], near 8000 at L = 8.
            x[i] = 1000.0 + std::sin(2 * 3.141592653589793 * 37.25 * double(i) / double(length));
            break;
        }
    }
    return x;
}

void addSimdRows(const char *prefix, long length)
{
    // A set gets a row only when usableSimd returns it unchanged, that is, when the machine can
    // run it.
    const Simd sets[] = {Simd::None, Simd::Sse2, Simd::Avx2};
    for (Simd simd : sets) {
        if (usableSimd(simd) != simd)
            continue;
        QTest::addRow("%s L=%ld %s", prefix, length, simdName(simd)) << length << simd;
    }
}

} // namespace

class TestRealFft : public QObject
{
    Q_OBJECT

private slots:
    void constant_data();
    void constant();
    void impulse_data();
    void impulse();
    void randomAgainstDirectTransform_data();
    void randomAgainstDirectTransform();
    void lengthsWithRotators_data();
    void lengthsWithRotators();
    void vectorSetsMatchPlainPasses_data();
    void vectorSetsMatchPlainPasses();
    void successiveTransformsIndependent();
    void requestedInstructionSet();
    void tableInitialisedAndResized();
    void tableBuildsAndDestroysItsElements();
    void rotatorFollowsTheAngle();
    void assertions_data();
    void assertions();
};

void TestRealFft::constant_data()
{
    QTest::addColumn<long>("length");
    QTest::addColumn<Simd>("simd");
    for (long length : {1L, 2L, 4L, 8L, 16L, 64L, 128L, 1024L, 8192L})
        addSimdRows("constant", length);
}

void TestRealFft::constant()
{
    QFETCH(long, length);
    QFETCH(Simd, simd);
    // 3.25·L is exact in double for every power-of-two length listed, so f[0] is compared exactly,
    // giving 26 at L = 8. f starts at −1, so a slot the transform never writes cannot pass as 0.
    const double c = 3.25;
    const std::vector<double> x(length, c);
    std::vector<double> f(length, -1.0);
    RealFft<double>(length, simd).forward(f.data(), x.data());
    QCOMPARE(f[0], c * length);
    for (long i = 1; i < length; ++i)
        QVERIFY2(f[i] == 0.0, qPrintable(QStringLiteral("f[%1] = %2").arg(i).arg(f[i])));
}

void TestRealFft::impulse_data()
{
    constant_data();
}

void TestRealFft::impulse()
{
    QFETCH(long, length);
    QFETCH(Simd, simd);
    std::vector<double> x(length, 0.0);
    x[0] = 1.0;
    std::vector<double> f(length, -1.0);
    RealFft<double>(length, simd).forward(f.data(), x.data());
    // A unit impulse at 0 makes every cosine sum 1 and every sine sum 0, so slots 0 to L/2 must be
    // exactly 1 and the rest exactly 0. At L = 1 only f[0] is checked.
    for (long i = 0; i <= length / 2 && i < length; ++i)
        QVERIFY2(f[i] == 1.0, qPrintable(QStringLiteral("f[%1] = %2").arg(i).arg(f[i])));
    for (long i = length / 2 + 1; i < length; ++i)
        QVERIFY2(f[i] == 0.0, qPrintable(QStringLiteral("f[%1] = %2").arg(i).arg(f[i])));
}

void TestRealFft::randomAgainstDirectTransform_data()
{
    QTest::addColumn<long>("length");
    QTest::addColumn<Simd>("simd");
    // There are fourteen lengths, from 1 to 8192, and each gets its full O(L²) reference.
    for (long length = 1; length <= 8192; length *= 2)
        addSimdRows("random", length);
}

void TestRealFft::randomAgainstDirectTransform()
{
    QFETCH(long, length);
    QFETCH(Simd, simd);
    // References are cached per length, so the rows for the other sets of a length reuse the first
    // row's reference. This holds only because the seed depends on the length alone, which gives
    // each row of that length the same x.
    static std::map<long, std::vector<long double>> references;
    const std::vector<double> x = randomSignal(length, 1234u + unsigned(length));
    if (!references.count(length))
        references[length] = directTransform(x);

    RealFft<double> transform(length, simd);
    // Rows exist only for usable sets, so the transform must report the set requested.
    QCOMPARE(transform.simd(), simd);
    std::vector<double> f(length, 0.0);
    transform.forward(f.data(), x.data());
    const double error = relativeError(f, references[length]);
    QVERIFY2(error < 1e-12, qPrintable(QStringLiteral("relative error %1").arg(error)));
}

// Lengths beyond 2^13 take their last twiddles from rotators; a sample of bins is enough there.
void TestRealFft::lengthsWithRotators_data()
{
    QTest::addColumn<long>("length");
    QTest::addColumn<Simd>("simd");
    // Each sampled bin is summed alone by directBin, at O(L) per bin, instead of computing the
    // full transform.
    addSimdRows("rotators", 1L << 14);
    addSimdRows("rotators", 1L << 15);
}

void TestRealFft::lengthsWithRotators()
{
    QFETCH(long, length);
    QFETCH(Simd, simd);
    const std::vector<double> x = randomSignal(length, 99u);
    std::vector<double> f(length, 0.0);
    RealFft<double>(length, simd).forward(f.data(), x.data());

    std::mt19937 generator(7);
    // Seed 7 draws the same 40 interior bins on each run. The fixed list adds the ends 0 and L/2,
    // which have no sine slot, the bins next to them, and L/4.
    std::uniform_int_distribution<long> anyBin(1, length / 2 - 1);
    std::vector<long> bins = {0, 1, 2, length / 4, length / 2 - 1, length / 2};
    for (int i = 0; i < 40; ++i)
        bins.push_back(anyBin(generator));
    long double error = 0;
    long double magnitude = 0;
    for (long k : bins) {
        long double re = 0;
        long double im = 0;
        directBin(x, k, &re, &im);
        error = std::max(error, std::fabs(f[k] - re));
        magnitude = std::max(magnitude, std::fabs(re));
        // Sine slots exist only for interior bins, matching the transform's layout.
        if (k > 0 && k < length / 2) {
            error = std::max(error, std::fabs(f[length / 2 + k] - im));
            magnitude = std::max(magnitude, std::fabs(im));
        }
    }
    const double relative = double(error / magnitude);
    QVERIFY2(relative < 1e-12, qPrintable(QStringLiteral("relative error %1").arg(relative)));
}

void TestRealFft::vectorSetsMatchPlainPasses_data()
{
    QTest::addColumn<long>("length");
    QTest::addColumn<int>("signal");
    QTest::addColumn<Simd>("simd");
    const struct
    {
        const char *name;
        TestSignal kind;
    } kinds[] = {{"uniform", TestSignal::Uniform},
                 {"twelve decades", TestSignal::WideRange},
                 {"tone over an offset", TestSignal::ToneOverOffset}};
    // Only vector sets get rows, and Simd::None is the reference each row compares against.
    // Lengths run from 8 to 2^15 for each of the three signals.
    for (Simd simd : {Simd::Sse2, Simd::Avx2}) {
        if (usableSimd(simd) != simd)
            continue;
        for (long length = 8; length <= (1L << 15); length *= 2)
            for (const auto &signal : kinds)
                QTest::addRow("%s L=%ld %s", signal.name, length, simdName(simd))
                    << length << int(signal.kind) << simd;
    }
}

// The vector kernels round differently from the plain passes, never by more than log2(L) units
// of the last place of the largest output.
void TestRealFft::vectorSetsMatchPlainPasses()
{
    QFETCH(long, length);
    QFETCH(int, signal);
    QFETCH(Simd, simd);
    // The tone over an offset draws nothing from the generator, so the seed changes only the other
    // two signals.
    const std::vector<double> x = testSignal(TestSignal(signal), length, 321u + unsigned(length));
    std::vector<double> plain(length);
    std::vector<double> vector(length);
    RealFft<double>(length, Simd::None).forward(plain.data(), x.data());
    RealFft<double> transform(length, simd);
    QCOMPARE(transform.simd(), simd);
    transform.forward(vector.data(), x.data());
    double largest = 0;
    for (double v : plain)
        largest = std::max(largest, std::fabs(v));
    // Scaling by the largest output lets small bins beside a large one, as with the tone over an
    // offset, differ by as much as the large bin's rounding. If bits() is 10 and the largest value
    // is 1024, the tolerance is 10·2^-42.
    const double tolerance = double(transform.bits()) * std::ldexp(largest, -52);
    for (long i = 0; i < length; ++i)
        QVERIFY2(std::fabs(vector[i] - plain[i]) <= tolerance,
                 qPrintable(QStringLiteral("f[%1] = %2 instead of %3 (tolerance %4)")
                                .arg(i)
                                .arg(vector[i], 0, 'g', 17)
                                .arg(plain[i], 0, 'g', 17)
                                .arg(tolerance)));
}

// forward() keeps no state between calls: the same input gives the same bits after another one.
void TestRealFft::successiveTransformsIndependent()
{
    const long length = 2048;
    // One const transform serves all three calls. again must equal first bit for bit, and first !=
    // other rules out a result that ignores its input.
    const RealFft<double> transform(length);
    const std::vector<double> a = randomSignal(length, 1u);
    const std::vector<double> b = randomSignal(length, 2u);
    std::vector<double> first(length);
    std::vector<double> other(length);
    std::vector<double> again(length);
    transform.forward(first.data(), a.data());
    transform.forward(other.data(), b.data());
    transform.forward(again.data(), a.data());
    QVERIFY(first == again);
    QVERIFY(first != other);
}

void TestRealFft::requestedInstructionSet()
{
    QCOMPARE(RealFft<double>(64, Simd::None).simd(), Simd::None);
    // Best resolves to a concrete set and is never reported as Best. Asking for Avx2 gives
    // whatever usableSimd allows on this machine.
    QCOMPARE(RealFft<double>(64, Simd::Best).simd(), usableSimd(Simd::Best));
    QVERIFY(usableSimd(Simd::Best) != Simd::Best);
    QCOMPARE(RealFft<double>(64, Simd::Avx2).simd(), usableSimd(Simd::Avx2));
}

void TestRealFft::tableInitialisedAndResized()
{
    fft::Table<double> table(5);
    QCOMPARE(table.size(), 5L);
    for (long i = 0; i < table.size(); ++i)
        QCOMPARE(table[i], 0.0);
    // The storage must start on a 64-byte boundary.
    QCOMPARE(reinterpret_cast<quintptr>(table.data()) % 64, quintptr(0));
    for (long i = 0; i < table.size(); ++i)
        table[i] = 2.0;
    // The same size again most likely gets the same memory back: it must come back zeroed.
    table.resize(5);
    for (long i = 0; i < table.size(); ++i)
        QCOMPARE(table[i], 0.0);
    table.resize(3);
    QCOMPARE(table.size(), 3L);
    QCOMPARE(table[2], 0.0);
    // At size 0 no storage is kept, so data() is null.
    table.resize(0);
    QCOMPARE(table.size(), 0L);
    QVERIFY(table.data() == nullptr);
}

namespace {

/// Counts its constructions and destructions, and starts from a value other than zero.
struct Counted {
    static inline int alive = 0;
    static inline int made = 0;
    // Starting at 7 rather than 0 shows that table[3] came from the constructor and not from
    // zeroed memory.
    int value = 7;
    Counted()
    {
        ++alive;
        ++made;
    }
    ~Counted() { --alive; }
};

} // namespace

void TestRealFft::tableBuildsAndDestroysItsElements()
{
    Counted::alive = 0;
    Counted::made = 0;
    {
        fft::Table<Counted> table(4);
        QCOMPARE(Counted::alive, 4);
        QCOMPARE(table[3].value, 7);
        // made reaching 6 after the shrink to 2 shows that the resize default-constructs two
        // elements of its own.
        table.resize(2);
        QCOMPARE(Counted::alive, 2);
        QCOMPARE(Counted::made, 6);
    }
    QCOMPARE(Counted::alive, 0);

    // Rotators built by the table start at angle 0, with cosine 1 and sine 0.
    fft::Table<fft::Rotator<double>> rotators(3);
    QCOMPARE(rotators[2].cosine(), 1.0);
    QCOMPARE(rotators[2].sine(), 0.0);
}

void TestRealFft::rotatorFollowsTheAngle()
{
    fft::Rotator<double> rotator;
    const double step = 0.001;
    // 1000 steps of 0.001 reach angle 1.0, and the 1e-13 bound covers the rounding those steps add
    // up.
    rotator.setStep(step);
    QCOMPARE(rotator.cosine(), 1.0);
    QCOMPARE(rotator.sine(), 0.0);
    for (int n = 1; n <= 1000; ++n)
        rotator.step();
    QVERIFY(std::fabs(rotator.cosine() - std::cos(1.0)) < 1e-13);
    QVERIFY(std::fabs(rotator.sine() - std::sin(1.0)) < 1e-13);
    // reset() brings the rotator back exactly to angle 0.
    rotator.reset();
    QCOMPARE(rotator.cosine(), 1.0);
    QCOMPARE(rotator.sine(), 0.0);
}

// Each misuse runs in a child process of this program, which must stop with the condition's text.
void TestRealFft::assertions_data()
{
    // cas names the misuse the child runs, and texte is the condition the child must print,
    // matched inside double quotes.
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("texte");
    QTest::newRow("length 0") << "length0" << "x > 0";
    QTest::newRow("length -8") << "lengthNegative" << "x > 0";
    QTest::newRow("length 12") << "length12" << "isPowerOfTwo(length)";
    QTest::newRow("length 2^31") << "length2p31" << "m_bits <= kMaxBits";
    QTest::newRow("x == f") << "sameBuffer" << "x != f";
    QTest::newRow("f null") << "nullOutput" << "f != 0";
    QTest::newRow("x null") << "nullInput" << "x != 0";
    QTest::newRow("x is the work buffer") << "inputWork" << "x != workBuffer()";
    QTest::newRow("f is the work buffer") << "outputWork" << "f != workBuffer()";
    QTest::newRow("table size -1") << "tableSize" << "size >= 0";
    QTest::newRow("table index -1") << "tableBelow" << "pos >= 0";
    QTest::newRow("table index size") << "tableAbove" << "pos < m_size";
}

void TestRealFft::assertions()
{
    QFETCH(QString, cas);
    QFETCH(QString, texte);
    QProcess child;
    // The child is this same program: main() sees --misuse before building any application and
    // runs misuse(cas) alone.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--misuse"), cas});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardError());
    // The misuse must abort rather than exit, and stderr must name the failed condition.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(output.contains(QStringLiteral("\"%1\"").arg(texte)), qPrintable(output));
}

// The misuses, run by the child processes of assertions().
static int misuse(const QByteArray &cas)
{
    // Sixteen elements match the length-16 transforms below.
    std::vector<double> a(16, 1.0);
    std::vector<double> b(16, 0.0);
    // Each case performs one misuse that should stop the child before it returns. 2^31 is a power
    // of two, so it passes the length check and reaches the limit on m_bits.
    if (cas == "length0")
        RealFft<double> t(0);
    else if (cas == "lengthNegative")
        RealFft<double> t(-8);
    else if (cas == "length12")
        RealFft<double> t(12);
    else if (cas == "length2p31")
        RealFft<double> t(1L << 31);
    else if (cas == "sameBuffer")
        RealFft<double>(16).forward(a.data(), a.data());
    else if (cas == "nullOutput")
        RealFft<double>(16).forward(nullptr, a.data());
    else if (cas == "nullInput")
        RealFft<double>(16).forward(b.data(), nullptr);
    else if (cas == "inputWork") {
        // The transform's own work buffer is passed as the input here and as the output below, and
        // forward() must refuse both.
        RealFft<double> t(16);
        t.forward(b.data(), t.workBuffer());
    } else if (cas == "outputWork") {
        RealFft<double> t(16);
        t.forward(const_cast<double *>(t.workBuffer()), a.data());
    } else if (cas == "tableSize")
        fft::Table<double>().resize(-1);
    // Indices the compiler cannot see, or it warns of the very fault the check must stop.
    volatile long below = -1;
    volatile long above = 4;
    if (cas == "tableBelow")
        return int(fft::Table<double>(4)[below]);
    if (cas == "tableAbove")
        return int(fft::Table<double>(4)[above]);
    // A misuse that failed to stop ends up here and exits normally, which assertions() rejects
    // because it expects a crash.
    return 0;
}

int main(int argc, char **argv)
{
    // This is checked before QCoreApplication is built, so a child runs only its misuse.
    if (argc == 3 && qstrcmp(argv[1], "--misuse") == 0)
        return misuse(argv[2]);
    QCoreApplication app(argc, argv);
    TestRealFft test;
    // qExec receives argc and argv, so QTest's own command-line options still apply.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_realfft.moc"
