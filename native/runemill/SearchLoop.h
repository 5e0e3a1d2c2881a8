// What every search hands back, and the loop that repeats a search over a range: the next
// search starts where the previous match ended, so matches never overlap, and one character
// further on after an empty match, so the loop always ends. A CR LF pair is one line break to
// that step: no empty match is taken between its CR and its LF.
#pragma once

#include "Utf8Step.h"
#include "YieldCounter.h"

#include <cstdint>

namespace runemill {

struct Match {
    int32_t start;
    int32_t end;
};

// Stopped: the callback asked to stop; the match then holds the offset the search had reached
// as both start and end.
enum class SearchOutcome { Found, NotFound, Stopped };

// Whether at falls between a CR and the LF after it (0 < at < end).
inline bool betweenCarriageReturnAndLineFeed(const uint8_t* text, int32_t at, int32_t end) {
    return at > 0 && at < end && text[at - 1] == '\r' && text[at] == '\n';
}

// One search of the loop below, from p: hands the match found to onMatch, which answers false
// to stop (the match not taken), and moves p to where the next search starts, end when no
// match is left. False when the work stops, p then where it ended. One step per match besides
// the search's own.
template <class Search, class OnMatch>
bool searchOnce(const Search& search, const uint8_t* text, int32_t& p, int32_t end,
                YieldCounter& counter, OnMatch& onMatch) {
    Match match{};
    switch (search.findNext(text, p, end, counter, match)) {
    case SearchOutcome::NotFound:
        p = end;
        return true;
    case SearchOutcome::Stopped:
        p = match.start;
        return false;
    case SearchOutcome::Found:
        break;
    }
    const bool empty = match.end == match.start;
    if (empty && betweenCarriageReturnAndLineFeed(text, match.start, end)) {
        p = match.start + 1;
        return counter.step(p);
    }
    if (!onMatch(match)) {
        p = match.start;
        return false;
    }
    if (!empty)
        p = match.end;
    else if (betweenCarriageReturnAndLineFeed(text, match.start + 1, end))
        p = match.start + 2; // over the pair as one
    else
        p = nextCharOffset(text, match.start, end);
    return counter.step(p);
}

// Hands every match search finds in [start, end) to onMatch, left to right. Answers the offset
// where the work ended: end, or earlier after a stop.
template <class Search, class OnMatch>
int32_t forEachMatch(const Search& search, const uint8_t* text, int32_t start, int32_t end,
                     YieldCounter& counter, OnMatch onMatch) {
    int32_t p = start;
    while (p < end && searchOnce(search, text, p, end, counter, onMatch)) {
    }
    return p;
}

} // namespace runemill
