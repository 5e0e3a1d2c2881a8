// How the application tells the user something: the layer above gives it with the services, a
// message box in a run with windows, standard error in a run without them.
#pragma once

#include <string>

class iAppReporter {
public:
    virtual ~iAppReporter() = default;
    // Shows the text until the user dismisses it.
    virtual void ShowMessage(const std::string& text) = 0;
};
