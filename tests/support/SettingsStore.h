#ifndef ZIBTEST_SETTINGSSTORE_H
#define ZIBTEST_SETTINGSSTORE_H

#include <QSettings>

/// Put first in a window's fixture: with Emptied, empties the settings store (the test program's
/// own, support/PrivateSettings.cpp) before the window is built, so that it opens as on ZIB's first
/// run whatever an earlier test chose; with Kept, the window opens on what earlier ones remembered.
struct SettingsStore
{
    enum State { Emptied, Kept };
    explicit SettingsStore(State state)
    {
        if (state == Emptied)
            QSettings().clear();
    }
};

#endif
