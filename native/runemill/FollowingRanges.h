// Ranges that follow one another, each beginning where the one before ends, kept in a byte and a
// quarter each instead of the four of their starts: groups of sixteen, each with the start of its
// first range and the byte length of every range, lengths from 255 up kept beside, by range. A
// sort of many short lines holds its ranges so while it orders them.
#pragma once

#include "Sorting.h"
#include "StartsList.h"
#include "Workers.h"
#include "YieldCounter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace runemill {

class FollowingRanges {
public:
    static constexpr int32_t kGroup = 16;

    // The bytes of the groups of count ranges.
    static size_t bytesFor(int32_t count) { return size_t(groupsFor(count)) * sizeof(Group); }

    // The ranges of starts[0, count], none below the one before, written over the starts
    // themselves where the groups fit in them (their first bytesFor(count) bytes), as they do but
    // for a few ranges. A step every few ranges; after a stop the ranges are incomplete. Throws
    // std::bad_alloc when memory is short, the starts then overwritten.
    static FollowingRanges ofStarts(int32_t* starts, int32_t count, YieldCounter& counter) {
        FollowingRanges ranges = bytesFor(count) <= (size_t(count) + 1) * sizeof(int32_t)
                                     ? FollowingRanges(reinterpret_cast<Group*>(starts), count)
                                     : ownMemory(count);
        // Each range's length is read before the bytes of its start are written over: a group
        // never reaches past the starts already read.
        int32_t reached = starts[0];
        int32_t start = reached;
        stepThrough(
            0, count, counter, [reached](int32_t) { return reached; },
            [&](int32_t i) {
                const int32_t next = starts[i + 1];
                ranges.put(i, next - start);
                start = next;
            });
        ranges.addUp(reached);
        return ranges;
    }

    // count ranges from first on, in memory of their own, range i of lengthOf(i) bytes, the
    // lengths had on up to workers threads. A step every few ranges; after a stop the ranges are
    // incomplete. Throws std::bad_alloc when memory is short.
    template <class LengthOf>
    static FollowingRanges ofLengths(int32_t count, int32_t first, int32_t workers,
                                     const LengthOf& lengthOf, YieldCounter& counter) {
        FollowingRanges ranges = ownMemory(count);
        constexpr int32_t kPerBlock = kRecordsPerBlock / kGroup * kGroup;
        const int32_t blocks = blockCount(count, kPerBlock);
        std::vector<std::vector<Long>> longs(static_cast<size_t>(blocks));
        runBlocks(workers, blocks, counter, [&](int32_t block, YieldCounter& steps) {
            const Slice slice = blockOf(count, block, kPerBlock);
            stepThrough(
                slice.first, slice.last, steps, [first](int32_t) { return first; },
                [&](int32_t i) { ranges.put(i, lengthOf(i), longs[size_t(block)]); });
        });
        for (const std::vector<Long>& some : longs)
            ranges.longs_.insert(ranges.longs_.end(), some.begin(), some.end());
        ranges.addUp(first);
        return ranges;
    }

    int32_t count() const { return count_; }

    // The accessors are inlined where a sort reads them, in its loops over all ranges.
    [[gnu::always_inline]] int32_t length(int32_t i) const {
        const uint8_t length = groups_[i / kGroup].lengths[i % kGroup];
        return length < kLong ? length : longLength(i);
    }

    [[gnu::always_inline]] int32_t start(int32_t i) const {
        const Group& group = groups_[i / kGroup];
        const int32_t before = i % kGroup;
        const auto first = uint32_t(group.first);
        if ((first & kHoldsLong) == 0)
            return int32_t(first) + lengthsBefore(group, before);
        int32_t start = int32_t(first & ~kHoldsLong);
        for (int32_t k = i - before; k < i; ++k)
            start += length(k);
        return start;
    }

    [[gnu::always_inline]] TextRange operator[](int32_t i) const {
        const int32_t first = start(i);
        return {first, first + length(i)};
    }

