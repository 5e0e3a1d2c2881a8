// The document window's Evaluate, Evaluate And Copy and Invert commands, each one task.
#include "ui/editor/document/cTextFileEditor.h"

#include "common/CommonDialogs.h"
#include "ui/editor/document/BusyCommand.h"
#include "ui/editor/tasks/cFileEditor_EvaluateTask.h"
#include "ui/editor/tasks/cFileEditor_InvertTask.h"

#include <algorithm>

namespace {

// Counted in bytes, so text with multibyte characters reaches it with fewer characters.
constexpr int32_t kMaxInvertBytes = 1000000;

} // namespace

void cTextFileEditor::EvaluateSelection(bool copyResult) {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        // Without a selection no task is returned, so the history gains no point.
        if (!HasSelectedText())
            return nullptr;
        auto task = newSelectionTask<cFileEditor_EvaluateTask>();
        task->CopyResult = copyResult;
        return task;
    });
}

void cTextFileEditor::InvertText(int32_t start, int32_t finish) {
    const int32_t size = GetTextByteSize();
    BusyCommand::Run(*this, [&]() -> CommandTask {
        // Clamped before the size check: -5 to 2000000 in a 10-byte text becomes 0 to 10 and
        // passes.
        start = std::max(start, 0);
        finish = std::min(finish, size);
        // A start beyond the end, such as 12 in 10 bytes, gives up here. An empty range goes on,
        // as it means the characters around the caret.
        if (finish < start)
            return nullptr;
        if (finish - start > kMaxInvertBytes) {
            CommonDialogs::MsgDialog("The selection is too large for this operation.");
            return nullptr;
        }
        auto task = newTask<cFileEditor_InvertTask>();
        task->SelStart = start;
        task->SelFinish = finish;
        return task;
    });
}
