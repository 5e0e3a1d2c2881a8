// An X server of its own for a test process: Xvfb on a free display with openbox as its window
// manager, started before the application object and ended by their process ids.
#pragma once

#include <string>
#include <sys/types.h>

class X11Session {
public:
    // Starts both and waits (bounded) until the window manager has taken the screen and manages
    // the windows mapped on it; sets DISPLAY. Fails with a message on stderr and exit status 1 when
    // either cannot start.
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string display_;
};
