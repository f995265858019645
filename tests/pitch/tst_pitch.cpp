// The pitch vocabulary's contracts: cents and ratios, tempered notes and MIDI notes, the tone
// range, and the evaluations kept for the callers whose displayed figures must not move.

#include "pitch/Pitch.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestPitch : public QObject
{
    Q_OBJECT

private slots:
    void centsOfRatio_data();
    void centsOfRatio();
    void evaluationsAgree_data();
    void evaluationsAgree();
    void tunerResolutionUnchanged();
    void ratioOfNoRatio();
    void centsBetween_data();
    void centsBetween();
    void octaves();
    void midiNotes_data();
    void midiNotes();
    void nearestTemperedNote_data();
    void nearestTemperedNote();
    void noTemperedNote_data();
    void noTemperedNote();
    void toneRange_data();
    void toneRange();
};

void TestPitch::centsOfRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("cents");

    QTest::newRow("unison") << 1.0 << 0.0;
    QTest::newRow("octave") << 2.0 << 1200.0;
    QTest::newRow("octave below") << 0.5 << -1200.0;
    QTest::newRow("two octaves") << 4.0 << 2400.0;
    QTest::newRow("fifth 3/2") << 1.5 << 701.9550008653874;
    QTest::newRow("major third 5/4") << 1.25 << 386.3137138648348;
    QTest::newRow("syntonic comma 81/80") << 81.0 / 80 << 21.50628959671485;
    QTest::newRow("tempered semitone") << std::pow(2.0, 1.0 / 12) << 100.0;
    QTest::newRow("tritave 3/1") << 3.0 << 1901.955000865387;
}

// Every spelling gives the size of the ratio, and the ratio of the size comes back.
void TestPitch::centsOfRatio()
{
    QFETCH(double, ratio);
    QFETCH(double, cents);
    // The tolerance is relative above one cent and absolute below it, so the unison row is held to
    // 1e-9 cents.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(cents));
    QVERIFY2(std::fabs(pitch::centsOfRatio(ratio) - cents) <= tolerance, qPrintable(QString::number(pitch::centsOfRatio(ratio), 'g', 17)));
    QVERIFY(std::fabs(pitch::centsOfRatioByLn(ratio) - cents) <= tolerance);
    // The inverses must give the ratio back to 1e-12 of its size.
    QVERIFY(std::fabs(pitch::ratioOfCents(cents) - ratio) <= 1e-12 * ratio);
    QVERIFY(std::fabs(pitch::ratioOfCentsByPow(cents) - ratio) <= 1e-12 * ratio);
    // Single precision: within a few of a float's steps.
    QVERIFY(std::fabs(double(pitch::centsOfRatioF(float(ratio))) - cents) <= 2e-4 * std::max(1.0, std::fabs(cents)));
    QVERIFY(std::fabs(double(pitch::centsOfRatioByLnF(float(ratio))) - cents) <= 2e-4 * std::max(1.0, std::fabs(cents)));
    QVERIFY(std::fabs(double(pitch::ratioOfCentsF(float(cents))) - ratio) <= 1e-6 * ratio);
    // QCOMPARE on doubles is Qt's fuzzy compare, so the octave form and the cents form must agree
    // to about twelve significant digits.
    QCOMPARE(pitch::octavesOfRatio(ratio) * 1200.0, pitch::centsOfRatio(ratio));
    QVERIFY(std::fabs(pitch::centsOfOctaves(pitch::octavesOfRatio(ratio)) - cents) <= tolerance);
}

void TestPitch::evaluationsAgree_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");

    QTest::newRow("3/2") << qint64(3) << qint64(2);
    QTest::newRow("243/128") << qint64(243) << qint64(128);
    QTest::newRow("1/3") << qint64(1) << qint64(3);
    // The largest int terms: their quotient is within 5e-10 of 1, about 8e-7 cents, so the
    // tolerance below is in effect absolute.
    QTest::newRow("largest terms") << qint64(2147483647) << qint64(2147483646);
    QTest::newRow("largest over 1") << qint64(2147483647) << qint64(1);
}

