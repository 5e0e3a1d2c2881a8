// The print user interface as the application reaches it among its services: the page-setup
// dialog, and whether a printer is installed.
#pragma once

#include <string>

class iPageSetupEditor {
public:
    virtual ~iPageSetupEditor() = default;
    // Runs the dialog on the setup text; true when confirmed, the text then holding the new
    // setup, which is left unchanged otherwise.
    virtual bool EditPageSetup(std::string& setup) = 0;
    virtual bool PrinterAvailable() = 0;
};
