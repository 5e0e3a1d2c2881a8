/*
 * Replaces a byte range through the document, then stores the selection that results in the task.
 */
#include "ui/editor/tasks/cFileEditor_InsertTextTask.h"

#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_InsertTextTask::DoTask() {
    // Counted in bytes: Start 10 with a text of 3 bytes ends at 13.
    const int32_t end = Start + int32_t(Text.size());
    Editor->InsertText(Text, Start, Finish);
    Editor->SetTextSelection(DoSelect ? Start : end, end, false);
    RecordSelection();
    Editor->MakeDirty();
}
