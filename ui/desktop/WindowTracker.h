// The program's top-level windows from front to back, in the order in which they were last
// activated: a window that is shown or activated moves to the front. Starts with the application.
#pragma once

#include <QList>

class QWidget;

namespace WindowTracker {

// Every top-level window (pop-up menus and tool tips aside), front first; windows never shown
// come last.
QList<QWidget*> Windows();

} // namespace WindowTracker
