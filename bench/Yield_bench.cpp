// The cost of a switch point: a thread's yield round trip through the scheduler against a bare
// Boost.Context fiber round trip, and a main-fiber Universals::Yield with no thread ready against
// the bare event processing it performs.
#include "Scheduler.h"
#include "Thread.h"
#include "Threads.h"
#include "Universals.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

#include <memory>

namespace {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "vorlane_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)application;
}

class YieldingThread : public Thread {
public:
    bool stop = false;

protected:
    void Event_Run() override {
        while (!stop)
            Threads::Yield();
    }
};

} // namespace

static void BM_BareFiberRoundTrip(benchmark::State& state) {
    namespace ctx = boost::context;
    bool stop = false;
    ctx::fiber fiber(std::allocator_arg, ctx::protected_fixedsize_stack(8 * 1024 * 1024),
                     [&](ctx::fiber&& main) {
                         while (!stop)
                             main = std::move(main).resume();
                         return std::move(main);
                     });
    for (auto _ : state)
        fiber = std::move(fiber).resume();
    stop = true;
    std::move(fiber).resume();
}
BENCHMARK(BM_BareFiberRoundTrip);

static void BM_ThreadYieldRoundTrip(benchmark::State& state) {
    ensureApplication();
    auto thread = std::make_shared<YieldingThread>();
    thread->Run();
    for (auto _ : state)
        Scheduler::instance().runReadyOnce();
    thread->stop = true;
    Threads::StopAll();
}
BENCHMARK(BM_ThreadYieldRoundTrip);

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
