// The document's text access, which goes to its text buffer on the caller's thread, and its file
// state.
#include "ui/editor/model/TextDocument.h"

#include "common/StringExt.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/history/PendingUndoFile.h"
#include "ui/editor/history/UndoDisk.h"
#include "ui/editor/model/iDocumentOwner.h"
#include "ui/editor/tasks/cFileEditor_Task.h"

#include <utility>

namespace {

// The first line break the text holds (CR LF, CR or LF); empty when it holds none.
std::string firstLineBreak(osMemoryBlock& text) {
    // The result is a string of its own, so it stays valid once Unlock gives up the pointer that
    // LockForReading handed out. Each lock here needs its Unlock.
    std::string found = StringExt::FirstLineBreak(text.LockForReading(), {});
    text.Unlock();
    return found;
}

} // namespace

// The owner is held by reference and must outlive the document. Without an appUndoFolder nothing
// fails here; LocateUndoFolder later switches undo off and tells the user.
TextDocument::TextDocument(iDocumentOwner& owner,
                           std::optional<std::filesystem::path> appUndoFolder, std::string uuid)
    : Owner(owner), AppUndoFolder(std::move(appUndoFolder)), UUID(std::move(uuid)) {
    // The first document of the program sets the cache's share of the disk.
    if (AppUndoFolder)
        UndoDisk::Program().CapFrom(*AppUndoFolder);
    // Keys and tasks may edit a block whose point's undo file is still being written.
    Text.SetEditGate(&PendingUndoFile::Edit, &PendingUndoFile::Move);
}

TextDocument::~TextDocument() {
    for (const auto& point : History)
        point->Dispose();
    // A running task that changes text is held both here and in History, so the loop above may
    // have disposed it already. After ClearHistory has emptied the list, this is the only one of
    // the two that still holds it.
    if (Pending.point)
        Pending.point->Dispose();
}

int32_t TextDocument::GetTextByteSize() {
    return Text.GetTextByteSize();
}

int32_t TextDocument::GetTextSelectionByteSize() {
    return Text.GetSelectionByteSize();
}

// The result can be null, so callers test it: holdPoint then falls back to the block the task
// itself holds.
std::shared_ptr<osMemoryBlock> TextDocument::GetTextBlock(bool copy) {
    return Text.GetTextBlock(copy);
}

std::shared_ptr<osMemoryBlock> TextDocument::GetTextBlock(int32_t start, int32_t finish) {
    return Text.GetTextBlock(start, finish);
}

std::string TextDocument::GetText(int32_t start, int32_t finish) {
    return Text.GetText(start, finish);
}

std::string TextDocument::GetSelectedText() {
    return Text.GetSelectedText();
}

void TextDocument::SetText(const std::string& text) {
    Text.SetText(text);
}

void TextDocument::SetTextBlock(std::shared_ptr<osMemoryBlock> block, int32_t selStart,
                                int32_t selFinish) {
    Text.SetTextBlock(std::move(block), selStart, selFinish);
}

std::shared_ptr<osMemoryBlock>
TextDocument::ExchangeTextBlock(std::shared_ptr<osMemoryBlock> block) {
    return Text.ExchangeTextBlock(std::move(block));
}

void TextDocument::InsertText(const std::string& text, int32_t start, int32_t finish) {
    Text.InsertText(text, start, finish, true, true);
}

void TextDocument::InsertTextBlock(osMemoryBlock& block, int32_t start, int32_t finish,
                                   bool adjustSelection) {
    Text.InsertTextBlock(block, start, finish, true, adjustSelection);
}

std::string TextDocument::GetTextLineBreak() {
    return Text.GetLineBreak();
}

void TextDocument::SetTextLineBreak(const std::string& lineBreak) {
    Text.SetLineBreak(lineBreak);
}

// The document keeps no modified flag of its own; the owner does the marking, also after an undo
// or redo has put a point's text back.
void TextDocument::MakeDirty() {
    Owner.MakeDirty();
}

cPoint TextDocument::GetTextSelection() {
    return Text.GetSelection();
}

void TextDocument::GetTextSelection(int32_t& start, int32_t& finish) {
    // PostHistory takes finish as the caret too: a selection from 5 to 9 is recorded as SelStart
    // 5, SelFinish 9 and CursorOffset 9.
    start = Text.GetSelStart();
    finish = Text.GetSelFinish();
}

void TextDocument::SetTextSelection(int32_t start, int32_t finish, bool scroll) {
    Text.SetSelection(start, finish, scroll);
}

void TextDocument::ScrollToOffset(int32_t offset) {
    Text.ShowOffset(offset);
}

void TextDocument::ScrollToSelection(bool toTop) {
    Text.ShowSelection(toTop);
}

void TextDocument::PasteText() {
    Text.PasteText();
}

void TextDocument::CutSelectedText() {
    Text.CutSelectedText();
}

void TextDocument::ClearSelectedText() {
    Text.ClearSelectedText();
}

// The position is ignored and the answer is always true, so a task is never told to stop from
// here.
bool TextDocument::YieldTime(int32_t) {
    Universals::Yield();
    return true;
}

std::optional<std::filesystem::path> TextDocument::GetFile() {
    return Owner.DocumentFile();
}

void TextDocument::TellUser(const std::string& text) {
    Owner.ShowMessage(text);
}

bool TextDocument::AskToWrapSearch(const std::string& question) {
    return Owner.AskToWrapSearch(question);
}

void TextDocument::AdoptFirstLineBreak() {
    // For a text "a", CR LF, "b", LF the document takes CR LF, as only the first break counts.
    if (const std::shared_ptr<osMemoryBlock> text = GetTextBlock(false))
        if (const std::string lineBreak = firstLineBreak(*text); !lineBreak.empty())
            SetTextLineBreak(lineBreak);
}

void TextDocument::AdoptLoadedFile(std::shared_ptr<osMemoryBlock> text,
                                   const std::filesystem::path& file, int32_t replaced,
                                   std::optional<TextEncoding> marked) {
    // Must come before the move below, which leaves text null. The block is dereferenced untested,
    // so callers must pass one.
    if (const std::string lineBreak = firstLineBreak(*text); !lineBreak.empty())
        SetTextLineBreak(lineBreak);
    SetTextBlock(std::move(text), 0, 0);
    ReplacedOnLoad = replaced;
    // Both values are overwritten on each load, so a file without a mark clears the encoding left
    // by the one before.
    MarkedEncoding = std::move(marked);
    Owner.FileAdopted(file);
    // Last, so that a modified mark set by a step above does not outlast the load.
    Owner.MakeClean();
}

void TextDocument::FillTask(cFileEditor_Task& task) {
    // The task shares the block the buffer holds at this moment; fill it after any exchange of the
    // text, not before.
    task.Block = GetTextBlock(false);
    task.Controller = &Owner.TaskController();
    // A plain pointer that keeps nothing alive, which is why points are disposed before the
    // document goes.
    task.Editor = this;
    task.Reporter = &Owner.TaskReporter();
}
