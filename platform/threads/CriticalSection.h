// A cooperative lock. Its holder (a thread, or the main fiber) may enter it again and must
// leave it as often; anyone else who enters waits, letting the other threads (and, on the main
// fiber, the non-input events) run until it is free.
#pragma once

#include <cstdint>

class CriticalSection {
public:
    void Enter();
    // Raises RuntimeException 1 when the caller does not hold the lock.
    void Leave();

    // Holds the lock for a scope, so that it is left on every path out.
    class Hold {
    public:
        explicit Hold(CriticalSection& lock) : lock_(lock) { lock_.Enter(); }
        ~Hold() { lock_.Leave(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CriticalSection& lock_;
    };

private:
    const void* holder_ = nullptr;
    int32_t depth_ = 0;
};
