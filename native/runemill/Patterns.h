// Compiled text patterns, checked once per call and then matched: greedy parts without
// backtracking, forward and backward searches, and the repeated search behind count, find-all,
// key selections, pattern replacement and word tables. Each part knows for every ASCII
// character whether it is of its class, so runs of ASCII text are taken without a table
// search, many bytes at a time where the class allows; any other character is looked up by
// binary search in the part's sorted table. A pattern serves one text at a time, which does
// not change while it is searched.
#pragma once

#include "AsciiClass.h"
#include "LongArrays.h"
#include "SearchLoop.h"
#include "Utf8Step.h"
#include "YieldCounter.h"
#include "runemill_patterns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace runemill {

class PartMatcher {
public:
    PartMatcher() = default;
    explicit PartMatcher(const PatternPartRecord& part);

    // A part needs a table of at least one character.
    static bool usable(const PatternPartRecord* part);

    // Takes characters of the class from offset, as many as the maximum allows, and never gives
    // one back. True when minimum <= taken <= maximum, with next after the characters taken.
    bool match(const uint8_t* text, int32_t offset, int32_t end, int32_t& next) const;

    // The byte every match must begin with when the part takes at least one character and its
    // class is one character that no continuation byte begins; -1 otherwise.
    int leadingByte() const;

    // Whether the part fails at once at a character that begins with byte b: it needs at least
    // one character, and b is an ASCII character outside its class.
    bool refusesStart(uint8_t b) const { return minimum_ >= 1 && b < 0x80 && !ascii_.contains(b); }

private:
    const int32_t* table_ = nullptr;
    int32_t count_ = 0;
    int32_t minimum_ = 0;
    int32_t maximum_ = 0;
    bool matchIn_ = true;
    AsciiClass ascii_; // the ASCII characters of the class
};

class Pattern {
public:
    // Checks the compiled pattern: at least one part, no null record and no empty part.
    Pattern(RmPattern parts, int32_t partCount);

    // An equal pattern for another thread: throws std::bad_alloc when memory is short.
    Pattern(const Pattern& other);
    Pattern(Pattern&& other) noexcept = default;
    Pattern& operator=(const Pattern&) = delete;

    // False for a refused pattern, and when memory for it is short.
    bool valid() const { return valid_; }

    // The whole pattern at offset. True with next at the match end; false with next after the
    // first character at offset, where a search goes on.
    bool matchAt(const uint8_t* text, int32_t offset, int32_t end, int32_t& next) const;

    // The first match that begins in [start, end); one step per offset tried. Stopped leaves
    // the offset reached as both ends of match.
    SearchOutcome findNext(const uint8_t* text, int32_t start, int32_t end, YieldCounter& counter,
                           Match& match) const;

    // The match with the greatest start in [start, end); one step per candidate.
    SearchOutcome findPrevious(const uint8_t* text, int32_t start, int32_t end,
                               YieldCounter& counter, Match& match) const;

private:
    // Moves p to the first occurrence of byte in [p, end), scanning in runs that end before the
    // next callback is due so the callbacks fall where a byte-by-byte scan would make them.
    // False when there is none (p = end) or the callback asked to stop (p where it stopped).
    static bool skipToByte(const uint8_t* text, int32_t& p, int32_t end, uint8_t byte,
                           YieldCounter& counter);

    std::unique_ptr<PartMatcher[]> parts_;
    int32_t count_ = 0;
    int skipByte_ = -1;
    AsciiClass refusedStart_; // bytes at which every attempt fails after one character
    bool valid_ = false;
};

// The matching loops are here so that the repeated searches inline them; they are forced
// inline because the word loop of a long text runs through them once per word.

[[gnu::always_inline]] inline bool PartMatcher::match(const uint8_t* text, int32_t offset,
                                                      int32_t end, int32_t& next) const {
    int32_t taken = 0;
    int32_t q = offset;
    // [offset, q) holds the characters taken.
    while (q < end && taken < maximum_) {
        // A run of ASCII characters of the class, the common case.
        const int32_t run = ascii_.runEnd(text, q, q + std::min(end - q, maximum_ - taken), end);
        taken += run - q;
        q = run;
        if (q == end || taken == maximum_ || text[q] < 0x80)
            break; // an ASCII character here is not of the class
        int32_t after = q;
        int32_t index;
        if (binarySearchLongs(table_, count_, readPacked(text, after, end), index) != matchIn_)
            break;
        ++taken;
        q = after;
    }
    next = q;
    return minimum_ <= taken && taken <= maximum_;
}

[[gnu::always_inline]] inline bool Pattern::matchAt(const uint8_t* text, int32_t offset,
                                                    int32_t end, int32_t& next) const {
    int32_t q = offset;
    for (int32_t i = 0; i < count_; ++i) {
        if (!parts_[i].match(text, q, end, q)) {
            next = offset < end && text[offset] < 0x80 ? offset + 1
                                                       : nextCharOffset(text, offset, end);
            return false;
        }
    }
    next = q;
    return true;
}

inline bool Pattern::skipToByte(const uint8_t* text, int32_t& p, int32_t end, uint8_t byte,
                                YieldCounter& counter) {
    while (p < end) {
        const int32_t from = p;
        const int32_t limit = p + std::min(counter.stepsToCallback(), end - p);
        if (const void* hit = std::memchr(text + p, byte, size_t(limit - p))) {
            p = int32_t(static_cast<const uint8_t*>(hit) - text);
            if (p > from)
                counter.steps(p - from, p); // fewer than the steps left: no callback
            return true;
        }
        p = limit;
        if (!counter.steps(p - from, p))
            return false;
    }
    return false;
}

[[gnu::always_inline]] inline SearchOutcome Pattern::findNext(const uint8_t* text, int32_t start,
                                                              int32_t end, YieldCounter& counter,
                                                              Match& match) const {
    int32_t p = start;
    if (skipByte_ >= 0 && !skipToByte(text, p, end, uint8_t(skipByte_), counter)) {
        match = {p, p};
        return p < end ? SearchOutcome::Stopped : SearchOutcome::NotFound;
    }
    while (p < end) {
        // Offsets where the first part fails at once are passed over in runs, each shorter than
        // the steps left before the next callback, so the callbacks fall where one step per
        // attempt would make them.
        const int32_t from = p;
        const int32_t limit = p + std::min(counter.stepsToCallback(), end - p);
        p = refusedStart_.runEnd(text, p, limit, end);
        if (p > from && !counter.steps(p - from, p)) {
            match = {p, p};
            return SearchOutcome::Stopped;
        }
        if (p == limit)
            continue;
        int32_t next = 0;
        if (matchAt(text, p, end, next)) {
            match = {p, next};
            return SearchOutcome::Found;
        }
        p = next;
        if (!counter.step(p)) {
            match = {p, p};
            return SearchOutcome::Stopped;
        }
    }
    return SearchOutcome::NotFound;
}

} // namespace runemill
