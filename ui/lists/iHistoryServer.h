// A window that keeps a history of document states, and a listener told when it changes. The
// history list box shows a server's points and asks it to move to the one the user chooses.
#pragma once

#include <string>
#include <vector>

class iHistoryUpdate {
public:
    virtual ~iHistoryUpdate() = default;
    // The server's history changed.
    virtual void HistoryUpdate() = 0;
};

class iHistoryServer {
public:
    virtual ~iHistoryServer() = default;
    virtual void hmSetHistoryPoint(const std::string& uuid) = 0;
    // The identifier of the current point; empty when there is none.
    virtual std::string hmGetHistoryPoint() = 0;
    // Append the names, and the identifiers, of all points, oldest first, in one order.
    virtual void hmGetHistoryNames(std::vector<std::string>& names) = 0;
    virtual void hmGetHistoryUUIDs(std::vector<std::string>& uuids) = 0;
    virtual void hmRegisterHistoryUpdate(iHistoryUpdate* listener) = 0;
    virtual void hmUnregisterHistoryUpdate(iHistoryUpdate* listener) = 0;
};
