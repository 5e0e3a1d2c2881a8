// The text buffer of the whole program: one relocatable Runemill block with a lock count, its
// address while locked, a check-out flag and an append offset. The block's bytes may move while
// it is unlocked, so an address exists only between a lock and its unlock; while the handle is
// checked out to native code the block refuses everything that would touch or move the bytes.
// Every refusal is checked before any change and raises a numbered RuntimeException.
// Invariant: bytes change only under a write lock, through a resize, a new handle, a check-in or
// an edit at the gap, and each of those gives the block a new write generation; moving the gap
// changes no text and keeps it.
// A block that an editor types into may hold a gap: free room inside the text where the last
// edit was, so that the next edit near it moves only the bytes between the two (ReplaceAtGap).
// Whatever reads the bytes as one run gets them so on demand: a lock or a check-out first closes
// the gap, moving the bytes after it once; copies and window locks read around it. Every such
// move of the bytes runs through the block's move gate, when one is set.
#pragma once

#include "common/ScopeGuard.h"
#include "core/text/TextPieces.h"
#include "runemill_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class osMemoryBlock {
public:
    // A new block of size bytes, zero-filled when clear is true (error 6 when none can be made).
    explicit osMemoryBlock(int32_t size = 0, bool clear = false);
    // Adopts a handle made elsewhere (by Runemill); the block owns it from now on.
    explicit osMemoryBlock(RmHandle handle);
    osMemoryBlock(const osMemoryBlock&) = delete;
    osMemoryBlock& operator=(const osMemoryBlock&) = delete;
    // Disposes the handle in every state, also while locked or checked out.
    ~osMemoryBlock();

    // The handle's size, or -1 without a handle. Allowed in every state.
    int32_t GetSize() const;
    // Resizes the one handle; added bytes are not cleared. Requires a free block.
    void SetSize(int32_t size);

    // A lock for writing: the bytes count as changed once the last lock is released.
    void Lock();
    // A lock for reading: the bytes of the whole block, which the holder must not change, and
    // the write generation stays as it was. Unlock releases it.
    std::string_view LockForReading();
    // A lock for reading a window of the text: the view has the text's length, but only its bytes
    // on [from, to) are the text's. A gap inside the window first moves out of it, to the window's
    // nearer end, so the lock moves at most the window's bytes.
    std::string_view LockForReading(int32_t from, int32_t to);
    // A lock for reading that moves nothing: the text as the runs before and after the gap.
    TextPieces LockPiecesForReading();
    // Answers whether the block is still locked afterwards; unlocking an unlocked block does
    // nothing.
    bool Unlock();
    // Locks for writing and answers the address of byte offset.
    char* LockAddress(int32_t offset);
    // The address of byte offset while locked for writing; the offset is the caller's to keep in
    // range.
    char* GetAddress(int32_t offset) const;

    // Names the state of the bytes: it changes with every change of the block and is never
    // given twice, by this block or any other, so that a result worked out from the bytes may be
    // kept under it. 0 while the bytes may change at any moment: checked out or locked for
    // writing.
    uint64_t GetWriteGeneration() const;

    // Hands the raw handle to native code; until CheckInID only GetSize and the state queries
    // work. Requires a free block.
    RmHandle CheckOutID();
    // Takes back the handle after native code returned; a different handle replaces the old one,
    // which is disposed when dispose is true and otherwise left to whoever holds it.
    void CheckInID(RmHandle handle, bool dispose);

    bool IsLocked() const { return LockCount > 0; }
    bool IsCheckedOut() const { return CheckedOut; }
    bool IsFree() const { return !CheckedOut && LockCount == 0; }
    // The result of the block's most recent resize: 0 after success, ENOMEM when the size could
    // not be had. Runemill reports no result of its own, and only allocating can fail.
    int32_t GetLastError() const { return GetLastErrorCode(); }

    // Disposes the handle; the object stays usable as a block without one. Requires a free block.
    void Close();
    // Replaces the handle by another, disposing the old one. Requires a free block.
    void SetID(RmHandle handle);

    // Views of the bytes from offset to the end of the block, valid while the block stays
    // locked for writing. LockMemoryBlock adds the lock that the caller releases with Unlock.
    std::span<char> GetMemoryBlock(int32_t offset) const;
    std::span<char> LockMemoryBlock(int32_t offset);

    // Reading. A count of 0 means the rest of the block from offset.
    // Copies [offset, offset + count) to the start of destination; a null destination becomes a
    // new block of exactly count bytes, a smaller one grows, a larger one keeps its tail.
    void GetBytes(std::shared_ptr<osMemoryBlock>& destination, int32_t offset, int32_t count);
    // Copies [offset, offset + count) into memory that must hold count bytes.
    void GetBytes(std::span<char> destination, int32_t offset, int32_t count);
    std::string GetText(int32_t offset, int32_t count);

    // Writing; each requires a free block and grows it as needed, never shrinking it.
    // Copies the first count bytes of source (all of it for a count of 0) to offset.
    void PutBytes(osMemoryBlock& source, int32_t offset, int32_t count);
    void PutText(std::string_view text, int32_t offset);
    // Replaces [start, finish) by the bytes given; a finish before start inserts at start.
    void InsertText(std::string_view text, int32_t start, int32_t finish);
    void InsertBytes(osMemoryBlock& source, int32_t start, int32_t finish);
    // Writes at AppendOffset and advances it; the block grows to exactly what is needed.
    void AppendBytes(std::string_view bytes);
    // Makes room for count bytes after AppendOffset, so appends that follow need no growth.
    void AppendCheckSize(int32_t count);
    // Copies count bytes inside the block from one offset to another (overlap-safe).
    void ShiftBytes(int32_t from, int32_t count, int32_t to);

    // Where the next AppendBytes writes; callers that write there themselves advance it.
    int32_t AppendOffset = 0;

    // Editing around the gap. Replaces [start, finish) by text, moving the gap there first and
    // leaving it after the text put in; requires a free block and grows it as needed. The move
    // gate is not called: the caller runs the whole edit through its own.
    void ReplaceAtGap(std::string_view text, int32_t start, int32_t finish);
    // Runs move, which moves the bytes of this block without changing its text: whoever reads
    // them from elsewhere (another thread) waits for it and takes their places again.
    using MoveGate = void (*)(osMemoryBlock& block, const std::function<void()>& move);
    void SetMoveGate(MoveGate gate) { Gate = gate; }

