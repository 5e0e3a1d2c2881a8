/*
 * Runs the filters in order over one buffer, each on the range and cursor the one before it left.
 * DoTask works on local copies of the offsets, and giveBack fits them to the buffer before handing
 * it to the editor, whether the run finished or threw.
 */
#include "cFileEditor_FilterTask.h"

#include "Universals.h"
#include "cQNFBasicScript.h"
#include "cQNFilter.h"
#include "iTaskDocument.h"
#include "osMemoryBlock.h"

#include <algorithm>

void cFileEditor_FilterTask::SetFilters(FilterList filters) {
    Filters = std::move(filters);
    Name = Filters.size() == 1 ? Filters.front()->GetName() : "Apply multiple filters...";
}

void cFileEditor_FilterTask::Dispose() {
    Filters.clear();
    cFileEditor_Task::Dispose();
}

void cFileEditor_FilterTask::DoTask() {
    int32_t start = SelStart;
    int32_t finish = SelFinish;
    int32_t cursor = CursorOffset;
    try {
        runFilters(start, finish, cursor);
    } catch (...) {
        // The text as the filters left it, with their range as far as it still lies in it.
        Filters.clear();
        giveBack(start, finish);
        throw;
    }
    // Filters may shorten the range: with the cursor at 12 and the range now ending at 9, the
    // cursor becomes 9.
    CursorOffset = std::min(cursor, finish);
    if (NoSelection)
        giveBack(CursorOffset, CursorOffset);
    else
        giveBack(start, finish);
    Filters.clear();
}

void cFileEditor_FilterTask::runFilters(int32_t& start, int32_t& finish, int32_t& cursor) {
    // The list is read afresh at every step: a filter may not shorten it, but nothing here
    // relies on that.
    for (size_t index = 0; index < Filters.size(); ++index) {
        // A copy of the pointer, so the filter stays alive through Apply even if the list changes
        // meanwhile.
        const auto filter = Filters[index];
        if (filter->CanFilter()) {
            filter->SetController(this);
            filter->Linebreak = Editor->GetTextLineBreak();
            if (auto* script = dynamic_cast<cQNFBasicScript*>(filter.get()))
                script->HasSelection = HasSelection;
            try {
                filter->Apply(*Block, start, finish, cursor, *this);
            } catch (...) {
                // The controller is this task, so it is detached on the failing path as well,
                // before the exception goes on to DoTask.
                filter->ClearController();
                throw;
            }
            filter->ClearController();
        }
        Universals::Yield();
    }
}

void cFileEditor_FilterTask::giveBack(int32_t start, int32_t finish) {
    const int32_t size = Block ? Block->GetSize() : 0;
    // The start is clamped first because it is the lower bound for the finish. With a buffer of
    // 10, a range of 4 to 15 becomes 4 to 10; without a buffer both are 0.
    SelStart = std::clamp(start, 0, size);
    SelFinish = std::clamp(finish, SelStart, size);
    Editor->SetTextBlock(Block, SelStart, SelFinish);
    Editor->MakeDirty();
}
