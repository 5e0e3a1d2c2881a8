// Text pattern matching and its exports.
#include "Patterns.h"

#include "LongArrays.h"
#include "MatchShares.h"
#include "SelectionList.h"
#include "StartsList.h"
#include "Utf8Step.h"
#include "runemill_patterns.h"

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

namespace runemill {

// Turns a caller's part records into matchers and runs them over a byte range of UTF-8 text: one
// comparison, one search in either direction, or a walk over all matches. The pattern exports
// build a Pattern first and search only when it is valid. The searches give their outputs harmless
// values before they check range and pattern, so a refused call leaves nothing undefined. Lists
// grow in a local builder and pass to the caller by release at the end. collectMatches may run
// copies of a record function on several threads, so such a function writes only to the list and
// counter handed to it.
PartMatcher::PartMatcher(const PatternPartRecord& part)
    : table_(part.table), count_(part.count), minimum_(part.minimum),
      maximum_(part.maximum == 0 ? INT32_MAX : part.maximum), matchIn_(part.match != 0),
      ascii_([&part](uint8_t c) {
          // Only whether the byte was found counts here, so index is dropped. Comparing with
          // part.match turns the answer round for a part that matches what its table does not
          // name.
          int32_t index;
          return binarySearchLongs(part.table, part.count, c, index) == (part.match != 0);
      }) {}

// Must hold before a PartMatcher is built from a record: the constructor hands the table to a
// search, and leadingByte reads its first value.
bool PartMatcher::usable(const PatternPartRecord* part) {
    return part && part->table && part->count >= 1;
}

// The one byte a match of this part can begin with, or -1 when no single byte is certain. With
// minimum 0 the part may match nothing and the text go on with another byte, and a part that
// matches outside its table rules out a value instead of naming one. A table holding only 0x41,
// with minimum 1, gives 65.
int PartMatcher::leadingByte() const {
    const uint8_t lead = uint8_t(table_[0]);
    return count_ == 1 && minimum_ >= 1 && matchIn_ && !isContinuation(lead) ? lead : -1;
}

Pattern::Pattern(RmPattern parts, int32_t partCount) {
    if (!parts || partCount < 1)
        return;
    // All records are checked before any is read, so one unusable part refuses the whole pattern.
    for (int32_t i = 0; i < partCount; ++i)
        if (!PartMatcher::usable(parts[i]))
            return;
    parts_.reset(new (std::nothrow) PartMatcher[size_t(partCount)]);
    if (!parts_)
        return;
    for (int32_t i = 0; i < partCount; ++i)
        parts_[i] = PartMatcher(*parts[i]);
    // Reached only with the matchers in place. The skip byte and the refused starts come from the
    // first part alone, since that is the part a match begins with; valid_ is set last, so that no
    // early return leaves a pattern that claims to be usable.
    count_ = partCount;
    skipByte_ = parts_[0].leadingByte();
    const PartMatcher& first = parts_[0];
    refusedStart_ = AsciiClass([&first](uint8_t b) { return first.refusesStart(b); });
    valid_ = true;
}

// A deep copy, so that each thread of a shared search has matchers of its own. Unlike the
// constructor from records, it throws std::bad_alloc when memory is short; MatchShare::run copies
// inside its try and marks the share failed. An invalid pattern copies to an invalid one without
// parts.
Pattern::Pattern(const Pattern& other)
    : parts_(other.valid_ ? new PartMatcher[size_t(other.count_)] : nullptr), count_(other.count_),
      skipByte_(other.skipByte_), refusedStart_(other.refusedStart_), valid_(other.valid_) {
    if (valid_)
        std::copy_n(other.parts_.get(), count_, parts_.get());
}

// Tries each character start from the right and takes the first that matches, so the match has the
// rightmost start, not the greatest length. For one or more "a" in "aab", offset 2 fails and
// offset 1 gives [1, 2), where a forward search gives [0, 2). An empty range finds nothing.
SearchOutcome Pattern::findPrevious(const uint8_t* text, int32_t start, int32_t end,
                                    YieldCounter& counter, Match& match) const {
    for (int32_t p = end - 1; p >= start; --p) {
        // A match must not begin inside a character; such offsets are passed over without a step.
        if (!beginsCharacter(text, start, p, end))
            continue;
        int32_t next = 0;
        if (matchAt(text, p, end, next)) {
            match = {p, next};
            return SearchOutcome::Found;
        }
        // The callback is told the offset due next, and after a stop match carries that offset as
        // an empty range, not a match.
        if (!counter.step(p - 1)) {
            match = {p - 1, p - 1};
            return SearchOutcome::Stopped;
        }
    }
    return SearchOutcome::NotFound;
}

} // namespace runemill

using runemill::Match;
using runemill::PartMatcher;
using runemill::Pattern;
using runemill::SearchOutcome;
using runemill::SelectionListBuilder;
using runemill::YieldCounter;

namespace {

// An empty range is valid, but a null text is not, even for one. The length of the text is not
// known here, so the caller must keep end within it.
bool validRange(const uint8_t* text, int32_t start, int32_t end) {
    return text && start >= 0 && start <= end;
}

} // namespace

