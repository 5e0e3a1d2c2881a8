// The document window's files: opening a file into an untouched window, loading it as a point of
// the history, saving under the window's name, a new name, as a copy or only the selection,
// reverting, inserting a file, and a new window from the selection. A file is read whole before
// anything in the window changes, so one that cannot be read changes nothing; a save is done once
// written: the window takes the file, the title and the clean state only after the write
// succeeded, so a failed save leaves the document as it was, changes included.
#include "ui/editor/document/cTextFileEditor.h"

#include "app/application/Vorlane.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/StringExt.h"
#include "common/Universals.h"
#include "core/text/encodings/ByteOrderMark.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/TextBlockStreamUniversals.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/document/BusyCommand.h"
#include "ui/editor/document/DocumentFileDialogs.h"
#include "ui/editor/document/EditorFinders.h"
#include "ui/editor/document/cFileEditor_SaveFile.h"
#include "ui/editor/model/TextDocument.h"
#include "ui/editor/tasks/cFileEditor_LoadFile.h"

#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr double kSettleMicroseconds = 250000;
constexpr const char* kUntitledName = "Untitled.txt";
constexpr const char* kRevertQuestion =
    "Are you sure you want to discard changes to the document: ^0?";
constexpr const char* kTooLarge = "File too large: a text holds at most 2,147,483,647 bytes.";

// Counts a command's wait on the main fiber for as long as it lasts.
class MainFiberWait {
public:
    explicit MainFiberWait(int32_t& waits) : waits_(waits) { ++waits_; }
    MainFiberWait(const MainFiberWait&) = delete;
    MainFiberWait& operator=(const MainFiberWait&) = delete;
    ~MainFiberWait() { --waits_; }

private:
    int32_t& waits_;
};

std::string replacedMessage(int32_t replaced, const std::filesystem::path& file) {
    return std::to_string(replaced) +
           " invalid byte sequences were replaced when this document was read. Saving will "
           "write the replacement characters into " +
           file.filename().string() + ". Save anyway?";
}

// The file decoded whole, the user told of replaced bytes; null after a failure, which the user
// is shown. A file that begins with a byte-order mark is read in the encoding it names,
// whatever the default open encoding says, and its text begins after the mark.
std::shared_ptr<osMemoryBlock> readText(const std::filesystem::path& file,
                                        iProgressReporter& reporter, int32_t& replaced,
                                        std::optional<TextEncoding>& marked) {
    replaced = 0;
    // No write in place runs while the file is read; one that was interrupted is undone first.
    std::optional<ReplacementFile::ReadHold> hold;
    try {
        hold.emplace(file);
    } catch (const RuntimeException& e) {
        CommonDialogs::ErrorDialog(failureOf(e));
        return nullptr;
    }
    if (hold->Restored())
        CommonDialogs::MsgDialog(*hold->Restored());
    marked = ByteOrderMark::EncodingOf(file);
    auto loaded = TextBlockStreamUniversals::LoadTextBlock(
        file, marked.value_or(App().GetOpenFileEncoding()), &reporter, replaced);
    reporter.ProgressClear();
    if (!loaded)
        CommonDialogs::ErrorDialog(*loaded.Failure);
    std::shared_ptr<osMemoryBlock> text = std::move(loaded.Value);
    const auto mark = int32_t(ByteOrderMark::kUtf8.size());
    if (text && marked && text->GetSize() >= mark && text->GetText(0, mark) == ByteOrderMark::kUtf8)
        text->InsertText("", 0, mark);
    if (text && replaced > 0)
        CommonDialogs::MsgDialog(std::to_string(replaced) +
                                 " invalid byte sequences were replaced by U+FFFD.");
    return text;
}

} // namespace

bool cTextFileEditor::CanOpenFile() {
    return !SpokenFor && !File && GetHistory().empty() && GetTextByteSize() == 0;
}

void cTextFileEditor::Settle() {
    MainFiberWait wait(mainFiberWaits_);
    Universals::Wait(kSettleMicroseconds, true);
}

bool cTextFileEditor::OpenFile(const std::filesystem::path& file) {
    if (!CanOpenFile())
        return false;
    // Spoken for at once: an open request that arrives during the wait takes another window.
    SpokenFor = true;
    Settle();
    const bool loaded = LoadFile(file);
    // A window that could not read its file stays untouched for the next request.
    if (!loaded)
        SpokenFor = false;
    return loaded;
}

std::shared_ptr<osMemoryBlock>
cTextFileEditor::readWhileWaiting(const std::filesystem::path& file, int32_t& replaced,
                                  std::optional<TextEncoding>& marked) {
    MainFiberWait wait(mainFiberWaits_);
    return readText(file, *this, replaced, marked);
}

bool cTextFileEditor::LoadFile(const std::filesystem::path& file) {
    return BusyCommand::Run(*this, [&]() -> CommandTask {
        int32_t replaced = 0;
        std::optional<TextEncoding> marked;
        const std::shared_ptr<osMemoryBlock> text = readWhileWaiting(file, replaced, marked);
        if (!text)
            return nullptr;
        auto task = newTask<cFileEditor_LoadFile>();
        task->MarkedEncoding = std::move(marked);
        task->Block = text;
        task->File = file;
        task->Replaced = replaced;
        return task;
    });
}

void cTextFileEditor::FileAdopted(const std::filesystem::path& file) {
    SetFile(file);
    NotifyRecentFiles(file);
}

void cTextFileEditor::NotifyRecentFiles(const std::filesystem::path& file) {
    if (Vorlane* app = AppIfAny())
        app->RecentFiles_FileOpened(file);
}

