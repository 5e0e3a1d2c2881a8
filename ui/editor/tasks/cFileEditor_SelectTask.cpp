/*
 * Passes the selection and both break lists to a search over the whole block, which moves the two
 * offsets; the selection changes only if the search returns true.
 */
#include "ui/editor/tasks/cFileEditor_SelectTask.h"

#include "core/text/binding/RunemillBreaks.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_SelectTask::DoTask() {
    int32_t start = SelStart;
    int32_t finish = SelFinish;
    bool found = false;
    if (Runemill::SearchBreaks(*Block, 0, Block->GetSize(), LeftBreakList, LeftNotInBreakList,
                               RightBreakList, RightNotInBreakList, start, finish, found, *Editor))
        Editor->SetTextSelection(start, finish, true);
}
