// A running script's boxes and its web addresses as the program shows them: messages and input
// in the scrolling boxes, the question before an address opens, and the desktop's handler for it.
#pragma once

#include "iScriptDialogs.h"

class ProgramScriptDialogs : public iScriptDialogs {
public:
    void ShowMessage(const std::string& message, const std::string& title) override;
    std::string AskInput(const std::string& prompt, const std::string& title) override;
    bool AskOpenUrl(const std::string& message, const std::string& url) override;
    // The address as the script's context checked and encoded it, taken strictly.
    void OpenUrl(const std::string& url) override;
};
