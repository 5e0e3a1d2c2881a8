// A match list that may hold more than one list block can: the matches of a long text may
// need more than BlockSizeMax bytes of pairs, and a replace-all must still see every one of
// them before it changes a byte. The list is a chain of blocks; every block but the last holds
// mostListValues() values, so a pair's block and place follow from its number.
#pragma once

#include "SelectionList.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace runemill {

class MatchChain {
public:
    // The lists of the shares of a search into this one (MatchShares.h).
    using Share = SelectionListBuilder;

    MatchChain() : perBlock_(mostListValues()) { addBlock(); }

    // False when not even the first block could be had.
    bool allocated() const { return !blocks_.empty() && blocks_.front()->allocated(); }

    bool append(int32_t start, int32_t end) {
        return last().append(start, end) || (spill() && last().append(start, end));
    }

    // Whole pairs of another list, as they stand, all or none.
    bool append(const int32_t* values, int32_t count) {
        if (last().append(values, count))
            return true;
        const size_t blocks = blocks_.size();
        const int32_t kept = last().values();
        for (int32_t i = 0; i + 1 < count; i += 2) {
            if (!append(values[i], values[i + 1])) {
                blocks_.resize(blocks);
                last().truncate(kept);
                return false;
            }
        }
        return true;
    }

    // The values of a share from its value from on.
    bool append(const SelectionListBuilder& share, int32_t from) {
        return append(share.valuesFrom(from), share.values() - from);
    }

    // Room for more values in the last block, or else the values would pass what it may hold
    // and go on into the next.
    bool reserve(int32_t more) {
        return last().reserve(more) || int64_t(last().values()) + more > perBlock_;
    }

    int64_t pairs() const {
        return (int64_t(blocks_.size() - 1) * perBlock_ + blocks_.back()->values()) / 2;
    }
    int32_t start(int64_t pair) const { return value(2 * pair); }
    int32_t end(int64_t pair) const { return value(2 * pair + 1); }

private:
    SelectionListBuilder& last() { return *blocks_.back(); }

    int32_t value(int64_t index) const {
        if (blocks_.size() == 1)
            return blocks_.front()->valuesFrom(0)[index];
        return blocks_[size_t(index / perBlock_)]->valuesFrom(int32_t(index % perBlock_))[0];
    }

    // A new last block, only when the last one is full: a block that could not grow for want
    // of memory ends the list.
    bool spill() { return last().full() && addBlock(); }

    bool addBlock() {
        auto block = std::unique_ptr<SelectionListBuilder>(new (std::nothrow) SelectionListBuilder);
        if (!block || !block->allocated())
            return false;
        try {
            blocks_.push_back(std::move(block));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    int32_t perBlock_;
    std::vector<std::unique_ptr<SelectionListBuilder>> blocks_;
};

} // namespace runemill
