#include "BlockBuilder.h"

#include "Universals.h"
#include "runemill_blocks.h"

#include <algorithm>
#include <cstring>

namespace regex {

namespace {

[[noreturn]] void throwNoMemory() {
    Universals::ThrowError("Not enough memory for the new text.");
}

} // namespace

BlockBuilder::BlockBuilder(int32_t capacity)
    : handle_(NewBlock(std::max(capacity, 1))), capacity_(std::max(capacity, 1)) {
    if (!handle_)
        throwNoMemory();
    bytes_ = static_cast<char*>(LockBlock(handle_));
}

BlockBuilder::~BlockBuilder() {
    DisposeBlock(handle_);
}

void BlockBuilder::reserve(int64_t needed) {
    if (needed > INT32_MAX)
        throwNoMemory();
    const int32_t grown = int32_t(
        std::min<int64_t>(INT32_MAX, std::max<int64_t>(needed, int64_t(capacity_) * 3 / 2)));
    void* address = bytes_;
    if (!ResizeActiveBlock(&handle_, &capacity_, &address, grown))
        throwNoMemory();
    bytes_ = static_cast<char*>(address);
}

OwnedBlock BlockBuilder::release() {
    UnlockBlock(handle_);
    ResizeBlock(handle_, size_);
    OwnedBlock owned(handle_);
    handle_ = nullptr;
    bytes_ = nullptr;
    return owned;
}

} // namespace regex
