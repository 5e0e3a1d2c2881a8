// A mouse press on a control handed to a function first, which answers whether it took the
// press; a press it takes never reaches the control.
#pragma once

#include <functional>

class QMouseEvent;
class QWidget;

namespace ControlPresses {

// The watcher lives as long as the control.
void OnPress(QWidget& control, std::function<bool(const QMouseEvent&)> handler);

} // namespace ControlPresses
