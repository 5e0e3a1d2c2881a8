// The terminal emulators that never receive the program's copy and paste keystrokes: in a
// terminal Ctrl+C stops the program that runs there.
#pragma once

#include <string>
#include <vector>

namespace TerminalWindows {

// Whether one of the window's instance and class names names a terminal emulator, whatever the
// letter case.
bool IsTerminal(const std::vector<std::string>& windowClass);

} // namespace TerminalWindows
