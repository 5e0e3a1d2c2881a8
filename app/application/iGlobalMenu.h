// The status-bar menu as the application drives it: opened, rebuilt and closed as the
// "ShowGlobalMenu" preference says, and told of library changes while it is open. The window
// layer makes it; where the desktop shows no status item, Open answers false.
#pragma once

#include "core/interfaces/iFiltersUpdate.h"

class iGlobalMenu : public iFiltersUpdate {
public:
    // Shows the status item and builds the items; false when the item cannot be shown.
    virtual bool Open() = 0;
    // Removes the status item and forgets the items.
    virtual void Close() = 0;
    virtual bool GetIsOpen() = 0;
    // Closes and opens again, which rebuilds the items.
    virtual void Reset() = 0;
    // Enables or disables every item.
    virtual void EnableGlobalMenu(bool enabled) = 0;
};
