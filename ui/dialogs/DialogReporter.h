// The application's reporter in a run with windows: what the application tells the user is
// shown in the stock message box, from the main fiber as from a thread.
#pragma once

#include "app/application/iAppReporter.h"

class DialogReporter : public iAppReporter {
public:
    void ShowMessage(const std::string& text) override;
};
