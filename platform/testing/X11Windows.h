// What the window manager of the test's X server shows: the windows of every client, by name.
#pragma once

#include <string>
#include <vector>

// The names (_NET_WM_NAME) of the windows in the window manager's client list, in its order.
std::vector<std::string> X11ClientWindowNames();
