// A match list of matches that follow one another, each beginning where the one before ends, as
// lines do: their starts alone and the end of the last, half the memory of their pairs. It takes
// no match that does not follow the one before, and says so.
#pragma once

#include "SelectionList.h"

#include <cstdint>

namespace runemill {

class StartsList {
public:
    // The lists of the shares of a search into this one (MatchShares.h).
    using Share = StartsList;

    explicit StartsList(int32_t initialBytes = kListStepBytes) : starts_(initialBytes) {}

    bool allocated() const { return starts_.allocated(); }
    // The matches taken.
    int32_t values() const { return starts_.values(); }
    // Whether a match was refused for not following the one before.
    bool broken() const { return broken_; }

    // False when the match does not follow, or the list cannot take it and the end after it.
    bool append(int32_t start, int32_t end) {
        if (!follows(start) || !roomFor(1) || !starts_.append(&start, 1))
            return false;
        end_ = end;
        return true;
    }

    // The matches of a share from its match from on, all or none.
    bool append(const StartsList& share, int32_t from) {
        const int32_t count = share.values() - from;
        if (count <= 0)
            return true;
        if (!follows(*share.starts_.valuesFrom(from)) || !roomFor(count) ||
            !starts_.append(share.starts_.valuesFrom(from), count))
            return false;
        end_ = share.end_;
        return true;
    }

    bool reserve(int32_t more) { return starts_.reserve(more); }
    void discard() { starts_.discard(); }

    // Hands the block over: the starts and the end of the last match, count + 1 values for count
    // matches; a null handle for no match. Every append left room for the end.
    RmHandle release() {
        if (values() > 0)
            starts_.append(&end_, 1);
        return starts_.release();
    }

private:
    bool follows(int32_t start) {
        if (values() > 0 && start != end_)
            broken_ = true;
        return !broken_;
    }

    // Room for count more and the end after them, which keeps a value of the block free.
    bool roomFor(int32_t count) {
        return int64_t(values()) + count < mostListValues() && starts_.reserve(count + 1);
    }

    SelectionListBuilder starts_;
    int32_t end_ = 0;
    bool broken_ = false;
};

// A StartsList of records with the key found in each, kept beside as one packed word a record
// (packedKey): where the key begins in its record and its length. It takes no record without a
// key, nor one whose key lies too far in or is too long to pack, and says so as it says of a
// record that does not follow.
class KeyedStartsList {
public:
    using Share = class KeyedShareList;

    explicit KeyedStartsList(int32_t initialBytes = kListStepBytes)
        : records_(initialBytes), keys_(initialBytes) {}

    bool allocated() const { return records_.allocated() && keys_.allocated(); }
    int32_t values() const { return records_.values(); }
    bool broken() const { return records_.broken() || refused_; }

    // A record and its key, which lies in it.
    bool append(int32_t start, int32_t end, int32_t keyStart, int32_t keyEnd) {
        const int64_t packed = packedKey(keyStart - start, keyEnd - keyStart);
        if (packed < 0)
            return refuse();
        const auto key = int32_t(packed);
        return keys_.reserve(1) && records_.append(start, end) && keys_.append(&key, 1);
    }

    bool append(const KeyedStartsList& share, int32_t from) {
        return keys_.reserve(share.values() - from) && records_.append(share.records_, from) &&
               keys_.append(share.keys_, from);
    }

    // Takes no record found without a key.
    bool refuse() {
        refused_ = true;
        return false;
    }

    bool reserve(int32_t more) { return records_.reserve(more) && keys_.reserve(more); }
    void discard() {
        records_.discard();
        keys_.discard();
    }

    // Hands both blocks over: the records' starts as StartsList::release, and their keys.
    RmHandle release(RmHandle& keys) {
        keys = keys_.release();
        return records_.release();
    }

    // A key offset bytes into its record and length bytes long as one word, or -1 when either is
    // 65,536 or more.
    static int64_t packedKey(int32_t offset, int32_t length) {
        return offset >= 0 && offset < kPackedMost && length >= 0 && length < kPackedMost
                   ? int64_t(offset) << 16 | length
                   : -1;
    }
    static int32_t keyOffset(uint32_t packed) { return int32_t(packed >> 16); }
    static int32_t keyLength(uint32_t packed) { return int32_t(packed & 0xFFFF); }

private:
    static constexpr int32_t kPackedMost = 1 << 16;

    StartsList records_;
    SelectionListBuilder keys_;
    bool refused_ = false;
};

// The list of a share of a search (MatchShares.h), whose first records, until the search of the
// whole range meets it, may be pieces of records: one without a key found before the list took
// any is passed over, so that the share goes on to where the whole search meets it.
class KeyedShareList : public KeyedStartsList {
public:
    using KeyedStartsList::KeyedStartsList;

    bool refuse() { return values() == 0 || KeyedStartsList::refuse(); }
};

} // namespace runemill
