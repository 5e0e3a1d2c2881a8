// The caret's blink timer. It repeats at the system's caret interval and toggles its editor's
// caret only once NextBlink has passed; a key handler moves NextBlink 250 ms ahead, so the caret
// stays on while the user types.
#pragma once

#include <QTimer>

#include <cstdint>

class cTextEditor;

class cTECursorBlinker : public QTimer {
    Q_OBJECT
public:
    // How long a key holds the blinking, in microseconds.
    static constexpr double kKeyHold = 250000;

    explicit cTECursorBlinker(cTextEditor* editor);

    // Starts or stops the ticks; a system without caret blinking gives no ticks.
    void SetEnabled(bool on);
    bool IsEnabled() const { return isActive(); }
    // One tick of the timer.
    void Event_Action();

    // A monotonic clock in microseconds.
    static double Microseconds();

    cTextEditor* Editor;
    // Before this time (Microseconds) no tick toggles the caret.
    double NextBlink = 0;
};