bool cTextFileEditor::SaveFile(const std::filesystem::path& file,
                               const std::optional<cPoint>& range, bool copy, SaveRoad road) {
    if (IsBusy)
        return false;
    const int32_t replaced = Document->GetReplacedOnLoad();
    if (replaced > 0 && IsEditingFile(file) &&
        (road == SaveRoad::Automatic ||
         CommonDialogs::NYDialog("", replacedMessage(replaced, file), "",
                                 CommonDialogs::kIconCaution) != 1))
        return false;
    std::shared_ptr<osMemoryBlock> text =
        range ? GetTextBlock(range->Start, range->Finish) : GetTextBlock(false);
    if (!text)
        return false;
    auto thread = std::make_shared<cFileEditor_SaveFile>();
    thread->Editor = this;
    thread->File = file;
    thread->Block = std::move(text);
    // A file read through its mark is written back in its encoding, with the mark.
    const std::optional<TextEncoding>& marked = Document->GetMarkedEncoding();
    thread->FileEncoding = marked.value_or(App().GetSaveFileEncoding());
    thread->WithMark = marked.has_value();
    thread->IsCopy = copy;
    thread->NotifyRecentFiles = road == SaveRoad::SaveAs;
    thread->Automatic = road == SaveRoad::Automatic;
    // Busy from now on: nothing may change the text before the thread has written it.
    Task = thread;
    SetIsBusy(true);
    thread->Run();
    return true;
}

void cTextFileEditor::FileSaved(cFileEditor_SaveFile& thread) {
    if (thread.IsCopy)
        return;
    autoSaveFailureTold_ = false;
    // The file now holds the replacement characters, by the user's choice or as a new file.
    Document->FileWritten();
    SetFile(thread.File);
    MakeClean();
    if (thread.NotifyRecentFiles)
        NotifyRecentFiles(thread.File);
}

void cTextFileEditor::SaveFailed(cFileEditor_SaveFile& thread, const Failure& failure) {
    if (thread.Automatic) {
        if (autoSaveFailureTold_)
            return;
        autoSaveFailureTold_ = true;
    }
    CommonDialogs::ErrorDialog(failure);
}

bool cTextFileEditor::UserSave(bool askForName) {
    if (IsBusy)
        return false;
    if (!File)
        return askForName && UserSaveAs();
    return !IsDirty ||
           SaveFile(*File, std::nullopt, false, askForName ? SaveRoad::Save : SaveRoad::Automatic);
}

namespace {

std::string suggestedName(const std::optional<std::filesystem::path>& file) {
    return file ? file->filename().string() : kUntitledName;
}

} // namespace

bool cTextFileEditor::UserSaveAs() {
    if (IsBusy)
        return false;
    const auto file = DocumentFileDialogs::SaveFile("Save As", suggestedName(File));
    return file && SaveFile(*file, std::nullopt, false, SaveRoad::SaveAs);
}

bool cTextFileEditor::UserSaveCopy() {
    if (IsBusy)
        return false;
    const auto file = DocumentFileDialogs::SaveFile("Save A Copy", suggestedName(File));
    return file && SaveFile(*file, std::nullopt, true);
}

bool cTextFileEditor::UserSaveSelection() {
    const cPoint selection = GetTextSelection();
    if (IsBusy || selection.Start >= selection.Finish)
        return false;
    const auto file = DocumentFileDialogs::SaveFile("Save Selection", suggestedName(File));
    return file && SaveFile(*file, selection, true);
}

bool cTextFileEditor::UserRevert() {
    if (IsBusy || !File)
        return false;
    const std::string question =
        StringExt::MergeData(kRevertQuestion, {QtText::toUtf8(GetTitle())});
    if (CommonDialogs::NYDialog("", question, "", CommonDialogs::kIconCaution) != 1)
        return false;
    return LoadFile(*File);
}

void cTextFileEditor::UserInsertFile() {
    if (const auto file = DocumentFileDialogs::OpenFile("Insert"))
        InsertFileTask(*file, -1, -1, true);
}

bool cTextFileEditor::InsertFileTask(const std::filesystem::path& file, int32_t start,
                                     int32_t finish, bool select) {
    return BusyCommand::Run(*this, [&]() -> CommandTask {
        int32_t replaced = 0;
        std::optional<TextEncoding> marked;
        const std::shared_ptr<osMemoryBlock> text = readWhileWaiting(file, replaced, marked);
        if (!text || text->GetSize() == 0)
            return nullptr;
        if (start == -1 || finish == -1)
            GetTextSelection(start, finish);
        const int64_t after = int64_t(GetTextByteSize()) - (finish - start) + text->GetSize();
        if (after > std::numeric_limits<int32_t>::max()) {
            CommonDialogs::MsgDialog(kTooLarge);
            return nullptr;
        }
        return insertTextTask(text->GetText(0, text->GetSize()),
                              "Insert File: " + file.filename().string(), start, finish, select);
    });
}

void cTextFileEditor::StartFromText() {
    Document->AdoptFirstLineBreak();
    PostOriginal();
}

cTextFileEditor* cTextFileEditor::NewEditorSelection() {
    const cPoint selection = GetTextSelection();
    if (selection.Start >= selection.Finish)
        return nullptr;
    std::shared_ptr<osMemoryBlock> text = GetTextBlock(selection.Start, selection.Finish);
    if (!text)
        return nullptr;
    cTextFileEditor* window = Globals::NewEmptyEditor();
    window->SetTextBlock(std::move(text));
    window->StartFromText();
    return window;
}
