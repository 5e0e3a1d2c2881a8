// The replace-all exports: a search lists every match, then one rewrite replaces them all. The
// list may pass what one list block holds (a long text of short matches); the text changes only
// once every match is known and the new text is known to fit, so a replace-all is whole or,
// short of memory or room, not done at all.
#include "Block.h"
#include "LiteralSearch.h"
#include "MatchChain.h"
#include "MatchShares.h"
#include "Patterns.h"
#include "Replace.h"
#include "runemill_blocks.h"
#include "runemill_patterns.h"
#include "runemill_replace.h"
#include "runemill_search.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

using runemill::MatchChain;
using runemill::YieldCounter;

struct Replacement {
    const uint8_t* bytes;
    int32_t length;
    const uint8_t* mask;

    bool valid() const { return length == 0 || (bytes && length > 0); }
};

bool rangeInText(RmHandle text, int32_t start, const int32_t* end) {
    return text && end && start >= 0 && start <= *end && *end <= GetBlockSize(text);
}

// How a search over the range went: whether it could run, where it ended and whether the
// callback stopped it there.
struct Searched {
    bool ran;
    int32_t stop;
    bool stopped;
};

// Runs search over the locked text into a match list, then replaces every match and moves end
// by the size change, which is also answered in delta. An empty list goes to the writer only
// when writeEmptyList asks: nothing found is then false. Nothing, with errno set and the text
// and end unchanged, when the search could not run (EINVAL), its list could not grow (ENOMEM)
// or the replacement could not be made (see replaceMatches).
template <class Search>
std::optional<RmBool> replaceFound(RmHandle* text, const Replacement& replacement,
                                   bool writeEmptyList, int32_t* end, int32_t& delta,
                                   Search search) {
    MatchChain matches;
    if (!matches.allocated()) {
        errno = ENOMEM;
        return std::nullopt;
    }
    Searched searched;
    {
        const runemill::LockedText locked(*text);
        searched = search(locked.bytes(), matches);
    }
    if (!searched.ran) {
        errno = EINVAL;
        return std::nullopt;
    }
    // A search that ended early without a stop could not list the rest: replacing what it
    // found would leave the text half done.
    if (searched.stop < *end && !searched.stopped) {
        errno = ENOMEM;
        return std::nullopt;
    }
    const int32_t before = GetBlockSize(*text);
    if (matches.pairs() > 0) {
        if (!runemill::replaceMatches(text, matches, replacement.bytes, replacement.length,
                                      replacement.mask))
            return std::nullopt;
    } else if (writeEmptyList && replacement.length > 0) {
        errno = 0;
        return RmBool(0);
    }
    delta = GetBlockSize(*text) - before;
    *end += delta;
    return RmBool(1);
}

// Every match of a search that can run, as forEachMatch finds them, appended to the list.
template <class Search>
Searched listMatches(const Search& search, const uint8_t* text, int32_t start, int32_t end,
                     MatchChain& list, intptr_t context, RmYieldCallback callback) {
    YieldCounter counter(context, callback);
    const int32_t stop =
        runemill::forEachMatch(search, text, start, end, counter,
                               [&](runemill::Match m) { return list.append(m.start, m.end); });
    return {true, stop, counter.stopped()};
}

} // namespace

RmBool ReplaceStrAll(RmHandle text, int32_t start, int32_t* end, const uint8_t* find,
                     int32_t findLength, int32_t, const uint8_t* replacement,
                     int32_t replacementLength, const uint8_t* replacementMask, int32_t, int32_t,
                     int32_t, const void*, int32_t* endOut, intptr_t context,
                     RmYieldCallback callback) {
    const Replacement r{replacement, replacementLength, replacementMask};
    // The handle is the caller's by value: a wildcard would hand back a new one.
    if (!endOut || !rangeInText(text, start, end) || !r.valid() ||
        runemill::maskHasWildcard(r.bytes, r.length, r.mask)) {
        errno = EINVAL;
        return 0;
    }
    int32_t delta = 0;
    const auto result =
        replaceFound(&text, r, true, end, delta, [&](const uint8_t* bytes, MatchChain& list) {
            if (!runemill::validByteFind(bytes, start, *end, find, findLength))
                return Searched{false, start, false};
            return listMatches(runemill::ByteSearch(find, findLength), bytes, start, *end, list,
                               context, callback);
        });
    if (!result) {
        *endOut = *end;
        return 0;
    }
    *endOut += delta;
    return *result;
}

