// Literal and byte-exact search: the prepared searches and the search exports. The exports
// check their arguments once; the loops below then trust them.
#include "LiteralSearch.h"
#include "SelectionList.h"
#include "Utf8Chunk.h"
#include "Utf8Step.h"
#include "runemill_search.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace runemill {

namespace {

// Whether the decoded character is in the break set after translation; false when there is
// no character to decode.
bool isBreak(const uint8_t* text, bool decoded, const StepResult& r, const TranslationTable& table,
             const BreakSet& breaks) {
    // decoded is tested first because r describes a character only after a successful step. The
    // character is translated before the lookup, so the break set is compared with what the table
    // produces, not with the raw text.
    return decoded &&
           inList(maskChar(packChar(text + r.start, r.length), table), breaks.chars, breaks.count);
}

} // namespace

BreakSides testBreakChars(const uint8_t* text, int32_t rangeEnd, int32_t matchStart,
                          int32_t matchEnd, const TranslationTable& table, const BreakSet& breaks) {
    if (!breaks.active())
        return {true, true};
    BreakSides sides{};
    StepResult r;
    // The edge is offset 0, not the start of the searched range. In a search over [10, 50), a
    // match at 10 is judged by the character that ends just before byte 10, and endBreak plays no
    // part.
    if (matchStart == 0)
        sides.before = breaks.endBreak;
    else
        sides.before = isBreak(text, stepBack(text, matchStart, rangeEnd, r), r, table, breaks);
    // The range end counts as the edge even where the text goes on behind it, so endBreak answers
    // here and no byte from rangeEnd on is decoded.
    if (matchEnd == rangeEnd)
        sides.after = breaks.endBreak;
    else
        sides.after = isBreak(text, stepForward(text, matchEnd, rangeEnd, r), r, table, breaks);
    return sides;
}

bool acceptsMatch(const uint8_t* text, int32_t rangeEnd, int32_t matchStart, int32_t matchEnd,
                  const TranslationTable& table, const BreakSet& breaks) {
    // This return must come before the inversion below. Without a break set testBreakChars answers
    // true for both sides, and notInBreakList would turn that into a refusal of every match.
    if (!breaks.active())
        return true;
    const BreakSides sides = testBreakChars(text, rangeEnd, matchStart, matchEnd, table, breaks);
    // The inversion applies to each side, not to the joint answer: a match with a break on one
    // side and none on the other is refused in both modes. With endBreak set, the inverted test
    // also refuses a match that touches offset 0 or the range end.
    if (breaks.notInBreakList)
        return !sides.before && !sides.after;
    return sides.before && sides.after;
}

namespace {

// A packed character that the forward step reads back from its bytes alone, whatever follows
// them: an ASCII character or a well-formed sequence. A byte that begins no well-formed
// character is one only when the bytes after it do not complete a sequence.
bool wellFormed(int32_t code) {
    const int32_t length = packedLength(code);
    uint8_t bytes[4];
    writePacked(bytes, code);
    // A lone byte of 0x80 or more is refused because its meaning depends on what follows. A find
    // of the single byte 0xC3 must not match the first half of the text bytes C3 A9, which a plain
    // byte comparison would allow.
    return charLength(bytes, length) == length && (length > 1 || bytes[0] < 0x80);
}

} // namespace

// Decides once whether matches can be tested with a single memcmp against exact_. While exact_
// stays null, comparesAt takes the character-by-character path, so leaving early costs speed but
// changes no result.
LiteralSearch::LiteralSearch(const FindString& find, const TranslationTable& table,
                             const BreakSet& breaks)
    : find_(find), translate_(table), breaks_(breaks), filter_(find, table) {
    // With an active table, text characters that differ from the find's bytes may still match
    // after translation, so no fixed byte string can stand for the find.
    if (!find_.valid() || table.active())
        return;
    // A single wildcard or ill-formed character rules out the byte comparison for the whole find
    // string.
    for (int32_t i = 0; i < find_.count; ++i)
        if (!find_.literalAt(i) || !wellFormed(find_.codes[i]))
            return;
    // A packed character takes at most four bytes, so this is an upper bound; exactLength_ counts
    // the bytes really used. The count is widened before the multiplication so that the product is
    // not formed in 32 bits.
    exact_.reset(new (std::nothrow) uint8_t[size_t(find_.count) * 4]);
    if (!exact_)
        return; // every candidate is then compared character by character
    for (int32_t i = 0; i < find_.count; ++i) {
        const uint32_t c = uint32_t(find_.codes[i]);
        // A packed character keeps its first byte in the lowest eight bits, so taking the low byte
        // first restores text order: 0xA9C3 is stored as C3, then A9.
        for (int32_t b = 0; b < packedLength(int32_t(c)); ++b)
            exact_[size_t(exactLength_++)] = uint8_t(c >> (8 * b));
    }
}

