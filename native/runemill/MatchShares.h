// Finding every match of a long range on several threads. Each search of the loop starts where
// the one before it ended, so the matches follow from where the first search starts. The range
// is cut into shares, which the threads of Workers.h take one at a time; each share runs the
// loop from its own first offset and keeps the offsets of some of the searches it starts; the
// loop of the whole range has met a share once it starts a search at one of those offsets, and
// from there on finds what the share found. Joining the shares in order, the calling thread runs
// the loop itself only where it has not met the next share yet, so the list is the one a single
// loop would build, whatever the pattern. Matches near the start of a line usually meet at the
// next search.
//
// Shares pay only where matches come close together: a share's last search runs on into the
// next share until it finds a match. The calling thread therefore first searches a stretch on
// its own, and shares out the rest only when it found matches close together there.
#pragma once

#include "SearchLoop.h"
#include "SelectionList.h"
#include "Workers.h"
#include "YieldCounter.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <vector>

namespace runemill {

// The stretch searched before the range is shared out, and the matches it must hold.
constexpr int32_t kProbeBytes = 1 << 20;
constexpr int32_t kProbeMatches = 256;

// Bytes per thread below which a thread is not worth starting, and bytes per share.
constexpr int64_t kBytesPerMatchWorker = int64_t(1) << 21;
constexpr int32_t kMatchShareBytes = 1 << 20;

// Bytes a share's list starts with.
constexpr int32_t kShareListBytes = 1 << 18;

// A share keeps the starts of its first searches and of every such number of searches after:
// the loop of the whole range meets a share at one of its first searches nearly always, and
// once the two loops start a search at the same offset they go on in step, so that the loop
// meets a later kept start within that many searches. A start per match would cost as much
// memory as the matches.
constexpr int32_t kShareStartsEvery = 64;

// A share's searches: where each started and how many values its list held before it.
struct SearchStart {
    int32_t offset;
    int32_t values;
};

// One share of the range, searched on the thread that takes it, into a list of its own.
template <class List> struct MatchShare {
    Slice range;
    List list{kShareListBytes};
    std::vector<SearchStart> starts;
    int32_t reached = 0; // where the next search starts, or where a failure stopped it
    bool failed = false;

    // Search and record are copied first: a pattern keeps what it classified last, so each
    // thread needs its own. The steps are the thread's share of the job's (Workers.h).
    template <class Search, class Record>
    void run(const Search& search, const uint8_t* text, int32_t end, const Record& record,
             YieldCounter& steps, const std::atomic<bool>& cancelled) {
        reached = range.first;
        try {
            const Search ownSearch = search;
            Record ownRecord = record;
            auto onMatch = [&](const Match& match) { return ownRecord(list, steps, match); };
            for (int32_t searches = 0;
                 reached < range.last && !cancelled.load(std::memory_order_relaxed); ++searches) {
                if (searches < kShareStartsEvery || searches % kShareStartsEvery == 0)
                    starts.push_back({reached, list.values()});
                if (!searchOnce(ownSearch, text, reached, end, steps, onMatch)) {
                    failed = true;
                    return;
                }
            }
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    }

    // The first search at or after offset, starts.size() when there is none.
    size_t searchFrom(int32_t offset) const {
        return size_t(
            std::lower_bound(starts.begin(), starts.end(), offset,
                             [](const SearchStart& s, int32_t o) { return s.offset < o; }) -
            starts.begin());
    }
};

// Hands every match of search in [start, end) to record(list, counter, match), left to right,
// which appends what the list keeps and answers false to stop (the match not taken). The list
// is a SelectionListBuilder, a MatchChain or a StartsList; a share's list is its List::Share,
// so record takes either. Answers where the work ended, as forEachMatch does.
template <class Search, class List, class Record>
int32_t collectMatches(const Search& search, const uint8_t* text, int32_t start, int32_t end,
                       YieldCounter& counter, List& list, Record record) {
    int32_t found = 0;
    auto onMatch = [&](const Match& match) {
        ++found;
        return record(list, counter, match);
    };
    int32_t p = start;
    const int32_t probeEnd = start + std::min(end - start, kProbeBytes);
    while (p < probeEnd)
        if (!searchOnce(search, text, p, end, counter, onMatch))
            return p;
    const int32_t workers =
        found < kProbeMatches ? 1 : workersFor(int64_t(end) - p, kBytesPerMatchWorker);
    if (workers == 1)
        return forEachMatch(search, text, p, end, counter, onMatch);

    const int32_t count = blockCount(end - p, kMatchShareBytes);
    using Share = MatchShare<typename List::Share>;
    const std::unique_ptr<Share[]> shares(new (std::nothrow) Share[size_t(count)]);
    if (!shares)
        return forEachMatch(search, text, p, end, counter, onMatch);
    for (int32_t share = 0; share < count; ++share) {
        const Slice cut = blockOf(end - p, share, kMatchShareBytes);
        shares[size_t(share)].range = {p + cut.first, p + cut.last};
    }
    // The first share is the calling thread's, searched into the list. A list that takes no more
    // cancels the others; a stop asked through the callback, wherever the calling thread is,
    // stops them all.
    std::atomic<bool> cancelled{false};
    bool stopped = false;
    runBlocks(workers, count, counter, [&](int32_t share, YieldCounter& steps) {
        if (share > 0) {
            shares[size_t(share)].run(search, text, end, record, steps, cancelled);
            return;
        }
        while (p < shares[0].range.last && !stopped)
            stopped = !searchOnce(search, text, p, end, counter, onMatch);
        cancelled = stopped;
    });
    if (stopped || counter.stopped())
        return p;

    int64_t more = 0;
    for (int32_t share = 1; share < count; ++share)
        more += shares[size_t(share)].list.values();
    // A list that cannot take a share's matches (they would pass what one list block holds, or
    // memory is short) makes the loop go on alone from there: the list then ends exactly where
    // a single loop's would. The reservation only saves growing; a failure shows in the appends.
    list.reserve(int32_t(std::min<int64_t>(more, INT32_MAX)));
    for (int32_t share = 1; share < count && p < end; ++share) {
        Share& next = shares[size_t(share)];
        size_t met = next.searchFrom(p);
        while (p < next.range.last && (met == next.starts.size() || next.starts[met].offset != p)) {
            if (!searchOnce(search, text, p, end, counter, onMatch))
                return p;
            met = next.searchFrom(p);
        }
        if (p >= next.range.last)
            continue;
        const int32_t from = next.starts[met].values;
        if (!list.append(next.list, from))
            break;
        // The share's matches are in the list now: its own copy goes, so that the shares and
        // the list never hold two copies of all matches. A step a match taken over.
        const int32_t taken = next.list.values() - from;
        next.list.discard();
        p = next.reached;
        if (next.failed)
            break;
        if (!counter.batchTo(taken / 2, [p] { return p; }))
            return p;
    }
    return forEachMatch(search, text, p, end, counter, onMatch);
}

} // namespace runemill
