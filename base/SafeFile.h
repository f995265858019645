#ifndef SAFEFILE_H
#define SAFEFILE_H

#include "base/FileResult.h"

#include <QIODevice>
#include <QSaveFile>

/// The one way a file is saved: written into a temporary file beside it and put in place of the
/// old one only by commit(), when every byte was written (QSaveFile), so that a failure at any
/// point leaves the old file as it was.
///
/// It is a write-only device, for QDataStream and QTextStream as for plain writes, with two
/// guarantees QSaveFile alone does not give:
/// - nothing is held in a buffer: every write meets the disk at once. A buffered QSaveFile whose
///   last bytes fail to flush in commit() (a full disk) reports success and puts the cut file in
///   place of the old one;
/// - a failure always has the system's reason. A disk that fills in the middle of a write takes
///   part of it (a short write, which the system reports without an error); the rest is written
///   again, and it is that second write that fails with the reason ("No space left on device").
///   errorString() then gives the system's words, never "Unknown error".
class SafeFile : public QIODevice
{
    Q_OBJECT
public:
    explicit SafeFile(const QString &path);
    ~SafeFile() override;

    /// Writes the whole of bytes to path, in place of an existing file only once every byte is
    /// written: done, or NotWritten with the system's reason, the old file as it was.
    static FileResult<> writeFile(const QString &path, const QByteArray &bytes);

    /// Opens the temporary file; false, with errorString(), when it cannot be made (a folder that
    /// does not exist or cannot be written).
    bool open();
    /// Writes all of bytes; false, with errorString(), when the disk did not take them all.
    bool writeAll(const QByteArray &bytes);
    /// Puts the written file in place of the old one; false, with errorString(), after any failed
    /// write or when the renaming fails. The old file is then as it was and nothing is left.
    bool commit();
    /// Drops what was written: the old file stays as it was.
    void cancel();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    // The device opens only as open() does: write-only, unbuffered, on the temporary file.
    using QIODevice::open;
    void fail(const QString &reason);

    QSaveFile m_file;
    bool m_failed = false;
};

#endif
