// The texts that history points keep in memory because the undo cache could not take them.
// Every window's copies share one cap, a quarter of the machine's memory: when a new copy passes
// it, the oldest copies are dropped first, whichever window holds them, and their holders are
// told. The copy just kept is never the one dropped, so the last step can always be undone.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

class UndoMemory {
public:
    // The program's one account.
    static UndoMemory& Program();

    // Accounts for a copy of size bytes held by holder; drop is called for each older copy that
    // goes to make room, after the account has let go of it.
    void Keep(const void* holder, int64_t size, std::function<void()> drop);
    // The holder let go of its copy; nothing when it holds none.
    void Release(const void* holder);

    int64_t Held() const { return held_; }
    int64_t Cap() const { return cap_; }
    // The cap in bytes; below it the next copy kept drops the oldest ones.
    void SetCap(int64_t bytes) { cap_ = bytes; }

private:
    UndoMemory();

    struct Copy {
        const void* holder;
        int64_t size;
        std::function<void()> drop;
    };
    std::deque<Copy> copies_; // oldest first
    int64_t held_ = 0;
    int64_t cap_;
};
