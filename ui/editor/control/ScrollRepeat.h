// The held arrow of the vertical scroll bar: one step at once, then after 250 ms a step every
// 20 ms for 3 s, every 10 ms for 3 s more, then one per turn of the event loop, until the button
// is up. It runs on a timer, so events go on meanwhile. Its end is told once on every way out: with
// relayout after the release, without it after a step that threw.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class ScrollRepeat : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstDelay = 250;    // ms
    static constexpr int kFirstPhaseStep = 20; // ms
    static constexpr int kSecondPhaseStep = 10;
    static constexpr double kPhaseLength = 3e6; // microseconds

    explicit ScrollRepeat(QObject* parent = nullptr);

    // Runs step once and arms the repeat; a step that throws ends it (end(false)) and the
    // exception goes on to the caller.
    void Start(std::function<void()> step, std::function<void(bool relayout)> end);
    bool IsRunning() const { return Running; }
    // The delay before the next step, in ms.
    int NextInterval() const { return Timer.interval(); }
    // One turn of the timer: ends at the release, else steps and arms the next turn.
    void Tick();

    // Microseconds, and whether the button that holds the arrow is down.
    std::function<double()> Clock;
    std::function<bool()> ButtonDown;

private:
    void finish(bool relayout);

    QTimer Timer;
    std::function<void()> Step;
    std::function<void(bool)> End;
    double PhaseStart = -1;
    bool Running = false;
};
