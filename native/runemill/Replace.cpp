// The replacement writers and the replace table. Each export checks its text, list or records
// once; the rewrites below then trust them.
#include "Replace.h"
#include "MatchChain.h"
#include "ReplaceInPlace.h"
#include "ReplaceMasked.h"
#include "SelectionList.h"
#include "Utf8Step.h"
#include "runemill_blocks.h"
#include "runemill_replace.h"
#include "runemill_selections.h"
#include "runemill_utf8.h"

#include <cerrno>
#include <memory>
#include <new>

using runemill::Edit;

namespace {

// Every pair of a selection list replaced by one replacement.
struct PairEdits {
    // Ranges lie flat, start then end, so pair i sits at 2i and 2i + 1: with {2, 5, 9, 9}, pair 1
    // is the empty range 9 to 9. The pointers are borrowed and must outlive the rewrite.
    const int32_t* values;
    int32_t pairs;
    const uint8_t* bytes;
    int32_t length;

    int32_t size() const { return pairs; }
    Edit operator[](int32_t i) const {
        // The last field is false because a pair from a list is always replaced; only table
        // records can ask to be kept.
        return {values[2 * i], values[2 * i + 1], bytes, length, false};
    }
};

// The records of a replace table, each with its own replacement.
struct RecordEdits {
    ReplaceRecord* const* records;
    int32_t count;

    int32_t size() const { return count; }
    // Dereferences the slot unchecked, so InsertMultiple rejects null records before it builds
    // this view.
    Edit operator[](int32_t i) const {
        const ReplaceRecord& r = *records[i];
        return {r.start, r.end, r.replacement, r.length, r.kind == RmReplaceKeep};
    }
};

// The kind must say what the lengths say: the in-place passes trust it to decide where a
// replacement may be written.
bool kindAgrees(const ReplaceRecord& r) {
    // Keep passes whatever the lengths are. For any other kind, a record over 4 to 9 with 3
    // replacement bytes must say shorter, as 3 < 5. The subtraction relies on the range having
    // been checked against the text.
    return r.kind == RmReplaceKeep || r.kind == runemill::replaceKind(r.length, r.end - r.start);
}

// The values of a list that fits the text, or false.
bool listInText(RmHandle list, RmHandle text, const int32_t*& values, int32_t& count) {
    // The order matters: the pairs are read only once listValues has accepted the list and set
    // values and count.
    return runemill::listValues(list, 2, values, count) &&
           runemill::pairsOrderedWithin(values, count, 0, runemill::blockSize(text));
}

// Shared by pair lists and match chains. The new text is built in a second block, so on failure
// the caller's handle and text stay as they were.
template <class Pairs>
RmBool insertMasked(RmHandle* text, const Pairs& pairs,
                    const runemill::MaskedReplacement& replacement) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(runemill::blockBytes(*text));
    RmHandle rebuilt = runemill::buildMasked(bytes, runemill::blockSize(*text), pairs, replacement);
    if (!rebuilt)
        return 0;
    // The old block goes only after the new one exists. The handle itself changes here, so any
    // copy of the old handle is dead after success.
    DisposeBlock(*text);
    *text = rebuilt;
    return 1;
}

// A replacement with wildcards as the wildcard writer takes it: its packed characters.
class PackedReplacement {
public:
    PackedReplacement(const uint8_t* replacement, int32_t length, const uint8_t* mask)
        : characters_(new (std::nothrow) int32_t[size_t(length)]), mask_(mask) {
        if (characters_ && !utf8_StringToLongArray(replacement, 0, length, nullptr, nullptr, 0,
                                                   characters_.get(), &count_))
            characters_.reset();
    }

    // False when memory for the characters was short.
    bool valid() const { return characters_ != nullptr; }
    // The result borrows the array and the mask, so this object must stay alive while the result
    // is in use.
    runemill::MaskedReplacement masked() const { return {characters_.get(), count_, mask_}; }

private:
    std::unique_ptr<int32_t[]> characters_;
    int32_t count_ = 0;
    const uint8_t* mask_;
};

