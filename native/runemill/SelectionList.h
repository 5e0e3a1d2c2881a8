// Selection lists inside the library: reading a caller's list of Int32 pairs and building a
// new one. A list is a block of (start, end) pairs with no header; the builder appends to a
// block that grows in large steps, checks every resize, and is shrunk once when handed over.
#pragma once

#include "Block.h"
#include "runemill_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace runemill {

// Match lists start with room for 1,000,000 values and grow by as much again.
constexpr int32_t kListStepBytes = 4'000'000;

// The most values one list block holds: as many whole records of either size (two or four
// values) as BlockSizeMax bytes take.
inline int32_t mostListValues() {
    return BlockSizeMax / 16 * 4;
}

// The values of a caller's list block; false when its size is not a whole number of records
// of recordValues Int32 values. A null block is an empty list.
inline bool listValues(RmHandle list, int32_t recordValues, const int32_t*& values,
                       int32_t& count) {
    const int32_t size = blockSize(list);
    if (size % (4 * recordValues) != 0)
        return false;
    values = reinterpret_cast<const int32_t*>(blockBytes(list));
    count = size / 4;
    return true;
}

// True when the pairs of values[0, count) lie in [low, high], each with start <= end, in
// ascending order without overlap (touching and empty pairs allowed).
inline bool pairsOrderedWithin(const int32_t* values, int32_t count, int32_t low, int32_t high) {
    int32_t previousEnd = low;
    for (int32_t i = 0; i + 1 < count; i += 2) {
        if (values[i] < previousEnd || values[i] > values[i + 1] || values[i + 1] > high)
            return false;
        previousEnd = values[i + 1];
    }
    return count % 2 == 0;
}

// Builds a new list block. The block is allocated up front (check allocated()); append
// answers false when the block cannot grow, the values so far staying in it: memory is short,
// or the block holds mostListValues() values. The block is freed unless release() hands it
// over.
class SelectionListBuilder {
public:
    // The lists of the shares of a search into this one (MatchShares.h).
    using Share = SelectionListBuilder;

    explicit SelectionListBuilder(int32_t initialBytes = kListStepBytes,
                                  int32_t stepBytes = kListStepBytes)
        : handle_(NewBlock(std::clamp(initialBytes, 0, mostListValues() * 4))), step_(stepBytes) {
        capacity_ = blockSize(handle_) / 4;
    }
    ~SelectionListBuilder() { DisposeBlock(handle_); }
    SelectionListBuilder(const SelectionListBuilder&) = delete;
    SelectionListBuilder& operator=(const SelectionListBuilder&) = delete;

    bool allocated() const { return handle_ != nullptr; }
    int32_t values() const { return used_; }

    bool append(int32_t start, int32_t end) {
        if (!reserve(2))
            return false;
        int32_t* out = data();
        out[used_++] = start;
        out[used_++] = end;
        return true;
    }

    // A key selection: key range, then record range.
    bool append(int32_t keyStart, int32_t keyEnd, int32_t recordStart, int32_t recordEnd) {
        if (!reserve(4))
            return false;
        int32_t* out = data();
        out[used_++] = keyStart;
        out[used_++] = keyEnd;
        out[used_++] = recordStart;
        out[used_++] = recordEnd;
        return true;
    }

    // Values of another list, as they stand.
    bool append(const int32_t* values, int32_t count) {
        if (!reserve(count))
            return false;
        std::memcpy(data() + used_, values, size_t(count) * sizeof(int32_t));
        used_ += count;
        return true;
    }

    // The values of a share from its value from on.
    bool append(const SelectionListBuilder& share, int32_t from) {
        return append(share.valuesFrom(from), share.values() - from);
    }

    const int32_t* valuesFrom(int32_t first) const {
        return reinterpret_cast<const int32_t*>(blockBytes(handle_)) + first;
    }

    // Hands the block over shrunk to the values written. An empty list comes back as a null
    // handle, or as a block of size 0 when keepEmpty is set.
    RmHandle release(bool keepEmpty = false) {
        RmHandle handle = handle_;
        handle_ = nullptr;
        if (used_ == 0 && !keepEmpty) {
            DisposeBlock(handle);
            return nullptr;
        }
        resizeBlock(handle, used_ * 4);
        return handle;
    }

    // Frees the block and its values; the builder then takes no more.
    void discard() {
        DisposeBlock(handle_);
        handle_ = nullptr;
        capacity_ = used_ = 0;
    }

    // Drops the values from the given number on.
    void truncate(int32_t values) { used_ = std::min(used_, values); }

    // Whether the block holds all it may: mostListValues() values, whole records of any size.
    bool full() const { return used_ == mostListValues(); }

    // Room for more values; false when the block cannot grow.
    bool reserve(int32_t more) {
        if (!handle_)
            return false;
        if (capacity_ - used_ >= more)
            return true;
        const int64_t most = int64_t(mostListValues()) * 4;
        const int64_t bytes = std::min(most, int64_t(capacity_) * 4 +
                                                 std::max<int64_t>({step_, 16, int64_t(more) * 4}));
        // The block is cut to the values first, so that moving it copies nothing more.
        if (bytes / 4 - used_ < more || !resizeBlock(handle_, used_ * 4) ||
            !resizeBlock(handle_, int32_t(bytes), Pages::Small))
            return false;
        capacity_ = int32_t(bytes / 4);
        return true;
    }

private:
    int32_t* data() { return reinterpret_cast<int32_t*>(blockBytes(handle_)); }

    RmHandle handle_;
    int32_t step_;
    int32_t capacity_ = 0;
    int32_t used_ = 0;
};

} // namespace runemill
