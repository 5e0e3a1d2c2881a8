// The application's menu handlers by item name, for the menus to bind at start-up: an item whose
// name is here runs the application's handler of that name when no window handles it first.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class Vorlane;

namespace AppMenuHandlers {

// Runs the handler on the application; index is the item's index, which only Edit Filters takes
// and none uses. The result tells the menu whether the command was handled.
using Handler = bool (*)(Vorlane& app, int32_t index);

struct Binding {
    std::string_view Item;
    Handler Run;
};

// Every binding, in the order the menus register them.
std::span<const Binding> Bindings();
// The handler of the item; null when the application has none.
Handler Find(std::string_view item);

} // namespace AppMenuHandlers
