// Applies a list of filters, one after the other, to the task's range of the document, with the
// document's line break. The block is out of the document's buffer for the run and goes back
// to it on every path: after a filter failed or a stop, with the text it had before the run, read
// back from the undo file of the point the run began from (a copy is kept only where there is
// none), so no text is ever lost and none is half-changed. Only a run that changed the text marks
// the document modified. An undoable history point named after its filter.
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
    // The text as the run found it: the point the run began from, whose undo file holds it, or
    // a copy when the history keeps none or its file could not be written.
    struct TextBefore {
        std::shared_ptr<cFileEditor_Task> point;
        std::shared_ptr<osMemoryBlock> copy;
    };
    TextBefore keepTextBefore();
    // The text before the run becomes the task's buffer again; false when it cannot be read.
    bool restore(const TextBefore& before);
    // The block back into the document with the selection of the range the filters left; the
    // document is marked modified when the run changed its text.
    void giveBack(int32_t start, int32_t finish, bool changed);
};
