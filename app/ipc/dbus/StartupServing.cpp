/*
 * Swaps itself in as the application's reporter and keeps messages until the first Serve, which
 * restores the old reporter, starts the service and then tells the messages.
 */
#include "app/ipc/dbus/StartupServing.h"

#include "app/application/Vorlane.h"
#include "app/ipc/dbus/VorlaneService.h"

#include <utility>

StartupServing::StartupServing(Vorlane& app, VorlaneService& service)
    : app_(app), service_(service), reporter_(app.Services().Reporter) {
    AppServices holding = app_.Services();
    holding.Reporter = this;
    app_.UseServices(holding);
    app_.RegisterFiltersUpdate(this);
}

StartupServing::~StartupServing() {
    app_.UnregisterFiltersUpdate(this);
    if (holding_)
        restoreReporter();
}

void StartupServing::restoreReporter() {
    holding_ = false;
    AppServices own = app_.Services();
    own.Reporter = reporter_;
    app_.UseServices(own);
}

void StartupServing::Serve() {
    if (!holding_)
        return;
    // This clears holding_ first, so a filter update that arrives during the steps below returns
    // at once.
    restoreReporter();
    service_.Serve();
    for (const std::string& text : std::exchange(held_, {}))
        TellUser(app_.Services(), text);
}
