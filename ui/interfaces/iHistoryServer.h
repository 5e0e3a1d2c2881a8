// The undo history of one window as its views see it: points named and identified, one of them
// current, chosen by identifier. The arrays given by reference are appended to, never cleared.
#pragma once

#include <memory>
#include <string>
#include <vector>

class cHistoryMenuItem;
class iHistoryUpdate;

class iHistoryServer {
public:
    virtual ~iHistoryServer() = default;
    // One new menu entry per point; the caller takes them.
    virtual void hmGetHistoryItems(std::vector<std::unique_ptr<cHistoryMenuItem>>& items) = 0;
    virtual void hmSetHistoryPoint(const std::string& identifier) = 0;
    // The current point's identifier; empty when there is none.
    virtual std::string hmGetHistoryPoint() = 0;
    // Oldest first; entry i of both lists describes the same point.
    virtual void hmGetHistoryNames(std::vector<std::string>& names) = 0;
    virtual void hmGetHistoryUUIDs(std::vector<std::string>& identifiers) = 0;
    // The identifiers of the points whose text is lost: they stay listed but can no longer be
    // restored.
    virtual void hmGetLostPoints(std::vector<std::string>& identifiers) = 0;
    virtual void hmRegisterHistoryUpdate(iHistoryUpdate* listener) = 0;
    virtual void hmUnregisterHistoryUpdate(iHistoryUpdate* listener) = 0;
};
