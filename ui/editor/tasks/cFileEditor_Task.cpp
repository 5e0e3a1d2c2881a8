/*
 * Runs a task's work on a cooperative thread and moves the text of a history point between memory
 * and disk. A run tells the controller that it starts, then either restores the point or fits the
 * range and calls DoTask, and tells the controller that it ends. SaveToHistory turns the shared
 * Block into an undo file, or into a private copy if the write fails, and RestoreTask later reads
 * whichever the point holds. UndoFile, PendingFile and PrivateCopy together say where the text is,
 * so a change to one has to keep the others in step.
 */
#include "ui/editor/tasks/cFileEditor_Task.h"

#include "common/UUID.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/threads/ThreadEndException.h"
#include "ui/editor/history/PendingUndoFile.h"
#include "ui/editor/history/UndoDisk.h"
#include "ui/editor/history/UndoFiles.h"
#include "ui/editor/history/UndoMemory.h"
#include "ui/editor/tasks/iTaskDocument.h"
#include "ui/interfaces/iThreadController.h"

namespace {

constexpr const char* kRestoreFailed =
    "This task could not be restored due to an error reading the associated undo file.";
constexpr const char* kTextLost =
    "This step can no longer be restored: its undo file was removed to keep the history cache "
    "within its limit on disk.";

// A new buffer with the same bytes; raises when the memory cannot be had.
std::shared_ptr<osMemoryBlock> copyOf(osMemoryBlock& text) {
    auto copy = std::make_shared<osMemoryBlock>(text.GetSize(), false);
    if (text.GetSize() > 0)
        copy->PutBytes(text, 0, 0);
    return copy;
}

} // namespace

cFileEditor_Task::cFileEditor_Task() : UUID(::UUID::NewFileSafeUUID()) {}

// Both registries were given callbacks that capture this task, so they must let go of it before it
// is destroyed.
cFileEditor_Task::~cFileEditor_Task() {
    UndoMemory::Program().Release(this);
    UndoDisk::Program().Release(this);
}

void cFileEditor_Task::Event_Run() {
    // Dispose may drop the references while the run goes on; the window still hears the end.
    iThreadController* controller = Controller;
    // The start is announced inside the try, so a failure there is reported like one in the work
    // itself.
    try {
        controller->ThreadStart(*this);
        if (RestoreMode) {
            RestoreTask();
        } else {
            SetupSelection();
            DoTask();
        }
        controller->ThreadFinish(*this);
    } catch (const RuntimeException& error) {
        reportFailure(*controller, error.ErrorNumber, error.Message());
    } catch (const std::exception& error) {
        reportFailure(*controller, 0, error.what());
    } catch (const ThreadEndException&) {
        // Killed: the window still leaves its busy state before the stack unwinds further.
        try {
            controller->ThreadFinish(*this);
        } catch (...) {
        }
        throw;
    }
}

void cFileEditor_Task::reportFailure(iThreadController& controller, int32_t number,
                                     const std::string& message) {
    // If ThreadFinish was the call that raised, it is called a second time here, so controllers
    // must expect that.
    try {
        controller.ThreadFinish(*this);
    } catch (const std::exception&) {
        // The failure being reported is the one that matters.
    }
    controller.ThreadException(*this, RuntimeException(number, message));
}

void cFileEditor_Task::SetupSelection() {
    // In a block of 20 bytes, -3 to 30 becomes 0 to 20.
    SelStart = std::max(SelStart, 0);
    SelFinish = std::max(SelFinish, 0);
    if (Block) {
        SelStart = std::min(SelStart, Block->GetSize());
        SelFinish = std::min(SelFinish, Block->GetSize());
    }
    // A reversed range collapses to its finish: 8 to 5 becomes 5 to 5.
    if (SelFinish < SelStart)
        SelStart = SelFinish;
}

void cFileEditor_Task::SelectAll() {
    SelStart = 0;
    SelFinish = Block ? Block->GetSize() : 0;
    // Set although the range spans the text, so a range that is not empty does not prove that text
    // was selected.
    NoSelection = true;
}

// Overwrites the range the task was given, so it belongs after the work that uses that range.
void cFileEditor_Task::RecordSelection() {
    if (!Editor)
        return;
    Editor->GetTextSelection(SelStart, SelFinish);
    CursorOffset = SelStart;
}

void cFileEditor_Task::Dispose() {
    // Comes first because it needs the path in UndoFile, which is reset below.
    deleteUndoFile();
    Block.reset();
    Controller = nullptr;
    Editor = nullptr;
    Reporter = nullptr;
    UndoFile.reset();
    PrivateCopy = false;
    UndoMemory::Program().Release(this);
}

void cFileEditor_Task::deleteUndoFile() {
    // A write still under way is cancelled before its file is removed.
    if (PendingFile) {
        PendingFile->Cancel();
        PendingFile.reset();
    }
    if (!UndoFile)
        return;
    UndoDisk::Program().Release(this);
    UndoFiles::Remove(*UndoFile);
}

bool cFileEditor_Task::loseUndoFile() {
    if (!UndoFile || !Editor || !Editor->MayLoseUndoFile(*this))
        return false;
    // This leaves UndoFile set, hence the reset after it. LostText then makes a later restore name
    // the cache limit as the cause and not a read error.
    deleteUndoFile();
    UndoFile.reset();
    LostText = true;
    Editor->UndoFileLost(*this);
    return true;
}

void cFileEditor_Task::dropPrivateCopy() {
    // The point is already without its text when the window hears of it.
    PrivateCopy = false;
    Block.reset();
    if (Editor)
        Editor->DropKeptPoint(*this);
}

