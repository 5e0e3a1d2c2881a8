// A listener told that the history of the window it registered with has changed.
#pragma once

class iHistoryUpdate {
public:
    virtual ~iHistoryUpdate() = default;
    virtual void HistoryUpdate() = 0;
};
