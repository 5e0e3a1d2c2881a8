/*
 * Runs the filters in counting mode over the task's range and has the document tell the user the
 * total. SetFilters comes before DoTask, which hands the list to the run and keeps none of it.
 */
#include "ui/editor/tasks/cFileEditor_CountFilterTask.h"

#include "common/Conversions.h"
#include "common/Universals.h"
#include "filters/model/FilterRun.h"
#include "filters/model/cQNFilter.h"
#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_CountFilterTask::SetFilters(FilterList filters) {
    Filters = std::move(filters);
    // An empty list also takes the second name, so front() is not called on it.
    Name = Filters.size() == 1 ? Filters.front()->GetName() : "Count With Multiple Filters...";
}

void cFileEditor_CountFilterTask::Dispose() {
    Filters.clear();
    cFileEditor_Task::Dispose();
}

void cFileEditor_CountFilterTask::DoTask() {
    FilterRun run(std::move(Filters), Editor->GetTextLineBreak(), this, *this);
    Filters.clear();
    const int32_t found = run.Count(*Block, {SelStart, SelFinish, CursorOffset});
    // A stopped count shows nothing.
    if (found < 0)
        return;
    TotalCount = found;
    Editor->TellUser(Universals::ToStr(TotalCount) + " matches were found.");
}
