#include "filters/pattern/cQNFSortPattern.h"

#include "common/Universals.h"
#include "core/text/BlockLock.h"
#include "core/text/binding/LimitErrors.h"
#include "core/text/binding/RunemillPatterns.h"
#include "core/text/binding/RunemillSelections.h"
#include "core/text/binding/RunemillSorting.h"
#include "core/text/binding/TranslationTable.h"
#include "core/text/binding/YieldSteps.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/CopyTarget.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"
#include "filters/pattern/PatternRun.h"
#include "filters/pattern/RecordPlacement.h"

#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace {

using Runemill::kKeySelectionRecordFirst;
using Runemill::kKeySelectionValues;
using Runemill::kSelectionValues;

// The library refused to sort a list of records the search just made: the text stays as it was,
// and the user learns that nothing was sorted.
[[noreturn]] void throwSortFailed() {
    Universals::ThrowError("Sort Pattern Error: the records could not be sorted.");
}

using Lists = std::vector<std::shared_ptr<osMemoryBlock>>;

// Frees a list. A large block's pages would be kept for the next large block, beside the text
// the sort is still placing: cut to nothing first, the block gives them back to the system.
void giveUp(std::shared_ptr<osMemoryBlock>& list) {
    if (list)
        list->SetSize(0);
    list.reset();
}

void giveUp(Lists& lists) {
    for (auto& list : lists)
        giveUp(list);
    lists.clear();
}

std::span<const int32_t> valuesOf(const BlockReadLock& lock) {
    const std::string_view bytes = lock.text();
    return {reinterpret_cast<const int32_t*>(bytes.data()), bytes.size() / sizeof(int32_t)};
}

// Where the records of the lists of the search stand in [start, finish); none for lists out of
// text order, records that leave the range, and after a stop.
std::optional<RecordPlacement::Layout> layoutOf(const Lists& lists, int32_t recordValues,
                                                int32_t rangeFirst, int32_t start, int32_t finish,
                                                Runemill::YieldSteps& steps) {
    std::deque<BlockReadLock> locks;
    std::vector<std::span<const int32_t>> values;
    for (const auto& list : lists)
        values.push_back(valuesOf(locks.emplace_back(*list)));
    return RecordPlacement::Layout::Of(values, recordValues, rangeFirst, start, finish, steps);
}

// Cuts key selections down to their key ranges, one (start, end) pair after the other, and
// gives the rest of the block back. After a stop the block holds nothing of use.
void keepKeysOnly(osMemoryBlock& keySelections, Runemill::YieldSteps& steps) {
    int32_t keys = 0;
    {
        const BlockLock lock(keySelections);
        auto* values = reinterpret_cast<int32_t*>(lock.bytes().data());
        keys = int32_t(lock.bytes().size() / (sizeof(int32_t) * size_t(kKeySelectionValues)));
        Runemill::YieldSteps::Batch batch(steps);
        for (int32_t key = 0; key < keys && batch.step(values[2 * size_t(key)]); ++key) {
            values[2 * size_t(key)] = values[size_t(key) * kKeySelectionValues];
            values[2 * size_t(key) + 1] = values[size_t(key) * kKeySelectionValues + 1];
        }
    }
    keySelections.SetSize(keys * 2 * int32_t(sizeof(int32_t)));
}

// The order a sort made, or none after a stop; a list the library refused raises an error.
bool ordered(const Runemill::LibraryRun& run) {
    if (!run && !run.Stopped)
        throwSortFailed();
    return bool(run);
}

// Replaces [start, finish) by the records in their sorted order; finish moves by the size change.
// A stop while the records are placed leaves the text as it was.
bool reorderText(osMemoryBlock& text, int32_t start, int32_t& finish,
                 const RecordPlacement::Layout& layout, std::vector<int32_t> order,
                 Runemill::YieldSteps& steps) {
    const std::optional<int32_t> placed =
        RecordPlacement::PlaceInOrder(text, layout, std::move(order), steps);
    if (!placed)
        return false;
    finish = start + *placed;
    return true;
}

