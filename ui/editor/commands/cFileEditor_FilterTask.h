// Applies a list of filters, one after the other, to the task's range of the document. The
// buffer is out of the text editor control for the run and goes back to it on every path: after
// a filter raised, with the text as the filters left it, so no text is ever lost. An undoable
// history point named after its filter.
#pragma once

#include "cFileEditor_Task.h"
#include "cFilterManager.h"

class cFileEditor_FilterTask : public cFileEditor_Task {
public:
    void DoTask() override;
    bool CanUndo() override { return true; }
    void Dispose() override;
    bool ModifiesText() override { return true; }

    // Takes the filters as given and names the task after the one filter, or
    // "Apply multiple filters...".
    void SetFilters(FilterList filters);
    const FilterList& GetFilters() const { return Filters; }

protected:
    FilterList Filters;

private:
    void runFilters(int32_t& start, int32_t& finish, int32_t& cursor);
    // The buffer back into the control with the selection of the range the filters left.
    void giveBack(int32_t start, int32_t finish);
};
