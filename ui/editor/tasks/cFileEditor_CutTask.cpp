/*
 * Removes the selected text through the document, then records the resulting selection and marks
 * the document modified.
 */
#include "ui/editor/tasks/cFileEditor_CutTask.h"

#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_CutTask::DoTask() {
    if (CutToClipboard)
        Editor->CutSelectedText();
    else
        Editor->ClearSelectedText();
    RecordSelection();
    Editor->MakeDirty();
}