// Puts count records that follow one another, given by their starts (and keys, for a keyed
// sort) from a search over [start, finish), into their sorted order; finish moves by the size
// change. Where the records stand is kept in about a byte a record while they are ordered, in
// less memory than their starts took, which the order takes up. False after a stop, the text as
// it was.
bool placeFollowing(osMemoryBlock& text, int32_t start, int32_t& finish,
                    std::shared_ptr<osMemoryBlock>& starts, std::shared_ptr<osMemoryBlock> keys,
                    int32_t count, const std::string& from, const std::string& to,
                    Runemill::YieldSteps& steps, iYieldCallback& filter) {
    // Fewer than two records: nothing to reorder.
    if (count < 2)
        return false;
    std::optional<RecordPlacement::Layout> layout;
    {
        const BlockReadLock lock(*starts);
        layout = RecordPlacement::Layout::OfStarts(valuesOf(lock), start, finish, steps);
    }
    std::unique_ptr<int32_t[]> places;
    if (!layout ||
        !ordered(Runemill::FollowingPlaces(text, *starts, keys.get(), from, to, places, filter)))
        return false;
    giveUp(starts);
    giveUp(keys);
    const std::optional<int32_t> placed =
        RecordPlacement::PlaceAt(text, *layout, std::move(places), steps);
    if (!placed)
        return false;
    finish = start + *placed;
    return true;
}

} // namespace

cQNFSortPattern::cQNFSortPattern()
    : KeyPattern(std::make_shared<cTextPattern>()), SymbolMask(std::make_shared<cSymbolMask>()),
      RecordPattern(std::make_shared<cTextPattern>()) {
    TextPattern = RecordPattern;
}

void cQNFSortPattern::SetRecordPattern(std::shared_ptr<cTextPattern> pattern) {
    RecordPattern = pattern;
    TextPattern = std::move(pattern);
}

std::shared_ptr<cQNFilter> cQNFSortPattern::Clone() {
    auto clone = std::make_shared<cQNFSortPattern>();
    CopyTo(*clone);
    return clone;
}

auto cQNFSortPattern::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"symbolmask", &cQNFSortPattern::SymbolMask},
        Field{"keypattern", &cQNFSortPattern::KeyPattern},
        Field{"recordpattern", &cQNFSortPattern::RecordPattern},
    };
}

void cQNFSortPattern::CopyTo(cQNFilter& target) {
    cQNFReplacePattern::CopyTo(target);
    auto& sort = copyTarget<cQNFSortPattern>(target);
    storedFields().Copy(*this, sort);
    sort.TextPattern = sort.RecordPattern;
}

void cQNFSortPattern::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    cQNFilter::PropertiesToStream(streamer, node);
    storedFields().Write(streamer, node, *this);
}

void cQNFSortPattern::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    storedFields().Read(streamer, node, *this);
    TextPattern = RecordPattern;
}

void cQNFSortPattern::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                 int32_t& cursorOffset, iProgressReporter& reporter) {
    if (!hasSearch(RecordPattern, start, finish))
        return;
    const bool keyed = KeyPattern && KeyPattern->HasPattern();
    const int32_t oldFinish = finish;
    {
        RunScope run(*this, reporter, start, finish);
        const Runemill::NativePattern records = compilePattern(*RecordPattern);
        std::string from, to;
        if (SymbolMask)
            SymbolMask->GetAsMask(from, to);
        Runemill::YieldSteps steps(*this);
        const bool sorted = keyed ? sortKeyed(text, start, finish, records, from, to, steps)
                                  : sortRecords(text, start, finish, records, from, to, steps);
        steps.rethrowFailure();
        if (!sorted)
            return;
    }
    cursorOffset = AdjustOffset(text, oldFinish, finish, cursorOffset);
}

