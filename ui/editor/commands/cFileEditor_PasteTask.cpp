/*
 * Inserts text at the caret: the control's own paste when TakenText is not set, otherwise the text
 * taken earlier. An empty TakenText inserts nothing.
 */
#include "cFileEditor_PasteTask.h"

#include "cTextEditor.h"
#include "cTextFileEditor.h"

void cFileEditor_PasteTask::DoTask() {
    if (!TakenText)
        Editor->TextEditor()->PasteText();
    else if (!TakenText->empty())
        Editor->TextEditor()->InsertText(*TakenText, -1, -1, true, true);
    RecordSelection();
    Editor->MakeDirty();
}
