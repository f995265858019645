// What the bounded decimal fields let through, state by state: a text that more digits can still
// bring into the range may stay while the user types; one that none can bring back never enters.
// A comma is taken as the decimal point it is in French, and the field holds the point.

#include "widgets/DecimalValidator.h"

#include <QtTest>

// Q_DECLARE_METATYPE makes QValidator::State a metatype, so the state column below can hold it
// through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(QValidator::State)

class TestDecimalValidator : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a field's bounds and decimals, a text as typed, the state the validator must
    // return, and the text it must leave in the field; the rows are grouped by the field they
    // stand for.
    void states_data()
    {
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QValidator::State>("state");
        QTest::addColumn<QString>("held"); // the text once validated; null: as typed
        const auto acceptable = QValidator::Acceptable;
        const auto intermediate = QValidator::Intermediate;
        const auto invalid = QValidator::Invalid;

        // Frequency 1: 10 … 16000, 3 decimals.
        QTest::newRow("inside") << 10.0 << 16000.0 << 3 << "440.125" << acceptable << QString();
        QTest::newRow("both bounds") << 10.0 << 16000.0 << 3 << "16000.000" << acceptable << QString();
        QTest::newRow("bottom") << 10.0 << 16000.0 << 3 << "10" << acceptable << QString();
        // "9" is below 10 but Intermediate, because one more digit, as in 90, brings it into 10 …
        // 16000; compare "far above", which no further digit can bring down.
        QTest::newRow("on the way up") << 10.0 << 16000.0 << 3 << "9" << intermediate << QString();
        QTest::newRow("empty") << 10.0 << 16000.0 << 3 << "" << intermediate << QString();
        QTest::newRow("a point") << 10.0 << 16000.0 << 3 << "." << intermediate << QString();
        // Only a thousandth over the top, yet Invalid: with three decimals already typed, more
        // digits can only make it larger.
        QTest::newRow("just above") << 10.0 << 16000.0 << 3 << "16000.001" << invalid << QString();
        QTest::newRow("far above") << 10.0 << 16000.0 << 3 << "99999" << invalid << QString();
        // 440.1255 lies inside the range, so this row shows a fourth decimal is refused for its
        // length alone.
        QTest::newRow("4 decimals") << 10.0 << 16000.0 << 3 << "440.1255" << invalid << QString();
        // From here on the held column shows each comma turned into a point whatever the state, so
        // even the Invalid "two commas" text comes back as "1.5.0".
        QTest::newRow("decimal comma") << 10.0 << 16000.0 << 3 << "440,5" << acceptable << "440.5";
        QTest::newRow("comma on the way") << 10.0 << 16000.0 << 3 << "1,5" << intermediate << "1.5";
        QTest::newRow("comma alone") << 10.0 << 16000.0 << 3 << "," << intermediate << ".";
        // A trailing separator with no decimals after it still reads as 440, so the text is
        // Acceptable, not merely Intermediate.
        QTest::newRow("trailing comma") << 10.0 << 16000.0 << 3 << "440," << acceptable << "440.";
        QTest::newRow("two commas") << 10.0 << 16000.0 << 3 << "1,5,0" << invalid << "1.5.0";
        QTest::newRow("point and comma") << 10.0 << 16000.0 << 3 << "440.5,2" << invalid << "440.5.2";
        QTest::newRow("4 decimals after a comma") << 10.0 << 16000.0 << 3 << "440,1255" << invalid << "440.1255";
        QTest::newRow("two points") << 10.0 << 16000.0 << 3 << "1.5.0" << invalid << QString();
        QTest::newRow("exponent") << 10.0 << 16000.0 << 3 << "1e3" << invalid << QString();
        // The minus is refused because this bottom is 10; with a negative bottom, as in "a minus
        // alone", the same sign is let through.
        QTest::newRow("minus where none") << 10.0 << 16000.0 << 3 << "-440" << invalid << QString();
        QTest::newRow("plus") << 10.0 << 16000.0 << 3 << "+440" << invalid << QString();
        QTest::newRow("space") << 10.0 << 16000.0 << 3 << "44 0" << invalid << QString();
        // The units field: −20000 … 20000, 3 decimals.
        QTest::newRow("negative inside") << -20000.0 << 20000.0 << 3 << "-1200.5" << acceptable << QString();
        QTest::newRow("negative comma") << -20000.0 << 20000.0 << 3 << "-1200,5" << acceptable << "-1200.5";
        // "-" and "-." are Intermediate only because the range reaches below zero, so digits can
        // still follow.
        QTest::newRow("a minus alone") << -20000.0 << 20000.0 << 3 << "-" << intermediate << QString();
        QTest::newRow("minus point") << -20000.0 << 20000.0 << 3 << "-." << intermediate << QString();
        // -20000.5 is below the bottom of -20000, and more digits only push it further down.
        QTest::newRow("below a negative bottom") << -20000.0 << 20000.0 << 3 << "-20000.5" << invalid << QString();
        // The decimal ratio: 10^-6 … 120, 6 decimals.
        QTest::newRow("smallest ratio") << 1e-6 << 120.0 << 6 << "0.000001" << acceptable << QString();
        // 0.000 is under 1e-6, but a digit still to come, as in 0.000001, brings it into range;
        // the next row's seventh decimal can never be taken.
        QTest::newRow("zero on the way") << 1e-6 << 120.0 << 6 << "0.000" << intermediate << QString();
        QTest::newRow("seventh decimal") << 1e-6 << 120.0 << 6 << "0.0000001" << invalid << QString();
        QTest::newRow("above 120") << 1e-6 << 120.0 << 6 << "120.5" << invalid << QString();
        // The same "1,5" is only Intermediate in the frequency field, where 1.5 is below 10; here
        // it is inside 1e-6 … 120, so the state follows the range while the rewrite stays the
        // same.
        QTest::newRow("a fifth with a comma") << 1e-6 << 120.0 << 6 << "1,5" << acceptable << "1.5";
        // The duration: 0.01 … 120, 2 decimals.
        QTest::newRow("third decimal") << 0.01 << 120.0 << 2 << "0.001" << invalid << QString();
        // 121 is above the top of 120, and appending digits only makes it larger.
        QTest::newRow("above 120 s") << 0.01 << 120.0 << 2 << "121" << invalid << QString();
    }

    // Validates each row's text with the cursor at its end, then checks the returned state, the
    // text left in the field and the cursor.
    void states()
    {
        QFETCH(double, bottom);
        QFETCH(double, top);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(QValidator::State, state);
        QFETCH(QString, held);
        DecimalValidator validator(bottom, top, decimals);
        // Puts the cursor at the end, as after typing the last character; the check below requires
        // that turning a comma into a point leaves it there, since both have the same length.
        int pos = text.size();
        QString input = text;
        QCOMPARE(validator.validate(input, pos), state);
        // A null held value means the text must come back exactly as typed.
        QCOMPARE(input, held.isEmpty() ? text : held);
        QCOMPARE(pos, text.size());
    }

    // The refusal messages expected for each field, keyed by the same bounds and decimals as the
    // states rows.
    void refusalHint_data()
    {
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("hint");
        // %1, %2 and %3 take the bottom, the top and the decimal count, in that order, through
        // QString::arg with three strings.
        const QString decimals = QString::fromUtf8("Saisie refusée : ce champ prend un nombre de %1 à %2 avec %3 "
                                                   "décimales au plus (point ou virgule pour les décimales)");
        QTest::newRow("Frequency 1") << 10.0 << 16000.0 << 3 << decimals.arg("10", "16000", "3");
        QTest::newRow("units") << -20000.0 << 20000.0 << 3 << decimals.arg("-20000", "20000", "3");
        // The bounds appear as plain decimals without trailing zeros: 1e-6 as 0.000001 and 120.0
        // as 120, never in exponent form.
        QTest::newRow("ratio") << 1e-6 << 120.0 << 6 << decimals.arg("0.000001", "120", "6");
        QTest::newRow("duration") << 0.01 << 120.0 << 2 << decimals.arg("0.01", "120", "2");
        // With a single decimal the wording is singular throughout, so the row gives the whole
        // sentence instead of filling the plural template.
        QTest::newRow("one decimal") << 0.5 << 9.5 << 1
                                     << QString::fromUtf8("Saisie refusée : ce champ prend un nombre de 0.5 à 9.5 avec une "
                                                          "décimale au plus (point ou virgule pour la décimale)");
        // With zero decimals the hint speaks of a whole number and drops the part about
        // separators.
        QTest::newRow("whole numbers") << 1.0 << 500.0 << 0
                                       << QString::fromUtf8("Saisie refusée : ce champ prend un nombre entier de 1 à 500");
    }

    // The tip names the range as the field writes its numbers, and the separators it takes.
    void refusalHint()
    {
        QFETCH(double, bottom);
        QFETCH(double, top);
        QFETCH(int, decimals);
        QFETCH(QString, hint);
        // The hint must match character for character, accents included, which is why the expected
        // strings are built with fromUtf8.
        QCOMPARE(DecimalValidator(bottom, top, decimals).refusalHint(), hint);
    }
};

QTEST_MAIN(TestDecimalValidator)
#include "tst_decimalvalidator.moc"
