#include "platform/threads/Scheduler.h"

#include "platform/runtime/RuntimeException.h"
#include "platform/threads/Fiber.h"
#include "platform/threads/Microseconds.h"
#include "platform/threads/Thread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include <time.h>

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();

// The time the pump runs passes before it returns to the event loop: the event loop's turn is
// then a small share of the time, and input and repaints still wait less than a frame.
constexpr double kSliceMicroseconds = 5000;

constexpr int kMaxPassesPerReading = 16;

// The slice's clock: the kernel's tick-grained monotonic time, a fraction of the cost of a
// precise reading, which would cost as much as the fiber switch it is read beside. Its tick
// (a few milliseconds) stretches or shortens a slice by as much.
double coarseMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Restarting an active timer costs more than a pass: leave one that is already due at once.
void startAtOnce(QTimer& timer) {
    if (!timer.isActive() || timer.interval() != 0)
        timer.start(0);
}

void processNonInputEvents(QEventLoop::ProcessEventsFlags flags) {
    QCoreApplication::processEvents(flags | QEventLoop::ExcludeUserInputEvents);
    // The glib event dispatcher leaves skipped user input unseen until its next wake-up, which
    // would hold a keystroke back until more input arrives. Only an application with windows
    // has user input; elsewhere (the command line) a wake-up would cost two system calls a yield.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || !application->inherits("QGuiApplication"))
        return;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

} // namespace

Scheduler::~Scheduler() {
    // Threads still alive at exit are unwound here, without the event loop or a handler.
    handler_ = nullptr;
    while (!threads_.empty()) {
        auto thread = threads_.front();
        thread->Kill();
        resume(*thread);
    }
}

void Scheduler::start(std::shared_ptr<Thread> thread) {
    // A thread started during a pass takes its first turn in the next one.
    thread->pass_ = passes_;
    threads_.push_back(std::move(thread));
    wake();
}

void Scheduler::wake() {
    if (auto* timer = pump())
        startAtOnce(*timer);
}

void Scheduler::runReadyOnce() {
    runPasses(0);
}

void Scheduler::runPasses(double until) {
    // A thread that spins the event loop itself must not switch to another thread from there.
    if (current_)
        return;
    // Passes too short to move the clock read it ever more rarely, so that a yield does not pay
    // for the reading; passes that move it read it after each. A run of short passes that turn
    // long overruns the slice by kMaxPassesPerReading of them at most.
    int passesPerReading = 1;
    int passesLeft = 1;
    double lastReading = 0;
    while (runPass()) {
        if (--passesLeft > 0)
            continue;
        const double now = coarseMicroseconds();
        if (now >= until)
            break;
        passesPerReading =
            now == lastReading ? std::min(2 * passesPerReading, kMaxPassesPerReading) : 1;
        passesLeft = passesPerReading;
        lastReading = now;
    }
    schedulePump();
}

bool Scheduler::runPass() {
    const uint64_t pass = ++passes_;
    bool resumed = false;
    std::size_t i = 0;
    while (i < threads_.size()) {
        Thread& thread = *threads_[i];
        const uint64_t removals = removals_;
        if (thread.pass_ != pass) {
            thread.pass_ = pass;
            if (thread.ready()) {
                resumed = true;
                resume(thread);
            }
        }
        // A thread that ended, here or in a pass run during a call on the main fiber, moves the
        // others: then start over, passing the threads this pass has already seen.
        i = removals_ == removals ? i + 1 : 0;
    }
    return resumed;
}

void Scheduler::yieldOnMainFiber() {
    runReadyOnce();
    if (auto* timer = pump()) {
        // One pass per yield: the pump waits until the events have been processed.
        timer->stop();
        processNonInputEvents(QEventLoop::AllEvents);
        schedulePump();
    }
}

void Scheduler::resume(Thread& thread) {
    current_ = &thread;
    thread.fiber_->resume();
    current_ = nullptr;
    if (thread.mainCall_ || thread.fiber_->finished())
        afterSwitchOut(thread);
}

void Scheduler::afterSwitchOut(Thread& thread) {
    if (thread.mainCall_) {
        // The call may run a modal dialog's event loop: the pump keeps the others running.
        schedulePump();
        (*thread.mainCall_)();
        thread.mainCall_ = nullptr;
    }
    if (thread.fiber_->finished())
        finish(thread);
}

void Scheduler::finish(Thread& thread) {
    const auto found = std::find_if(threads_.begin(), threads_.end(),
                                    [&](const auto& held) { return held.get() == &thread; });
    const auto keep = *found; // alive through the handler
    threads_.erase(found);
    ++removals_;
    thread.fiber_.reset();
    if (thread.unhandled_ && handler_)
        handler_(thread, thread.unhandled_);
}

double Scheduler::nextTurn() {
    double next = kNever;
    for (const auto& thread : threads_) {
        if (thread->ready())
            return 0;
        if (thread->wakeAt_ != 0 && !thread->suspended_)
            next = std::min(next, thread->wakeAt_);
    }
    return next;
}

QTimer* Scheduler::pump() {
    if (!pump_ && QCoreApplication::instance()) {
        pump_ = new QTimer(QCoreApplication::instance());
        pump_->setSingleShot(true);
        QObject::connect(pump_, &QTimer::timeout,
                         [this] { runPasses(coarseMicroseconds() + kSliceMicroseconds); });
    }
    return pump_;
}

void Scheduler::schedulePump() {
    auto* timer = pump();
    if (!timer)
        return;
    const double now = Microseconds();
    const double next = nextTurn();
    if (next == kNever)
        timer->stop();
    else if (next == 0)
        startAtOnce(*timer);
    else
        timer->start(int(std::ceil((next - now) / 1000.0)));
}

void Scheduler::block(const std::function<bool()>& ready) {
    if (current_) {
        Thread& thread = *current_;
        while (!ready()) {
            thread.until_ = ready;
            thread.switchOut();
        }
        return;
    }
    while (!ready()) {
        if (QCoreApplication::instance()) {
            // The pump timer runs the passes; this waits without spinning when nothing is ready.
            schedulePump();
            processNonInputEvents(QEventLoop::WaitForMoreEvents);
        } else {
            runReadyOnce();
            const double now = Microseconds();
            const double next = std::min(nextTurn(), now + 1000.0);
            if (!ready() && next > now)
                std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(next - now));
        }
    }
}

void Scheduler::sleepCurrent(double microseconds) {
    if (current_) {
        current_->Sleep(int32_t(std::ceil(microseconds / 1000.0)));
        return;
    }
    const double until = Microseconds() + microseconds;
    for (double now = Microseconds(); now < until; now = Microseconds()) {
        runReadyOnce();
        now = Microseconds();
        const double next = std::min(nextTurn(), until);
        if (next > now)
            std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(next - now));
    }
}

void Scheduler::callOnMainFiber(const std::function<void()>& call) {
    if (!current_) {
        call();
        return;
    }
    current_->mainCall_ = &call;
    current_->switchOut();
}

void Scheduler::stopAll() {
    if (current_)
        throw RuntimeException(2, "Thread Error: Threads are stopped from the main fiber only.");
    for (const auto& thread : std::vector(threads_))
        thread->Kill();
    // A thread waiting for a call that the main fiber is running below this one (a dialog that
    // was open when the user quit) can only end once that call returns: waiting for it here
    // would never end. It unwinds as soon as the call returns.
    block([this] {
        return std::all_of(threads_.begin(), threads_.end(),
                           [](const auto& thread) { return thread->mainCall_ != nullptr; });
    });
}
