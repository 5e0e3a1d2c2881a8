// What the search set asks of the windows above it: the front editor window and the find and
// replace dialog. The services' slots hold the window layer's services; with none installed (a run
// without windows) there is no front window and no dialog.
#pragma once

#include "platform/runtime/ServiceSlot.h"

class cSearchSet;
class iSearchEditor;

class iSearchServices {
public:
    virtual ~iSearchServices() = default;
    // The frontmost editor window; null when there is none.
    virtual iSearchEditor* GetFrontEditor() = 0;
    // Runs the find and replace dialog on the set: on OK it stores the search in the set, records
    // the entered strings and runs the command of the button pressed.
    virtual void ShowSearchWindow(cSearchSet& searchSet) = 0;
};

namespace SearchServices {

inline ServiceSlot<iSearchServices> Slot;

} // namespace SearchServices
