/*
 * Builds a re-entrant lock from a holder's identity and a depth, leaving the waiting to the
 * scheduler. holder_ is null exactly while depth_ is 0.
 */
#include "platform/threads/CriticalSection.h"

#include "platform/runtime/RuntimeException.h"
#include "platform/threads/Scheduler.h"

namespace {

// The main fiber's identity as a holder; threads are known by their address.
const char mainFiber = 0;

const void* caller() {
    const void* thread = Scheduler::instance().current();
    return thread ? thread : &mainFiber;
}

} // namespace

void CriticalSection::Enter() {
    const void* self = caller();
    Scheduler::instance().block([&] { return depth_ == 0 || holder_ == self; });
    holder_ = self;
    ++depth_;
}

void CriticalSection::Leave() {
    if (depth_ == 0 || holder_ != caller())
        throw RuntimeException(1, "A lock was left by a thread that does not hold it.");
    // After two enters, the first Leave takes depth_ from 2 to 1 and wakes nobody.
    if (--depth_ == 0) {
        holder_ = nullptr;
        Scheduler::instance().wake();
    }
}
