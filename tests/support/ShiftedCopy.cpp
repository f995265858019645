/*
 * Runs sox to write a pitch-shifted, resampled copy of a WAV file. A missing executable, a run
 * longer than 30 s or a nonzero exit fails the current QtTest.
 */
#include "ShiftedCopy.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace zibtest {

void writeShiftedCopy(const QString &source, const QString &copy, double cents, int rate)
{
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    QVERIFY2(!sox.isEmpty(), "sox is missing: install Debian's sox package");
    QProcess p;
    // sox's speed effect takes the shift as a number with a "c" suffix, so 50 cents becomes "50c".
    p.start(sox, {source, copy, QStringLiteral("speed"), QString::number(cents) + QLatin1Char('c'), QStringLiteral("rate"),
                  QStringLiteral("-v"), QString::number(rate)});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
}

} // namespace zibtest
