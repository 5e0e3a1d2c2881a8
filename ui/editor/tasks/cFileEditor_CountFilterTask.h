// Counts the matches of a list of filters in the task's range of the document and shows the
// total. Reads the document's own block; changes nothing and is no history point.
#pragma once

#include "library/cFilterManager.h"
#include "ui/editor/tasks/cFileEditor_Task.h"

class cFileEditor_CountFilterTask : public cFileEditor_Task {
public:
    void DoTask() override;
    bool CanUndo() override { return false; }
    void Dispose() override;
    bool ModifiesText() override { return false; }

    const FilterList& GetFilters() const { return Filters; }
    // Takes the filters as given and names the task after the one filter, or
    // "Count With Multiple Filters...".
    void SetFilters(FilterList filters);

protected:
    FilterList Filters;
    double TotalCount = 0;
};
