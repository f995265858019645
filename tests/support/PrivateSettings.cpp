// Linked into every test program (zib_test): before the test's first QSettings, the settings
// store moves into a temporary folder of the program's own, empty at its start and removed at its
// end, so that a test never reads nor changes the settings a developer's ZIB remembers, and a test
// program starts as ZIB does on its first run. A test that needs an empty store again clears it.

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

void usePrivateSettings()
{
    // Lives until the program ends, after the last settings written.
    static QTemporaryDir folder;
    QCoreApplication::setOrganizationName(QStringLiteral("zib"));
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, folder.path());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(usePrivateSettings)
