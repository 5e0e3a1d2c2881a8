// The failures of work that would pass what one text or one list may hold, and of work that
// memory could not take. Each raises the program's RuntimeException with a message that names
// the limit, so that every road that runs a filter reports it and keeps the text.
#pragma once

#include "core/text/binding/CheckedOutBlock.h"
#include "core/text/binding/LibraryCall.h"
#include "core/text/binding/YieldFrame.h"

#include <cerrno>
#include <cstdint>

namespace Runemill {

// The errors of a new text that would pass what one text holds, and of one that memory could
// not take.
[[noreturn]] void ThrowResultTooLarge();
[[noreturn]] void ThrowNoMemory();

// The errno that a replace-all leaves when it changed nothing: EFBIG and ENOMEM raise their
// errors; anything else returns, for the caller's ordinary "not done".
void ThrowForReplaceFailure(int error);

// Raises the error of a list search that ended before finish without being told to stop: its
// list, which held values Int32 values of recordValues per record, could not grow.
void CheckListComplete(const LibraryRun& run, int32_t stop, int32_t finish, int32_t recordValues,
                       int32_t values);

// A replace-all export on the lent handle with the yield path: its answer, the errno it left
// kept before anything else can change it. Failures that name a limit are raised.
template <class Call>
[[nodiscard]] bool ReplaceAll(iYieldCallback& filter, osMemoryBlock& block, Call call) {
    int error = 0;
    const bool ok = withYield(filter, [&](YieldFrame& frame) {
        CheckedOutBlock loan(block);
        const bool done = call(loan.handle(), frame) != 0;
        error = errno;
        return done;
    });
    if (!ok)
        ThrowForReplaceFailure(error);
    return ok;
}

// The most records of recordValues Int32 values that one list holds.
int32_t MostListRecords(int32_t recordValues);

// The error of records that one list cannot hold, for work that needs them in one list.
[[noreturn]] void ThrowTooManyRecords(int32_t recordValues);

} // namespace Runemill
