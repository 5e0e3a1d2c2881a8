#include "BlockBuilder.h"

#include "Universals.h"
#include "runemill_blocks.h"

#include <algorithm>

namespace regex {

namespace {

[[noreturn]] void throwNoMemory() {
    Universals::ThrowError("Not enough memory for the new text.");
}

} // namespace

BlockBuilder::BlockBuilder(Runemill::NewHandle& target, int32_t capacity)
    : handle_(target.out()), capacity_(std::clamp(capacity, 1, INT32_MAX - kShortCopy)) {
    *handle_ = NewBlock(capacity_ + kShortCopy);
    if (!*handle_)
        throwNoMemory();
    bytes_ = static_cast<char*>(LockBlock(*handle_));
}

BlockBuilder::~BlockBuilder() {
    if (bytes_)
        UnlockBlock(*handle_);
}

void BlockBuilder::reserve(int64_t needed) {
    constexpr int64_t kMost = INT32_MAX - kShortCopy;
    if (needed > kMost)
        throwNoMemory();
    const int32_t grown =
        int32_t(std::min(kMost, std::max<int64_t>(needed, int64_t(capacity_) * 3 / 2)));
    void* address = bytes_;
    int32_t blockSize = capacity_ + kShortCopy;
    // A block that cannot grow is disposed and the handle cleared.
    if (!ResizeActiveBlock(handle_, &blockSize, &address, grown + kShortCopy)) {
        bytes_ = nullptr;
        throwNoMemory();
    }
    bytes_ = static_cast<char*>(address);
    capacity_ = grown;
}

void BlockBuilder::finish() {
    UnlockBlock(*handle_);
    bytes_ = nullptr;
    ResizeBlock(*handle_, size_);
}

} // namespace regex