// The pairs of a match chain, each replaced by one replacement.
struct ChainEdits {
    const runemill::MatchChain& matches;
    const uint8_t* bytes;
    int32_t length;

    // The narrowing holds because replaceMatches refuses more than INT32_MAX pairs before building
    // this view.
    int32_t size() const { return int32_t(matches.pairs()); }
    Edit operator[](int32_t i) const {
        return {matches.start(i), matches.end(i), bytes, length, false};
    }
};

// Leaves why a replacement could not be made in errno and answers false.
bool refuse(int error) {
    // Returning false lets callers write "work || refuse(code)", which sets errno only when the
    // work failed.
    errno = error;
    return false;
}

} // namespace

namespace runemill {

// An empty replacement for an empty range counts as same, and for any other range as shorter.
int32_t replaceKind(int32_t length, int32_t rangeLength) {
    if (length < rangeLength)
        return RmReplaceShorter;
    return length == rangeLength ? RmReplaceSame : RmReplaceLonger;
}

// The mask has one entry per character, not per byte, so j advances once per step while p jumps by
// the character's length. Any entry other than 1 makes a wildcard; no mask or an empty replacement
// means none.
bool maskHasWildcard(const uint8_t* replacement, int32_t length, const uint8_t* mask) {
    if (!mask)
        return false;
    StepResult r;
    int32_t j = 0;
    for (int32_t p = 0; stepForward(replacement, p, length, r); p = r.next, ++j)
        if (mask[j] != 1)
            return true;
    return false;
}

bool replaceMatches(RmHandle* text, const MatchChain& matches, const uint8_t* replacement,
                    int32_t length, const uint8_t* mask) {
    const int32_t size = blockSize(*text);
    const auto* bytes = reinterpret_cast<const uint8_t*>(blockBytes(*text));
    if (maskHasWildcard(replacement, length, mask)) {
        const PackedReplacement packed(replacement, length, mask);
        if (!packed.valid())
            return refuse(ENOMEM);
        // Measuring before building keeps the two errors apart: too large is EFBIG here, and a
        // later failure to build is ENOMEM.
        if (maskedSize(bytes, size, matches, packed.masked()) > BlockSizeMax)
            return refuse(EFBIG);
        return insertMasked(text, matches, packed.masked()) || refuse(ENOMEM);
    }
    // Summed in 64 bits so that many growing matches cannot wrap. For 100 bytes, two 5-byte
    // matches and an 8-byte replacement, it gives 100 + 3 + 3 = 106.
    int64_t finalSize = size;
    for (int64_t i = 0; i < matches.pairs(); ++i)
        finalSize += length - (matches.end(i) - matches.start(i));
    if (finalSize > BlockSizeMax || matches.pairs() > INT32_MAX)
        return refuse(EFBIG);
    return rewriteInPlace(*text, ChainEdits{matches, replacement, length}) || refuse(ENOMEM);
}

} // namespace runemill

RmBool InsertStr(RmHandle* text, RmHandle list, const uint8_t* replacement,
                 int32_t replacementLength, const uint8_t* mask) {
    const int32_t* values = nullptr;
    int32_t count = 0;
    if (!text || !*text || replacementLength < 0 || (replacementLength > 0 && !replacement) ||
        !listInText(list, *text, values, count))
        return 0;
    // An empty replacement is a deletion, and is also the one case where a null replacement
    // pointer gets past the checks.
    if (replacementLength == 0)
        return DelSel(text, list);

    if (runemill::maskHasWildcard(replacement, replacementLength, mask)) {
        const PackedReplacement packed(replacement, replacementLength, mask);
        if (!packed.valid())
            return 0;
        // With wildcards, an empty list succeeds and leaves the text alone; the plain path below
        // answers 0 for it.
        return count == 0 ||
               insertMasked(text, runemill::ListPairs{values, count}, packed.masked());
    }
    if (count == 0)
        return 0;
    const PairEdits edits{values, count / 2, replacement, replacementLength};
    // The fit is tested before the rewrite, which changes the text in place.
    return runemill::editsFit(edits, runemill::blockSize(*text)) &&
           runemill::rewriteInPlace(*text, edits);
}

