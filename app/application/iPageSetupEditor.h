// The page-setup dialog as the application reaches it: the print user interface installs it.
#pragma once

#include <string>

class iPageSetupEditor {
public:
    virtual ~iPageSetupEditor() = default;
    // Runs the dialog on the setup text; true when confirmed, the text then holding the new
    // setup, which is left unchanged otherwise.
    virtual bool EditPageSetup(std::string& setup) = 0;
};
