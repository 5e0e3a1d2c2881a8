/*
 * Moves the caret to the break that ends hard line Count and scrolls there. A Count of 0 or less
 * goes to offset 0, and a Count beyond the last break goes to the end of the range.
 */
#include "cFileEditor_HardLineScrollTask.h"

#include "HardLines.h"
#include "iTaskDocument.h"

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
