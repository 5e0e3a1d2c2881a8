// The instance's start-up as the requests of other starts meet it: they are held only until the
// filter library is open, which they need, and are answered from then on, whatever start-up
// shows next (the first-run introduction, the version notes). What start-up tells the user
// before that (a library file that is missing or cannot be read) waits, and shows once the
// requests held meanwhile have been answered: no request waits for a dialog.
#pragma once

#include "app/application/iAppReporter.h"
#include "core/interfaces/iFiltersUpdate.h"

#include <string>
#include <vector>

class Vorlane;
class VorlaneService;

class StartupServing : private iFiltersUpdate, private iAppReporter {
public:
    // Before the application's Open event, with its window layer's services in place.
    StartupServing(Vorlane& app, VorlaneService& service);
    ~StartupServing() override;
    StartupServing(const StartupServing&) = delete;
    StartupServing& operator=(const StartupServing&) = delete;

    // The requests are served and the messages held show; the library's opening does it, and
    // start-up's end does it if that has not yet.
    void Serve();

private:
    // The library announces its filters first when it has opened.
    void FiltersUpdate() override { Serve(); }
    void ShowMessage(const std::string& text) override { held_.push_back(text); }
    // The application tells the user through its own reporter again.
    void restoreReporter();

    Vorlane& app_;
    VorlaneService& service_;
    iAppReporter* reporter_;
    bool holding_ = true;
    std::vector<std::string> held_;
};
