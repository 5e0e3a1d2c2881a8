/*
 * Accounts for sizes only: the texts stay with their holders, and dropping one means calling the
 * function that came with it. held_ is the sum of the queued sizes, so the two change together.
 */
#include "ui/editor/history/UndoMemory.h"

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t kShareOfMemory = 4;

int64_t quarterOfMemory() {
    const int64_t pages = sysconf(_SC_PHYS_PAGES);
    const int64_t pageSize = sysconf(_SC_PAGESIZE);
    // Where sysconf cannot tell, there is in effect no cap.
    return pages > 0 && pageSize > 0 ? pages * pageSize / kShareOfMemory : INT64_MAX;
}

} // namespace

UndoMemory& UndoMemory::Program() {
    static UndoMemory account;
    return account;
}

UndoMemory::UndoMemory() : cap_(quarterOfMemory()) {}

void UndoMemory::Keep(const void* holder, int64_t size, std::function<void()> drop) {
    // Keeping again replaces the holder's entry and makes it the newest.
    Release(holder);
    copies_.push_back({holder, size, std::move(drop)});
    held_ += size;
    std::vector<std::function<void()>> dropped;
    while (held_ > cap_ && copies_.size() > 1) {
        held_ -= copies_.front().size;
        dropped.push_back(std::move(copies_.front().drop));
        copies_.pop_front();
    }
    // Called last, so that a drop which calls back into Release finds the queue and the total
    // settled.
    for (const auto& drop : dropped)
        drop();
}

void UndoMemory::Release(const void* holder) {
    const auto copy = std::find_if(copies_.begin(), copies_.end(),
                                   [holder](const Copy& c) { return c.holder == holder; });
    if (copy == copies_.end())
        return;
    held_ -= copy->size;
    copies_.erase(copy);
}
