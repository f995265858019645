/*
 * Reads and writes QSettings values by key, with readers that return the given fallback whenever
 * the stored value is missing, malformed or out of range, and a watcher owned by a window that
 * stores the window's geometry each time it is hidden.
 */
#include "widgets/StoredSettings.h"

#include <QEvent>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

#include <cmath>

namespace StoredSettings {

namespace {

/// Stores its window's geometry under its key whenever the window is hidden (closed, or minimised).
class GeometryKeeper : public QObject
{
public:
    GeometryKeeper(QWidget *window, const char *key) : QObject(window), m_window(window), m_key(key)
    {
        // The keeper is a child of window, so it and its filter go when the window is deleted.
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Hide)
            store(m_key, m_window->saveGeometry());
        return false;
    }

private:
    QWidget *m_window;
    const char *m_key;
};

} // namespace

QVariant value(const char *key)
{
    return QSettings().value(QLatin1String(key));
}

void store(const char *key, const QVariant &value)
{
    QSettings().setValue(QLatin1String(key), value);
}

int index(const char *key, int count, int fallback)
{
    bool ok = false;
    // Through the text, so that "2.5" or "2abc" is no index.
    const int i = value(key).toString().toInt(&ok);
    // With count 4, a stored "3" gives 3, while "4" or "-1" gives fallback.
    return ok && i >= 0 && i < count ? i : fallback;
}

QString choice(const char *key, const QStringList &offered, const QString &fallback)
{
    const QVariant stored = value(key);
    const QString text = stored.toString();
    // isValid keeps a missing key from matching an empty entry of offered.
    return stored.isValid() && offered.contains(text) ? text : fallback;
}

double number(const char *key, double lowest, double highest, double fallback)
{
    bool ok = false;
    const double x = value(key).toString().toDouble(&ok);
    return ok && std::isfinite(x) && x >= lowest && x <= highest ? x : fallback;
}

QString folder(const char *key, const QString &fallback)
{
    const QString path = value(key).toString();
    // A folder since deleted, or a path that names a file, falls back.
    return !path.isEmpty() && QFileInfo(path).isDir() ? path : fallback;
}

void rememberGeometry(QWidget *window, const char *key)
{
    const QByteArray stored = value(key).toByteArray();
    if (!stored.isEmpty())
        window->restoreGeometry(stored);
    // The keeper keeps the key pointer, so key must stay valid as long as window lives.
    new GeometryKeeper(window, key);
}

} // namespace StoredSettings
