#ifndef ZIBTEST_SHIFTEDCOPY_H
#define ZIBTEST_SHIFTEDCOPY_H

#include <QString>

namespace zibtest {

/// Writes to copy the WAV file source resampled by the exact ratio 2^(cents/1200), back at rate
/// Hz: `sox source copy speed <cents>c rate -v <rate>` (Debian's sox, very high quality). Every
/// partial of the sound moves by that ratio, so that what an analysis measures on the copy must
/// move by it too: an exact ground truth on a real sound. QtTest checks (call it from a test
/// function, then QVERIFY(!QTest::currentTestFailed())): a missing sox or a failed run fails the
/// test.
void writeShiftedCopy(const QString &source, const QString &copy, double cents, int rate);

} // namespace zibtest

#endif
