// One command at a time per window: a command holds its window busy from before its first
// lookup, yield or dialog until it has handed the window to the task it posts, so nothing that
// runs meanwhile (a timer, a request from outside) starts a second task or edits the text. A
// command that ends without posting leaves the window idle again. Run is how a command of the
// window opens and ends; the commands differ only in what they ask and how they set up the task.
#pragma once

#include <memory>

class cFileEditor_Task;
class cTextFileEditor;

// The task a command's body answers: none when the command has done its work or gives up.
using CommandTask = std::shared_ptr<cFileEditor_Task>;

class BusyCommand {
public:
    // Holds the window, runs the body (its questions, its checks, the task's set-up) and posts the
    // task it answers. False when the window was busy, the body answered none or the post was
    // refused.
    template <class Body> static bool Run(cTextFileEditor& window, Body body) {
        BusyCommand command(window);
        if (command.Refused())
            return false;
        const CommandTask task = body();
        return task && command.Post(task);
    }

    explicit BusyCommand(cTextFileEditor& window);
    BusyCommand(const BusyCommand&) = delete;
    BusyCommand& operator=(const BusyCommand&) = delete;
    ~BusyCommand();

    // The window was busy already: the command does nothing.
    bool Refused() const { return refused_; }
    // Hands the window over to the task, which keeps it busy until it has finished. A refused
    // post leaves the text with the document: a task that took it out of the control gives it
    // back.
    bool Post(const std::shared_ptr<cFileEditor_Task>& task);

private:
    cTextFileEditor& window_;
    bool refused_;
    bool holding_;
};
