#include "platform/script/ScriptRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The watchdog's clock, moved by the test.
int64_t fakeNow = 0;
int64_t fakeClock() {
    return fakeNow;
}

class RecordingHost : public iScriptHost {
public:
    void Print(const std::string&) override {}
    std::string Input(const std::string&) override { return {}; }
    bool Yield() override {
        yieldTimes.push_back(fakeNow);
        return true;
    }
    std::vector<int64_t> yieldTimes;
};

} // namespace

TEST(ScriptRuntime, YieldsOnceTheIntervalHasPassedWhateverAPassCosts) {
    constexpr int64_t kRunMicroseconds = 2000000;
    // Microseconds one loop pass takes, from a plain assignment to a pass that calls a builtin
    // over a long text.
    for (const int64_t passCost : {int64_t(1), int64_t(40), int64_t(300)}) {
        SCOPED_TRACE(passCost);
        fakeNow = 1000;
        RecordingHost host;
        {
            ScriptRuntime runtime(host, nullptr, ScriptMemory::DefaultLimit(), &fakeClock);
            const int64_t start = fakeNow;
            while (fakeNow - start < kRunMicroseconds) {
                fakeNow += passCost;
                runtime.Tick();
            }
        }
        ASSERT_FALSE(host.yieldTimes.empty());
        int64_t last = 1000;
        for (const int64_t at : host.yieldTimes) {
            EXPECT_GE(at - last, ScriptRuntime::kYieldMicroseconds);
            // Seen at the next reading of the clock at the latest, and well within 100 ms.
            EXPECT_LE(at - last, ScriptRuntime::kYieldMicroseconds +
                                     ScriptRuntime::kClockInterval * passCost);
            EXPECT_LT(at - last, 100000);
            last = at;
        }
    }
}

TEST(ScriptRuntime, AClockThatDoesNotMoveAsksNoYield) {
    fakeNow = 5;
    RecordingHost host;
    {
        ScriptRuntime runtime(host, nullptr, ScriptMemory::DefaultLimit(), &fakeClock);
        for (int pass = 0; pass < 100 * ScriptRuntime::kClockInterval; ++pass)
            runtime.Tick();
    }
    EXPECT_TRUE(host.yieldTimes.empty());
}
