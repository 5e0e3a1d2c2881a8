/*
 * Sorts selections by their text through the library, under a yield frame that lets the caller
 * stop the work. Each function builds its translation table first, then locks or lends the blocks
 * inside the frame and returns success and stop as separate flags. SortSelections rewrites the
 * list itself, SelectionOrder and KeyOrder share orderRanges and fill a separate index array, and
 * FollowingPlaces gives its blocks up to the library.
 */
#include "core/text/binding/RunemillSorting.h"

#include "core/text/binding/CheckedOutBlock.h"
#include "core/text/binding/RunemillSelections.h"
#include "core/text/binding/TranslationTable.h"
#include "core/text/binding/YieldFrame.h"
#include "runemill.h"

#include <optional>

namespace Runemill {

namespace {

// The orders of the sorts that know the text's size, so the library refuses a range outside it;
// the list stays as it is.
template <class Export>
LibraryRun orderRanges(Export exportFunction, osMemoryBlock& text, osMemoryBlock& list,
                       const std::string& fromCharacters, const std::string& toCharacters,
                       std::vector<int32_t>& order, iYieldCallback& filter) {
    // Built outside the lambda, so the pointers taken from it hold for the whole library call.
    const TranslationTable table(fromCharacters, toCharacters);
    return withYield(filter, [&](YieldFrame& frame) {
        BlockLock textLock(text);
        const BlockReadLock listLock(list);
        // One entry per pair, so a list of 16 bytes gives 2. The resize comes before the library
        // checks the ranges: after a refusal order already has its new size, but not a sorted
        // order.
        order.resize(listLock.text().size() / (size_t(kSelectionValues) * sizeof(int32_t)));
        const bool ok = exportFunction(textAddress(textLock), text.GetSize(),
                                       reinterpret_cast<const int32_t*>(listLock.text().data()),
                                       list.GetSize(), table.from(), table.to(), table.count(),
                                       order.data(), frame.context(), frame.callback());
        // The two flags let a caller tell a stop from a refused range, since Ok is false in both
        // cases.
        return LibraryRun{ok, frame.stopped()};
    });
}

} // namespace

LibraryRun SortSelections(osMemoryBlock& text, osMemoryBlock& selections,
                          const std::string& fromCharacters, const std::string& toCharacters,
                          iYieldCallback& filter) {
    const TranslationTable table(fromCharacters, toCharacters);
    return withYield(filter, [&](YieldFrame& frame) {
        BlockLock textLock(text);
        BlockLock listLock(selections);
        // Works on the locked list directly, so a stop can leave it partly sorted, unlike the
        // order functions, which only read theirs.
        const bool ok = utf8_SortSelectionsInText(
            textAddress(textLock), text.GetSize(),
            reinterpret_cast<int32_t*>(listLock.bytes().data()), selections.GetSize(), table.from(),
            table.to(), table.count(), frame.context(), frame.callback());
        return LibraryRun{ok, frame.stopped()};
    });
}

LibraryRun SelectionOrder(osMemoryBlock& text, osMemoryBlock& selections,
                          const std::string& fromCharacters, const std::string& toCharacters,
                          std::vector<int32_t>& order, iYieldCallback& filter) {
    return orderRanges(utf8_OrderSelectionsInText, text, selections, fromCharacters, toCharacters,
                       order, filter);
}

LibraryRun KeyOrder(osMemoryBlock& text, osMemoryBlock& keys, const std::string& fromCharacters,
                    const std::string& toCharacters, std::vector<int32_t>& order,
                    iYieldCallback& filter) {
    // The list is read as pairs here too, so a key selection of four values would count as two
    // ranges.
    return orderRanges(utf8_OrderKeysInText, text, keys, fromCharacters, toCharacters, order,
                       filter);
}

LibraryRun FollowingPlaces(osMemoryBlock& text, osMemoryBlock& starts, osMemoryBlock* keys,
                           const std::string& fromCharacters, const std::string& toCharacters,
                           std::unique_ptr<int32_t[]>& places, iYieldCallback& filter) {
    const TranslationTable table(fromCharacters, toCharacters);
    // The last value is only an end: {0, 4, 8} holds 3 values and 2 selections. An empty block
    // gives -1 and is refused, while a single value gives 0 selections and goes on.
    const auto count = int32_t(starts.GetSize() / int32_t(sizeof(int32_t))) - 1;
    if (count < 0)
        return LibraryRun{false, false};
    // The array starts uninitialized and replaces the caller's earlier one even if the run then
    // fails, so places may be read only after Ok.
    places = std::make_unique_for_overwrite<int32_t[]>(size_t(count));
    return withYield(filter, [&](YieldFrame& frame) {
        BlockLock textLock(text);
        // Lent by handle and not just locked, because the library uses up this memory and leaves
        // the block empty.
        CheckedOutBlock startsLoan(starts);
        std::optional<CheckedOutBlock> keysLoan;
        if (keys)
            keysLoan.emplace(*keys);
        // For "2:x\n1:y\n" with starts {0, 4, 8} the second line sorts first, so places becomes
        // {4, 0}.
        const bool ok = utf8_PlaceFollowingInText(
            textAddress(textLock), text.GetSize(), &startsLoan.handle(),
            keysLoan ? &keysLoan->handle() : nullptr, count, table.from(), table.to(),
            table.count(), places.get(), frame.context(), frame.callback());
        return LibraryRun{ok, frame.stopped()};
    });
}

} // namespace Runemill
