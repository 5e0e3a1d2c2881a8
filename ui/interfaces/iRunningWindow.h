// A window that runs tasks of its own, one at a time. Quit stops every such task and waits for
// its end before any window is asked to close, so that no window asks about a task.
#pragma once

class iRunningWindow {
public:
    virtual ~iRunningWindow() = default;
    // Whether a task of the window has been posted and has not ended.
    virtual bool IsRunning() const = 0;
    // Asks the window's task to stop at its next yield.
    virtual void StopRunning() = 0;
};
