/*
 * Writes a text block to a file on a worker thread while the event loop's thread goes on editing
 * the block. Start notes where the bytes lie and starts run, which copies and writes slice by
 * slice and then posts settle; settle joins the thread, commits the file and tells the holder.
 * Edit and Move look up the writes of a block, hold their mutexes during the change and note the
 * bytes' places anew. Finish waits for the settling and Cancel takes its place; settledAlready_
 * lets only one of them take effect.
 */
#include "ui/editor/history/PendingUndoFile.h"

#include "common/Universals.h"
#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/ReplacementFile.h"
#include "platform/threads/Threads.h"
#include "ui/editor/history/UndoFiles.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>
#include <vector>

namespace {

// What the writer copies under the lock at a time: an edit waits for at most this much.
constexpr int64_t kSlice = int64_t(1) << 20;
// A cut larger than this waits for the writes instead of keeping its bytes a second time.
constexpr int32_t kMostKeptOut = int32_t(1) << 20;
// The longest Finish sleeps before it looks up and yields again.
constexpr auto kWaitStep = std::chrono::milliseconds(20);

// The writes not yet settled, on the event loop's thread only.
std::vector<std::weak_ptr<PendingUndoFile>>& unsettled() {
    // Weak pointers, so that this list keeps no write alive.
    static std::vector<std::weak_ptr<PendingUndoFile>> writes;
    return writes;
}

void forget(const PendingUndoFile* write) {
    // A write that is being destroyed can no longer be locked, so expired entries go along with
    // the one named.
    std::erase_if(unsettled(), [write](const std::weak_ptr<PendingUndoFile>& weak) {
        const auto held = weak.lock();
        return !held || held.get() == write;
    });
}

using WriteHook = std::function<void(const std::atomic<bool>&)>;

// Set on the event loop, called on the writers.
std::mutex& writeHookLock() {
    static std::mutex lock;
    return lock;
}

WriteHook& writeHook() {
    static WriteHook hook;
    return hook;
}

} // namespace

// snapshot_ reads the size through text_, which is declared and so initialised before it; the
// parameter text has been moved from by then.
PendingUndoFile::PendingUndoFile(std::shared_ptr<osMemoryBlock> text, ReplacementFile replacement,
                                 Settled settled)
    : text_(std::move(text)),
      replacement_(std::make_unique<ReplacementFile>(std::move(replacement))),
      settled_(std::move(settled)), snapshot_(std::max(text_->GetSize(), 0)) {}

