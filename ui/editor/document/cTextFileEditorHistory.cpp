// The document window's undo history is its document's: each operation forwards to it.
#include "ui/editor/document/cTextFileEditor.h"

#include "common/CommonDialogs.h"
#include "ui/editor/model/TextDocument.h"

// Goes to the common message dialog and not to the document, so the window is where a text meant
// for the user is shown.
void cTextFileEditor::ShowMessage(const std::string& text) {
    CommonDialogs::MsgDialog(text);
}

std::optional<std::filesystem::path> cTextFileEditor::LocateUndoFolder() {
    return Document->LocateUndoFolder();
}

bool cTextFileEditor::CanUndo() const {
    return Document->CanUndo();
}

bool cTextFileEditor::PostTask(const std::shared_ptr<cFileEditor_Task>& task) {
    return Document->PostTask(task);
}

bool cTextFileEditor::CloseCurrentTask() {
    // Callers cannot choose the writing mode here: closing through the window passes Writing::Now.
    return Document->CloseCurrentTask(cFileEditor_Task::Writing::Now);
}

void cTextFileEditor::CommitHistoryPoint() {
    Document->CommitHistoryPoint();
}

void cTextFileEditor::ClearHistory() {
    Document->ClearHistory();
}

bool cTextFileEditor::PostUndoTask(std::shared_ptr<cFileEditor_Task> task) {
    // The pointer is taken by value and moved on, so the document gets this reference to the task
    // without another copy.
    return Document->PostUndoTask(std::move(task));
}

void cTextFileEditor::UserUndo() {
    Document->UserUndo();
}

void cTextFileEditor::UserRedo() {
    Document->UserRedo();
}

void cTextFileEditor::hmRegisterHistoryUpdate(iHistoryUpdate* listener) {
    // The listener is passed on as a plain pointer; the window neither owns it nor keeps it alive.
    Document->hmRegisterHistoryUpdate(listener);
}

void cTextFileEditor::hmUnregisterHistoryUpdate(iHistoryUpdate* listener) {
    Document->hmUnregisterHistoryUpdate(listener);
}

void cTextFileEditor::hmSendHistoryUpdate() {
    Document->hmSendHistoryUpdate();
}

void cTextFileEditor::PostOriginal() {
    Document->PostOriginal();
}

void cTextFileEditor::PostHistory(const std::string& name, bool lateSelection) {
    Document->PostHistory(name, lateSelection);
}

// The list is returned by value but its points are shared: adding or removing entries leaves the
// history as it is, while changing a point changes the document's own.
std::vector<std::shared_ptr<cFileEditor_Task>> cTextFileEditor::GetHistory() {
    return Document->GetHistory();
}

std::shared_ptr<cFileEditor_Task> cTextFileEditor::GetHistoryPoint() {
    return Document->GetHistoryPoint();
}