RmBool utf8_CompareRangePart(const PatternPartRecord* part, const uint8_t* text, int32_t offset,
                             int32_t end, int32_t* next) {
    // usable comes first, because the matcher built below reads the record without checking it
    // again.
    if (!PartMatcher::usable(part) || !validRange(text, offset, end) || !next)
        return 0;
    return PartMatcher(*part).match(text, offset, end, *next);
}

RmBool utf8_CompareRangePattern(const uint8_t* text, int32_t offset, int32_t end, RmPattern parts,
                                int32_t partCount, int32_t* next) {
    if (!validRange(text, offset, end) || !next)
        return 0;
    // No parts means the empty pattern: it matches at offset without taking a byte, so offset 5
    // gives next 5. Pattern itself refuses a count of 0, hence the case ahead of it; the searches
    // below answer 0 for such a pattern.
    if (partCount == 0) {
        *next = offset;
        return 1;
    }
    const Pattern pattern(parts, partCount);
    return pattern.valid() && pattern.matchAt(text, offset, end, *next);
}

namespace {

// One match searched forward or backward; continueAt is where the next search in the same
// direction starts (the range's far end when there is none).
RmBool findOneMatch(bool forward, const uint8_t* text, int32_t start, int32_t end, RmPattern parts,
                    int32_t partCount, int32_t* matchStart, int32_t* matchEnd, int32_t* continueAt,
                    intptr_t context, RmYieldCallback callback) {
    // Set before the checks, so that a caller looping on continueAt reaches the far end after a
    // refused or fruitless call too.
    if (continueAt)
        *continueAt = forward ? end : start;
    const Pattern pattern(parts, partCount);
    if (!validRange(text, start, end) || !matchStart || !matchEnd || !continueAt ||
        !pattern.valid())
        return 0;
    YieldCounter counter(context, callback);
    Match match{};
    const SearchOutcome outcome = forward ? pattern.findNext(text, start, end, counter, match)
                                          : pattern.findPrevious(text, start, end, counter, match);
    // Not found and stopped look the same to the caller: 0, matchStart and matchEnd untouched,
    // continueAt at the far end. The offset at which a stop came is dropped.
    if (outcome != SearchOutcome::Found)
        return 0;
    *matchStart = match.start;
    *matchEnd = match.end;
    *continueAt = forward ? match.end : match.start;
    return 1;
}

} // namespace

RmBool utf8_FindPattern(const uint8_t* text, int32_t start, int32_t end, RmPattern parts,
                        int32_t partCount, int32_t* matchStart, int32_t* matchEnd,
                        int32_t* continueAt, intptr_t context, RmYieldCallback callback) {
    return findOneMatch(true, text, start, end, parts, partCount, matchStart, matchEnd, continueAt,
                        context, callback);
}

// To walk backward, pass continueAt as the next end. With "ab" in "abab" the first call gives [2,
// 4) and continueAt 2, the next, with end 2, gives [0, 2) and continueAt 0, and the range is then
// empty.
RmBool utf8_FindPatternPrev(const uint8_t* text, int32_t start, int32_t end, RmPattern parts,
                            int32_t partCount, int32_t* matchStart, int32_t* matchEnd,
                            int32_t* continueAt, intptr_t context, RmYieldCallback callback) {
    return findOneMatch(false, text, start, end, parts, partCount, matchStart, matchEnd, continueAt,
                        context, callback);
}

// Counts on the calling thread alone, with no list. The answer is 1 even when the callback stopped
// the work; count then covers only the matches found before the offset in stop.
RmBool utf8_CountPatternAll(const uint8_t* text, int32_t start, int32_t end, RmPattern parts,
                            int32_t partCount, int32_t* count, int32_t* stop, intptr_t context,
                            RmYieldCallback callback) {
    const Pattern pattern(parts, partCount);
    if (!count || !stop)
        return 0;
    *count = 0;
    *stop = end;
    if (!validRange(text, start, end) || !pattern.valid())
        return 0;
    YieldCounter counter(context, callback);
    int32_t found = 0;
    *stop = runemill::forEachMatch(pattern, text, start, end, counter, [&found](const Match&) {
        ++found;
        return true;
    });
    *count = found;
    return 1;
}

// Lists the matches as start and end values in turn, so values is twice the number of matches:
// three matches give 6. A stop or a full list still answers 1 with what was gathered, and stop
// tells where the work ended.
RmBool utf8_FindPatternAll(const uint8_t* text, int32_t start, int32_t end, RmPattern parts,
                           int32_t partCount, RmHandle* list, int32_t* values, int32_t* stop,
                           intptr_t context, RmYieldCallback callback) {
    const Pattern pattern(parts, partCount);
    if (!list || !values || !stop)
        return 0;
    *list = nullptr;
    *values = 0;
    *stop = end;
    if (!validRange(text, start, end) || !pattern.valid())
        return 0;
    SelectionListBuilder matches;
    if (!matches.allocated())
        return 0;
    YieldCounter counter(context, callback);
    *stop =
        runemill::collectMatches(pattern, text, start, end, counter, matches,
                                 [](SelectionListBuilder& list, YieldCounter&, const Match& match) {
                                     // A false from append, when the list takes no more, ends the
                                     // search with this match left out.
                                     return list.append(match.start, match.end);
                                 });
    *values = matches.values();
    *list = matches.release();
    return 1;
}

