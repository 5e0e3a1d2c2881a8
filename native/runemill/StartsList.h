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

} // namespace runemill
