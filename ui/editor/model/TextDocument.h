// A document below its window: its text buffer (the text, the selection and the line break,
// which the window's control shows), its file state, and its undo history, a list of the tasks
// that can be undone, one of them current. The current point's text is the buffer's block,
// shared with the point's task; a point's text goes to an undo file of its own once, when a
// later point supersedes it, and going back to a point reads that file into a new block before
// the text being left is let go. One task runs at a time: the owner is busy from posting until
// the task has finished, and every other poster is refused meanwhile. Tasks reach the document
// through iTaskDocument only. What the user should see the document tells its owner; it opens no
// window of its own.
#pragma once

#include "core/text/encodings/TextEncoding.h"
#include "platform/threads/CriticalSection.h"
#include "ui/editor/history/UndoFolderLock.h"
#include "ui/editor/model/TextBuffer.h"
#include "ui/editor/model/cPoint.h"
#include "ui/editor/tasks/cFileEditor_Task.h"
#include "ui/editor/tasks/iTaskDocument.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class iDocumentOwner;
class iHistoryUpdate;

class TextDocument : public iTaskDocument {
public:
    // The history folder is uuid inside appUndoFolder, the program's; without one the document
    // keeps no history, and says so at the first point that would need it.
    TextDocument(iDocumentOwner& owner, std::optional<std::filesystem::path> appUndoFolder,
                 std::string uuid);
    TextDocument(const TextDocument&) = delete;
    TextDocument& operator=(const TextDocument&) = delete;
    // Disposes the points it still holds, so that one a thread keeps never calls back into it.
    ~TextDocument();

    // The text, which the views of the document watch.
    TextBuffer& GetBuffer() { return Text; }

    // Text access, on the caller's thread.
    int32_t GetTextByteSize() override;
    int32_t GetTextSelectionByteSize();
    std::shared_ptr<osMemoryBlock> GetTextBlock(bool copy) override;
    // A new block with the bytes of the range; nullptr when that range is empty.
    std::shared_ptr<osMemoryBlock> GetTextBlock(int32_t start, int32_t finish);
    std::string GetText(int32_t start, int32_t finish) override;
    std::string GetSelectedText();
    void SetText(const std::string& text);
    void SetTextBlock(std::shared_ptr<osMemoryBlock> block, int32_t selStart,
                      int32_t selFinish) override;
    std::shared_ptr<osMemoryBlock> ExchangeTextBlock(std::shared_ptr<osMemoryBlock> block) override;
    void InsertText(const std::string& text, int32_t start, int32_t finish) override;
    void InsertTextBlock(osMemoryBlock& block, int32_t start, int32_t finish,
                         bool adjustSelection) override;
    std::string GetTextLineBreak() override;
    void SetTextLineBreak(const std::string& lineBreak);
    void MakeDirty() override;
    cPoint GetTextSelection();
    void GetTextSelection(int32_t& start, int32_t& finish) override;
    void SetTextSelection(int32_t start, int32_t finish, bool scroll) override;
    void ScrollToOffset(int32_t offset) override;
    void ScrollToSelection(bool toTop);
    void PasteText() override;
    void CutSelectedText() override;
    void ClearSelectedText() override;
    bool YieldTime(int32_t position) override;
    std::optional<std::filesystem::path> GetFile() override;
    void TellUser(const std::string& text) override;
    bool AskToWrapSearch(const std::string& question) override;

    // File state.
    void AdoptLoadedFile(std::shared_ptr<osMemoryBlock> text, const std::filesystem::path& file,
                         int32_t replaced, std::optional<TextEncoding> marked) override;
    // Invalid byte sequences the load of the document's file replaced; saving over it asks first.
    int32_t GetReplacedOnLoad() const { return ReplacedOnLoad; }
    // The encoding the document's file named by its byte-order mark; saves write it, mark first.
    const std::optional<TextEncoding>& GetMarkedEncoding() const { return MarkedEncoding; }
    // The text went whole to the document's file: it holds no replaced bytes any more.
    void FileWritten() { ReplacedOnLoad = 0; }
    // The text's first line break (CR LF, CR or LF) becomes the document's; a text without one
    // keeps the line break it had.
    void AdoptFirstLineBreak();

    // Fills a task with the document's own block, the document and its owner's controller and
    // reporter.
    void FillTask(cFileEditor_Task& task);

