/*
 * Installs an event filter on a control, so that a handler sees its mouse presses first: true ends
 * the event there, false lets it go on to the control.
 */
#include "ui/editor/document/ControlPresses.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

class PressWatcher : public QObject {
public:
    PressWatcher(QWidget& control, std::function<bool(const QMouseEvent&)> handler)
        : QObject(&control), handler_(std::move(handler)) {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Qt sends a double-click event in place of the second quick press, so without this case
        // the handler would miss that press.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            return handler_(static_cast<const QMouseEvent&>(*event));
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QMouseEvent&)> handler_;
};

} // namespace

namespace ControlPresses {

void OnPress(QWidget& control, std::function<bool(const QMouseEvent&)> handler) {
    new PressWatcher(control, std::move(handler));
}

} // namespace ControlPresses
