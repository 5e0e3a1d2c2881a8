/*
 * Checks that RunShares calls its function once per share, with share 0 on the calling thread, and
 * that SharesFor keeps to its bounds.
 */
#include "runemill_shares.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace {

struct Tally {
    // Atomic because shares may run on several threads. The extra slot catches a share numbered
    // RM_MAX_SHARES.
    std::array<std::atomic<int32_t>, RM_MAX_SHARES + 1> runs{};
    // Taken when the Tally is built, so build it on the thread that calls RunShares.
    std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> firstOnCaller{false};
};

void countRun(void* context, int32_t share) {
    auto& tally = *static_cast<Tally*>(context);
    ++tally.runs[size_t(share)];
    if (share == 0)
        tally.firstOnCaller = std::this_thread::get_id() == tally.caller;
}

} // namespace

TEST(RunShares, RunsEveryShareOnceAndTheFirstOnTheCaller) {
    for (const int32_t count : {1, 2, 7, RM_MAX_SHARES}) {
        Tally tally;
        RunShares(count, countRun, &tally);
        for (int32_t share = 0; share <= RM_MAX_SHARES; ++share)
            EXPECT_EQ(tally.runs[size_t(share)], share < count ? 1 : 0) << count << " " << share;
        EXPECT_TRUE(tally.firstOnCaller) << count;
    }
}

TEST(RunShares, RefusedArgumentsRunNothingOrAtMostTheLimit) {
    Tally tally;
    RunShares(0, countRun, &tally);
    RunShares(-3, countRun, &tally);
    RunShares(2, nullptr, &tally);
    for (const auto& runs : tally.runs)
        EXPECT_EQ(runs, 0);
    // Five shares too many: the last allowed index runs, the next does not.
    RunShares(RM_MAX_SHARES + 5, countRun, &tally);
    EXPECT_EQ(tally.runs[RM_MAX_SHARES - 1], 1);
    EXPECT_EQ(tally.runs[RM_MAX_SHARES], 0);
}

TEST(SharesFor, StaysBetweenOneAndTheLimit) {
    EXPECT_EQ(SharesFor(10, 100), 1);
    EXPECT_EQ(SharesFor(10, 0), 1);
    EXPECT_EQ(SharesFor(10, -1), 1);
    const int32_t many = SharesFor(int64_t(1) << 40, 1);
    EXPECT_GE(many, 1);
    EXPECT_LE(many, RM_MAX_SHARES);
    // Four units at two per share fill at most two shares.
    EXPECT_LE(SharesFor(4, 2), 2);
}
