// The application's menu commands: one row per item it answers (see MenuCommand), for the menus
// to read: an item whose name is here runs the application's handler of that name when no window
// handles it first, and each enabling pass reads the rows' rules after the active window's.
#pragma once

#include "app/application/MenuCommand.h"

#include <cstdint>
#include <span>
#include <string_view>

class Vorlane;

namespace AppMenuHandlers {

// What the application's rules read, taken once per enabling pass.
struct State {
    bool AutoSave = false;
    bool ClipboardText = false;
    // A run no window owns is going on (clipboard, other applications, D-Bus).
    bool AnyRun = false;
    // The active window runs a task of its own.
    bool WindowRunning = false;
};
State CurrentState(Vorlane& app, bool windowRunning);

using Binding = MenuCommand<Vorlane, State>;
// Runs the handler on the application; index is the item's index, which only Edit Filters takes
// and none uses. The result tells the menu whether the command was handled.
using Handler = Binding::Handler;

// Every binding, in the order the menus register them.
std::span<const Binding> Bindings();
// The handler of the item; null when the application has none.
Handler Find(std::string_view item);

} // namespace AppMenuHandlers
