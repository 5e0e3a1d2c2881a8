/*
 * Repeats a scroll step while the left mouse button is held. Start makes the first step at once
 * and arms a single-shot timer; Tick steps and arms it again with a delay chosen by the time
 * elapsed, until the button is up or a step throws. Either way finish stops the timer and calls
 * the end callback.
 */
#include "ui/editor/control/ScrollRepeat.h"

#include "common/ScopeGuard.h"
#include "platform/threads/Microseconds.h"

#include <QGuiApplication>
#include <QtDebug>

#include <exception>

ScrollRepeat::ScrollRepeat(QObject* parent)
    : QObject(parent), Clock(&Microseconds),
      ButtonDown([] { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; }) {
    Timer.setSingleShot(true);
    connect(&Timer, &QTimer::timeout, this, &ScrollRepeat::Tick);
}

void ScrollRepeat::Start(std::function<void()> step, std::function<void(bool)> end) {
    Step = std::move(step);
    End = std::move(end);
    Running = true;
    // A negative value means no tick has come yet, so the first delay does not count towards the
    // phases.
    PhaseStart = -1;
    // If the first step throws, the guard ends the repeat and the error goes on to the caller.
    ScopeGuard stop([this] { finish(false); });
    Step();
    stop.dismiss();
    Timer.start(kFirstDelay);
}

void ScrollRepeat::Tick() {
    if (!Running)
        return;
    try {
        if (!ButtonDown()) {
            finish(true);
            return;
        }
        if (PhaseStart < 0)
            PhaseStart = Clock();
        Step();
    } catch (const std::exception& error) {
        // Nothing above a timer can take the error: the repeat ends with the control usable.
        qWarning("Scrolling stopped: %s", error.what());
        // An error thrown by the end callback arrives here with Running already false, so the
        // callback is not called twice.
        if (Running)
            finish(false);
        return;
    }
    const double elapsed = Clock() - PhaseStart;
    Timer.start(elapsed < kPhaseLength       ? kFirstPhaseStep
                : elapsed < 2 * kPhaseLength ? kSecondPhaseStep
                                             : 0);
}

void ScrollRepeat::finish(bool relayout) {
    Timer.stop();
    Running = false;
    // The callback is moved out and the state cleared before the call, so it can call Start again
    // without its new callbacks being wiped.
    const auto end = std::move(End);
    End = nullptr;
    Step = nullptr;
    if (end)
        end(relayout);
}