// Tests the find string alone, without the character-start and break tests that matchesAt puts
// around it. Both paths set next to the offset after the match.
bool LiteralSearch::comparesAt(const uint8_t* text, int32_t p, int32_t end, int32_t& next) const {
    if (!exact_)
        return compareAt(text, p, end, find_, translate_, next);
    // The length test must come first: it keeps memcmp from reading at or past end.
    if (end - p < exactLength_ || std::memcmp(text + p, exact_.get(), size_t(exactLength_)) != 0)
        return false;
    next = p + exactLength_;
    return true;
}

// The order matters: comparesAt supplies next, which acceptsMatch needs as the match end. A match
// refused by its break characters has already written next, so callers may use next only after a
// true answer. p must lie below end, since text[p] is read at once.
bool LiteralSearch::matchesAt(const uint8_t* text, int32_t start, int32_t p, int32_t end,
                              int32_t& next) const {
    // A continuation byte begins a match only where it is a character of its own.
    return (!isContinuation(text[p]) || beginsCharacter(text, start, p, end)) &&
           comparesAt(text, p, end, next) &&
           acceptsMatch(text, end, p, next, translate_.table(), breaks_);
}

SearchOutcome LiteralSearch::findNext(const uint8_t* text, int32_t start, int32_t end,
                                      YieldCounter& counter, Match& match) const {
    // Offsets that cannot begin a match are passed over in runs, each run shorter than the
    // steps left before the next callback, so the callbacks fall where a byte-by-byte scan
    // would make them.
    int32_t p = start;
    // Each pass examines one run and charges the counter for exactly the offsets it covered. If
    // the run starts at 0 with 100 steps left and the filter stops at offset 40, a refused
    // candidate moves p to 41 and 41 steps are charged.
    while (p < end) {
        const int32_t from = p;
        // The minimum is taken before the addition, so limit cannot pass end and the sum cannot
        // overflow near the top of the int32_t range.
        const int32_t limit = p + std::min(counter.stepsToCallback(), end - p);
        p = filter_.next(text, p, limit, end);
        // p equal to limit means that the run held no candidate; the offset at limit belongs to
        // the next run.
        if (p < limit) {
            int32_t next = 0;
            if (matchesAt(text, start, p, end, next)) {
                if (p > from)
                    counter.steps(p - from, p); // fewer than the steps left: no callback
                match = {p, next};
                return SearchOutcome::Found;
            }
            // The refused candidate counts as examined. Without this step the next pass would stop
            // at the same offset again.
            ++p;
        }
        // On a stop p is the first offset not yet examined, and the empty match {p, p} carries it
        // to the caller.
        if (!counter.steps(p - from, p)) {
            match = {p, p};
            return SearchOutcome::Stopped;
        }
    }
    return SearchOutcome::NotFound;
}

SearchOutcome LiteralSearch::findPrevious(const uint8_t* text, int32_t start, int32_t end,
                                          YieldCounter& counter, Match& match) const {
    // Each find character needs at least one byte, so no match can begin after end - count: with
    // end 20 and three characters the scan starts at 17. Multi-byte characters may still make a
    // match there too long, which the comparison against end detects.
    for (int32_t p = end - find_.count; p >= start; --p) {
        int32_t next = 0;
        // The filter goes first because it is the cheaper refusal; matchesAt decodes and compares.
        if (filter_.passes(text, p, end) && matchesAt(text, start, p, end, next)) {
            match = {p, next};
            return SearchOutcome::Found;
        }
        // p itself is done, so the counter and the stopped match both get p - 1, the next offset
        // down.
        if (!counter.step(p - 1)) {
            match = {p - 1, p - 1};
            return SearchOutcome::Stopped;
        }
    }
    return SearchOutcome::NotFound;
}