// Keeps the matches in a StartsList rather than as pairs. follow stays 1 as long as the list is
// not broken, so read it before relying on the matches lying one directly after the other.
RmBool utf8_FindPatternStarts(const uint8_t* text, int32_t start, int32_t end, RmPattern parts,
                              int32_t partCount, RmHandle* list, int32_t* count, RmBool* follow,
                              int32_t* stop, intptr_t context, RmYieldCallback callback) {
    const Pattern pattern(parts, partCount);
    if (!list || !count || !follow || !stop)
        return 0;
    *list = nullptr;
    *count = 0;
    *follow = 1;
    *stop = end;
    if (!validRange(text, start, end) || !pattern.valid())
        return 0;
    runemill::StartsList matches;
    if (!matches.allocated())
        return 0;
    YieldCounter counter(context, callback);
    *stop = runemill::collectMatches(pattern, text, start, end, counter, matches,
                                     [](auto& list, YieldCounter&, const Match& match) {
                                         // The list is auto because this runs both on the
                                         // StartsList and on the lists of the shares, whose type
                                         // is StartsList::Share.
                                         return list.append(match.start, match.end);
                                     });
    *count = matches.values();
    *follow = !matches.broken();
    *list = matches.release();
    return 1;
}

RmBool utf8_FindKeyPatternStarts(const uint8_t* text, int32_t start, int32_t end,
                                 RmPattern recordParts, int32_t recordCount, RmPattern keyParts,
                                 int32_t keyCount, RmHandle* starts, RmHandle* keys, int32_t* count,
                                 RmBool* follow, int32_t* stop, intptr_t context,
                                 RmYieldCallback callback) {
    const Pattern records(recordParts, recordCount);
    // Not const, since it is moved into the record function below.
    Pattern keyPattern(keyParts, keyCount);
    if (!starts || !keys || !count || !follow || !stop)
        return 0;
    *starts = *keys = nullptr;
    *count = 0;
    *follow = 1;
    *stop = end;
    if (!validRange(text, start, end) || !records.valid() || !keyPattern.valid())
        return 0;
    runemill::KeyedStartsList matches;
    if (!matches.allocated())
        return 0;
    YieldCounter counter(context, callback);
    // A record without a key is not taken: the records taken then no longer follow one another.
    auto keyed = [text, keyPattern = std::move(keyPattern)](auto& list, YieldCounter& steps,
                                                            const Match& record) {
        Match key{};
        // The key is looked for only inside its record, and the first one found counts. The search
        // counts on the steps handed in, not on the captured thread's counter, so a stop also
        // reaches a search within a long record.
        switch (keyPattern.findNext(text, record.start, record.end, steps, key)) {
        case SearchOutcome::NotFound:
            return list.refuse();
        // False leaves the record out: whether it has a key is not known yet.
        case SearchOutcome::Stopped:
            return false;
        case SearchOutcome::Found:
            break;
        }
        return list.append(record.start, record.end, key.start, key.end);
    };
    *stop = runemill::collectMatches(records, text, start, end, counter, matches, std::move(keyed));
    *count = matches.values();
    *follow = !matches.broken();
    *starts = matches.release(*keys);
    return 1;
}

// Lists four values for each record with a key, the key's range before the record's: a record [10,
// 30) with its key at [12, 15) adds 12, 15, 10, 30. values is thus four times the number of
// records taken.
RmBool utf8_FindKeyPatternAll(const uint8_t* text, int32_t start, int32_t end,
                              RmPattern recordParts, int32_t recordCount, RmPattern keyParts,
                              int32_t keyCount, RmHandle* list, int32_t* values, int32_t* stop,
                              intptr_t context, RmYieldCallback callback) {
    const Pattern records(recordParts, recordCount);
    Pattern keys(keyParts, keyCount);
    if (!list || !values || !stop)
        return 0;
    *list = nullptr;
    *values = 0;
    *stop = end;
    if (!validRange(text, start, end) || !records.valid() || !keys.valid())
        return 0;
    SelectionListBuilder selections;
    if (!selections.allocated())
        return 0;
    YieldCounter counter(context, callback);
    // The key pattern goes with each copy of the record function, one per thread.
    auto keyOf = [text, keys = std::move(keys)](SelectionListBuilder& list, YieldCounter& steps,
                                                const Match& record) {
        Match key{};
        switch (keys.findNext(text, record.start, record.end, steps, key)) {
        case SearchOutcome::NotFound:
            return true; // a record without a key is passed over
        case SearchOutcome::Stopped:
            // Unlike a missing key, a stop must end the loop, or the record would be passed over
            // as if it had none.
            return false;
        case SearchOutcome::Found:
            break;
        }
        return list.append(key.start, key.end, record.start, record.end);
    };
    *stop =
        runemill::collectMatches(records, text, start, end, counter, selections, std::move(keyOf));
    *values = selections.values();
    *list = selections.release();
    return 1;
}
