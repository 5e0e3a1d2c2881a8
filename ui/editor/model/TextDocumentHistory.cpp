// The document's undo history: posting tasks, the current point, trimming, undo and redo, the
// points of keyboard edits, and the document's history folder.
#include "ui/editor/model/TextDocument.h"

#include "app/application/VorlanePreferences.h"
#include "common/StringExt.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/history/UndoDisk.h"
#include "ui/editor/model/iDocumentOwner.h"
#include "ui/editor/tasks/cFileEditor_HistoryPost.h"
#include "ui/editor/tasks/cFileEditor_OriginalTask.h"
#include "ui/editor/tasks/cFileEditor_Task.h"
#include "ui/interfaces/iHistoryUpdate.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <utility>

namespace {

constexpr const char* kNoHistoryFolder =
    "The history folder for this document could not be located and/or created due to an error. "
    "If this happens after a restart, please notify Kelmorn Works.";
constexpr const char* kCacheFileError =
    "The last action could not be saved in the file's history due to a history cache file error.";
constexpr const char* kUndoReach =
    "The history kept in memory while the history cache cannot be written has reached its limit, "
    "so its oldest steps were dropped. Undo now reaches back ^0 in this document.";
constexpr const char* kCacheFull =
    "The history cache has reached its limit on disk, so the oldest steps of the longest "
    "histories can no longer be restored; they stay in the history lists, greyed.";
constexpr const char* kLostSuffix = " (can no longer be restored)";
constexpr mode_t kOwnerOnly = 0700;

} // namespace

TextDocument::TextPrint TextDocument::TextPrint::Of(osMemoryBlock* text) {
    if (!text)
        return {};
    TextPrint print{text->GetSize(), std::hash<std::string_view>{}(text->LockForReading())};
    text->Unlock();
    return print;
}

int32_t TextDocument::indexOf(const cFileEditor_Task* task) const {
    for (size_t i = 0; i < History.size(); ++i)
        if (History[i].get() == task)
            return int32_t(i);
    return -1;
}

void TextDocument::disposePoint(size_t index) {
    const auto point = History[index];
    History.erase(History.begin() + std::ptrdiff_t(index));
    point->Dispose();
}

std::optional<std::filesystem::path> TextDocument::LocateUndoFolder() {
    if (AppUndoFolder) {
        const auto folder = *AppUndoFolder / UUID;
        std::error_code error;
        if (std::filesystem::create_directory(folder, error))
            ::chmod(folder.c_str(), kOwnerOnly);
        if (!FolderLock && std::filesystem::is_directory(folder, error))
            FolderLock = UndoFolderLock::Take(folder);
        if (FolderLock && std::filesystem::is_directory(folder, error))
            return folder;
    }
    EnableUndo = false;
    Owner.ShowMessage(kNoHistoryFolder);
    return std::nullopt;
}

void TextDocument::DropKeptPoint(cFileEditor_Task& point) {
    if (&point == HistoryPoint.get()) {
        // Its text is the buffer's: shared again, it is kept anew when superseded.
        point.Block = GetTextBlock(false);
        return;
    }
    // A point whose restore is on its way stays: that restore finds no text and says so, and
    // the document stays where it is.
    const int32_t index = indexOf(&point);
    if (index < 0 || &point == Restoring.get())
        return;
    disposePoint(size_t(index));
    hmSendHistoryUpdate();
    if (UndoReachNotice == Notice::Untold)
        UndoReachNotice = Notice::Due;
}

bool TextDocument::MayLoseUndoFile(cFileEditor_Task& point) {
    return &point != HistoryPoint.get() && &point != CurrentTask.get() &&
           &point != Restoring.get() && &point != Pending.before.get() && indexOf(&point) >= 0;
}

std::shared_ptr<cFileEditor_Task> TextDocument::PointBefore(cFileEditor_Task& task) {
    return Pending.point.get() == &task ? Pending.before : nullptr;
}

void TextDocument::UndoFileLost(cFileEditor_Task&) {
    hmSendHistoryUpdate();
}

std::string TextDocument::ShownName(cFileEditor_Task& point) {
    return point.HasLostText() ? point.GetName() + kLostSuffix : point.GetName();
}

void TextDocument::tellUndoReach() {
    // Files that went to keep the cache on disk within its cap are told once in the program.
    if (UndoDisk::Program().TakeNotice())
        Owner.ShowMessage(kCacheFull);
    if (UndoReachNotice != Notice::Due)
        return;
    UndoReachNotice = Notice::Told;
    const int32_t steps = std::max(indexOf(HistoryPoint.get()), 0);
    Owner.ShowMessage(StringExt::MergeData(
        kUndoReach, {std::to_string(steps) + (steps == 1 ? " step" : " steps")}));
}

void TextDocument::ReportHistoryCacheError() {
    if (CacheErrorShown)
        return;
    CacheErrorShown = true;
    Owner.ShowMessage(kCacheFileError);
}

