// The document window's clipboard and insertion commands: each posts a task that becomes a
// history point, and does nothing while the window is busy. Copy changes no text and posts none.
#include "ui/editor/document/cTextFileEditor.h"

#include "common/ClipboardFunctions.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "ui/dialogs/cStringCodeEditor.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/editor/document/BusyCommand.h"
#include "ui/editor/document/RunsStatus.h"
#include "ui/editor/tasks/cFileEditor_CutTask.h"
#include "ui/editor/tasks/cFileEditor_InsertTextTask.h"
#include "ui/editor/tasks/cFileEditor_PasteQuoteTask.h"
#include "ui/editor/tasks/cFileEditor_PasteTask.h"

#include <QLabel>

#include <optional>

namespace {

// Measured against finish - start in EditSelectionCodes: a selection of exactly 2048 is still
// edited, one of 2049 is refused with a message.
constexpr int32_t kMaxCodeEditorBytes = 2048;

} // namespace

void cTextFileEditor::CopySelectedText() {
    TextEditor()->CopySelectedText();
}

void cTextFileEditor::CutSelectedText() {
    BusyCommand::Run(*this, [this]() -> CommandTask {
        if (!HasSelectedText())
            return nullptr;
        auto task = newSelectionTask<cFileEditor_CutTask>();
        task->CutToClipboard = true;
        return task;
    });
}

// Runs the same task as the cut but leaves CutToClipboard as the task sets it by default. Without
// a selection there is no task to post.
void cTextFileEditor::ClearSelectedText() {
    BusyCommand::Run(*this, [this]() -> CommandTask {
        return HasSelectedText() ? newSelectionTask<cFileEditor_CutTask>() : nullptr;
    });
}

void cTextFileEditor::PasteText() {
    BusyCommand::Run(*this, [this] { return newSelectionTask<cFileEditor_PasteTask>(); });
}

void cTextFileEditor::PasteQuote() {
    BusyCommand::Run(*this, [this] { return newSelectionTask<cFileEditor_PasteQuoteTask>(); });
}

// The selected text is read while the command is being built but reaches the clipboard only after
// the post has succeeded, so a refused command leaves the clipboard as it was.
void cTextFileEditor::PasteSwap() {
    std::optional<std::string> replaced;
    const bool posted = BusyCommand::Run(*this, [&] {
        auto task = newSelectionTask<cFileEditor_PasteTask>();
        // With nothing selected there is nothing to swap: replaced stays unset, the task is an
        // ordinary paste and the clipboard is not rewritten.
        if (task->SelStart == task->SelFinish)
            return task;
        replaced = GetText(task->SelStart, task->SelFinish);
        // The paste uses the clipboard text from before the swap, whenever the task runs.
        task->TakenText = UniversalsDesk::ClipboardHasText()
                              ? ClipboardFunctions::GetClipboardText(false)
                              : std::string();
        return task;
    });
    if (posted && replaced)
        ClipboardFunctions::SetClipboardText(*replaced, true);
}

void cTextFileEditor::UserCopyAndClose() {
    if (GetIsBusy())
        return;
    TextEditor()->SelectAll();
    CopySelectedText();
    // Must come before close(): Event_CancelClose asks about saving only when the window is
    // modified, so marking it clean lets it close without that question.
    MakeClean();
    close();
}

void cTextFileEditor::InsertTextTask(const std::string& text, const std::string& name,
                                     int32_t start, int32_t finish, bool doSelect) {
    BusyCommand::Run(*this, [&] { return insertTextTask(text, name, start, finish, doSelect); });
}

// Only builds the task and leaves posting to the caller, so EditSelectionCodes can return it from
// inside its own command instead of starting a second one there.
std::shared_ptr<cFileEditor_Task> cTextFileEditor::insertTextTask(const std::string& text,
                                                                  const std::string& name,
                                                                  int32_t start, int32_t finish,
                                                                  bool doSelect) {
    // One -1 is enough to replace both ends: start 10 and finish -1 with a selection of 3 to 7
    // gives 3 to 7.
    if (start == -1 || finish == -1)
        GetTextSelection(start, finish);
    auto task = newTask<cFileEditor_InsertTextTask>();
    task->Text = text;
    task->Start = start;
    task->Finish = finish;
    task->DoSelect = doSelect;
    // An empty name keeps the one the task already has.
    if (!name.empty())
        task->Name = name;
    return task;
}

void cTextFileEditor::EditSelectionCodes() {
    BusyCommand::Run(*this, [this]() -> CommandTask {
        int32_t start = 0;
        int32_t finish = 0;
        // Taken before the editor opens and handed on to insertTextTask, so the edited text
        // replaces exactly the range it was read from.
        GetTextSelection(start, finish);
        if (finish - start > kMaxCodeEditorBytes) {
            CommonDialogs::MsgDialog("The selection is too large to be edited in the String Code "
                                     "Editor. Please select a smaller portion of the text for "
                                     "editing.");
            return nullptr;
        }
        QString text = QtText::fromUtf8(GetSelectedText());
        cStringCodeEditor editor(this);
        if (!editor.ShowModal(text))
            return nullptr;
        return insertTextTask(QtText::toUtf8(text), "Edit UTF Codes", start, finish, true);
    });
}

void cTextFileEditor::UpdateIdleStatus(int32_t x, int32_t y) {
    // A run no window started keeps its line while it goes on.
    if (GetIsBusy() || !RunsStatus::Running().isEmpty())
        return;
    // The text control's rectangle in the window's coordinates, the same ones x and y are given
    // in.
    const QRect bounds(TextEditor()->mapTo(this, QPoint(0, 0)), TextEditor()->size());
    // Stays -1, shown as plain "Idle", when the pointer is outside the text control. Inside, the
    // point is made relative to the text: with the control's left edge at 40 and a cushion of 4, x
    // = 100 becomes 56.
    int32_t code = -1;
    if (bounds.contains(x, y))
        code = TextEditor()->GetCodeAtPoint(x - bounds.left() - TextEditor()->GetHCushion(),
                                            y - bounds.top() - TextEditor()->GetVCushion());
    st_Status()->setText(code == -1 ? QString("Idle")
                                    : QString("Idle; Character Code =  %1").arg(code));
}
