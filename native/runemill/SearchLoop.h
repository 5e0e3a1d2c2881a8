// What every search hands back, and the loop that repeats a search over a range: the next
// search starts where the previous match ended, so matches never overlap, and one character
// further on after an empty match, so the loop always ends.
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

// Hands every match search finds in [start, end) to onMatch, left to right, which answers
// false to stop (the match not taken). One step per match besides the search's own. Answers
// the offset where the work ended: end, or earlier after a stop.
template <class Search, class OnMatch>
int32_t forEachMatch(const Search& search, const uint8_t* text, int32_t start, int32_t end,
                     YieldCounter& counter, OnMatch onMatch) {
    int32_t p = start;
    while (p < end) {
        Match match{};
        switch (search.findNext(text, p, end, counter, match)) {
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

} // namespace runemill