bool TextDocument::PostTask(const std::shared_ptr<cFileEditor_Task>& task) {
    if (Owner.GetIsBusy())
        return false;
    // Busy from here on, so that nothing run during the undo file's yields posts a second task.
    Owner.SetIsBusy(true);
    finishUndoFiles();
    {
        CriticalSection::Hold hold(csHistory);
        keepOriginalBefore(*task);
        if (task->ModifiesText() && !CloseCurrentTask(cFileEditor_Task::Writing::Now)) {
            Owner.SetIsBusy(false);
            return false;
        }
        if (CanUndo() && task->CanUndo()) {
            if (task->ModifiesText())
                holdPoint(task);
            else
                recordPoint(task);
        }
    }
    Posted = task;
    task->Run();
    return true;
}

void TextDocument::holdPoint(const std::shared_ptr<cFileEditor_Task>& task) {
    // The document's text is in its buffer, or already out with the task that changes it.
    std::shared_ptr<osMemoryBlock> text = GetTextBlock(false);
    Pending = {task, HistoryPoint, TextPrint::Of(text ? text.get() : task->Block.get())};
    CurrentTask = task;
    HistoryPoint = task;
    History.push_back(task);
}

void TextDocument::settlePoint(cFileEditor_Task& task) {
    if (Pending.point.get() != &task)
        return;
    CriticalSection::Hold hold(csHistory);
    const PendingPoint pending = std::exchange(Pending, {});
    std::erase(History, pending.point);
    CurrentTask = pending.before;
    HistoryPoint = pending.before;
    // A command that changed nothing leaves the history as it was, its redo points included.
    if (TextPrint::Of(GetTextBlock(false).get()) == pending.textBefore &&
        indexOf(pending.before.get()) >= 0)
        pending.point->Dispose();
    else
        recordPoint(pending.point);
}

bool TextDocument::CloseCurrentTask(cFileEditor_Task::Writing writing) {
    if (CurrentTask && CanUndo() && CurrentTask->CanUndo())
        return CurrentTask->SaveToHistory(writing);
    return true;
}

void TextDocument::finishUndoFiles() {
    // A copy: a write that fails may drop kept points from the history meanwhile.
    const auto points = History;
    for (const auto& point : points)
        point->FinishUndoFile();
}

void TextDocument::CommitHistoryPoint() {
    CriticalSection::Hold hold(csHistory);
    if (HistoryPoint) {
        const int32_t current = indexOf(HistoryPoint.get());
        for (int32_t i = int32_t(History.size()) - 1; i > current; --i)
            disposePoint(size_t(i));
    }
    // At most UndoLimit points with the new current one; a limit below 1 counts as 1.
    const size_t limit = size_t(std::max(VorlanePreferences::UndoLimit, 1));
    const size_t keep = indexOf(CurrentTask.get()) < 0 ? limit - 1 : limit;
    if (History.size() > keep)
        for (size_t i = History.size() - keep; i-- > 0;)
            disposePoint(i);
}

void TextDocument::ClearHistory() {
    CriticalSection::Hold hold(csHistory);
    try {
        // Taken out first: the yields let other windows' saves drop kept points meanwhile.
        const auto points = std::exchange(History, {});
        HistoryPoint.reset();
        CurrentTask.reset();
        for (const auto& point : points) {
            point->Dispose();
            Universals::Yield();
        }
        if (const auto folder = LocateUndoFolder()) {
            std::error_code error;
            std::filesystem::remove_all(*folder, error);
        }
        FolderLock.reset();
    } catch (const std::exception&) {
        // Closing goes on; what is left of the folder goes with the next start-up's sweep.
    }
}

bool TextDocument::PostUndoTask(std::shared_ptr<cFileEditor_Task> task) {
    if (Owner.GetIsBusy() || !CanUndo() || !task->CanUndo() || task == HistoryPoint)
        return false;
    Owner.SetIsBusy(true);
    // The text being left stays in the buffer until the point's text has been read whole.
    // Keeping it in memory may drop the oldest kept points, the one gone to among them.
    // The restore puts a new block in the buffer, so the text left is edited no more.
    if (!CloseCurrentTask(cFileEditor_Task::Writing::Behind) || indexOf(task.get()) < 0) {
        Owner.SetIsBusy(false);
        tellUndoReach();
        return false;
    }
    task->RestoreMode = true;
    Restoring = task;
    Posted = task;
    task->Run();
    return true;
}

void TextDocument::AdoptRestoredText(cFileEditor_Task& task, std::shared_ptr<osMemoryBlock> text) {
    // The first point has no selection of its own: the caret stays where it was.
    if (task.IsOriginal())
        Text.RestoreTextBlock(std::move(text), -1, -1);
    else
        Text.RestoreTextBlock(std::move(text), task.SelStart, task.SelFinish);
    const int32_t index = indexOf(&task);
    if (index >= 0) {
        CurrentTask = History[size_t(index)];
        HistoryPoint = CurrentTask;
    }
    MakeDirty();
}