namespace {

// The first offset from p to last where the find bytes stand, or null; nothing past
// last + length - 1 is read. Sixteen offsets at a time are candidates where their first,
// second and last bytes agree with the find's, and only candidates are compared further: no
// setup per call, which matters when matches come every few bytes.
const uint8_t* firstOccurrence(const uint8_t* p, const uint8_t* last, const uint8_t* find,
                               int32_t length) {
    // A single byte has no second byte for the masks below to compare, so find[1] must not be
    // read.
    if (length == 1)
        return static_cast<const uint8_t*>(std::memchr(p, find[0], size_t(last - p + 1)));
    // The masks compare bytes 0, 1 and length - 1; a candidate then compares those between.
    const size_t rest = length > 3 ? size_t(length - 3) : 0;
    // The loop runs while p and the fifteen offsets after it are all at or before last. The third
    // load then ends at last + length - 1 at the furthest, which is the read limit promised above.
    // For a length of 2 the second and third masks test the same byte.
    for (; last - p >= kChunkBytes - 1; p += kChunkBytes) {
        uint32_t candidates = ChunkBytes(p).equal(find[0]) & ChunkBytes(p + 1).equal(find[1]) &
                              ChunkBytes(p + length - 1).equal(find[length - 1]);
        // Bits are taken from the lowest up, so the leftmost occurrence is returned. For a mask of
        // binary 10100 the candidates are p + 2 and then p + 4, as each round clears the lowest
        // set bit.
        for (; candidates; candidates &= candidates - 1) {
            const uint8_t* at = p + __builtin_ctz(candidates);
            if (rest == 0 || std::memcmp(at + 2, find + 2, rest) == 0)
                return at;
        }
    }
    // Fewer than sixteen offsets remain, too few for a full chunk, so they are tried singly.
    for (; p <= last; ++p)
        if (p[0] == find[0] && std::memcmp(p + 1, find + 1, size_t(length - 1)) == 0)
            return p;
    return nullptr;
}

} // namespace

SearchOutcome ByteSearch::findNext(const uint8_t* text, int32_t start, int32_t end,
                                   YieldCounter& counter, Match& match) const {
    // Windows of candidate offsets, each no longer than the steps left before the callback.
    const int32_t last = end - length_;
    int32_t p = start;
    while (p <= last) {
        // A window limits where a match may begin, not where it ends. With a window of offsets 0
        // to 99, a five-byte find at 99 is found although its bytes reach 103, so no match is lost
        // between two windows.
        const int32_t window = std::min(counter.stepsToCallback(), last - p + 1);
        if (const uint8_t* hit = firstOccurrence(text + p, text + p + window - 1, find_, length_)) {
            const int32_t at = int32_t(hit - text);
            if (at > p)
                counter.steps(at - p, at); // fewer than the steps left: no callback
            match = {at, at + length_};
            return SearchOutcome::Found;
        }
        p += window;
        if (!counter.steps(window, p)) {
            match = {p, p};
            return SearchOutcome::Stopped;
        }
    }
    return SearchOutcome::NotFound;
}

} // namespace runemill

namespace {

using runemill::BreakSet;
using runemill::FindString;
using runemill::LiteralSearch;
using runemill::Match;
using runemill::SearchOutcome;
using runemill::TranslationTable;
using runemill::validByteFind;
using runemill::YieldCounter;

// The find block of the UTF-8 searches, as the exports receive it.
struct FindBlock {
    const uint8_t* text;
    // utf8_FindStrNth moves this forward to the end of the previous match; the rest of the block
    // stays as received.
    int32_t start;
    int32_t end;
    FindString find;
    TranslationTable table;
    BreakSet breaks;