    // Fetches what range i is read from, ahead of reading it.
    void fetch(int32_t i) const { __builtin_prefetch(&groups_[i / kGroup]); }

private:
    struct Group {
        // The first range's start; while the ranges are put, the sum of the group's lengths.
        // kHoldsLong is set when a length is kept beside.
        int32_t first;
        uint8_t lengths[kGroup];
    };
    struct Long {
        int32_t range;
        int32_t length;
    };
    static constexpr int32_t kLong = 0xFF;
    static constexpr uint32_t kHoldsLong = uint32_t(1) << 31;

    FollowingRanges(Group* groups, int32_t count) : groups_(groups), count_(count) {}

    static FollowingRanges ownMemory(int32_t count) {
        auto memory = std::make_unique_for_overwrite<Group[]>(size_t(groupsFor(count)));
        FollowingRanges ranges(memory.get(), count);
        ranges.owned_ = std::move(memory);
        return ranges;
    }

    // Puts the length of range i into its group, the long ones also into longs.
    void put(int32_t i, int32_t length, std::vector<Long>& longs) {
        Group& group = groups_[i / kGroup];
        if (i % kGroup == 0)
            group.first = 0;
        // The sum stays below the flag: the ranges lie in a text.
        group.first += length;
        group.lengths[i % kGroup] = uint8_t(std::min(length, kLong));
        if (length >= kLong) {
            longs.push_back({i, length});
            group.first = int32_t(uint32_t(group.first) | kHoldsLong);
        }
    }
    void put(int32_t i, int32_t length) { put(i, length, longs_); }

    // Turns the groups' sums into their first starts, the first group's being first.
    void addUp(int32_t first) {
        int32_t reached = first;
        for (int32_t g = 0; g < groupsFor(count_); ++g) {
            const auto entry = uint32_t(groups_[g].first);
            groups_[g].first = int32_t(uint32_t(reached) | (entry & kHoldsLong));
            reached += int32_t(entry & ~kHoldsLong);
        }
    }

    static int32_t groupsFor(int32_t count) { return (count + kGroup - 1) / kGroup; }

    // The sum of the group's first count lengths, none of them long: the bytes of each half as
    // 16-bit sums in one word, which a multiplication adds up in its top lane.
    [[gnu::always_inline]] static int32_t lengthsBefore(const Group& group, int32_t count) {
        uint64_t halves[2];
        std::memcpy(halves, group.lengths, sizeof halves);
        const auto below = [](int32_t bytes) {
            return bytes >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * bytes)) - 1;
        };
        const auto sum = [](uint64_t bytes) {
            constexpr uint64_t kEven = 0x00FF00FF00FF00FF;
            const uint64_t pairs = (bytes & kEven) + (bytes >> 8 & kEven);
            return int32_t((pairs * 0x0001000100010001) >> 48);
        };
        return sum(halves[0] & below(count)) + sum(halves[1] & below(std::max(count - 8, 0)));
    }

    int32_t longLength(int32_t i) const {
        return std::lower_bound(
                   longs_.begin(), longs_.end(), i,
                   [](const Long& entry, int32_t range) { return entry.range < range; })
            ->length;
    }

    Group* groups_;
    std::unique_ptr<Group[]> owned_;
    std::vector<Long> longs_;
    int32_t count_;
};

// The keys of ranges that follow one another, one packed word a range (KeyedStartsList), as the
// ranges a sort compares.
struct KeysOfRanges {
    const FollowingRanges& ranges;
    const uint32_t* keys;

    [[gnu::always_inline]] TextRange operator[](int32_t i) const {
        const int32_t start = ranges.start(i) + KeyedStartsList::keyOffset(keys[i]);
        return {start, start + KeyedStartsList::keyLength(keys[i])};
    }
    void fetch(int32_t i) const {
        ranges.fetch(i);
        __builtin_prefetch(&keys[i]);
    }
};

} // namespace runemill