    // The history.
    std::optional<std::filesystem::path> LocateUndoFolder() override;
    bool CanUndo() const { return EnableUndo; }
    // Records the task as the new current point when it can be undone, then starts it. False,
    // with nothing changed, while the owner is busy or when the text being superseded could not
    // be kept.
    bool PostTask(const std::shared_ptr<cFileEditor_Task>& task);
    // A task posted here has ended (its controller heard it finish): whether it stays a point is
    // settled, the listeners are told, and a task that cannot be undone is disposed.
    void TaskFinished(cFileEditor_Task& task);
    // Keeps the current point's text where going back to it can read it; a text that only keys
    // edit from now on, or none, may go to its file behind the call.
    bool CloseCurrentTask(cFileEditor_Task::Writing writing);
    // Drops the points after the current one and the oldest beyond the undo limit.
    void CommitHistoryPoint();
    // Disposes every point and deletes the document's history folder.
    void ClearHistory();
    // Moves the document to the task's point; refused while busy.
    bool PostUndoTask(std::shared_ptr<cFileEditor_Task> task);
    void UserUndo();
    void UserRedo();
    // Moves the document to the point with that identifier; nothing while busy.
    void hmSetHistoryPoint(const std::string& identifier);
    std::string hmGetHistoryPoint();
    void hmGetHistoryNames(std::vector<std::string>& names);
    void hmGetHistoryUUIDs(std::vector<std::string>& identifiers);
    // The points whose undo file went to keep the cache within its cap.
    void hmGetLostPoints(std::vector<std::string>& identifiers);
    void hmRegisterHistoryUpdate(iHistoryUpdate* listener);
    void hmUnregisterHistoryUpdate(iHistoryUpdate* listener);
    void hmSendHistoryUpdate();
    // The first point, "Original", of a document made from existing text, which it marks
    // modified.
    void PostOriginal();
    // Records a point where a run of keys begins; not while busy or with the history off.
    void PostHistory(const std::string& name, bool lateSelection);
    void AdoptRestoredText(cFileEditor_Task& task, std::shared_ptr<osMemoryBlock> text) override;
    // A current point shares the buffer's text again, any other leaves the history.
    void DropKeptPoint(cFileEditor_Task& point) override;
    bool MayLoseUndoFile(cFileEditor_Task& point) override;
    std::shared_ptr<cFileEditor_Task> PointBefore(cFileEditor_Task& task) override;
    void UndoFileLost(cFileEditor_Task& point) override;
    // A point's name as the history views show it: a point whose text is lost says so.
    static std::string ShownName(cFileEditor_Task& point);
    void ReportHistoryCacheError() override;
    // The task posted last while it has not finished; nullptr after its end.
    std::shared_ptr<cFileEditor_Task> GetPostedTask();
    // The points oldest first, and the current one.
    std::vector<std::shared_ptr<cFileEditor_Task>> GetHistory();
    std::shared_ptr<cFileEditor_Task> GetHistoryPoint();

private:
    // The index of task in History, or -1.
    int32_t indexOf(const cFileEditor_Task* task) const;
    void disposePoint(size_t index);
    // Makes the task the current point, last in the history, after the commit.
    void recordPoint(const std::shared_ptr<cFileEditor_Task>& task);
    // A task that changes text is the current point while it runs; whether it stays one is
    // settled when it has finished, by whether the document's text changed.
    void holdPoint(const std::shared_ptr<cFileEditor_Task>& task);
    void settlePoint(cFileEditor_Task& task);
    // An "Original" point sharing the buffer's text.
    std::shared_ptr<cFileEditor_Task> makeOriginal();
    // A first change to a document that has no point yet (a new empty one) records the text
    // before it as "Original", so that the change can be undone like any later one.
    void keepOriginalBefore(cFileEditor_Task& task);
    // Waits for the undo files still written behind: a task may change the block they read.
    void finishUndoFiles();
    // How far undo still reaches is told once, after the move or command that dropped points.
    void tellUndoReach();

    TextBuffer Text;
    iDocumentOwner& Owner;
    std::optional<std::filesystem::path> AppUndoFolder;
    std::string UUID;

    std::vector<std::shared_ptr<cFileEditor_Task>> History;
    std::shared_ptr<cFileEditor_Task> HistoryPoint;
    bool EnableUndo = true;
    std::shared_ptr<cFileEditor_Task> CurrentTask;
    std::vector<iHistoryUpdate*> UpdateClients;
    std::weak_ptr<cFileEditor_Task> Posted;
    CriticalSection csHistory;
    // A text's size and hash: two texts alike in both are taken for the same text.
    struct TextPrint {
        int64_t size = -1;
        size_t hash = 0;
        static TextPrint Of(osMemoryBlock* text);
        friend bool operator==(const TextPrint&, const TextPrint&) = default;
    };
    struct PendingPoint {
        std::shared_ptr<cFileEditor_Task> point;
        std::shared_ptr<cFileEditor_Task> before;
        TextPrint textBefore;
    };
    PendingPoint Pending;
    // The point a move in the history is taking the document to, until that restore ends.
    std::shared_ptr<cFileEditor_Task> Restoring;
    std::optional<UndoFolderLock> FolderLock;
    bool CacheErrorShown = false;
    enum class Notice { Untold, Due, Told };
    Notice UndoReachNotice = Notice::Untold;

    int32_t ReplacedOnLoad = 0;
    std::optional<TextEncoding> MarkedEncoding;
};
