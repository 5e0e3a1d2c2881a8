/*
 * Looks for the break that ends the wanted line within the task's range, then scrolls there and
 * sets an empty selection.
 */
#include "ui/editor/tasks/cFileEditor_HardLineScrollTask.h"

#include "ui/editor/tasks/HardLines.h"
#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_HardLineScrollTask::DoTask() {
    int32_t pos = 0;
    if (Count > 0) {
        pos = HardLines::FindBreak(*Block, SelStart, SelFinish, Count, *Editor);
        if (pos < 0)
            pos = SelFinish;
    }
    Editor->ScrollToOffset(pos);
    Editor->SetTextSelection(pos, pos, false);
}
