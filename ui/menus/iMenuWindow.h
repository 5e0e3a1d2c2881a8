// A window that takes part in menu routing: a chosen item goes to the active window first and
// to the application only when the window has no handler of that name or its handler answers
// false; each enabling pass runs the window's own enabling after the registry's reset.
#pragma once

#include <cstdint>
#include <string_view>

class iMenuWindow {
public:
    virtual ~iMenuWindow() = default;
    // Runs the window's handler of the item (index: the item's index, -1 for an item of no
    // array); false when there is none or it answered false.
    virtual bool MenuAction(std::string_view item, int32_t index) = 0;
    // The window's EnableMenuItems event: enables and checks the items that apply to it.
    virtual void MenuEnable() = 0;
};
