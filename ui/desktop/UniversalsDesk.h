// Desktop services of the program's windows: the keys held down and the screen corner under the
// pointer for hot tasks, the program's front window, bringing a window to the front, on-screen
// tests for stored window bounds, pop-up menus at a control, font names, the caret's blink and
// the folder of a file in the desktop's file browser.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace UniversalsDesk {

// The program's key codes of the keys held now, ascending; none where the desktop layer is
// unavailable.
std::vector<int32_t> GetKeys();

// The hot-corner code of the main screen's corner under the pointer, each corner a size x size
// square; 0 where the desktop layer is unavailable.
int32_t GetMouseCorner(int32_t size);

// Shows, raises and activates the window (when given), asking the window manager as well, since
// it may refuse a program's own request while another application is active.
void AppToFront(QWidget* window);
// The same with the front non-floating window.
void AppToFront();

// The front-most of the program's windows that is no tool window and, unless includeHidden, is
// visible; nullptr when there is none.
QWidget* GetFrontNonFloater(bool includeHidden);

// Whether the rectangle lies within the available area of that screen (0 is the main screen),
// or of any screen with -1.
bool IsOnscreen(int32_t left, int32_t top, int32_t width, int32_t height, int32_t screen);

// Shows the menu at (x, y) inside the control and answers the item chosen; nullptr when the user
// chose none or there is no control. From a thread, the main fiber shows the menu.
QAction* PopUpFromLocal(QMenu* menu, QWidget* control, int32_t x, int32_t y);
// A menu of the program's own items, each trimmed of blanks and shown as it is, a "-" shown as a
// separator line; answers the chosen item.
std::optional<std::string>
ShowPopupFromLocal(QWidget* control, const std::vector<std::string>& items, int32_t x, int32_t y);

// The installed font families, with "System" added once when asked, sorted when asked.
std::vector<std::string> GetFontNames(bool sorted, bool withSystem);

// Milliseconds the caret stays on or off: half of the desktop's full blink cycle.
int32_t GetCursorBlinkInterval();

// Opens the folder that holds the file in the desktop's file browser; returns at once, and
// nothing is reported when nothing opens.
void RevealFile(const std::filesystem::path& file);

} // namespace UniversalsDesk
