#include "widgets/FontRefit.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace {

/// Calls its fit when the font of the widget it belongs to, or of a widget within it, changes.
class FontWatcher : public QObject
{
public:
    FontWatcher(QWidget *w, std::function<void(QWidget *)> fit)
        : QObject(w), m_widget(w), m_fit(std::move(fit))
    {
        w->installEventFilter(this);
        for (QWidget *inside : w->findChildren<QWidget *>())
            inside->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Sent once a widget's font has changed, but a style sheet or a new application font
        // changes one widget after another, in no set order: the fit waits until the events
        // waiting are handled, and once more after a font change within w, so that a widget
        // within it that has a fit of its own (waiting once) is fitted first.
        if (event->type() != QEvent::FontChange)
            return false;
        if (watched != m_widget)
            m_afterInside = true;
        if (!m_pending) {
            m_pending = true;
            later();
        }
        return false;
    }

private:
    void later() { QMetaObject::invokeMethod(this, [this] { settle(); }, Qt::QueuedConnection); }
    void settle()
    {
        if (m_afterInside) {
            m_afterInside = false;
            later();
            return;
        }
        m_pending = false;
        m_fit(m_widget);
    }

    QWidget *m_widget;
    std::function<void(QWidget *)> m_fit;
    bool m_pending = false;
    bool m_afterInside = false;
};

} // namespace

void refitOnFontChange(QWidget *w, std::function<void(QWidget *)> fit)
{
    // A style sheet's font reaches w now, so that the first fit measures the font w will show.
    w->ensurePolished();
    fit(w);
    new FontWatcher(w, std::move(fit));
}
