// Keeps a top-level window within the available area of its screen, as the desktop's scale
// factor leaves it: a window larger than that area is made smaller, and where its minimum size
// does not allow that (a fixed layout), its content goes into a scrolling area instead.
#pragma once

#include <QSize>

class QWidget;

namespace ScreenFit {

// The room the window's own area has on its screen: the screen's available area less the
// window's frame, a title bar's height while the window system has not told its frame yet.
QSize Room(const QWidget& window);

// Whether the window system has told the window's frame.
bool FrameKnown(const QWidget& window);

// Shrinks the window to its room where it is larger, scrolling its content where it must, and
// moves it so that its frame lies on the screen.
void Fit(QWidget& window);

} // namespace ScreenFit
