// The base of every task of a document window: a cooperative thread that tells its window when
// it starts and ends, fits its range to the text buffer, does the work of its class (DoTask),
// forwards progress to its window and answers a running filter whether it may go on. A task
// that can be undone stays in the window's history as the point of the text it produced and is
// run again, in restore mode, to go back to that point: its text is then read from the undo
// file written when the point was superseded, or from the private copy kept when that write
// failed.
#pragma once

#include "core/interfaces/iFilterController.h"
#include "core/interfaces/iProgressReporter.h"
#include "platform/threads/Thread.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class PendingUndoFile;
class RuntimeException;
class iTaskDocument;
class iThreadController;
class osMemoryBlock;

class cFileEditor_Task : public Thread, public iProgressReporter, public iFilterController {
public:
    cFileEditor_Task();
    ~cFileEditor_Task() override;

    virtual void DoTask() {}
    virtual bool CanUndo() { return false; }
    virtual std::string GetName() { return Name; }
    // Deletes the undo file and drops the references; a running task keeps running.
    virtual void Dispose();
    // How a superseded point's undo file is written: before the save answers, or behind it on a
    // thread of its own, which a block that only keys edit allows (PendingUndoFile).
    enum class Writing { Now, Behind };
    // Puts the point's text where going back to it can read it: a new undo file, or a private
    // copy in memory when the file cannot be written. False when neither could be had; the
    // point then stays as it was. A write behind that fails later keeps the copy then.
    virtual bool SaveToHistory(Writing writing);
    // Waits for an undo file written behind, which then is in place or has left its private copy.
    void FinishUndoFile();
    // Reads the point's text back and hands it to the window as the document's text.
    virtual void RestoreTask();
    // Whether the point's text of size bytes is whole in its undo file: written, not on its way
    // nor lost, and not kept in memory instead.
    bool HoldsUndoFile(int32_t size) const;
    // The text of the point's undo file in a new block, as a restore reads it; null when the
    // file cannot be read whole.
    std::shared_ptr<osMemoryBlock> ReadUndoFile();
    // Whether the point's undo file holds exactly the bytes of text.
    bool UndoFileHolds(osMemoryBlock& text) const;
    virtual bool ModifiesText() { return false; }
    // Whether the task is a document's first point, "Original": a window whose history is
    // empty keeps no text before it.
    virtual bool IsOriginal() { return false; }
    void SelectAll();

    void ProgressSetup(int32_t maximum, int32_t value, const std::string& message) override;
    void ProgressClear() override;
    void ProgressStep(int32_t value, const std::string& message) override;
    void ProgressStep(int32_t value) override;
    void ProgressStep() override;

    bool FilterContinue(cQNFilter* filter, int32_t position) override;

    // Whether the point's text is kept in memory because its undo file could not be written.
    // Such copies share the program's cap; the oldest are dropped to make room.
    bool HasPrivateCopy() const { return PrivateCopy; }
    // Whether the point's undo file went to keep the undo cache within its cap: its text is
    // gone and it can no longer be restored.
    bool HasLostText() const { return LostText; }

    iThreadController* Controller = nullptr;
    std::shared_ptr<osMemoryBlock> Block;
    iTaskDocument* Editor = nullptr;
    iProgressReporter* Reporter = nullptr;
    std::optional<std::filesystem::path> UndoFile;
    std::string Name;
    std::string UUID;
    // Set when the task is run again to restore its history point; stays set.
    bool RestoreMode = false;
    int32_t SelStart = 0;
    int32_t SelFinish = 0;
    bool NoSelection = false;
    int32_t CursorOffset = 0;
    bool HasSelection = false;

protected:
    void Event_Run() override;
    void SetupSelection();
    void RecordSelection();

private:
    // The window learns of a failure once; it has already left its busy state.
    void reportFailure(iThreadController& controller, int32_t number, const std::string& message);
    void deleteUndoFile();
    // The copy went to make room for newer ones; the window settles what the point becomes.
    void dropPrivateCopy();
    // The undo file goes to make room in the cache, when the document lets it; whether it went.
    bool loseUndoFile();
    // The text could not go to its undo file: a copy of it is kept in memory, and the document
    // is told. False when not even the copy could be made.
    bool keepPrivateCopy(const std::function<std::shared_ptr<osMemoryBlock>()>& copy);
    // A write behind has ended; a failure keeps the text in memory or, without memory for it,
    // lets the point go.
    void undoFileSettled(const RuntimeException* failure);

    // The byte count of the text in UndoFile, which a restore requires.
    int32_t UndoSize = 0;
    // The undo file while it is being written behind.
    std::shared_ptr<PendingUndoFile> PendingFile;
    bool PrivateCopy = false;
    bool LostText = false;
};
