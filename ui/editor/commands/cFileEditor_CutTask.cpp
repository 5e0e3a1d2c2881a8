/*
 * Removes the selected text, by way of the clipboard or without it, then records the selection
 * that results.
 */
#include "cFileEditor_CutTask.h"

#include "iTaskDocument.h"

void cFileEditor_CutTask::DoTask() {
    if (CutToClipboard)
        Editor->CutSelectedText();
    else
        Editor->ClearSelectedText();
    RecordSelection();
    Editor->MakeDirty();
}
