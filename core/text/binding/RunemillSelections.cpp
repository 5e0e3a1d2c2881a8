/*
 * Lends the memory of text, list and map blocks to the string library and puts new results back
 * into blocks. Functions that take a handle get it from a CheckedOutBlock, those that take an
 * address from a BlockLock, and both are locals, so they end on every way out. MapIndexes and
 * MapToIndexList work as a pair on one bit map. CopyMergedSelections does its own merge and asks
 * the library only to compare ranges.
 */
#include "core/text/binding/RunemillSelections.h"

#include "core/text/binding/CheckedOutBlock.h"
#include "core/text/binding/LibraryCall.h"
#include "core/text/binding/YieldFrame.h"
#include "core/text/binding/YieldSteps.h"
#include "core/text/binding/cExtString.h"
#include "runemill.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace Runemill {

bool InvertSelection(osMemoryBlock& selections, int32_t start, int32_t finish) {
    CheckedOutBlock loan(selections);
    // The handle goes by address, so the library can put another in its place when the list grows:
    // {2, 4} within [0, 10) becomes {0, 2, 4, 10}.
    return InvertSelections(&loan.handle(), start, finish) != 0;
}

bool DeleteSelection(osMemoryBlock& text, osMemoryBlock& selections) {
    CheckedOutBlock textLoan(text);
    CheckedOutBlock listLoan(selections);
    return DelSel(&textLoan.handle(), listLoan.handle()) != 0;
}

bool MapIndexes(osMemoryBlock& bitMap, int32_t textLength, osMemoryBlock* selections) {
    if (textLength < 1 || !selections)
        return true;
    CheckedOutBlock listLoan(*selections);
    BlockLock mapLock(bitMap);
    // The size test must come first, since the library gets only an address and the text length.
    // Ten text bytes need 10 / 8 + 2 = 3 map bytes.
    return mapHolds(bitMap, textLength) &&
           SelectionToMap(reinterpret_cast<uint8_t*>(mapLock.bytes().data()), textLength,
                          listLoan.handle());
}

bool MapToIndexList(osMemoryBlock& bitMap, int32_t textLength,
                    std::shared_ptr<osMemoryBlock>& selections, int32_t& count) {
    NewHandle runs;
    {
        BlockLock mapLock(bitMap);
        if (!mapHolds(bitMap, textLength) ||
            !MapToSelection(reinterpret_cast<const uint8_t*>(mapLock.bytes().data()), textLength,
                            runs.out(), &count))
            return false;
    }
    // With no runs an older list stays in selections, so callers must go by count and not by the
    // pointer.
    if (count > 0)
        selections = runs.adopt();
    return true;
}

bool ExtractSelection(osMemoryBlock& text, osMemoryBlock& selections, const std::string& before,
                      const std::string& after, iYieldCallback& filter) {
    NewHandle extracted;
    const bool ok = withYield(filter, [&](YieldFrame& frame) {
        BlockLock textLock(text);
        // The library call below gets no text size and so cannot notice a range past the end; it
        // has to be refused here.
        if (!rangesInside(selections, kSelectionValues, 0, text.GetSize()))
            return false;
        CheckedOutBlock listLoan(selections);
        const cExtString beforeBytes(before, false, false);
        const cExtString afterBytes(after, false, false);
        return ExtractSelections(textAddress(textLock), listLoan.handle(),
                                 beforeBytes.GetTextAddr(), beforeBytes.GetTextSize(),
                                 afterBytes.GetTextAddr(), afterBytes.GetTextSize(),
                                 extracted.out(), frame.context(), frame.callback()) != 0;
    });
    // A stopped run can return true without a handle, so both are tested. The text is checked out
    // only now, after the lambda has given up its lock on it.
    if (ok && extracted) {
        CheckedOutBlock textLoan(text);
        textLoan.adopt(extracted.release());
    }
    return ok;
}

namespace {

// The pairs of one locked list, read from the front.
struct SortedRun {
    // Points into a locked list, so it is valid only while that lock is held. next moves one pair
    // at a time and equals end when the run is used up.
    const int32_t* next;
    const int32_t* end;
};

// The run whose first pair sorts first; the earliest such run among equals. Null when all are
// done.
SortedRun* firstOf(std::vector<SortedRun>& runs, const uint8_t* text) {
    // Only a strictly smaller pair replaces best, which is why the earlier list wins a tie.
    SortedRun* best = nullptr;
    for (SortedRun& run : runs)
        if (run.next < run.end &&
            (!best || CompareSelections(run.next, best->next, text, nullptr, nullptr, 0) < 0))
            best = &run;
    return best;
}

} // namespace

bool CopyMergedSelections(osMemoryBlock& text, osMemoryBlock& destination,
                          const std::vector<std::shared_ptr<osMemoryBlock>>& lists, int32_t& copied,
                          iYieldCallback& yieldObject) {
    for (const auto& list : lists)
        if (!rangesInside(*list, kSelectionValues, 0, text.GetSize()))
            return false;
    copied = 0;
    YieldSteps steps(yieldObject);
    {
        BlockLock textLock(text);
        BlockLock destinationLock(destination);
        // A deque leaves its elements in place as it grows at the end, so no lock is moved or
        // copied.
        std::deque<BlockLock> listLocks;
        std::vector<SortedRun> runs;
        for (const auto& list : lists) {
            const auto* values =
                reinterpret_cast<const int32_t*>(listLocks.emplace_back(*list).bytes().data());
            // Rounds down to whole pairs: 20 bytes are 5 values, of which 4 are read.
            runs.push_back(
                {values, values + list->GetSize() / 4 / kSelectionValues * kSelectionValues});
        }
        const uint8_t* source = textAddress(textLock);
        char* out = destinationLock.bytes().data();
        const int32_t capacity = destination.GetSize();
        while (SortedRun* run = firstOf(runs, source)) {
            const int32_t length = run->next[1] - run->next[0];
            // Subtracting avoids the overflow that copied + length could reach; copied never
            // exceeds capacity. With 10 bytes of room and 7 used, a range of 4 is refused.
            if (length > capacity - copied)
                return false;
            if (length > 0)
                std::memcpy(out + copied, source + run->next[0], size_t(length));
            copied += std::max(length, 0);
            run->next += kSelectionValues;
            if (!steps.step(copied))
                break;
        }
    }
    // The locks ended with the block above, so an error leaves here with the buffers free, and
    // SetSize below works on an unlocked destination.
    steps.rethrowFailure();
    if (steps.stopped())
        return false;
    destination.SetSize(copied);
    return true;
}

} // namespace Runemill
