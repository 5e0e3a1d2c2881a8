// The window the History menu acts on: the active window, else the frontmost visible window
// that is not a tool window; none when no window is showing.
#pragma once

class QWidget;

QWidget* FrontWindow();
