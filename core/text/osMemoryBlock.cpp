// The handle, its locks and its check-out. Runemill's block exports are the only calls that
// allocate, resize, pin or free the bytes.
#include "core/text/osMemoryBlock.h"

#include "common/Universals.h"
#include "runemill_blocks.h"

#include <atomic>
#include <cerrno>

void osMemoryBlock::raise(Error error) {
    static const char* const kMessages[] = {
        "",
        "Block already checked in.",
        "Block is not free.",
        "Block is checked out.",
        "Block is not locked.",
        "Invalid block address.",
        "OS memory allocation failed.",
        "Nil block or invalid block size.",
    };
    Universals::ThrowError(std::to_string(error) + "\t" + kMessages[error]);
}

uint64_t osMemoryBlock::freshGeneration() {
    // One counter for all blocks, so that a generation also tells blocks apart; 0 is never given.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

osMemoryBlock::osMemoryBlock(int32_t size, bool clear)
    : ID(clear ? NewBlockClear(size) : NewBlock(size)) {
    if (!ID)
        raise(kAllocationFailed);
}

osMemoryBlock::osMemoryBlock(RmHandle handle) : ID(handle) {}

osMemoryBlock::~osMemoryBlock() {
    Dispose();
}

void osMemoryBlock::Dispose() {
    if (ID) {
        DisposeBlock(ID);
        ID = nullptr;
    }
    GapStart = GapLength = 0;
}

void osMemoryBlock::requireFree() const {
    if (!IsFree())
        raise(kNotFree);
}

void osMemoryBlock::requireNotCheckedOut() const {
    if (CheckedOut)
        raise(kCheckedOut);
}

int32_t osMemoryBlock::GetSize() const {
    return ID ? GetBlockSize(ID) - GapLength : -1;
}

void osMemoryBlock::SetSize(int32_t size) {
    requireFree();
    if (!ID)
        raise(kNoAddress);
    dropRoom();
    ResizeBlock(ID, size);
    Generation = freshGeneration();
    LastError = GetBlockSize(ID) == size ? 0 : ENOMEM;
    if (LastError != 0)
        raise(kAllocationFailed);
}

void osMemoryBlock::IncrementLock(Access access) {
    // Only the first lock pins the handle and reads the address; nested locks just count.
    if (LockCount == 0 && ID)
        Address = static_cast<char*>(LockBlock(ID));
    ++LockCount;
    if (access == Access::Write)
        WriteLocked = true;
}

void osMemoryBlock::DecrementLock() {
    if (LockCount == 0)
        return;
    if (--LockCount == 0) {
        if (ID)
            UnlockBlock(ID);
        Address = nullptr;
        // Whatever a write lock allowed has happened by now.
        if (WriteLocked) {
            WriteLocked = false;
            Generation = freshGeneration();
        }
    }
}

void osMemoryBlock::Lock() {
    requireNotCheckedOut();
    requireOneRun();
    IncrementLock(Access::Write);
}

std::string_view osMemoryBlock::LockForReading() {
    requireNotCheckedOut();
    if (!ID)
        raise(kNoAddress);
    requireOneRun();
    IncrementLock(Access::Read);
    return {Address, size_t(GetSize())};
}

bool osMemoryBlock::Unlock() {
    requireNotCheckedOut();
    DecrementLock();
    return IsLocked();
}

char* osMemoryBlock::LockAddress(int32_t offset) {
    return lockedFor([&] { return GetAddress(offset); });
}

char* osMemoryBlock::GetAddress(int32_t offset) const {
    requireNotCheckedOut();
    // A read lock gives no address to write through.
    if (!WriteLocked)
        raise(kNotLocked);
    if (!Address)
        raise(kNoAddress);
    return Address + offset;
}

uint64_t osMemoryBlock::GetWriteGeneration() const {
    return CheckedOut || WriteLocked ? 0 : Generation;
}

RmHandle osMemoryBlock::CheckOutID() {
    requireFree();
    // Native code sees the handle's size as the text's.
    dropRoom();
    CheckedOut = true;
    return ID;
}

void osMemoryBlock::CheckInID(RmHandle handle, bool dispose) {
    if (!CheckedOut)
        raise(kAlreadyCheckedIn);
    if (handle != ID) {
        if (dispose)
            Dispose();
        ID = handle;
        Address = nullptr;
        LockCount = 0;
        GapStart = GapLength = 0;
    }
    // Native code may have written the bytes.
    Generation = freshGeneration();
    CheckedOut = false;
}

void osMemoryBlock::Close() {
    requireFree();
    Dispose();
    Generation = freshGeneration();
}

void osMemoryBlock::SetID(RmHandle handle) {
    requireFree();
    if (handle == ID)
        return;
    Dispose();
    ID = handle;
    Generation = freshGeneration();
}