bool cQNFSortPattern::sortKeyed(osMemoryBlock& text, int32_t start, int32_t& finish,
                                const Runemill::NativePattern& records, const std::string& from,
                                const std::string& to, Runemill::YieldSteps& steps) {
    const Runemill::NativePattern keys = compilePattern(*KeyPattern);
    // Records that follow one another, as lines do, each with its key near its start, are found
    // as their starts and packed keys alone.
    std::shared_ptr<osMemoryBlock> starts, packedKeys;
    int32_t found = 0;
    bool follow = false;
    const int32_t reached = Runemill::FindKeyPatternStarts(
        text, start, finish, records, keys, starts, packedKeys, found, follow, *this);
    if (reached < 0 || (follow && reached < finish))
        return false;
    if (follow)
        return placeFollowing(text, start, finish, starts, std::move(packedKeys), found, from, to,
                              steps, *this);
    giveUp(starts);
    giveUp(packedKeys);
    std::shared_ptr<osMemoryBlock> list;
    int32_t count = 0;
    const int32_t stop =
        Runemill::FindKeyPatternAll(text, start, finish, records, keys, list, count, *this);
    // A failed or cancelled search, or fewer than two keyed records: nothing to reorder.
    if (stop < finish || !list || count < 2 * kKeySelectionValues)
        return false;
    // While the keys are sorted, where the records stand is kept in about a byte a record
    // instead of their ranges.
    const std::optional<RecordPlacement::Layout> layout =
        layoutOf({list}, kKeySelectionValues, kKeySelectionRecordFirst, start, finish, steps);
    if (!layout)
        return false;
    keepKeysOnly(*list, steps);
    std::vector<int32_t> order;
    if (steps.stopped() || !ordered(Runemill::KeyOrder(text, *list, from, to, order, *this)))
        return false;
    giveUp(list);
    return reorderText(text, start, finish, *layout, std::move(order), steps);
}

bool cQNFSortPattern::sortRecords(osMemoryBlock& text, int32_t start, int32_t& finish,
                                  const Runemill::NativePattern& records, const std::string& from,
                                  const std::string& to, Runemill::YieldSteps& steps) {
    // Records that follow one another, as lines do, are found as their starts alone.
    std::shared_ptr<osMemoryBlock> starts;
    int32_t found = 0;
    bool follow = false;
    const int32_t reached =
        Runemill::FindPatternStarts(text, start, finish, records, starts, found, follow, *this);
    if (reached < 0 || (follow && reached < finish))
        return false;
    if (follow)
        return placeFollowing(text, start, finish, starts, nullptr, found, from, to, steps, *this);
    giveUp(starts);
    std::vector<std::shared_ptr<osMemoryBlock>> lists;
    const int32_t stop = Runemill::FindPatternAllLists(text, start, finish, records, lists, *this);
    int64_t count = 0;
    for (const auto& list : lists)
        count += list->GetSize() / int32_t(sizeof(int32_t));
    // A failed or cancelled search, or fewer than two records: nothing to reorder.
    if (stop < finish || count < 2 * kSelectionValues)
        return false;
    if (lists.size() == 1) {
        const std::optional<RecordPlacement::Layout> layout =
            layoutOf(lists, kSelectionValues, 0, start, finish, steps);
        if (!layout)
            return false;
        std::vector<int32_t> order;
        if (!ordered(Runemill::SelectionOrder(text, *lists.front(), from, to, order, *this)))
            return false;
        giveUp(lists);
        return reorderText(text, start, finish, *layout, std::move(order), steps);
    }
    // More records than one list holds, with text between them, are sorted list by list and
    // merged. Records that compare equal then keep the order of their lists, which gives the text
    // one sort would give only when they hold the same bytes: without a case table.
    if (Runemill::TranslationTable(from, to).usable())
        Runemill::ThrowTooManyRecords(kSelectionValues);
    for (const auto& list : lists)
        if (!ordered(Runemill::SortSelections(text, *list, from, to, *this)))
            return false;
    osMemoryBlock sorted(finish - start);
    int32_t copied = 0;
    if (!Runemill::CopyMergedSelections(text, sorted, lists, copied, *this))
        return false;
    placeSorted(text, start, finish, sorted, copied);
    return true;
}

void cQNFSortPattern::placeSorted(osMemoryBlock& text, int32_t start, int32_t& finish,
                                  osMemoryBlock& sorted, int32_t copied) {
    if (start == 0 && finish == text.GetSize()) {
        // The sorted records are the whole new text: the two blocks trade handles instead of
        // copying, and the old text goes with the scratch block.
        RmHandle fresh = sorted.CheckOutID();
        RmHandle old = text.CheckOutID();
        text.CheckInID(fresh, false);
        sorted.CheckInID(old, false);
    } else {
        text.InsertBytes(sorted, start, finish);
    }
    finish = start + copied;
}
