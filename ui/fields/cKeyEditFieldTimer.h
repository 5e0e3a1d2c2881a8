// Captures a hot key for its field every 50 ms while the field has the focus: each tick adds the
// keys held to the combination, and the first tick that finds no key held hands the combination,
// ascending, to the field. Delete held when a capture has not begun clears the field. Caps Lock
// and the keypad's Enter never count. No tick waits for keys to be released, and a tick that
// comes while another runs is skipped. The keys are kept only until the combination is handed
// over, and never logged.
#pragma once

#include <QTimer>

#include <cstdint>
#include <vector>

class cKeyEditField;

class cKeyEditFieldTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int kPeriodMilliseconds = 50;

    explicit cKeyEditFieldTimer(cKeyEditField& owner);

    void Start();
    // Stops and forgets a capture under way.
    void Stop();
    bool IsRunning() const { return timer_.isActive(); }

    // One poll; the timer runs it every period.
    void Event_Action();

private:
    cKeyEditField& Owner;
    std::vector<int32_t> TestKeys;
    std::vector<int32_t> held_; // the combination so far, ascending
    bool inTick_ = false;
    QTimer timer_;
};