    // An empty range with end at 1 or more passes this test; the search then simply finds nothing.
    bool valid() const { return runemill::literalSearchRuns(text, start, end, find); }
    LiteralSearch search() const { return LiteralSearch(find, table, breaks); }
    // Where a repeated search that cannot run reports it stopped: it gave up the whole range.
    int32_t endOfRange() const { return start < end ? end : start; }
};

// Gathers the arguments without checking them, so each export must consult valid() or make its own
// tests before searching. The break characters are kept as a pointer into the caller's array.
FindBlock findBlock(const uint8_t* text, int32_t start, int32_t end, const int32_t* codes,
                    int32_t count, const uint8_t* mask, const int32_t* tableFrom,
                    const int32_t* tableTo, int32_t tableCount, const int32_t* breakSet,
                    int32_t breakCount, RmBool endBreak, RmBool notInBreakList) {
    return {text,
            start,
            end,
            {codes, count, mask},
            {tableFrom, tableTo, tableCount},
            {breakSet, breakCount, endBreak != 0, notInBreakList != 0}};
}

// The forward search with its preset outputs: (0, end) unless a match is found.
bool findFirst(const FindBlock& block, const LiteralSearch& search, YieldCounter& counter,
               int32_t& matchStart, int32_t& matchEnd) {
    matchStart = 0;
    matchEnd = block.end;
    Match match{};
    // Validity is tested before the text is touched. A search stopped by the callback leaves the
    // same (0, end) as one that found nothing, so the caller cannot tell the two apart from these
    // outputs.
    if (!block.valid() ||
        search.findNext(block.text, block.start, block.end, counter, match) != SearchOutcome::Found)
        return false;
    matchStart = match.start;
    matchEnd = match.end;
    return true;
}

RmBool compareSubstring(const uint8_t* text, int32_t offset, int32_t end, const int32_t* codes,
                        int32_t count, const uint8_t* mask, const int32_t* tableFrom,
                        const int32_t* tableTo, int32_t tableCount, int32_t* next) {
    // codes may be null when count is below 1. Such a call answers true and leaves next as it was,
    // because compareAt then has nothing to compare.
    if (!text || offset < 0 || !next || (count > 0 && !codes))
        return 0;
    const runemill::TranslationTable table{tableFrom, tableTo, tableCount};
    return runemill::compareAt(
        text, offset, end, {codes, count, mask},
        [&table](int32_t c) { return runemill::maskChar(c, table); }, *next);
}

} // namespace

RmBool utf8_CompareSubstring(const uint8_t* text, int32_t offset, int32_t end, const int32_t* codes,
                             int32_t count, const uint8_t* mask, const int32_t* tableFrom,
                             const int32_t* tableTo, int32_t tableCount, int32_t* next) {
    return compareSubstring(text, offset, end, codes, count, mask, tableFrom, tableTo, tableCount,
                            next);
}

// Gives the same answers as utf8_CompareSubstring, since both pass their arguments unchanged to
// one helper.
RmBool utf8_CompareSelString(const uint8_t* text, int32_t offset, int32_t end, const int32_t* codes,
                             int32_t count, const uint8_t* mask, const int32_t* tableFrom,
                             const int32_t* tableTo, int32_t tableCount, int32_t* next) {
    return compareSubstring(text, offset, end, codes, count, mask, tableFrom, tableTo, tableCount,
                            next);
}

void utf8_TestBreakChars(const uint8_t* text, int32_t rangeEnd, int32_t matchStart,
                         int32_t matchEnd, const int32_t* tableFrom, const int32_t* tableTo,
                         int32_t tableCount, const int32_t* breakSet, int32_t breakCount,
                         RmBool endBreak, RmBool* before, RmBool* after) {
    if (!before || !after)
        return;
    // The inversion is fixed to false because this export reports the two sides as they are;
    // acceptsMatch is where notInBreakList takes effect.
    const BreakSet breaks{breakSet, breakCount, endBreak != 0, false};
    runemill::BreakSides sides{true, true};
    if (breaks.active()) {
        // Offsets matter only with an active break set. Bad ones then give false for both sides,
        // whereas without a break set the answer is true for both whatever the offsets are.
        const bool valid =
            text && matchStart >= 0 && matchStart <= matchEnd && matchEnd <= rangeEnd;
        sides = valid ? runemill::testBreakChars(text, rangeEnd, matchStart, matchEnd,
                                                 {tableFrom, tableTo, tableCount}, breaks)
                      : runemill::BreakSides{false, false};
    }
    *before = sides.before;
    *after = sides.after;
}

RmBool utf8_FindStr(const uint8_t* text, int32_t start, int32_t end, const int32_t* codes,
                    int32_t count, const uint8_t* mask, const int32_t* tableFrom,
                    const int32_t* tableTo, int32_t tableCount, const int32_t* breakSet,
                    int32_t breakCount, RmBool endBreak, RmBool notInBreakList, int32_t* matchStart,
                    int32_t* matchEnd, intptr_t context, RmYieldCallback callback) {
    if (!matchStart || !matchEnd)
        return 0;
    const FindBlock block = findBlock(text, start, end, codes, count, mask, tableFrom, tableTo,
                                      tableCount, breakSet, breakCount, endBreak, notInBreakList);
    YieldCounter counter(context, callback);
    // The search is prepared before findFirst tests the block, so preparing it has to cope with an
    // invalid find string.
    return findFirst(block, block.search(), counter, *matchStart, *matchEnd);
}

