/*
 * Queues a key press followed by its release, both without modifiers, and returns without waiting
 * for either to be handled.
 */
#include "platform/testing/UserInput.h"

#include <qpa/qwindowsysteminterface.h>

void queueKeyPress(QWindow* window, Qt::Key key) {
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, QEvent::KeyPress, key, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, QEvent::KeyRelease, key, Qt::NoModifier);
}
