// An undo file written on a system thread of its own, so that the key which supersedes a point
// does not wait for the disk. The point's block stays the text editor's, which keys go on
// editing: until the write is settled, every key's edit of that block passes through Edit, which
// keeps the bytes the edit takes out, so that the text as superseded can always be had whole
// (UndoSnapshot). The writer copies the text a slice at a time under a lock that the edits and
// every move of the block's bytes (its gap, Move) take too, and writes each slice outside it. The file is renamed into place on the event loop, when
// the write is settled; a write that is cancelled leaves no file.
#pragma once

#include "core/text/TextPieces.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/history/UndoSnapshot.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class ReplacementFile;
class osMemoryBlock;

class PendingUndoFile : public std::enable_shared_from_this<PendingUndoFile> {
public:
    // Called once, on the event loop, when the write is settled: with the failure, or null once
    // the file is in place. Never called after Cancel.
    using Settled = std::function<void(const RuntimeException* failure)>;

    // Starts writing the bytes of text to file. Raises a RuntimeException, with nothing begun,
    // when the file cannot be created.
    static std::shared_ptr<PendingUndoFile>
    Start(const std::filesystem::path& file, std::shared_ptr<osMemoryBlock> text, Settled settled);
    ~PendingUndoFile();
    PendingUndoFile(const PendingUndoFile&) = delete;
    PendingUndoFile& operator=(const PendingUndoFile&) = delete;

    // Whether the writer has written every byte (the file may still wait to be settled).
    bool Written() const { return done_; }
    // Waits for the writer, yielding to the event loop and the other threads, and settles.
    void Finish();
    // Stops the writer and removes what it wrote.
    void Cancel();
    // The text as it stood when the write began, in a new block; raises when no memory is left.
    std::shared_ptr<osMemoryBlock> CopyText();

    // Every edit of a text editor's block by a key: change puts length bytes in place of the
    // block's [start, finish). A large cut waits for the writes of that block instead of keeping
    // its bytes.
    static void Edit(osMemoryBlock& block, int32_t start, int32_t finish, int32_t length,
                     const std::function<void()>& change);
    // Every other move of the block's bytes (its gap), which changes no text.
    static void Move(osMemoryBlock& block, const std::function<void()>& move);

    // For tests: called on the writer before it writes, it returns once the test lets it go on
    // or once the write is cancelled. Null removes it.
    static void SetWriteHook(std::function<void(const std::atomic<bool>& cancelled)> hook);

private:
    PendingUndoFile(std::shared_ptr<osMemoryBlock> text, ReplacementFile replacement,
                    Settled settled);
    void run();
    // On the event loop, once the writer has ended.
    void settle();
    // The writes not yet settled that read block.
    static std::vector<std::shared_ptr<PendingUndoFile>> writesOf(const osMemoryBlock& block);
    // Where the block's text lies, read again after every edit or move of its bytes.
    void takePieces();

    std::shared_ptr<osMemoryBlock> text_;
    std::unique_ptr<ReplacementFile> replacement_;
    Settled settled_;
    UndoSnapshot snapshot_;
    // Guards snapshot_, pieces_ and the block's bytes against the writer.
    std::mutex mutex_;
    std::condition_variable ended_;
    TextPieces pieces_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
    bool settledAlready_ = false;
    std::optional<RuntimeException> failure_;
    std::thread thread_;
};
