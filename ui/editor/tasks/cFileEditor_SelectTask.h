// Widens the selection to break characters: leftwards to just after the first left break,
// rightwards to just before the first right break; a list used as non-members breaks at every
// character not in it. No history point.
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

#include <string>

class cFileEditor_SelectTask : public cFileEditor_Task {
public:
    void DoTask() override;
    std::string GetName() override { return "Select Text"; }

    std::string LeftBreakList;
    bool LeftNotInBreakList = false;
    std::string RightBreakList;
    bool RightNotInBreakList = false;
};
