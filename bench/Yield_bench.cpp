// The cost of a switch point: a thread's yield round trip through the scheduler, as the event
// loop runs it, against a bare Boost.Context fiber round trip; and a main-fiber Universals::Yield
// with no thread ready against the bare event processing it performs.
#include "bench/SideBySide.h"
#include "common/Universals.h"
#include "platform/threads/Thread.h"
#include "platform/threads/Threads.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

#include <memory>
#include <utility>

namespace {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "vorlane_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)application;
}

// Yields as often as it is asked to, then suspends itself until it is asked again.
class YieldingThread : public Thread {
public:
    int yieldsAsked = 0;
    bool stop = false;

protected:
    void Event_Run() override {
        while (!stop) {
            for (int yields = std::exchange(yieldsAsked, 0); yields > 0; --yields)
                Universals::Yield();
            Suspend();
        }
    }
};

void waitUntilSuspended(const Thread& thread) {
    while (thread.State() != Thread::ThreadStates::Suspended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A fiber that only returns, on a stack like a thread's.
class BareFiber {
public:
    BareFiber()
        : fiber_(std::allocator_arg, boost::context::protected_fixedsize_stack(8 * 1024 * 1024),
                 [this](boost::context::fiber&& main) {
                     while (!stop_)
                         main = std::move(main).resume();
                     return std::move(main);
                 }) {}
    BareFiber(const BareFiber&) = delete;
    BareFiber& operator=(const BareFiber&) = delete;
    ~BareFiber() {
        stop_ = true;
        std::move(fiber_).resume();
    }

    void roundTrips(int count) {
        for (int i = 0; i < count; ++i)
            fiber_ = std::move(fiber_).resume();
    }

private:
    bool stop_ = false;
    boost::context::fiber fiber_;
};

} // namespace

// The ratio is the cost of one yield of a thread that the event loop's scheduler runs over one
// bare fiber round trip.
static void BM_ThreadYieldRoundTrip(benchmark::State& state) {
    constexpr int kYields = 10000;
    ensureApplication();
    auto thread = std::make_shared<YieldingThread>();
    thread->Run();
    waitUntilSuspended(*thread);
    BareFiber bare;
    bench::sideBySide(
        state,
        [&] {
            thread->yieldsAsked = kYields;
            thread->Resume();
            waitUntilSuspended(*thread);
        },
        [&] { bare.roundTrips(kYields); });
    thread->stop = true;
    Threads::StopAll();
}
BENCHMARK(BM_ThreadYieldRoundTrip)->UseManualTime();

static void BM_BareNonInputEventProcessing(benchmark::State& state) {
    ensureApplication();
    for (auto _ : state)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
BENCHMARK(BM_BareNonInputEventProcessing);

static void BM_MainFiberYieldIdle(benchmark::State& state) {
    ensureApplication();
    for (auto _ : state)
        Universals::Yield();
}
BENCHMARK(BM_MainFiberYieldIdle);
