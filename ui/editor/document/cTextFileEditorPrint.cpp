// The document window's Print command: it fills the task's document side and posts it; the
// print side opens the printer and does the printing.
#include "common/CommonDialogs.h"
#include "common/Universals.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/editor/document/iDocumentPrinting.h"
#include "ui/editor/tasks/cFileEditor_Task.h"

void cTextFileEditor::Print(bool single) {
    if (IsBusy)
        return;
    const bool hasText = GetTextByteSize() > 0;
    iDocumentPrinting* installedPrinting = PrintingSlot.Get();
    if (hasText && !installedPrinting)
        Universals::ThrowError("Printing is not installed.");
    // Busy before the first dialog, so that nothing run meanwhile starts a task here.
    SetIsBusy(true);
    std::shared_ptr<cFileEditor_Task> task;
    if (!hasText)
        CommonDialogs::MsgDialog("There is no text to print.");
    else
        task = installedPrinting->NewPrintTask(*this, single);
    SetIsBusy(false);
    if (!task)
        return;
    int32_t start = 0;
    int32_t finish = 0;
    GetTextSelection(start, finish);
    fillTask(*task);
    task->CursorOffset = start;
    if (start == finish) {
        task->SelectAll();
    } else {
        task->SelStart = start;
        task->SelFinish = finish;
    }
    task->HasSelection = start != finish;
    PostTask(task);
}