// The size of n/d from its terms apart is the size of the quotient, within the roundings of
// the two logarithms.
void TestPitch::evaluationsAgree()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    // centsOfTerms takes the numerator and the denominator apart instead of their quotient.
    const double terms = pitch::centsOfTerms(double(numerator), double(denominator));
    // The logarithms taken apart (as of terms too long for a double) give the same size.
    QCOMPARE(pitch::centsOfOctaves(std::log2(double(numerator)) - std::log2(double(denominator))), terms);
    const double quotient = pitch::centsOfRatio(double(numerator) / double(denominator));
    // The 1e-11 margin covers the rounding of the quotient before its logarithm is taken.
    QVERIFY2(std::fabs(terms - quotient) <= 1e-11 * std::max(1.0, std::fabs(quotient)),
             qPrintable(QStringLiteral("%1 %2").arg(terms, 0, 'g', 17).arg(quotient, 0, 'g', 17)));
}

// The tuner's resolution divided by the literal 0.6931472f: the logarithm of 2 in float is that
// very number, so the label it shows is the one it always showed.
void TestPitch::tunerResolutionUnchanged()
{
    // Ratios run from 1 plus 8.1758/192000, about 1.0000426, up to 1 plus 14999.9/8000, 2.875.
    const float targets[] = {8.1758f, 27.5f, 261.626f, 440.0f, 1000.0f, 4186.01f, 14999.9f};
    const int rates[] = {8000, 22050, 44100, 48000, 96000, 192000};
    for (float target : targets) {
        for (int rate : rates) {
            const float ratio = target / float(rate) + 1.0f;
            // QCOMPARE on floats is fuzzy too, so this holds centsOfRatioByLnF to that formula
            // within float comparison.
            QCOMPARE(pitch::centsOfRatioByLnF(ratio), 1200.0f * std::log(ratio) / 0.6931472f);
        }
    }
}

void TestPitch::ratioOfNoRatio()
{
    // Zero gives minus infinity; negative ratios and NaN give NaN, in the double, natural-log and
    // float forms alike.
    QCOMPARE(pitch::centsOfRatio(0.0), -std::numeric_limits<double>::infinity());
    QVERIFY(std::isnan(pitch::centsOfRatio(-1.5)));
    QVERIFY(std::isnan(pitch::centsOfRatioByLn(-1.5)));
    QVERIFY(std::isnan(pitch::centsOfRatio(std::nan(""))));
    QVERIFY(std::isnan(pitch::centsOfRatioF(-2.0f)));
}

void TestPitch::centsBetween_data()
{
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("cents"); // NaN: no interval
    // NaN in the cents column means no interval: the check then wants NaN back.
    const double none = std::nan("");
    const double infinite = std::numeric_limits<double>::infinity();
    QTest::newRow("an octave up") << 220.0 << 440.0 << 1200.0;
    QTest::newRow("a fifth down") << 660.0 << 440.0 << -701.9550008653874;
    // A tenth of a cent, 1000·2^(0.1/1200) against 1000 Hz, tests resolution near unison.
    QTest::newRow("a tenth of a cent") << 1000.0 << 1000.0 * std::exp2(0.1 / 1200) << 0.1;
    // A zero, negative, NaN or infinite frequency or reference gives NaN.
    QTest::newRow("no reference") << 0.0 << 440.0 << none;
    QTest::newRow("no frequency") << 440.0 << 0.0 << none;
    QTest::newRow("a negative frequency") << 440.0 << -440.0 << none;
    QTest::newRow("an unmeasured frequency") << 440.0 << none << none;
    QTest::newRow("an unmeasured reference") << none << 440.0 << none;
    QTest::newRow("an infinite frequency") << 440.0 << infinite << none;
}

void TestPitch::centsBetween()
{
    QFETCH(double, reference);
    QFETCH(double, frequency);
    QFETCH(double, cents);
    const double between = pitch::centsBetween(reference, frequency);
    // NaN never equals NaN, so the no-interval rows are checked with isnan and not by a
    // difference.
    if (std::isnan(cents))
        QVERIFY2(std::isnan(between), qPrintable(QString::number(between)));
    else
        QVERIFY2(std::fabs(between - cents) < 1e-9, qPrintable(QString::number(between, 'g', 17)));
}