RmBool InsertMaskedStr(RmHandle* text, RmHandle list, const int32_t* characters, int32_t count,
                       const uint8_t* mask) {
    const int32_t* values = nullptr;
    int32_t valueCount = 0;
    if (!text || !*text || count < 0 || (count > 0 && !characters) ||
        !listInText(list, *text, values, valueCount))
        return 0;
    // No characters means deletion, as in InsertStr. Here the characters arrive already packed, so
    // no conversion is needed.
    if (count == 0)
        return DelSel(text, list);
    return valueCount == 0 ||
           insertMasked(text, runemill::ListPairs{values, valueCount}, {characters, count, mask});
}

RmBool InsertMultiple(RmHandle* text, ReplaceRecord* const* records, int32_t recordCount) {
    if (!text || !*text || !records || recordCount < 1)
        return 0;
    for (int32_t i = 0; i < recordCount; ++i)
        if (!records[i])
            return 0;
    // The ranges are checked first: the kinds are judged by range lengths, which only ranges
    // inside the text give without overflow.
    const RecordEdits edits{records, recordCount};
    if (!runemill::editsFit(edits, runemill::blockSize(*text)))
        return 0;
    // All kinds are checked before any byte moves, so one bad record leaves the whole text
    // unchanged.
    for (int32_t i = 0; i < recordCount; ++i)
        if (!kindAgrees(*records[i]))
            return 0;
    return runemill::rewriteInPlace(*text, edits);
}

RmBool iArrayToReplaceTable(RmHandle list, int32_t valueCount, RmHandle* table,
                            int32_t* recordCount) {
    if (!table || !recordCount)
        return 0;
    *table = nullptr;
    *recordCount = 0;
    // The outputs were cleared first, so every failure from here on leaves a null table and a
    // count of 0.
    const int32_t* values = nullptr;
    int32_t listCount = 0;
    if (valueCount <= 0 || valueCount % 2 != 0 ||
        !runemill::listValues(list, 2, values, listCount) || valueCount > listCount)
        return 0;
    // valueCount may take just the front of the list: 4 of 6 values make 2 records.
    const int32_t n = valueCount / 2;
    if (int64_t(n) * int64_t(sizeof(ReplaceRecord*)) > INT32_MAX)
        return 0;
    RmHandle block = NewBlockClear(int32_t(n * sizeof(ReplaceRecord*)));
    if (!block)
        return 0;
    auto* slots = static_cast<ReplaceRecord**>(LockBlock(block));
    for (int32_t i = 0; i < n; ++i) {
        // Each record starts as keep with no replacement, so it changes nothing until the caller
        // fills it in.
        slots[i] = new (std::nothrow)
            ReplaceRecord{values[2 * i], values[2 * i + 1], nullptr, 0, RmReplaceKeep};
        if (!slots[i]) {
            UnlockBlock(block);
            // Only the first i slots hold records at this point, so exactly those are deleted
            // along with the block.
            DisposeReplaceTable(block, i);
            return 0;
        }
    }
    UnlockBlock(block);
    *table = block;
    *recordCount = n;
    return 1;
}

// Pass the count the table was made with: a larger one that overruns the block is refused, and a
// smaller one leaves the remaining records undeleted. Replacement bytes are not released here;
// they stay with whoever supplied them.
RmBool DisposeReplaceTable(RmHandle table, int32_t recordCount) {
    if (!table || recordCount < 0 ||
        int64_t(recordCount) * int64_t(sizeof(ReplaceRecord*)) > GetBlockSize(table))
        return 0;
    auto* slots = reinterpret_cast<ReplaceRecord**>(runemill::blockBytes(table));
    for (int32_t i = 0; i < recordCount; ++i)
        delete slots[i];
    DisposeBlock(table);
    return 1;
}
