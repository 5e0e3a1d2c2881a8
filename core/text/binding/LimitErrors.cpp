/*
 * Raises the errors for results, lists and memory that reach their limits, and decides from a
 * run's outcome which of them applies.
 */
#include "core/text/binding/LimitErrors.h"

#include "common/Universals.h"
#include "runemill_blocks.h"

#include <cerrno>
#include <string>

namespace Runemill {

namespace {

// A count with its thousands grouped, as the program's other limit messages write it.
std::string grouped(int64_t number) {
    std::string digits = std::to_string(number);
    // Working from the right keeps the earlier positions valid: 1234567 becomes 1234,567 and then
    // 1,234,567.
    for (int64_t at = int64_t(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

} // namespace

void ThrowResultTooLarge() {
    Universals::ThrowError(
        EFBIG, {"Result too large: a text holds at most " + grouped(BlockSizeMax) + " bytes."});
}

void ThrowNoMemory() {
    Universals::ThrowError(ENOMEM, {"Not enough memory for the new text."});
}

// Dividing by 16 before multiplying by 4 gives a multiple of four values, so records of two or
// four values divide it exactly.
int32_t MostListRecords(int32_t recordValues) {
    // Whole records of either size, as the library fills its list blocks.
    return BlockSizeMax / 16 * 4 / recordValues;
}

void ThrowForReplaceFailure(int error) {
    if (error == EFBIG)
        ThrowResultTooLarge();
    if (error == ENOMEM)
        ThrowNoMemory();
}

void CheckListComplete(const LibraryRun& run, int32_t stop, int32_t finish, int32_t recordValues,
                       int32_t values) {
    // A run that failed, was stopped or reached finish did not end early for lack of list space.
    if (!run || run.Stopped || stop >= finish)
        return;
    // A list below the record limit could have grown further, so memory was what ran out.
    if (values / recordValues < MostListRecords(recordValues))
        ThrowNoMemory();
    ThrowTooManyRecords(recordValues);
}

void ThrowTooManyRecords(int32_t recordValues) {
    Universals::ThrowError(EFBIG, {"Too many matches: one list holds at most " +
                                   grouped(MostListRecords(recordValues)) + " of them."});
}

} // namespace Runemill
