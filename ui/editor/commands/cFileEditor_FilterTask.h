// Applies a list of filters, one after the other, to the task's range of the document, with the
// document's line break. The buffer is out of the text editor control for the run and goes back
// to it on every path: after a filter failed or a stop, with the text it had before the run, so
// no text is ever lost and none is half-changed. Only a run that changed the text marks the
// document modified. An undoable history point named after its filter.
#pragma once

#include "library/cFilterManager.h"
#include "ui/editor/tasks/cFileEditor_Task.h"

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
    // The buffer back into the control with the selection of the range the filters left; the
    // document is marked modified when the run changed its text.
    void giveBack(int32_t start, int32_t finish, bool changed);
};