RmBool utf8_FindStrPrev(const uint8_t* text, int32_t start, int32_t end, const int32_t* codes,
                        int32_t count, const uint8_t* mask, const int32_t* tableFrom,
                        const int32_t* tableTo, int32_t tableCount, const int32_t* breakSet,
                        int32_t breakCount, RmBool endBreak, RmBool notInBreakList,
                        int32_t* matchStart, int32_t* matchEnd, intptr_t context,
                        RmYieldCallback callback) {
    if (!matchStart || !matchEnd)
        return 0;
    *matchStart = 0;
    *matchEnd = start;
    const FindBlock block = findBlock(text, start, end, codes, count, mask, tableFrom, tableTo,
                                      tableCount, breakSet, breakCount, endBreak, notInBreakList);
    // Leaves when the find has more characters than the range has bytes: for [10, 12) and three
    // characters, 10 > 9. The presets (0, start) remain.
    if (!block.valid() || start > end - count)
        return 0;
    YieldCounter counter(context, callback);
    Match match{};
    // Both a stop and a missing match return 0 with the presets in place; the offset of the stop
    // is not passed on.
    if (block.search().findPrevious(text, start, end, counter, match) != SearchOutcome::Found)
        return 0;
    *matchStart = match.start;
    *matchEnd = match.start;
    return 1;
}

RmBool utf8_FindStrNth(const uint8_t* text, int32_t start, int32_t end, const int32_t* codes,
                       int32_t count, const uint8_t* mask, const int32_t* tableFrom,
                       const int32_t* tableTo, int32_t tableCount, const int32_t* breakSet,
                       int32_t breakCount, RmBool endBreak, RmBool notInBreakList, int32_t* n,
                       int32_t* matchStart, int32_t* matchEnd, intptr_t context,
                       RmYieldCallback callback) {
    if (!n || !matchStart || !matchEnd)
        return 0;
    *matchEnd = start;
    // Asking for no match succeeds at once: n becomes -1, matchEnd is start, and matchStart is not
    // written.
    if (*n <= 0) {
        *n = -1;
        return 1;
    }
    FindBlock block = findBlock(text, start, end, codes, count, mask, tableFrom, tableTo,
                                tableCount, breakSet, breakCount, endBreak, notInBreakList);
    const LiteralSearch search = block.search();
    // One counter serves all the searches, so the callback rhythm runs on from match to match
    // instead of starting afresh.
    YieldCounter counter(context, callback);
    int32_t searches = 0;
    bool found = false;
    while (searches < *n) {
        ++searches;
        // matchEnd doubles as the loop's position, so it must be read here before findFirst
        // overwrites it with its preset. Starting at the previous match's end keeps the matches
        // from overlapping.
        block.start = *matchEnd;
        found = findFirst(block, search, counter, *matchStart, *matchEnd);
        // The callback may also stop the loop right after a match. found is then still true, and
        // the outputs hold that match although fewer than n were reached.
        if (!found || !counter.step(*matchEnd))
            break;
    }
    *n = searches - 1;
    // n now holds the searches made, less one. Asked for 3, it is 2 both when the third match is
    // found and when only two exist; the return value tells these apart. A stop after the second
    // match gives n = 1 and returns 1.
    return found;
}

RmBool utf8_CountStrAll(const uint8_t* text, int32_t start, int32_t end, const int32_t* codes,
                        int32_t count, const uint8_t* mask, const int32_t* tableFrom,
                        const int32_t* tableTo, int32_t tableCount, const int32_t* breakSet,
                        int32_t breakCount, RmBool endBreak, RmBool notInBreakList,
                        int32_t* matchCount, int32_t* stop, intptr_t context,
                        RmYieldCallback callback) {
    if (!matchCount || !stop)
        return 0;
    const FindBlock block = findBlock(text, start, end, codes, count, mask, tableFrom, tableTo,
                                      tableCount, breakSet, breakCount, endBreak, notInBreakList);
    *matchCount = 0;
    *stop = block.endOfRange();
    // Bad arguments return 0 here, so the one case left for the next test is start and end both 0,
    // which is a successful count of zero.
    if (!text || start < 0 || end < start || !block.find.valid())
        return 0;
    if (!block.valid())
        return 1; // an empty text holds no match
    int32_t found = 0;
    YieldCounter counter(context, callback);
    *stop = runemill::forEachMatch(block.search(), text, start, end, counter, [&](Match) {
        ++found;
        return true;
    });
    *matchCount = found;
    return 1;
}

