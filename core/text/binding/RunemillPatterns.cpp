/*
 * Runs the library's pattern, key-record, word-table and insertion exports on text buffers and
 * turns a failure into -1 or false. Searches go through lockedPatternCall, which keeps the text
 * locked while the library reads it; replacing and inserting give the library the address of the
 * text's handle instead. Calls with a filter run in a YieldFrame, whose context and callback go to
 * the library. Result lists arrive in a NewHandle and become blocks through adopt once the run has
 * succeeded.
 */
#include "core/text/binding/RunemillPatterns.h"

#include "core/text/binding/CheckedOutBlock.h"
#include "core/text/binding/LibraryCall.h"
#include "core/text/binding/LimitErrors.h"
#include "core/text/binding/TranslationTable.h"
#include "core/text/binding/YieldFrame.h"
#include "core/text/binding/cExtString.h"
#include "runemill.h"

namespace Runemill {

namespace {

// A pattern search export over a locked text with the yield path; false without calling it
// when the range does not lie in the text.
template <class Export, class... Arguments>
LibraryRun lockedPatternCall(Export exportFunction, osMemoryBlock& text, int32_t start,
                             int32_t finish, iYieldCallback& filter, Arguments... arguments) {
    // The lock belongs to the lambda, so the text is unlocked before withYield returns. The extra
    // arguments are taken by value, so outputs must be passed as pointers.
    return withYield(filter, [&](YieldFrame& frame) {
        BlockLock lock(text);
        // The range test comes first and skips the call, so for a bad range the outputs keep the
        // values they had.
        const bool ok = readable(text, start, finish) &&
                        exportFunction(textAddress(lock), start, finish, arguments...,
                                       frame.context(), frame.callback());
        return LibraryRun{ok, frame.stopped()};
    });
}

// One match searched forward or backward: what the export reports as its result, or -1.
template <class Export>
int32_t findOne(Export exportFunction, osMemoryBlock& text, int32_t start, int32_t finish,
                const NativePattern& pattern, int32_t& matchStart, int32_t& matchEnd,
                iYieldCallback& filter) {
    // Becomes the result only when the run succeeded, and stays -1 if the export does not write
    // it.
    int32_t stop = -1;
    return lockedPatternCall(exportFunction, text, start, finish, filter, pattern.Addresses,
                             pattern.Count, &matchStart, &matchEnd, &stop)
               ? stop
               : -1;
}

// The result of a list search: where it stopped, the list adopted (null when empty). A list
// that could not hold every match raises its error.
int32_t takeList(const LibraryRun& run, NewHandle& found, int32_t count, int32_t stop,
                 int32_t finish, int32_t recordValues, std::shared_ptr<osMemoryBlock>& list) {
    if (!run)
        return -1;
    // Runs before list is assigned, so an error raised here leaves the caller's list as it was.
    // recordValues is the number of Int32 values in one record: 2 for a match, 4 for a key
    // selection.
    CheckListComplete(run, stop, finish, recordValues, count);
    // Adopted even when count is 0, so that an empty list has an owner too, which lets go of it on
    // return.
    auto adopted = found.adopt();
    list = count > 0 ? adopted : nullptr;
    return stop;
}

} // namespace

int32_t FindPattern(osMemoryBlock& text, int32_t start, int32_t finish,
                    const NativePattern& pattern, int32_t& matchStart, int32_t& matchEnd,
                    iYieldCallback& filter) {
    return findOne(utf8_FindPattern, text, start, finish, pattern, matchStart, matchEnd, filter);
}

int32_t FindPatternPrev(osMemoryBlock& text, int32_t start, int32_t finish,
                        const NativePattern& pattern, int32_t& matchStart, int32_t& matchEnd,
                        iYieldCallback& filter) {
    return findOne(utf8_FindPatternPrev, text, start, finish, pattern, matchStart, matchEnd,
                   filter);
}

int32_t FindPatternAll(osMemoryBlock& text, int32_t start, int32_t finish,
                       const NativePattern& pattern, std::shared_ptr<osMemoryBlock>& selections,
                       int32_t& count, iYieldCallback& filter) {
    NewHandle found;
    // Preset to the whole range, so only a value written by the library can mean an early stop.
    int32_t stop = finish;
    const LibraryRun run =
        lockedPatternCall(utf8_FindPatternAll, text, start, finish, filter, pattern.Addresses,
                          pattern.Count, found.out(), &count, &stop);
    return takeList(run, found, count, stop, finish, 2, selections);
}

int32_t FindPatternAllLists(osMemoryBlock& text, int32_t start, int32_t finish,
                            const NativePattern& pattern,
                            std::vector<std::shared_ptr<osMemoryBlock>>& lists,
                            iYieldCallback& filter) {
    // Old lists are gone even if the first search fails. When a later pass fails, the result is -1
    // but the lists of the passes before it remain.
    lists.clear();
    // Each pass fills one list. For a range of 0 to 100 and a first list that is full at 60, the
    // second pass searches 60 to 100, and its stop of 100 ends the loop.
    for (int32_t from = start;;) {
        NewHandle found;
        int32_t count = 0, stop = finish;
        const LibraryRun run =
            lockedPatternCall(utf8_FindPatternAll, text, from, finish, filter, pattern.Addresses,
                              pattern.Count, found.out(), &count, &stop);
        if (!run)
            return -1;
        if (auto list = found.adopt(); list && count > 0)
            lists.push_back(std::move(list));
        // A cancel is a regular end: the matches found so far stay in lists, and the result tells
        // how far the search came.
        if (run.Stopped || stop >= finish)
            return stop;
        // A list that ended early before it was full could not grow: memory is short.
        if (count / 2 < MostListRecords(2))
            CheckListComplete(run, stop, finish, 2, count);
        // A full list ends at the match it could not take, so the search goes on from there and
        // finds what one search over the whole range would have found.
        from = stop;
    }
}

int32_t FindPatternStarts(osMemoryBlock& text, int32_t start, int32_t finish,
                          const NativePattern& pattern, std::shared_ptr<osMemoryBlock>& starts,
                          int32_t& count, bool& follow, iYieldCallback& filter) {
    NewHandle found;
    int32_t stop = finish;
    RmBool follows = 1;
    const LibraryRun run =
        lockedPatternCall(utf8_FindPatternStarts, text, start, finish, filter, pattern.Addresses,
                          pattern.Count, found.out(), &count, &follows, &stop);
    if (!run)
        return -1;
    // Stopping before finish without a cancel means that the list was full, so the starts do not
    // cover the range. With finish 100 and stop 60, follow is false unless the filter stopped the
    // search. No error is raised for this, unlike in takeList.
    follow = follows && (stop >= finish || run.Stopped);
    // Assigned even when follow is false, so callers must look at follow first.
    starts = found.adopt();
    return stop;
}

int32_t CountPatternAll(osMemoryBlock& text, int32_t start, int32_t finish,
                        const NativePattern& pattern, iYieldCallback& filter) {
    // The export needs somewhere to write stop, but it is dropped: a count cut short by the filter
    // is returned like a full one.
    int32_t count = 0, stop = 0;
    return lockedPatternCall(utf8_CountPatternAll, text, start, finish, filter, pattern.Addresses,
                             pattern.Count, &count, &stop)
               ? count
               : -1;
}

int32_t ReplacePatternAll(osMemoryBlock& text, int32_t start, int32_t& finish,
                          const NativePattern& pattern, const std::string& replacement,
                          iYieldCallback& filter) {
    // Must outlive the call, because the library is given addresses inside it. The true turns on
    // the decoding of wildcards and escapes.
    const cExtString prepared(replacement, true, false);
    int32_t newFinish = finish;
    const bool ok = ReplaceAll(filter, text, [&](RmHandle& handle, YieldFrame& frame) {
        // The handle goes in by address because the library may put a new one in its place.
        return utf8_ReplacePatternAll(&handle, start, &finish, pattern.Addresses, pattern.Count,
                                      prepared.GetTextAddr(), prepared.GetTextSize(),
                                      prepared.GetMaskAddr(), &newFinish, frame.context(),
                                      frame.callback());
    });
    return ok ? newFinish : -1;
}

int32_t FindKeyPatternStarts(osMemoryBlock& text, int32_t start, int32_t finish,
                             const NativePattern& recordPattern, const NativePattern& keyPattern,
                             std::shared_ptr<osMemoryBlock>& starts,
                             std::shared_ptr<osMemoryBlock>& keys, int32_t& count, bool& follow,
                             iYieldCallback& filter) {
    // The two lists belong together: for 3 records, starts holds 4 values, the last being the end
    // of the third record, and keys holds 3.
    NewHandle foundStarts, foundKeys;
    int32_t stop = finish;
    RmBool follows = 1;
    const LibraryRun run = lockedPatternCall(
        utf8_FindKeyPatternStarts, text, start, finish, filter, recordPattern.Addresses,
        recordPattern.Count, keyPattern.Addresses, keyPattern.Count, foundStarts.out(),
        foundKeys.out(), &count, &follows, &stop);
    if (!run)
        return -1;
    // As in FindPatternStarts, an early stop without a cancel clears follow.
    follow = follows && (stop >= finish || run.Stopped);
    starts = foundStarts.adopt();
    keys = foundKeys.adopt();
    return stop;
}

int32_t FindKeyPatternAll(osMemoryBlock& text, int32_t start, int32_t finish,
                          const NativePattern& recordPattern, const NativePattern& keyPattern,
                          std::shared_ptr<osMemoryBlock>& keySelections, int32_t& count,
                          iYieldCallback& filter) {
    NewHandle found;
    int32_t stop = finish;
    const LibraryRun run = lockedPatternCall(
        utf8_FindKeyPatternAll, text, start, finish, filter, recordPattern.Addresses,
        recordPattern.Count, keyPattern.Addresses, keyPattern.Count, found.out(), &count, &stop);
    // Four values per record, so 3 records give a count of 12.
    return takeList(run, found, count, stop, finish, 4, keySelections);
}

int32_t WordTableReplace(osMemoryBlock& text, int32_t start, int32_t& finish,
                         const NativePattern& wordPattern, const NativeWordTable& wordTable,
                         const std::string& fromCharacters, const std::string& toCharacters,
                         iYieldCallback& filter) {
    const TranslationTable table(fromCharacters, toCharacters);
    int32_t newFinish = finish;
    const bool ok = withYield(filter, [&](YieldFrame& frame) {
        // The loan ends with the lambda, so it is over before withYield returns and the new finish
        // is handed out.
        CheckedOutBlock loan(text);
        return utf8_WordTableReplace(&loan.handle(), start, &finish, wordPattern.Addresses,
                                     wordPattern.Count, wordTable.Addresses, wordTable.Count,
                                     table.from(), table.to(), table.count(), &newFinish,
                                     frame.context(), frame.callback()) != 0;
    });
    return ok ? newFinish : -1;
}

bool InsertString(osMemoryBlock& text, osMemoryBlock& selections, const std::string& replacement,
                  bool decode) {
    // Both loans last until the function ends. The text's handle goes in by address because the
    // insertion may exchange it, the list's by value because the list is only read.
    CheckedOutBlock textLoan(text);
    CheckedOutBlock listLoan(selections);
    const cExtString prepared(replacement, decode, false);
    return InsertStr(&textLoan.handle(), listLoan.handle(), prepared.GetTextAddr(),
                     prepared.GetTextSize(), prepared.GetMaskAddr()) != 0;
}

bool InsertDualString(osMemoryBlock& text, osMemoryBlock* selections, const std::string& before,
                      const std::string& after) {
    // No list means no ranges, so this succeeds without checking out the text.
    if (!selections)
        return true;
    CheckedOutBlock textLoan(text);
    CheckedOutBlock listLoan(*selections);
    // Both strings go in as they stand, asterisks and backslashes included, so no mask is passed
    // on.
    const cExtString beforeBytes(before, false, false);
    const cExtString afterBytes(after, false, false);
    return InsertDualStr(&textLoan.handle(), listLoan.handle(), beforeBytes.GetTextAddr(),
                         beforeBytes.GetTextSize(), afterBytes.GetTextAddr(),
                         afterBytes.GetTextSize()) != 0;
}

} // namespace Runemill
