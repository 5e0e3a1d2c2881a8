// A window that has an undo history.
#pragma once

class iHistoryServer;

class iHistoryWindow {
public:
    virtual ~iHistoryWindow() = default;
    virtual iHistoryServer* hmGetHistoryServer() = 0;
};
