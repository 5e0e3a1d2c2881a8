// The replace-all exports: a search lists the matches, then one rewrite replaces them all.
#include "Block.h"
#include "LiteralSearch.h"
#include "Replace.h"
#include "runemill_blocks.h"
#include "runemill_patterns.h"
#include "runemill_replace.h"
#include "runemill_search.h"

#include <cstring>
#include <optional>

namespace {

struct Replacement {
    const uint8_t* bytes;
    int32_t length;
    const uint8_t* mask;

    bool valid() const { return length == 0 || (bytes && length > 0); }
};

bool rangeInText(RmHandle text, int32_t start, const int32_t* end) {
    return text && end && start >= 0 && start <= *end && *end <= GetBlockSize(text);
}

// Runs search over the locked text, then replaces the matches it listed and moves end by the
// size change, which is also answered in delta. An empty list goes to the writer only when
// writeEmptyList asks, for the caller whose result is then the writer's. Nothing when the
// search failed: the text and end are then unchanged.
template <class Search>
std::optional<RmBool> replaceFound(RmHandle* text, const Replacement& replacement,
                                   bool writeEmptyList, int32_t* end, int32_t& delta,
                                   Search search) {
    RmHandle list = nullptr;
    int32_t values = 0;
    RmBool found;
    {
        const runemill::LockedText locked(*text);
        found = search(locked.bytes(), list, values);
    }
    if (!found) {
        DisposeBlock(list);
        return std::nullopt;
    }
    const int32_t before = GetBlockSize(*text);
    RmBool result = 1;
    if (values > 0 || writeEmptyList)
        result = InsertStr(text, list, replacement.bytes, replacement.length, replacement.mask);
    DisposeBlock(list);
    delta = GetBlockSize(*text) - before;
    *end += delta;
    return result;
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
        runemill::maskHasWildcard(r.bytes, r.length, r.mask))
        return 0;
    int32_t delta = 0;
    const auto result = replaceFound(
        &text, r, true, end, delta, [&](const uint8_t* bytes, RmHandle& list, int32_t& values) {
            int32_t stop = 0;
            return FindStrAll(bytes, start, *end, find, findLength, 0, 0, 0, 0, &list, &values,
                              &stop, context, callback);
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
    if (!text || !endOut || !rangeInText(*text, start, end) || !r.valid())
        return 0;
    int32_t delta = 0;
    const auto result = replaceFound(
        text, r, false, end, delta, [&](const uint8_t* bytes, RmHandle& list, int32_t& values) {
            int32_t stop = 0;
            return utf8_FindStrAll(bytes, start, *end, codes, count, mask, tableFrom, tableTo,
                                   tableCount, breakSet, breakCount, endBreak, notInBreakList,
                                   &list, &values, &stop, context, callback);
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
    if (!text || !newEnd || !rangeInText(*text, start, end) || !r.valid())
        return 0;
    *newEnd = *end;
    int32_t delta = 0;
    const auto result = replaceFound(
        text, r, false, end, delta, [&](const uint8_t* bytes, RmHandle& list, int32_t& values) {
            int32_t stop = 0;
            return utf8_FindPatternAll(bytes, start, *end, parts, partCount, &list, &values, &stop,
                                       context, callback);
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
