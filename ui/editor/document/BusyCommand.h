// One command at a time per window: a command holds its window busy from before its first
// lookup, yield or dialog until it has handed the window to the task it posts, so nothing that
// runs meanwhile (a timer, a request from outside) starts a second task or edits the text. A
// command that ends without posting leaves the window idle again.
#pragma once

#include <memory>

class cFileEditor_Task;
class cTextFileEditor;

class BusyCommand {
public:
    explicit BusyCommand(cTextFileEditor& window);
    BusyCommand(const BusyCommand&) = delete;
    BusyCommand& operator=(const BusyCommand&) = delete;
    ~BusyCommand();

    // The window was busy already: the command does nothing.
    bool Refused() const { return refused_; }
    // Hands the window over to the task, which keeps it busy until it has finished.
    bool Post(const std::shared_ptr<cFileEditor_Task>& task);

private:
    cTextFileEditor& window_;
    bool refused_;
    bool holding_;
};
