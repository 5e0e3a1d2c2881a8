// A run without windows: messages of the program's dialogs and of threads that failed go to
// standard error, each line after the program's name.
#pragma once

#include "app/application/AppServices.h"
#include "app/application/ServiceSlots.h"
#include "app/ipc/ConsolePresenter.h"

#include <string>

class ConsoleSession {
public:
    // The exit status of a request that failed.
    static constexpr int kFailed = 1;

    ConsoleSession();
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    // The services of a run without windows: messages to standard error.
    AppServices Services() { return {.Reporter = &presenter_, .Dialogs = &presenter_}; }
    // The dialogs' messages wait until ShowMessages, or are dropped with the session.
    void HoldMessages() { presenter_.Hold(); }
    void ShowMessages() { presenter_.ShowHeld(); }

    // The message on standard error; kFailed.
    static int Fail(const std::string& message);
    // Each line of the messages on standard error; kFailed.
    static int FailLines(const std::string& messages);

private:
    ConsolePresenter presenter_;
    ServiceSlots slots_{Services(), {}};
};