RmBool utf8_ReplaceStrAll(RmHandle* text, int32_t start, int32_t* end, const int32_t* codes,
                          int32_t count, const uint8_t* mask, const uint8_t* replacement,
                          int32_t replacementLength, const uint8_t* replacementMask,
                          const int32_t* tableFrom, const int32_t* tableTo, int32_t tableCount,
                          const int32_t* breakSet, int32_t breakCount, RmBool endBreak,
                          RmBool notInBreakList, int32_t* endOut, intptr_t context,
                          RmYieldCallback callback) {
    const Replacement r{replacement, replacementLength, replacementMask};
    if (!text || !endOut || !rangeInText(*text, start, end) || !r.valid()) {
        errno = EINVAL;
        return 0;
    }
    const runemill::FindString find{codes, count, mask};
    int32_t delta = 0;
    const auto result =
        replaceFound(text, r, false, end, delta, [&](const uint8_t* bytes, MatchChain& list) {
            if (!runemill::literalSearchRuns(bytes, start, *end, find))
                return Searched{true, *end, false}; // nothing to search: nothing found
            const runemill::LiteralSearch search(
                find, {tableFrom, tableTo, tableCount},
                {breakSet, breakCount, endBreak != 0, notInBreakList != 0});
            return listMatches(search, bytes, start, *end, list, context, callback);
        });
    if (!result) {
        *endOut = *end;
        return 0;
    }
    *endOut += delta;
    return *result;
}

RmBool utf8_ReplacePatternAll(RmHandle* text, int32_t start, int32_t* end, RmPattern parts,
                              int32_t partCount, const uint8_t* replacement,
                              int32_t replacementLength, const uint8_t* replacementMask,
                              int32_t* newEnd, intptr_t context, RmYieldCallback callback) {
    const Replacement r{replacement, replacementLength, replacementMask};
    if (!text || !newEnd || !rangeInText(*text, start, end) || !r.valid()) {
        errno = EINVAL;
        return 0;
    }
    *newEnd = *end;
    const runemill::Pattern pattern(parts, partCount);
    int32_t delta = 0;
    const auto result =
        replaceFound(text, r, false, end, delta, [&](const uint8_t* bytes, MatchChain& list) {
            if (!pattern.valid())
                return Searched{false, start, false};
            YieldCounter counter(context, callback);
            const int32_t stop = runemill::collectMatches(
                pattern, bytes, start, *end, counter, list,
                [](auto& matches, YieldCounter&, const runemill::Match& m) {
                    return matches.append(m.start, m.end);
                });
            return Searched{true, stop, counter.stopped()};
        });
    *newEnd = *end;
    return result.value_or(0);
}

RmBool BytePatternSwap(uint8_t* text, int32_t start, int32_t end, const uint8_t* find,
                       const uint8_t* replacement, int32_t length, intptr_t context,
                       RmYieldCallback callback) {
    if (start >= end || end < 0 || length < 1)
        return 1;
    if (!text || !find || !replacement || start < 0)
        return 0;
    runemill::YieldCounter counter(context, callback);
    runemill::forEachMatch(runemill::ByteSearch(find, length), text, start, end, counter,
                           [&](const runemill::Match& match) {
                               std::memcpy(text + match.start, replacement, size_t(length));
                               return true;
                           });
    return 1;
}
