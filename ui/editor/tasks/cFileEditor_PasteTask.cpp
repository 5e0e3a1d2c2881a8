/*
 * Inserts the text taken at posting if there is one, else the clipboard's, and then records the
 * selection.
 */
#include "ui/editor/tasks/cFileEditor_PasteTask.h"

#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_PasteTask::DoTask() {
    if (!TakenText)
        Editor->PasteText();
    else if (!TakenText->empty())
        Editor->InsertText(*TakenText, -1, -1);
    RecordSelection();
    Editor->MakeDirty();
}
