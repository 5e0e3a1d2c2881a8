// Queues user input as the window system delivers it: the event waits in the window-system
// queue until the event loop processes user input, so tests can tell which event processing
// handles input and which leaves it pending.
#pragma once

#include <Qt>

class QWindow;

void queueKeyPress(QWindow* window, Qt::Key key);