bool cFileEditor_Task::SaveToHistory(Writing writing) {
    // A point that is already kept is not saved twice; one without a block is saved as an empty
    // text.
    if (UndoFile || PrivateCopy)
        return true;
    if (!Block)
        Block = std::make_shared<osMemoryBlock>(0, false);
    const auto folder = Editor->LocateUndoFolder();
    if (!folder)
        return true; // the window has said so and keeps no history from now on
    const auto file = *folder / UndoFiles::NewName();
    bool kept = true;
    try {
        if (writing == Writing::Behind) {
            PendingFile = PendingUndoFile::Start(
                file, Block, [this](const RuntimeException* failure) { undoFileSettled(failure); });
        } else {
            iProgressReporter* reporter =
                Block->GetSize() > UndoFiles::kProgressThreshold ? Reporter : nullptr;
            UndoFiles::Write(file, *Block, reporter);
        }
        // Set at once for a write behind too, when the file may not be complete; PendingFile marks
        // that state.
        UndoFile = file;
        // The size is taken before the block is let go, since reading the file back needs it.
        UndoSize = Block->GetSize();
        Block.reset();
        UndoDisk::Program().Keep(this, Editor, UndoSize, [this] { return loseUndoFile(); });
    } catch (const RuntimeException&) {
        // The block is the document's, which goes on changing: only a copy keeps this text.
        const std::shared_ptr<osMemoryBlock> text = Block;
        kept = keepPrivateCopy([&] { return copyOf(*text); });
    }
    ProgressClear();
    return kept;
}

// The copy comes as a function so that both callers, one copying the live block and one the
// pending write, share the handling of a failure. If it raises, Block is left as it was.
bool cFileEditor_Task::keepPrivateCopy(
    const std::function<std::shared_ptr<osMemoryBlock>()>& copy) {
    try {
        Block = copy();
    } catch (const RuntimeException&) {
        return false;
    }
    PrivateCopy = true;
    Editor->ReportHistoryCacheError();
    UndoMemory::Program().Keep(this, Block->GetSize(), [this] { dropPrivateCopy(); });
    return true;
}

void cFileEditor_Task::undoFileSettled(const RuntimeException* failure) {
    // Cleared first, so the point no longer counts as being written; the local reference keeps the
    // object alive for CopyText.
    const std::shared_ptr<PendingUndoFile> pending = std::exchange(PendingFile, nullptr);
    if (!failure)
        return;
    UndoDisk::Program().Release(this);
    UndoFile.reset();
    // Editor is null once the task was disposed of, and then no copy is made.
    if (!Editor || keepPrivateCopy([&] { return pending->CopyText(); }))
        return;
    dropPrivateCopy();
}

void cFileEditor_Task::FinishUndoFile() {
    // Held here: settling lets go of the task's own reference.
    if (const std::shared_ptr<PendingUndoFile> pending = PendingFile)
        pending->Finish();
}

void cFileEditor_Task::RestoreTask() {
    if (!CanUndo() || !Editor)
        return;
    // A write behind that has ended is settled first: its file is in place, or its text kept.
    if (PendingFile && PendingFile->Written())
        FinishUndoFile();
    std::shared_ptr<osMemoryBlock> text;
    if (PrivateCopy) {
        // The buffer changes what it is given; the point keeps its own copy.
        text = copyOf(*Block);
    } else if (PendingFile) {
        // The file is still on its way; the text as superseded is at hand without it.
        text = PendingFile->CopyText();
    } else {
        text = ReadUndoFile();
    }
    if (!text) {
        Editor->TellUser(LostText ? kTextLost : kRestoreFailed);
        return;
    }
    Editor->AdoptRestoredText(*this, std::move(text));
}

bool cFileEditor_Task::HoldsUndoFile(int32_t size) const {
    // UndoFile alone proves too little: while a text of 500 bytes is still being written behind,
    // the answer for 500 is false.
    return UndoFile && !PendingFile && !PrivateCopy && UndoSize == size;
}

std::shared_ptr<osMemoryBlock> cFileEditor_Task::ReadUndoFile() {
    if (!UndoFile)
        return nullptr;
    iProgressReporter* reporter = UndoSize > UndoFiles::kProgressThreshold ? Reporter : nullptr;
    return UndoFiles::Read(*UndoFile, UndoSize, reporter, [this](const std::string& text) {
        // Tested when the message comes, since Dispose may clear Editor while the read goes on.
        if (Editor)
            Editor->TellUser(text);
    });
}

bool cFileEditor_Task::UndoFileHolds(osMemoryBlock& text) const {
    return UndoFile && UndoFiles::Holds(*UndoFile, text);
}

void cFileEditor_Task::ProgressSetup(int32_t maximum, int32_t value, const std::string& message) {
    if (Reporter)
        Reporter->ProgressSetup(maximum, value, message);
}

void cFileEditor_Task::ProgressClear() {
    if (Reporter)
        Reporter->ProgressClear();
}

void cFileEditor_Task::ProgressStep(int32_t value, const std::string& message) {
    if (!Reporter)
        return;
    Reporter->ProgressStep(value, message);
    // Gives other threads a turn, without which a long task would hold them up. Dispose may run
    // meanwhile, so each step tests Reporter anew.
    Universals::Yield();
}

void cFileEditor_Task::ProgressStep(int32_t value) {
    if (!Reporter)
        return;
    Reporter->ProgressStep(value);
    Universals::Yield();
}

void cFileEditor_Task::ProgressStep() {
    if (!Reporter)
        return;
    Reporter->ProgressStep();
    Universals::Yield();
}

bool cFileEditor_Task::FilterContinue(cQNFilter*, int32_t) {
    // Without a controller, as after Dispose, the filter goes on to its end.
    return !Controller || !Controller->ThreadGetStop(*this);
}
