// Compiled text patterns, checked once per call and then matched: greedy parts without
// backtracking, forward and backward searches, and the repeated search behind count, find-all,
// key selections, pattern replacement and word tables. Each part keeps its ASCII members in a
// bit set so that most characters need no table search; any other character is looked up by
// binary search in the part's sorted table.
#pragma once

#include "LiteralSearch.h"
#include "YieldCounter.h"
#include "runemill_patterns.h"

#include <cstdint>
#include <memory>

namespace runemill {

// The offset after the character at or after offset; end when none fits before end.
int32_t nextCharOffset(const uint8_t* text, int32_t offset, int32_t end);

class PartMatcher {
public:
    PartMatcher() = default;
    explicit PartMatcher(const PatternPartRecord& part);

    // A part needs a table of at least one character.
    static bool usable(const PatternPartRecord* part);

    // Takes characters of the class from offset, as many as the maximum allows, and never gives
    // one back. True when minimum <= taken <= maximum, with next after the characters taken;
    // false without touching next when a character cannot be read.
    bool match(const uint8_t* text, int32_t offset, int32_t end, int32_t& next) const;

    // The byte every match must begin with when the part takes at least one character and its
    // class is one character; -1 otherwise.
    int leadingByte() const;

private:
    const int32_t* table_ = nullptr;
    int32_t count_ = 0;
    int32_t minimum_ = 0;
    int32_t maximum_ = 0;
    bool matchIn_ = true;
    uint64_t ascii_[2] = {0, 0};
};

class Pattern {
public:
    // Checks the compiled pattern: at least one part, no null record and no empty part.
    Pattern(RmPattern parts, int32_t partCount);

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

    // Hands every match of [start, end) to onMatch, left to right, each search starting at the
    // previous match's end. Unlike a literal search a pattern can match nothing, so after an
    // empty match the next search starts one character further on, and the loop always ends.
    // onMatch answers false to stop, the match not taken. Answers the offset where the work
    // ended: end, or earlier after a stop.
    template <class OnMatch>
    int32_t forEachMatch(const uint8_t* text, int32_t start, int32_t end, YieldCounter& counter,
                         OnMatch onMatch) const {
        int32_t p = start;
        while (p < end) {
            Match match{};
            switch (findNext(text, p, end, counter, match)) {
            case SearchOutcome::NotFound:
                return end;
            case SearchOutcome::Stopped:
                return match.start;
            case SearchOutcome::Found:
                break;
            }
            if (!onMatch(match))
                return match.start;
            p = match.end > match.start ? match.end : nextCharOffset(text, match.start, end);
            if (!counter.step(p))
                break;
        }
        return p;
    }

private:
    std::unique_ptr<PartMatcher[]> parts_;
    int32_t count_ = 0;
    int skipByte_ = -1;
    bool valid_ = false;
};

} // namespace runemill
