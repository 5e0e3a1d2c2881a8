/*
 * Finds, counts and replaces literal strings by passing prepared search arguments to the string
 * library. The UTF-8 functions pack their strings, translation table and break set into a
 * FindBlock. Searches then go through lockedSearch, which locks the text, checks the range and
 * runs the export with the yield callback, while replacements go through ReplaceAll, which
 * supplies a handle. The byte functions at the end use neither table nor break set. Functions with
 * an Int32 result return -1 on failure.
 */
#include "core/text/binding/RunemillLiteral.h"

#include "core/text/binding/CheckedOutBlock.h"
#include "core/text/binding/LibraryCall.h"
#include "core/text/binding/LimitErrors.h"
#include "core/text/binding/TranslationTable.h"
#include "core/text/binding/YieldFrame.h"
#include "core/text/binding/cExtString.h"
#include "runemill.h"

namespace Runemill {

namespace {

// The arguments every UTF-8 search export takes after the range, prepared once per call.
struct FindBlock {
    // Find and Breaks are prepared with opposite flags because they are used differently: the
    // exports take a mask with the find string but just an array and a count for the breaks.
    FindBlock(const std::string& find, const std::string& caseFrom, const std::string& caseTo,
              const std::string& breaks, bool endBreak, bool notBreak)
        : Find(find, true, false), Table(caseFrom, caseTo), Breaks(breaks, false, true),
          EndBreak(endBreak), NotBreak(notBreak) {}