private:
    enum Error : int32_t {
        kAlreadyCheckedIn = 1,
        kNotFree = 2,
        kCheckedOut = 3,
        kNotLocked = 4,
        kNoAddress = 5,
        kAllocationFailed = 6,
        kBadRange = 7,
    };
    [[noreturn]] static void raise(Error error);

    int32_t GetLastErrorCode() const { return LastError; }
    enum class Access { Read, Write };
    void IncrementLock(Access access);
    void DecrementLock();
    // A generation no block has had.
    static uint64_t freshGeneration();
    void Dispose();
    // Adds a lock for whatever view makes; a view that cannot be made takes its lock back.
    template <typename MakeView> auto lockedFor(MakeView makeView) {
        requireNotCheckedOut();
        requireOneRun();
        IncrementLock(Access::Write);
        ScopeGuard unlock([this] { DecrementLock(); });
        auto view = makeView();
        unlock.dismiss();
        return view;
    }
    void requireFree() const;
    void requireNotCheckedOut() const;
    // The count a read of [offset, offset + count) moves, count 0 meaning the rest (error 7
    // when the range leaves the block).
    int32_t readCount(int32_t offset, int32_t count) const;
    // Grows the block to at least size bytes.
    void growTo(int64_t size);

    // The gap: where it begins in the text and how many bytes of the handle it takes; a gap at
    // the text's end keeps the text in one run.
    bool gapInside(int32_t from, int32_t to) const {
        return GapLength > 0 && GapStart > from && GapStart < to;
    }
    // Puts the gap at offset of the text, moving the bytes between; the block is free.
    void placeGap(int32_t offset);
    // The same, through the move gate.
    void moveGap(int32_t offset);
    // Makes the text one run for a lock, or refuses while another lock reads around the gap.
    void requireOneRun();
    // The handle holds exactly the text: the gap closed and its room given back.
    void dropRoom();
    // Makes the gap at least length bytes, with room for more edits where the memory allows.
    void widenGap(int64_t length, int64_t textSize);
    // Gives back room beyond what edits of a text of textSize bytes use.
    void trimGap(int64_t textSize);

    int32_t LockCount = 0;
    RmHandle ID = nullptr;
    char* Address = nullptr;
    bool CheckedOut = false;
    // A write lock was taken since the block was last free of locks.
    bool WriteLocked = false;
    uint64_t Generation = freshGeneration();
    int32_t LastError = 0;
    int32_t GapStart = 0;
    int32_t GapLength = 0;
    MoveGate Gate = nullptr;
};