RmBool utf8_FindStrAll(const uint8_t* text, int32_t start, int32_t end, const int32_t* codes,
                       int32_t count, const uint8_t* mask, const int32_t* tableFrom,
                       const int32_t* tableTo, int32_t tableCount, const int32_t* breakSet,
                       int32_t breakCount, RmBool endBreak, RmBool notInBreakList, RmHandle* list,
                       int32_t* values, int32_t* stop, intptr_t context, RmYieldCallback callback) {
    if (!list || !values || !stop)
        return 0;
    const FindBlock block = findBlock(text, start, end, codes, count, mask, tableFrom, tableTo,
                                      tableCount, breakSet, breakCount, endBreak, notInBreakList);
    *list = nullptr;
    *values = 0;
    *stop = block.endOfRange();
    // The find string is not tested here: an invalid one falls to the next check and returns 1
    // with a null list, whereas utf8_CountStrAll returns 0 for it.
    if (!text || start < 0 || end < start)
        return 0;
    if (!block.valid())
        return 1;
    runemill::SelectionListBuilder builder;
    if (!builder.allocated()) {
        *stop = end;
        return 0;
    }
    YieldCounter counter(context, callback);
    *stop = runemill::forEachMatch(block.search(), text, start, end, counter,
                                   [&](Match m) { return builder.append(m.start, m.end); });
    *values = builder.values();
    *list = builder.release();
    return 1;
}

RmBool FindStr(const uint8_t* text, int32_t start, int32_t end, const uint8_t* find,
               int32_t findLength, int32_t, int32_t, int32_t, int32_t, int32_t* matchStart,
               int32_t* matchEnd, intptr_t context, RmYieldCallback callback) {
    // Refused arguments leave the outputs unwritten, unlike in utf8_FindStr, which presets them
    // first. This test also ensures the length of at least 1 that ByteSearch needs.
    if (!validByteFind(text, start, end, find, findLength) || !matchStart || !matchEnd)
        return 0;
    *matchStart = 0;
    *matchEnd = end;
    YieldCounter counter(context, callback);
    Match match{};
    switch (runemill::ByteSearch(find, findLength).findNext(text, start, end, counter, match)) {
    case SearchOutcome::Found:
        *matchStart = match.start;
        *matchEnd = match.end;
        return 1;
    // A stop reports the first offset not tried in matchEnd and leaves matchStart at 0, while a
    // search that ran to its end leaves (0, end).
    case SearchOutcome::Stopped:
        *matchEnd = match.start;
        return 0;
    case SearchOutcome::NotFound:
        break;
    }
    return 0;
}

RmBool FindStrAll(const uint8_t* text, int32_t start, int32_t end, const uint8_t* find,
                  int32_t findLength, int32_t, int32_t, int32_t, int32_t, RmHandle* list,
                  int32_t* values, int32_t* stop, intptr_t context, RmYieldCallback callback) {
    // A find longer than the range is refused here with 0 and unwritten outputs, while
    // utf8_FindStrAll answers 1 when its find string does not fit.
    if (!validByteFind(text, start, end, find, findLength) || !list || !values || !stop)
        return 0;
    runemill::SelectionListBuilder builder;
    if (!builder.allocated()) {
        *list = nullptr;
        *values = 0;
        *stop = end;
        return 0;
    }
    YieldCounter counter(context, callback);
    *stop =
        runemill::forEachMatch(runemill::ByteSearch(find, findLength), text, start, end, counter,
                               [&](Match m) { return builder.append(m.start, m.end); });
    *values = builder.values();
    *list = builder.release(true);
    return 1;
}

// The result counts from the beginning of text, not from start. Bad arguments, a missing byte and
// a stop by the callback all give -1.
int32_t FindByte(const uint8_t* text, int32_t start, int32_t end, uint8_t byte, intptr_t context,
                 RmYieldCallback callback) {
    if (!text || start < 0 || start >= end)
        return -1;
    // Windows no longer than the steps left before the callback, as in the searches.
    YieldCounter counter(context, callback);
    for (int32_t p = start; p < end;) {
        // The window has to hold at least one offset, or p would not advance; the loop relies on
        // stepsToCallback for that.
        const int32_t window = std::min(counter.stepsToCallback(), end - p);
        if (const void* hit = std::memchr(text + p, byte, size_t(window)))
            return int32_t(static_cast<const uint8_t*>(hit) - text);
        p += window;
        if (!counter.steps(window, p))
            return -1;
    }
    return -1;
}
