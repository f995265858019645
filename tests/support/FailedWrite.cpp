/*
 * Drives a data-driven QtTest of how a writer behaves when its save fails. checkFailedWrite first
 * saves into a healthy temporary folder to learn the file's size. It then puts kOld into a
 * FailingFolder, limits the folder to a share of that size and requires the save to report
 * failure, keep kOld byte for byte and leave no stray files. Where the folder can be healed, it
 * saves once more. checkSystemReason checks the failure message a writer gave for the same row.
 */
#include "tests/support/FailedWrite.h"

#include "tests/support/FailingFolder.h"

#include <QtTest>

#include <cerrno>
#include <cstring>

namespace zibtest {

namespace {

// Known contents, compared after the failed save to prove the old file was not touched.
const QByteArray kOld("the old file, which a failed save must leave as it was\n");

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

} // namespace

void addFailedWriteRows()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("failure");
    QTest::addColumn<double>("fraction"); // of the file's size the full disk has room for
    // Four failures for each of the two sizes give eight rows.
    for (const bool large : {false, true}) {
        const char *size = large ? "large file" : "small file";
        QTest::addRow("%s, disk full at once", size) << large << int(FailingFolder::Full) << 0.0;
        QTest::addRow("%s, disk full half-way", size) << large << int(FailingFolder::Full) << 0.5;
        QTest::addRow("%s, disk full in the last bytes", size) << large << int(FailingFolder::Full) << 1.0;
        QTest::addRow("%s, read-only folder", size) << large << int(FailingFolder::ReadOnly) << 0.0;
    }
}

void checkFailedWrite(const QString &name, const std::function<bool(const QString &path)> &save)
{
    QFETCH(int, failure);
    QFETCH(double, fraction);

    QTemporaryDir healthy;
    QVERIFY(healthy.isValid());
    const QString reference = healthy.filePath(name);
    QVERIFY2(save(reference), "the save fails even where it can write");
    const qint64 size = fileSize(reference);
    QVERIFY(size > 0);

    FailingFolder folder(static_cast<FailingFolder::Failure>(failure));
    QVERIFY(folder.isValid());
    QVERIFY(folder.put(name, kOld));
    // All but one byte: the file is cut in its very last bytes.
    const qint64 room = fraction >= 1.0 ? size - 1 : qint64(fraction * double(size));
    // Room comes from fraction: for a 10000-byte file, 0.0 gives 0, 0.5 gives 5000 and 1.0 gives
    // 9999.
    QVERIFY2(folder.fail(room), qPrintable(folder.how()));
    const bool saved = save(folder.filePath(name));
    const QString how = QStringLiteral("%1, %2 bytes to write, room for %3").arg(folder.how()).arg(size).arg(room);
    QVERIFY2(!saved, qPrintable(how + QStringLiteral(": the failed save passed for a success")));
    QVERIFY2(folder.existing(name) == kOld, qPrintable(how + QStringLiteral(": the old file changed")));
    QVERIFY2(folder.strayFiles(name).isEmpty(),
             qPrintable(how + QStringLiteral(": left ") + folder.strayFiles(name).join(QLatin1Char(' '))));
    // A folder that cannot be healed ends the row here.
    if (!folder.healable())
        return;

    folder.heal();
    QVERIFY2(save(folder.filePath(name)), qPrintable(how + QStringLiteral(": the save fails once the folder is healed")));
    // The healed save must match the reference size from the healthy folder.
    QCOMPARE(fileSize(folder.filePath(name)), size);
}

void checkSystemReason(const QString &reason)
{
    QFETCH(int, failure);
    // Empty text and Qt's generic "Unknown error" both mean the system's reason was lost.
    QVERIFY2(!reason.isEmpty() && reason != QLatin1String("Unknown error"), qPrintable(reason));
    if (failure == FailingFolder::Full) {
        // strerror gives the C library's words in the current locale, so they match what a writer
        // reports through local 8-bit text.
        const QStringList diskFull = {QString::fromLocal8Bit(strerror(ENOSPC)), QString::fromLocal8Bit(strerror(EFBIG))};
        QVERIFY2(diskFull.contains(reason), qPrintable(reason));
    }
}

} // namespace zibtest
