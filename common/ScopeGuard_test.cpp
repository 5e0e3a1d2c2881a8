/*
 * Counts how often a guard cleans up for each mix of success, failure and dismissal.
 */
#include "common/ScopeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs work under a guard that counts its cleanups, dismissing it when work returns if asked.
int cleanupsAfter(bool dismissOnSuccess, bool fail) {
    // Declared outside the try block, so it outlives the guard and is read after the guard's
    // destructor has run.
    int cleanups = 0;
    try {
        ScopeGuard guard([&] { ++cleanups; });
        if (fail)
            throw std::runtime_error("failed");
        if (dismissOnSuccess)
            guard.dismiss();
    } catch (const std::runtime_error&) {
    }
    return cleanups;
}

} // namespace

TEST(ScopeGuardTest, CleansUpOnEveryWayOutUnlessDismissed) {
    struct Case {
        bool dismissOnSuccess;
        bool fail;
        int cleanups;
    };
    // In the last row the exception comes before the dismissal, so the guard is still armed and
    // cleans up.
    const Case cases[] = {
        {false, false, 1},
        {false, true, 1},
        {true, false, 0},
        {true, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cleanupsAfter(c.dismissOnSuccess, c.fail), c.cleanups)
            << "dismiss " << c.dismissOnSuccess << " fail " << c.fail;
}
