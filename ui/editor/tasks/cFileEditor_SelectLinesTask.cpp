/*
 * Turns line numbers into byte offsets by counting breaks twice: up to the first line, then on to
 * the end of the last.
 */
#include "ui/editor/tasks/cFileEditor_SelectLinesTask.h"

#include "ui/editor/tasks/HardLines.h"
#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_SelectLinesTask::DoTask() {
    if (LineStart < 0 || LineFinish < LineStart)
        return;
    // From here on LineStart is the number of breaks before the first line.
    LineStart -= 1;
    const int32_t breaks = LineFinish - LineStart;
    int32_t start = 0;
    int32_t after = 0;
    if (LineStart >= 1) {
        start = HardLines::FindBreak(*Block, SelStart, SelFinish, LineStart, *Editor);
        if (start < 0) {
            Editor->TellUser("The lines could not be selected because they could not be found.");
            return;
        }
        // Counting resumes past this break; otherwise it would be counted again and the selection
        // would end a line early.
        after = start + HardLines::BreakLength(*Block, start);
    }
    int32_t end = HardLines::FindBreak(*Block, after, SelFinish, breaks, *Editor);
    if (end < 0)
        end = SelFinish;
    Editor->SetTextSelection(start, end, true);
}
