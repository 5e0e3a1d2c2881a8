/*
 * Keeps a front-to-back list of windows by watching the show and activation events of the whole
 * application. An event filter installed at application start updates the list, and Windows()
 * reads it and adds the windows it has not seen. Entries are guarded pointers, so a destroyed
 * window turns null and is skipped.
 */
#include "ui/desktop/WindowTracker.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace WindowTracker {

namespace {

bool isListed(const QWidget* widget) {
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

class Tracker : public QObject {
public:
    QList<QPointer<QWidget>> order; // front first

    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::WindowActivate) && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (isListed(widget))
                moveToFront(widget);
        }
        // False lets the event travel on to its receiver; the filter only watches.
        return false;
    }

private:
    void moveToFront(QWidget* widget) {
        // Removing the old entry first keeps each window in the list once: A, B, C becomes B, A, C
        // when B is activated. Entries of destroyed windows go at the same time.
        order.removeIf([widget](const QPointer<QWidget>& w) { return !w || w == widget; });
        order.prepend(widget);
    }
};

Tracker* tracker = nullptr;

} // namespace

} // namespace WindowTracker

// Tracking starts with the application, before any window shows.
static void startWindowTracker() {
    using WindowTracker::tracker;
    using WindowTracker::Tracker;
    tracker = new Tracker;
    // The application object owns the tracker and deletes it at its own end.
    tracker->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(tracker);
}
Q_COREAPP_STARTUP_FUNCTION(startWindowTracker)

namespace WindowTracker {

QList<QWidget*> Windows() {
    QList<QWidget*> windows;
    if (tracker)
        for (const QPointer<QWidget>& window : tracker->order)
            if (window)
                windows.append(window);
    // The contains test keeps tracked windows from appearing twice.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (isListed(window) && !windows.contains(window))
            windows.append(window);
    return windows;
}

} // namespace WindowTracker