    // These members own the memory whose addresses search passes on, so a FindBlock must live
    // until the library call has returned. The functions below keep it as a local for that reason.
    cExtString Find;
    TranslationTable Table;
    cExtString Breaks;
    RmBool EndBreak;
    RmBool NotBreak;
};

// Adds whatever an export takes after the common arguments. The order is fixed by the exports:
// first the output addresses, then the yield context and callback. The outputs are pointers, so
// passing them by value still lets the library fill the caller's variables.
template <class Export, class... Rest>
bool search(Export exportFunction, const uint8_t* text, int32_t start, int32_t end,
            const FindBlock& f, Rest... rest) {
    return exportFunction(text, start, end, f.Find.GetArrayAddr(), f.Find.GetTextCount(),
                          f.Find.GetMaskAddr(), f.Table.from(), f.Table.to(), f.Table.count(),
                          f.Breaks.GetArrayAddr(), f.Breaks.GetTextCount(), f.EndBreak, f.NotBreak,
                          rest...) != 0;
}

// A search export over a locked text with the yield path; not ok without calling it when the
// range does not lie in the text.
template <class Export, class... Outputs>
LibraryRun lockedSearch(Export exportFunction, osMemoryBlock& block, int32_t start, int32_t end,
                        const FindBlock& f, iYieldCallback& yieldObject, Outputs... outputs) {
    return withYield(yieldObject, [&](YieldFrame& frame) {
        BlockLock lock(block);
        // A range outside the text makes ok false without a library call, so the outputs keep the
        // values their caller gave them.
        const bool ok =
            readable(block, start, end) && search(exportFunction, textAddress(lock), start, end, f,
                                                  outputs..., frame.context(), frame.callback());
        // Records whether the run was stopped while the frame still exists; FindStringAll needs
        // this after the frame has gone.
        return LibraryRun{ok, frame.stopped()};
    });
}

} // namespace

// Returns the end of the match and puts its start in matchStart. A result of -1 stands for no
// match as well as for a refused range.
int32_t FindString(osMemoryBlock& block, int32_t start, int32_t end, const std::string& find,
                   const std::string& caseFrom, const std::string& caseTo,
                   const std::string& breaks, bool endBreak, bool notBreak,
                   iYieldCallback& yieldObject, int32_t& matchStart) {
    const FindBlock f(find, caseFrom, caseTo, breaks, endBreak, notBreak);
    // Local results keep the caller's matchStart unchanged when the search fails.
    int32_t s = 0, e = 0;
    if (!lockedSearch(utf8_FindStr, block, start, end, f, yieldObject, &s, &e))
        return -1;
    matchStart = s;
    return e;
}

// Returns the start of the match, not its end as FindString does, so that a caller searching
// backwards can continue from the result. matchStart receives the same value.
int32_t FindStringPrev(osMemoryBlock& block, int32_t start, int32_t end, const std::string& find,
                       const std::string& caseFrom, const std::string& caseTo,
                       const std::string& breaks, bool endBreak, bool notBreak,
                       iYieldCallback& yieldObject, int32_t& matchStart) {
    const FindBlock f(find, caseFrom, caseTo, breaks, endBreak, notBreak);
    int32_t s = 0, e = 0;
    if (!lockedSearch(utf8_FindStrPrev, block, start, end, f, yieldObject, &s, &e))
        return -1;
    matchStart = s;
    return s;
}

int32_t CountStringAll(osMemoryBlock& block, int32_t start, int32_t end, const std::string& find,
                       const std::string& caseFrom, const std::string& caseTo,
                       const std::string& breaks, bool endBreak, bool notBreak,
                       iYieldCallback& yieldObject) {
    const FindBlock f(find, caseFrom, caseTo, breaks, endBreak, notBreak);
    // The export also reports where it stopped; that output has to be supplied but is not passed
    // on.
    int32_t count = 0, stop = 0;
    if (!lockedSearch(utf8_CountStrAll, block, start, end, f, yieldObject, &count, &stop))
        return -1;
    return count;
}

int32_t FindStringNth(osMemoryBlock& block, int32_t start, int32_t end, const std::string& find,
                      const std::string& caseFrom, const std::string& caseTo,
                      const std::string& breaks, bool endBreak, bool notBreak, int32_t& n,
                      int32_t& matchStart, iYieldCallback& yieldObject) {
    const FindBlock f(find, caseFrom, caseTo, breaks, endBreak, notBreak);
    int32_t s = 0, e = 0;
    // n is handed to the library directly, unlike s and e, so a caller should not count on its old
    // value after a result of -1.
    if (!lockedSearch(utf8_FindStrNth, block, start, end, f, yieldObject, &n, &s, &e))
        return -1;
    matchStart = s;
    return e;
}

// Returns the offset up to which the text was searched. The matches come back in list and their
// number in count.
int32_t FindStringAll(osMemoryBlock& block, int32_t start, int32_t end, const std::string& find,
                      const std::string& caseFrom, const std::string& caseTo,
                      const std::string& breaks, bool endBreak, bool notBreak,
                      std::shared_ptr<osMemoryBlock>& list, int32_t& count,
                      iYieldCallback& yieldObject) {
    const FindBlock f(find, caseFrom, caseTo, breaks, endBreak, notBreak);
    // Owns the new list from the moment the library creates it, so the early return below needs no
    // cleanup of its own.
    NewHandle found;
    int32_t stop = end;
    const LibraryRun run = lockedSearch(utf8_FindStrAll, block, start, end, f, yieldObject,
                                        found.out(), &count, &stop);
    if (!run)
        return -1;
    // Compares how far the search got with the end asked for, and takes the run's stopped state
    // into account, before the list reaches the caller.
    CheckListComplete(run, stop, end, 2, count);
    auto matches = found.adopt();
    // Without matches the caller's list stays as it was, possibly from an earlier search, so count
    // must be looked at before list is used.
    if (count > 0)
        list = matches;
    return stop;
}

// Returns the change reported by the library, or -1 on failure. end goes to the library by address
// and is updated there.
int32_t ReplaceStringAll(osMemoryBlock& block, int32_t start, int32_t& end, const std::string& find,
                         const std::string& replace, const std::string& caseFrom,
                         const std::string& caseTo, const std::string& breaks, bool endBreak,
                         bool notBreak, iYieldCallback& filter) {
    const FindBlock f(find, caseFrom, caseTo, breaks, endBreak, notBreak);
    const cExtString replacement(replace, true, false);
    int32_t change = 0;
    const bool ok = ReplaceAll(filter, block, [&](RmHandle& handle, YieldFrame& frame) {
        // The export takes the address of the handle, so it can put another handle in its place;
        // that is why the lambda receives the handle by reference.
        return utf8_ReplaceStrAll(
            &handle, start, &end, f.Find.GetArrayAddr(), f.Find.GetTextCount(),
            f.Find.GetMaskAddr(), replacement.GetTextAddr(), replacement.GetTextSize(),
            replacement.GetMaskAddr(), f.Table.from(), f.Table.to(), f.Table.count(),
            f.Breaks.GetArrayAddr(), f.Breaks.GetTextCount(), f.EndBreak, f.NotBreak, &change,
            frame.context(), frame.callback());
    });
    return ok ? change : -1;
}

// The plain byte form of ReplaceStringAll. It passes the strings by address and byte size and
// gives zeros or null for the options it does not offer.
int32_t byteReplaceStringAll(osMemoryBlock& block, int32_t start, int32_t& end,
                             const std::string& find, const std::string& replace,
                             iYieldCallback& filter) {
    const cExtString findBytes(find, true, false);
    const cExtString replacement(replace, true, false);
    int32_t change = 0;
    // Gives the export a readable address for an argument that carries no data here.
    const int32_t spare = 0;
    const bool ok = ReplaceAll(filter, block, [&](RmHandle& handle, YieldFrame& frame) {
        // Here the handle itself is passed, not its address as in ReplaceStringAll.
        return ReplaceStrAll(handle, start, &end, findBytes.GetTextAddr(), findBytes.GetTextSize(),
                             0, replacement.GetTextAddr(), replacement.GetTextSize(), nullptr, 0, 0,
                             0, &spare, &change, frame.context(), frame.callback());
    });
    return ok ? change : -1;
}

bool ByteSwap(osMemoryBlock& block, int32_t start, int32_t end, const std::string& find,
              const std::string& replace, iYieldCallback& filter) {
    const cExtString findBytes(find, true, false);
    const cExtString replacement(replace, true, false);
    // The swap overwrites bytes where they stand and the export takes a single length for both
    // patterns, so they must be equally long. The prepared sizes are compared because those are
    // the bytes the library gets.
    if (findBytes.GetTextSize() != replacement.GetTextSize())
        return false;
    return withYield(filter, [&](YieldFrame& frame) {
        BlockLock lock(block);
        // The range is checked before the library receives a writable address into the locked
        // text.
        return readable(block, start, end) &&
               BytePatternSwap(reinterpret_cast<uint8_t*>(lock.bytes().data()), start, end,
                               findBytes.GetTextAddr(), replacement.GetTextAddr(),
                               findBytes.GetTextSize(), frame.context(), frame.callback());
    });
}

} // namespace Runemill