void TestPitch::octaves()
{
    // Whole octaves give exact powers of two, 2^-2 = 0.25 included.
    QCOMPARE(pitch::ratioOfOctaves(0), 1.0);
    QCOMPARE(pitch::ratioOfOctaves(3), 8.0);
    QCOMPARE(pitch::ratioOfOctaves(-2), 0.25);
    // A note two octaves and a fifth up, the exponent summed in float.
    QCOMPARE(pitch::ratioOfOctavesAndCents(2, 700.0f), 4.0f * pitch::ratioOfCentsF(700.0f));
    // One octave down with no cents is 0.5 in float.
    QCOMPARE(pitch::ratioOfOctavesAndCents(-1, 0.0f), 0.5f);
}

void TestPitch::midiNotes_data()
{
    QTest::addColumn<int>("note");
    QTest::addColumn<double>("a4");
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("pitchClass");
    QTest::addColumn<int>("octave");

    // MIDI note 69 is A4 at the reference; pitch class is the note mod 12 and the octave the note
    // over 12 minus 1, so 127 is 7 in octave 9.
    QTest::newRow("A4") << 69 << 440.0 << 440.0 << 9 << 4;
    QTest::newRow("C4") << 60 << 440.0 << 261.6255653005986 << 0 << 4;
    QTest::newRow("C-1, the lowest") << 0 << 440.0 << 8.175798915643707 << 0 << -1;
    QTest::newRow("G9, the highest") << 127 << 440.0 << 12543.85395141061 << 7 << 9;
    // At an A4 of 442, A3 is exactly 221 Hz, half the reference.
    QTest::newRow("A3 at 442") << 57 << 442.0 << 221.0 << 9 << 3;
    QTest::newRow("B4 at 415") << 71 << 415.0 << 465.8217500483898 << 11 << 4;
}

void TestPitch::midiNotes()
{
    QFETCH(int, note);
    QFETCH(double, a4);
    QFETCH(double, hz);
    QFETCH(int, pitchClass);
    QFETCH(int, octave);
    QVERIFY(std::fabs(pitch::midiNoteFrequency(note, a4) - hz) <= 1e-12 * hz);
    QVERIFY(std::fabs(pitch::temperedFrequency(pitchClass, octave, a4) - hz) <= 1e-12 * hz);
    // midiNoteOfFrequency gives a real note number, so it is matched to 1e-9.
    QVERIFY(std::fabs(pitch::midiNoteOfFrequency(hz, a4) - note) <= 1e-9);
    const pitch::TemperedNote named = pitch::nearestTemperedNote(hz, a4);
    QCOMPARE(named.pitchClass, pitchClass);
    QCOMPARE(named.octave, octave);
    // On an exact tempered frequency the deviation stays under a thousandth of a cent.
    QVERIFY(std::fabs(named.cents) < 1e-3f);
}

void TestPitch::nearestTemperedNote_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("a4");
    QTest::addColumn<int>("pitchClass");
    QTest::addColumn<int>("octave");
    QTest::addColumn<double>("cents");

    QTest::newRow("445 Hz: A4 +19.56") << 445.0 << 440.0 << 9 << 4 << 19.56;
    QTest::newRow("430 Hz: A4 -39.8") << 430.0 << 440.0 << 9 << 4 << -39.8;
    // 3/2 above C4 is 701.955 cents, so G4 +1.955.
    QTest::newRow("just fifth over C4: G4 +1.96") << 261.6255653005986 * 1.5 << 440.0 << 7 << 4 << 1.955;
    // B3 +40 cents is still 60 cents under C4, so it keeps pitch class 11 in octave 3; the octave
    // only changes at C.
    QTest::newRow("B3 +40: below C4") << 246.9416506280621 * std::pow(2.0, 40.0 / 1200) << 440.0 << 11 << 3 << 40.0;
    QTest::newRow("C4 -45 stays C4") << 261.6255653005986 * std::pow(2.0, -45.0 / 1200) << 440.0 << 0 << 4 << -45.0;
    // 50.1 cents above A4 is past half way, so it names pitch class 10 at -49.9.
    QTest::newRow("49.9 cents up: the upper note") << 440.0 * std::pow(2.0, 50.1 / 1200) << 440.0 << 10 << 4 << -49.9;
    QTest::newRow("10 Hz") << 10.0 << 440.0 << 3 << -1 << 48.682;
    QTest::newRow("15000 Hz") << 15000.0 << 440.0 << 10 << 9 << 9.578;
    QTest::newRow("A4 at 415") << 415.0 << 415.0 << 9 << 4 << 0.0;
}