std::shared_ptr<PendingUndoFile> PendingUndoFile::Start(const std::filesystem::path& file,
                                                        std::shared_ptr<osMemoryBlock> text,
                                                        Settled settled) {
    std::shared_ptr<PendingUndoFile> write(
        new PendingUndoFile(std::move(text), UndoFiles::Create(file), std::move(settled)));
    // Done before the thread exists, so the writer finds pieces_ filled in from its first slice.
    write->takePieces();
    unsettled().push_back(write);
    try {
        // The thread gets a plain pointer and no share in the object, which is enough because the
        // object is not destroyed before the thread has been joined.
        write->thread_ = std::thread([raw = write.get()] {
            Threads::MarkWorkerThread();
            raw->run();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the write is done here, and settled when it is next asked for.
        write->run();
    }
    return write;
}

PendingUndoFile::~PendingUndoFile() {
    // Destroying a thread that is still joinable would end the program, so it is joined here.
    // After settling this does nothing.
    Cancel();
}

void PendingUndoFile::takePieces() {
    if (text_->GetSize() <= 0) {
        pieces_ = {};
        return;
    }
    // The bytes move only through Edit and Move.
    pieces_ = text_->LockPiecesForReading();
    // pieces_ is used long after this unlock, which is why Edit and Move call this method again
    // once the bytes may have moved.
    text_->Unlock();
}

void PendingUndoFile::run() {
    try {
        WriteHook hook;
        {
            // The hook is copied and then called without the lock, since it may block for long and
            // SetWriteHook needs the lock meanwhile.
            const std::lock_guard lock(writeHookLock());
            hook = writeHook();
        }
        if (hook)
            hook(cancelled_);
        const int64_t size = snapshot_.Size();
        std::vector<char> slice(size_t(std::min(size, kSlice)));
        // A text of 2.5 MiB takes three rounds, of 1, 1 and 0.5 MiB. The flag is read before each,
        // so a cancel takes effect between slices.
        for (int64_t at = 0; at < size && !cancelled_;) {
            const int64_t n = std::min(kSlice, size - at);
            {
                // snapshot_ and pieces_ must be read under one hold of the mutex, as an edit
                // changes both.
                const std::lock_guard lock(mutex_);
                snapshot_.Copy(pieces_, at, n, slice.data());
            }
            replacement_->File().Write(slice.data(), size_t(n));
            at += n;
        }
    } catch (const RuntimeException& error) {
        // An exception leaving the thread's function would end the program, so it is kept for
        // settle to pass on.
        failure_ = error;
    } catch (const std::exception& error) {
        failure_.emplace(0, error.what());
    }
    {
        // done_ is atomic, yet set under the mutex, so that Finish cannot test it and then fall
        // asleep just after the notification.
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    ended_.notify_all();
    // The posted call holds a weak pointer and does nothing when the write is gone by the time it
    // runs.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application,
            [weak = weak_from_this()] {
                if (const auto write = weak.lock())
                    write->settle();
            },
            Qt::QueuedConnection);
}

void PendingUndoFile::settle() {
    if (settledAlready_)
        return;
    // The holder may let go of its last reference inside settled; this one keeps the object until
    // the method returns.
    const auto self = shared_from_this();
    settledAlready_ = true;
    // The join also makes failure_, which the writer sets without a lock, readable here.
    if (thread_.joinable())
        thread_.join();
    forget(this);
    if (!failure_) {
        try {
            replacement_->Commit(ReplacementFile::Durability::Unflushed);
        } catch (const RuntimeException& error) {
            failure_ = error;
        }
    }
    replacement_.reset();
    // A failure needs the text once more, so the block goes only after its holder has heard.
    if (const Settled settled = std::exchange(settled_, nullptr))
        settled(failure_ ? &*failure_ : nullptr);
    text_.reset();
}

void PendingUndoFile::Finish() {
    if (settledAlready_)
        return;
    const auto self = shared_from_this();
    while (!done_) {
        {
            std::unique_lock lock(mutex_);
            ended_.wait_for(lock, kWaitStep, [this] { return done_.load(); });
        }
        if (!done_)
            Universals::Yield();
        // The yield may have run the posted settle, or code that cancelled this write.
        if (settledAlready_)
            return;
    }
    settle();
}

void PendingUndoFile::Cancel() {
    if (settledAlready_)
        return;
    settledAlready_ = true;
    // Set before the join, which would otherwise wait for the rest of the text to be written.
    cancelled_ = true;
    if (thread_.joinable())
        thread_.join();
    forget(this);
    replacement_.reset();
    settled_ = nullptr;
    text_.reset();
}

std::shared_ptr<osMemoryBlock> PendingUndoFile::CopyText() {
    auto copy = std::make_shared<osMemoryBlock>(int32_t(snapshot_.Size()), false);
    if (snapshot_.Size() > 0) {
        BlockLock lock(*copy);
        // The edits come on this thread, so the pieces stay as they are while they are read.
        snapshot_.Copy(pieces_, 0, snapshot_.Size(), lock.bytes().data());
    }
    return copy;
}

std::vector<std::shared_ptr<PendingUndoFile>>
PendingUndoFile::writesOf(const osMemoryBlock& block) {
    // Shared pointers, so that no write goes away while a caller works on it or holds its mutex.
    std::vector<std::shared_ptr<PendingUndoFile>> writes;
    for (const auto& weak : unsettled())
        if (const auto write = weak.lock(); write && write->text_.get() == &block)
            writes.push_back(write);
    return writes;
}

void PendingUndoFile::Move(osMemoryBlock& block, const std::function<void()>& move) {
    const auto writes = writesOf(block);
    // Declared after writes, so the mutexes are released before the objects that contain them can
    // go.
    std::vector<std::unique_lock<std::mutex>> locks;
    for (const auto& write : writes)
        locks.emplace_back(write->mutex_);
    move();
    for (const auto& write : writes)
        write->takePieces();
}

void PendingUndoFile::Edit(osMemoryBlock& block, int32_t start, int32_t finish, int32_t length,
                           const std::function<void()>& change) {
    const auto writes = writesOf(block);
    if (writes.empty()) {
        change();
        return;
    }
    // A cut of exactly 1,048,576 bytes is still kept; one byte more waits for the writes.
    if (finish - start > kMostKeptOut) {
        for (const auto& write : writes)
            write->Finish();
        change();
        return;
    }
    // Read before the change, which takes these bytes out of the block.
    const std::string removed = finish > start ? block.GetText(start, finish - start) : "";
    std::vector<std::unique_lock<std::mutex>> locks;
    for (const auto& write : writes)
        locks.emplace_back(write->mutex_);
    // A change that raises has changed nothing, and the pieces stay as they are.
    change();
    for (const auto& write : writes) {
        // Replacing [10, 15) by two bytes passes 10, 15, 2 and the five bytes removed. The pieces
        // follow under the same lock, so the writer sees both or neither.
        write->snapshot_.Replaced(start, finish, length, removed);
        write->takePieces();
    }
}

void PendingUndoFile::SetWriteHook(std::function<void(const std::atomic<bool>& cancelled)> hook) {
    const std::lock_guard lock(writeHookLock());
    writeHook() = std::move(hook);
}
