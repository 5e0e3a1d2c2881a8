/*
 * Sets the default size of a script's memory budget and does the checked charging against it; a
 * refused charge ends in ScriptFail.
 */
#include "platform/script/ScriptMemory.h"

#include "platform/script/ScriptFail.h"
#include "platform/script/SorelScriptErrors.h"

#include <unistd.h>

#include <algorithm>

namespace {

constexpr int64_t kMaxLimit = int64_t(1) << 30;
constexpr int64_t kMebibyte = int64_t(1) << 20;

} // namespace

int64_t ScriptMemory::DefaultLimit() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 for a figure it cannot give.
    if (pages <= 0 || pageSize <= 0)
        return kMaxLimit;
    // A machine with 2 GiB gets 512 MiB.
    return std::min(kMaxLimit, int64_t(pages) * pageSize / 4);
}

void ScriptMemory::Charge(int64_t bytes) {
    // Giving bytes back is not checked, so it works even after Adopt has gone past the limit. A
    // refused charge leaves used_ unchanged.
    if (bytes > 0 && used_ + bytes > limit_)
        exhausted();
    used_ += bytes;
}

void ScriptMemory::tooLong() {
    ScriptFail(ScriptRuntimeErrors::kOutOfRange, "The text is too long.");
}

void ScriptMemory::exhausted() const {
    ScriptFail(ScriptRuntimeErrors::kOutOfMemory, "The script needs more than the " +
                                                      std::to_string(limit_ / kMebibyte) +
                                                      " MiB of memory a script may use.");
}
