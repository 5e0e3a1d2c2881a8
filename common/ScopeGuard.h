// Cleanup that must run however a scope is left. The guard runs its cleanup when it goes out of
// scope unless dismissed first: dismissed after the work succeeds, it cleans up only after a
// failure; never dismissed, it cleans up on every way out. The cleanup may run while an
// exception unwinds, so it must not throw.
#pragma once

#include <utility>

template <class Cleanup> class ScopeGuard {
public:
    explicit ScopeGuard(Cleanup cleanup) : cleanup_(std::move(cleanup)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard() {
        if (armed_)
            cleanup_();
    }

    void dismiss() { armed_ = false; }

private:
    Cleanup cleanup_;
    bool armed_ = true;
};
