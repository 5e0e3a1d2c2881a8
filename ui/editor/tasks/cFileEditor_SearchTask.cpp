/*
 * Searches the task's range with a filter and, if that fails and the user agrees, searches the
 * whole block once more. The task acts as the filter's controller during the search, so the filter
 * can ask it whether to go on. The outcome is either a new selection or a message.
 */
#include "ui/editor/tasks/cFileEditor_SearchTask.h"

#include "common/ScopeGuard.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/cQNFilter.h"
#include "ui/editor/tasks/iTaskDocument.h"

namespace {

constexpr const char* kEndReached = "The end of the file has been reached. Do you want to continue "
                                    "searching from the beginning?";
constexpr const char* kBeginningReached = "The beginning of the file has been reached. Do you "
                                          "want to continue searching from the end?";

} // namespace

void cFileEditor_SearchTask::Dispose() {
    Filter.reset();
    cFileEditor_Task::Dispose();
}

bool cFileEditor_SearchTask::find(int32_t start, int32_t finish, int32_t& foundStart,
                                  int32_t& foundFinish) {
    return FindPrevious
               ? Filter->FindPrevious(*Block, start, finish, *this, foundStart, foundFinish)
               : Filter->FindNext(*Block, start, finish, *this, foundStart, foundFinish);
}

// Asks only if the range left out text on the far side: a forward search from 40 asks, one from 0
// does not, as nothing lies before it.
bool cFileEditor_SearchTask::askToWrap(int32_t start, int32_t finish, int32_t size) {
    const char* question = nullptr;
    if (!FindPrevious && start != 0)
        question = kEndReached;
    else if (FindPrevious && finish != size)
        question = kBeginningReached;
    if (!question)
        return false;
    return Editor->AskToWrapSearch(question);
}

void cFileEditor_SearchTask::DoTask() {
    const int32_t size = Block->GetSize();
    int32_t foundStart = 0;
    int32_t foundFinish = 0;
    Filter->SetController(this);
    // The filter is shared and may outlive the search, so it must not keep pointing at this task.
    ScopeGuard release([this] { Filter->ClearController(); });
    bool found = Filter->CanSearch() && find(SelStart, SelFinish, foundStart, foundFinish);
    // The second pass covers the whole text, including the part already searched.
    if (!found && askToWrap(SelStart, SelFinish, size))
        found = find(0, size, foundStart, foundFinish);
    if (found)
        Editor->SetTextSelection(foundStart, foundFinish, true);
    else
        Editor->TellUser("No match was found.");
}
