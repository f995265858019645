/*
 * Writes a PulseAudio client.conf with autospawn off into folder, then points PULSE_SERVER and
 * PULSE_CLIENTCONFIG at it.
 */
#include "tests/support/NoSoundServer.h"

#include <QFile>
#include <QTemporaryDir>

namespace zibtest {

bool withoutSoundServer(const QTemporaryDir &folder)
{
    if (!folder.isValid())
        return false;
    QFile conf(folder.filePath(QStringLiteral("client.conf")));
    if (!conf.open(QIODevice::WriteOnly) || conf.write("autospawn = no\n") < 0)
        return false;
    conf.close();
    // The socket path names a file in folder that is never created.
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(folder.filePath(QStringLiteral("absent"))));
    qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(conf.fileName()));
    return true;
}

} // namespace zibtest
