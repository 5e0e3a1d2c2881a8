// Where menu commands and enabling passes go. A command goes to the active window's handler of
// the item's name, then to the application's; an enabling pass resets the menubar's items,
// then runs the active window's enabling and the application's rules. A pass runs before a menu
// of the menubar opens and before a key press is matched against the shortcuts, so a shortcut
// never runs a disabled item and never misses an enabled one. Each menubar is given to the
// routing as it is built; the menubar itself knows nothing of where its items go.
#pragma once

#include <cstdint>
#include <string_view>

class QWidget;
class cMenuBar;

namespace MenuRouting {

// The program's active window, unless it is a tool window; nullptr when none is active.
QWidget* ActiveWindow();

// Runs the command; true when a handler took it.
bool Dispatch(std::string_view item, int32_t index);

// One enabling pass over the menubar for the active window.
void EnableMenuItems(cMenuBar& bar);
// The same pass as that window would have it active; nullptr for none.
void EnableMenuItemsFor(cMenuBar& bar, QWidget* window);

// The program's Quit: every run is stopped and has ended, then every window that keeps the
// program running is asked to close, and the program ends when all did, whatever tool windows
// are still shown; a window that refuses (its save question cancelled) keeps it running.
void QuitProgram();

// Routes the menubar's chosen items and its passes; installs, once, the filter that runs the
// pass before shortcuts are matched.
void Route(cMenuBar& bar);

} // namespace MenuRouting
