#include "ui/editor/tasks/cFileEditor_FilterTask.h"

#include "common/Universals.h"
#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/FilterRun.h"
#include "filters/model/cQNFilter.h"
#include "filters/script/cQNFBasicScript.h"
#include "ui/editor/tasks/iTaskDocument.h"

#include <algorithm>

namespace {

constexpr const char* kRestoreFailed =
    "The text could not be restored as it was before the filters ran, due to an error reading "
    "the associated undo file; it stays as the filters left it.";

bool sameText(osMemoryBlock& one, osMemoryBlock& other) {
    const BlockReadLock first(one);
    const BlockReadLock second(other);
    return first.text() == second.text();
}

} // namespace

void cFileEditor_FilterTask::SetFilters(FilterList filters) {
    Filters = std::move(filters);
    Name = Filters.size() == 1 ? Filters.front()->GetName() : "Apply multiple filters...";
}

void cFileEditor_FilterTask::Dispose() {
    Filters.clear();
    cFileEditor_Task::Dispose();
}

cFileEditor_FilterTask::TextBefore cFileEditor_FilterTask::keepTextBefore() {
    // The point the run began from has its undo file written before the run; only without one
    // is a copy of the whole text kept.
    TextBefore before{Editor->PointBefore(*this), nullptr};
    if (before.point && before.point->HoldsUndoFile(Block->GetSize()))
        return before;
    before.point.reset();
    Block->GetBytes(before.copy, 0, Block->GetSize());
    return before;
}

bool cFileEditor_FilterTask::restore(const TextBefore& before) {
    std::shared_ptr<osMemoryBlock> text = before.copy ? before.copy : before.point->ReadUndoFile();
    if (!text)
        return false;
    Block = std::move(text);
    return true;
}

void cFileEditor_FilterTask::DoTask() {
    for (const auto& filter : Filters)
        if (auto* script = dynamic_cast<cQNFBasicScript*>(filter.get()))
            script->HasSelection = HasSelection;
    // A run that fails or is stopped leaves the document as it was before it.
    const TextBefore before = keepTextBefore();
    FilterRun run(std::move(Filters), Editor->GetTextLineBreak(), this, *this);
    Filters.clear();
    FilterRun::Range range{SelStart, SelFinish, CursorOffset};
    const Result<FilterRun::Outcome> result = run.Apply(*Block, range);
    if (!result || result.Value == FilterRun::Outcome::Stopped) {
        if (!restore(before)) {
            // Without the text before, the one the filters left is kept rather than none.
            giveBack(range.Start, range.Finish, true);
            throw RuntimeException(0, kRestoreFailed);
        }
        giveBack(SelStart, SelFinish, false);
        if (!result)
            raiseFailure(*result.Failure);
        return;
    }
    // A filter may write its range over with the very same bytes.
    const bool changed =
        result.Value == FilterRun::Outcome::Changed &&
        !(before.copy ? sameText(*before.copy, *Block) : before.point->UndoFileHolds(*Block));
    CursorOffset = std::min(range.Cursor, range.Finish);
    if (NoSelection)
        giveBack(CursorOffset, CursorOffset, changed);
    else
        giveBack(range.Start, range.Finish, changed);
}

void cFileEditor_FilterTask::giveBack(int32_t start, int32_t finish, bool changed) {
    const int32_t size = Block ? Block->GetSize() : 0;
    SelStart = std::clamp(start, 0, size);
    SelFinish = std::clamp(finish, SelStart, size);
    Editor->SetTextBlock(Block, SelStart, SelFinish);
    if (changed)
        Editor->MakeDirty();
}
