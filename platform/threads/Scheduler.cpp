#include "Scheduler.h"

#include "Fiber.h"
#include "Microseconds.h"
#include "RuntimeException.h"
#include "Thread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();

// Restarting an active timer costs more than a pass: leave one that is already due at once.
void startAtOnce(QTimer& timer) {
    if (!timer.isActive() || timer.interval() != 0)
        timer.start(0);
}

void processNonInputEvents(QEventLoop::ProcessEventsFlags flags) {
    QCoreApplication::processEvents(flags | QEventLoop::ExcludeUserInputEvents);
    // The glib event dispatcher leaves skipped user input unseen until its next wake-up, which
    // would hold a keystroke back until more input arrives.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

} // namespace

Scheduler& Scheduler::instance() {
    static Scheduler scheduler;
    return scheduler;
}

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
    threads_.push_back(std::move(thread));
    wake();
}

void Scheduler::wake() {
    if (auto* timer = pump())
        startAtOnce(*timer);
}

void Scheduler::runReadyOnce() {
    // A thread that spins the event loop itself must not switch to another thread from there.
    if (current_)
        return;
    std::vector<std::shared_ptr<Thread>> ready;
    const double now = Microseconds();
    for (const auto& thread : threads_)
        if (thread->readyAt(now))
            ready.push_back(thread);
    for (const auto& thread : ready)
        if (thread->readyAt(Microseconds()))
            resume(*thread);
    schedulePump();
}

void Scheduler::yield() {
    if (current_) {
        current_->switchOut();
        return;
    }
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
    if (thread.mainCall_) {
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
    thread.fiber_.reset();
    if (thread.unhandled_ && handler_)
        handler_(thread, thread.unhandled_);
}

double Scheduler::nextTurn(double now) {
    double next = kNever;
    for (const auto& thread : threads_) {
        if (thread->readyAt(now))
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
        QObject::connect(pump_, &QTimer::timeout, [this] { runReadyOnce(); });
    }
    return pump_;
}

void Scheduler::schedulePump() {
    auto* timer = pump();
    if (!timer)
        return;
    const double now = Microseconds();
    const double next = nextTurn(now);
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
            const double next = std::min(nextTurn(now), now + 1000.0);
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
        const double next = std::min(nextTurn(now), until);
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
