#include "cFileEditor_CutTask.h"

#include "cTextEditor.h"
#include "cTextFileEditor.h"

void cFileEditor_CutTask::DoTask() {
    if (CutToClipboard)
        Editor->TextEditor()->CutSelectedText();
    else
        Editor->TextEditor()->ClearSelectedText();
    RecordSelection();
    Editor->MakeDirty();
}