// The nearest semitone, its octave from C, and the deviation in [−50, +50).
void TestPitch::nearestTemperedNote()
{
    QFETCH(double, hz);
    QFETCH(double, a4);
    QFETCH(int, pitchClass);
    QFETCH(int, octave);
    QFETCH(double, cents);
    const pitch::TemperedNote note = pitch::nearestTemperedNote(hz, a4);
    QCOMPARE(note.pitchClass, pitchClass);
    QCOMPARE(note.octave, octave);
    QVERIFY2(std::fabs(double(note.cents) - cents) < 0.01, qPrintable(QString::number(double(note.cents))));
    QVERIFY(note.cents >= -50.0f && note.cents < 50.0f);
}

void TestPitch::noTemperedNote_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("a4");

    QTest::newRow("0 Hz") << 0.0 << 440.0;
    QTest::newRow("negative") << -440.0 << 440.0;
    QTest::newRow("NaN") << double(std::nan("")) << 440.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 440.0;
    // A zero or NaN reference is refused like a bad frequency.
    QTest::newRow("reference 0") << 440.0 << 0.0;
    QTest::newRow("reference NaN") << 440.0 << double(std::nan(""));
}

void TestPitch::noTemperedNote()
{
    QFETCH(double, hz);
    QFETCH(double, a4);
    // With no note the result is always pitch class -1, octave 4 and 0 cents.
    const pitch::TemperedNote note = pitch::nearestTemperedNote(hz, a4);
    QCOMPARE(note.pitchClass, -1);
    QCOMPARE(note.octave, 4);
    QCOMPARE(note.cents, 0.0f);
}

void TestPitch::toneRange_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<bool>("inRange");
    // inRange and outside are not complements: NaN is neither, and 10 Hz is in range but not taken
    // as frequency1.
    QTest::addColumn<bool>("outside");
    QTest::addColumn<bool>("frequency1");

    // The range is 10 to 15000 Hz inclusive; takesAsFrequency1 needs strictly more than 10 and at
    // most 15000.
    QTest::newRow("9.99") << 9.99 << false << true << false;
    QTest::newRow("10: played, not computed from") << 10.0 << true << false << false;
    QTest::newRow("10.01") << 10.01 << true << false << true;
    QTest::newRow("440") << 440.0 << true << false << true;
    QTest::newRow("15000") << 15000.0 << true << false << true;
    QTest::newRow("15000.01") << 15000.01 << false << true << false;
    QTest::newRow("0") << 0.0 << false << true << false;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << true << false;
    QTest::newRow("NaN: neither") << double(std::nan("")) << false << false << false;
}

void TestPitch::toneRange()
{
    QFETCH(double, hz);
    QFETCH(bool, inRange);
    QFETCH(bool, outside);
    QFETCH(bool, frequency1);
    QCOMPARE(pitch::inToneRange(hz), inRange);
    QCOMPARE(pitch::outsideToneRange(hz), outside);
    QCOMPARE(pitch::takesAsFrequency1(hz), frequency1);
    // A float of the same value is judged alike: the bounds are whole numbers.
    if (std::isfinite(hz))
        QCOMPARE(pitch::inToneRange(float(hz)), pitch::inToneRange(double(float(hz))));
}

QTEST_APPLESS_MAIN(TestPitch)
#include "tst_pitch.moc"
