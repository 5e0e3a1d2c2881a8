/*
 * Counts the matches of the chosen filters in the task's range and reports the total in a message.
 * The filters are handed over to a FilterRun, so the task can run only once per SetFilters.
 */
#include "cFileEditor_CountFilterTask.h"

#include "CommonDialogs.h"
#include "Conversions.h"
#include "FilterRun.h"
#include "Universals.h"
#include "cQNFilter.h"
#include "iTaskDocument.h"

void cFileEditor_CountFilterTask::SetFilters(FilterList filters) {
    Filters = std::move(filters);
    // Reads the member, since the parameter has already been moved from. An empty list gets the
    // plural name too.
    Name = Filters.size() == 1 ? Filters.front()->GetName() : "Count With Multiple Filters...";
}

void cFileEditor_CountFilterTask::Dispose() {
    Filters.clear();
    cFileEditor_Task::Dispose();
}

void cFileEditor_CountFilterTask::DoTask() {
    FilterRun run(std::move(Filters), Editor->GetTextLineBreak(), this, *this);
    // A moved-from list has no guaranteed content; clearing it makes it surely empty.
    Filters.clear();
    const int32_t found = run.Count(*Block, {SelStart, SelFinish, CursorOffset});
    // A stopped count shows nothing.
    if (found < 0)
        return;
    TotalCount = found;
    CommonDialogs::MsgDialog(Universals::ToStr(TotalCount) + " matches were found.");
}
