// Literal search in UTF-8 text: a find string of packed characters, some of which may be
// one-character wildcards, compared with the text's characters after they pass a translation
// table, optionally only where the match stands between break characters. Matches begin on a
// character start and never overlap when a search is repeated. The byte-exact search beside
// it compares plain bytes.
#pragma once

#include "FindString.h"
#include "SearchLoop.h"
#include "StartFilter.h"
#include "Translation.h"
#include "Utf8Step.h"
#include "YieldCounter.h"

#include <cstdint>
#include <memory>

namespace runemill {

// The whole-word test's settings. endBreak makes the text's start and the range's end count
// as break characters; notInBreakList inverts both sides of the test.
struct BreakSet {
    const int32_t* chars = nullptr;
    int32_t count = 0;
    bool endBreak = false;
    bool notInBreakList = false;

    bool active() const { return chars && count > 0; }
};

// Whether the find string matches the characters from offset, each text character passed
// through translate first; next is then the offset after the last matched character. A count
// below 1 matches without writing next.
template <class Translate>
bool compareAt(const uint8_t* text, int32_t offset, int32_t end, const FindString& find,
               const Translate& translate, int32_t& next) {
    int32_t q = offset;
    for (int32_t i = 0; i < find.count; ++i) {
        if (q >= end)
            return false;
        const int32_t character = text[q] < 0x80 ? text[q++] : readPacked(text, q, end);
        if (find.literalAt(i) && translate(character) != find.codes[i])
            return false;
    }
    if (find.count > 0)
        next = q;
    return true;
}

struct BreakSides {
    bool before;
    bool after;
};

// Whether the characters beside [matchStart, matchEnd) are break characters. Nothing at or
// after rangeEnd is read; the character before matchStart is read even when it lies before
// the searched range. Without a break set both sides answer true.
BreakSides testBreakChars(const uint8_t* text, int32_t rangeEnd, int32_t matchStart,
                          int32_t matchEnd, const TranslationTable& table, const BreakSet& breaks);

// The whole-word acceptance of a match: both sides must be breaks, after the inversion that
// notInBreakList asks for.
bool acceptsMatch(const uint8_t* text, int32_t rangeEnd, int32_t matchStart, int32_t matchEnd,
                  const TranslationTable& table, const BreakSet& breaks);

// A prepared literal search. One step is one byte offset examined.
class LiteralSearch {
public:
    LiteralSearch(const FindString& find, const TranslationTable& table, const BreakSet& breaks);

    // The first accepted match that begins in [start, end).
    SearchOutcome findNext(const uint8_t* text, int32_t start, int32_t end, YieldCounter& counter,
                           Match& match) const;

    // The last accepted match that begins in [start, end - count]; every match is judged
    // against the range end.
    SearchOutcome findPrevious(const uint8_t* text, int32_t start, int32_t end,
                               YieldCounter& counter, Match& match) const;

private:
    // Whether a match that the step from start finds begins at p.
    bool matchesAt(const uint8_t* text, int32_t start, int32_t p, int32_t end, int32_t& next) const;
    bool comparesAt(const uint8_t* text, int32_t p, int32_t end, int32_t& next) const;

    FindString find_;
    CharTranslation translate_;
    BreakSet breaks_;
    StartFilter filter_;
    // Without a table or wildcards, and with every find character well formed, a match is
    // these bytes.
    std::unique_ptr<uint8_t[]> exact_;
    int32_t exactLength_ = 0;
};

// Whether a literal search over [start, end) has anything to search; one that has not finds
// nothing.
inline bool literalSearchRuns(const uint8_t* text, int32_t start, int32_t end,
                              const FindString& find) {
    return text && start >= 0 && end >= start && end >= 1 && find.valid();
}

// Whether a byte-exact search for find over [start, end) can run at all.
inline bool validByteFind(const uint8_t* text, int32_t start, int32_t end, const uint8_t* find,
                          int32_t findLength) {
    return text && start >= 0 && start <= end && end >= 1 && find && findLength >= 1 &&
           findLength <= end - start;
}

// A prepared byte-exact search (length >= 1). One step is one offset tried.
class ByteSearch {
public:
    ByteSearch(const uint8_t* find, int32_t length) : find_(find), length_(length) {}

    SearchOutcome findNext(const uint8_t* text, int32_t start, int32_t end, YieldCounter& counter,
                           Match& match) const;

private:
    const uint8_t* find_;
    int32_t length_;
};

} // namespace runemill
