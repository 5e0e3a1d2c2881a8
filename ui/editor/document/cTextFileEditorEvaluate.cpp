// The document window's Evaluate, Evaluate And Copy and Invert commands, each one task.
#include "ui/editor/document/cTextFileEditor.h"

#include "common/CommonDialogs.h"
#include "ui/editor/commands/cFileEditor_EvaluateTask.h"
#include "ui/editor/commands/cFileEditor_InvertTask.h"
#include "ui/editor/document/BusyCommand.h"

#include <algorithm>

namespace {

constexpr int32_t kMaxInvertBytes = 1000000;

} // namespace

void cTextFileEditor::EvaluateSelection(bool copyResult) {
    BusyCommand command(*this);
    if (command.Refused() || !HasSelectedText())
        return;
    auto task = std::make_shared<cFileEditor_EvaluateTask>();
    fillSelectionTask(*task);
    task->CopyResult = copyResult;
    command.Post(task);
}

void cTextFileEditor::InvertText(int32_t start, int32_t finish) {
    const int32_t size = GetTextByteSize();
    BusyCommand command(*this);
    if (command.Refused())
        return;
    start = std::max(start, 0);
    finish = std::min(finish, size);
    if (finish < start)
        return;
    if (finish - start > kMaxInvertBytes) {
        CommonDialogs::MsgDialog("The selection is too large for this operation.");
        return;
    }
    auto task = std::make_shared<cFileEditor_InvertTask>();
    fillTask(*task);
    task->SelStart = start;
    task->SelFinish = finish;
    command.Post(task);
}