void TextDocument::UserUndo() {
    if (Owner.GetIsBusy())
        return;
    const int32_t current = indexOf(HistoryPoint.get());
    if (current > 0)
        PostUndoTask(History[size_t(current - 1)]);
}

void TextDocument::UserRedo() {
    if (Owner.GetIsBusy())
        return;
    const int32_t current = indexOf(HistoryPoint.get());
    if (current >= 0 && current < int32_t(History.size()) - 1)
        PostUndoTask(History[size_t(current + 1)]);
}

void TextDocument::hmRegisterHistoryUpdate(iHistoryUpdate* listener) {
    if (std::find(UpdateClients.begin(), UpdateClients.end(), listener) == UpdateClients.end())
        UpdateClients.push_back(listener);
}

void TextDocument::hmUnregisterHistoryUpdate(iHistoryUpdate* listener) {
    std::erase(UpdateClients, listener);
}

void TextDocument::hmSendHistoryUpdate() {
    // A listener may unregister while it is told.
    for (size_t i = 0; i < UpdateClients.size(); ++i)
        UpdateClients[i]->HistoryUpdate();
}

void TextDocument::recordPoint(const std::shared_ptr<cFileEditor_Task>& task) {
    CurrentTask = task;
    CommitHistoryPoint();
    HistoryPoint = task;
    if (indexOf(task.get()) < 0)
        History.push_back(task);
}

std::shared_ptr<cFileEditor_Task> TextDocument::makeOriginal() {
    auto task = std::make_shared<cFileEditor_OriginalTask>();
    FillTask(*task);
    return task;
}

void TextDocument::keepOriginalBefore(cFileEditor_Task& task) {
    // Never run: it does no work, and the change that follows saves its text when it closes it.
    if (History.empty() && CanUndo() && task.CanUndo() && !task.IsOriginal())
        recordPoint(makeOriginal());
}

void TextDocument::PostOriginal() {
    PostTask(makeOriginal());
    MakeDirty();
}

std::vector<std::shared_ptr<cFileEditor_Task>> TextDocument::GetHistory() {
    CriticalSection::Hold hold(csHistory);
    return History;
}

std::shared_ptr<cFileEditor_Task> TextDocument::GetPostedTask() {
    std::shared_ptr<cFileEditor_Task> task = Posted.lock();
    return task && task->State() != Thread::ThreadStates::NotRunning ? task : nullptr;
}

std::shared_ptr<cFileEditor_Task> TextDocument::GetHistoryPoint() {
    return HistoryPoint;
}

void TextDocument::TaskFinished(cFileEditor_Task& task) {
    if (&task == Restoring.get())
        Restoring.reset();
    settlePoint(task);
    if (task.CanUndo())
        hmSendHistoryUpdate();
    else
        task.Dispose();
    tellUndoReach();
}

void TextDocument::PostHistory(const std::string& name, bool lateSelection) {
    // Without a history a point could never be gone back to.
    if (Owner.GetIsBusy() || !CanUndo())
        return;
    int32_t start = 0;
    int32_t finish = 0;
    GetTextSelection(start, finish);
    auto point = std::make_shared<cFileEditor_HistoryPost>();
    FillTask(*point);
    point->CursorOffset = finish;
    point->Name = name;
    point->SelStart = start;
    point->SelFinish = finish;
    point->LateSelection = lateSelection;
    keepOriginalBefore(*point);
    // The text superseded stays the buffer's, which only keys edit until the next point.
    if (point->ModifiesText() && !CloseCurrentTask(cFileEditor_Task::Writing::Behind))
        return;
    recordPoint(point);
    hmSendHistoryUpdate();
    tellUndoReach();
}

void TextDocument::hmSetHistoryPoint(const std::string& identifier) {
    if (Owner.GetIsBusy())
        return;
    CriticalSection::Hold hold(csHistory);
    for (const auto& point : History)
        if (point->UUID == identifier) {
            PostUndoTask(point);
            return;
        }
}

std::string TextDocument::hmGetHistoryPoint() {
    return HistoryPoint ? HistoryPoint->UUID : std::string();
}

void TextDocument::hmGetHistoryNames(std::vector<std::string>& names) {
    CriticalSection::Hold hold(csHistory);
    for (const auto& point : History)
        names.push_back(ShownName(*point));
}

void TextDocument::hmGetLostPoints(std::vector<std::string>& identifiers) {
    CriticalSection::Hold hold(csHistory);
    for (const auto& point : History)
        if (point->HasLostText())
            identifiers.push_back(point->UUID);
}

void TextDocument::hmGetHistoryUUIDs(std::vector<std::string>& identifiers) {
    CriticalSection::Hold hold(csHistory);
    for (const auto& point : History)
        identifiers.push_back(point->UUID);
}
