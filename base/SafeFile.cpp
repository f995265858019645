/*
 * Writes pass straight from writeData() into the QSaveFile's temporary file, with buffering off in
 * both layers. The first write that fails or stalls sets m_failed and keeps its reason, and every
 * later write then returns -1 at once. When m_failed is set, commit() cancels instead of renaming,
 * so the old file stays as it was. The destructor cancels too, so a SafeFile dropped without a
 * successful commit() leaves no temporary file behind.
 */
#include "base/SafeFile.h"

SafeFile::SafeFile(const QString &path)
    : m_file(path)
{
}

SafeFile::~SafeFile()
{
    cancel();
}

FileResult<> SafeFile::writeFile(const QString &path, const QByteArray &bytes)
{
    SafeFile file(path);
    if (file.open() && file.writeAll(bytes) && file.commit())
        return {};
    // The reason is read before cancel(), because cancel() closes the device.
    const QString reason = file.errorString();
    file.cancel();
    return FileResult<>::failure(FileProblem::NotWritten, reason);
}

bool SafeFile::open()
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setErrorString(m_file.errorString());
        return false;
    }
    // Cleared on each successful open, so a reopened device can write again after an earlier
    // failure.
    m_failed = false;
    // The outer device is opened unbuffered too, so each write() reaches writeData() at once
    // instead of waiting in a QIODevice buffer.
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool SafeFile::writeAll(const QByteArray &bytes)
{
    return write(bytes) == bytes.size();
}

qint64 SafeFile::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    qint64 done = 0;
    while (done < size) {
        // After a short write, the loop writes the rest again; on a full disk that second call is
        // the one that fails and reports the system's reason.
        const qint64 n = m_file.write(data + done, size - done);
        if (n < 0) {
            fail(m_file.errorString());
            return -1;
        }
        if (n == 0) {
            // Neither progress nor an error: nothing more will come of writing again.
            fail(tr("le disque n'a pas pris les données"));
            return -1;
        }
        done += n;
    }
    return done;
}

bool SafeFile::commit()
{
    if (!m_file.isOpen())
        return false; // open() failed and said why
    if (m_failed) {
        cancel();
        return false;
    }
    // The outer device is closed first; m_file.commit() then closes the temporary file and renames
    // it over the target.
    QIODevice::close();
    if (m_file.commit())
        return true;
    setErrorString(m_file.errorString());
    return false;
}

void SafeFile::cancel()
{
    if (m_file.isOpen()) {
        // After cancelWriting(), commit() closes and removes the temporary file.
        m_file.cancelWriting();
        m_file.commit();
    }
    if (isOpen())
        QIODevice::close();
}

void SafeFile::fail(const QString &reason)
{
    m_failed = true;
    setErrorString(reason);
}
