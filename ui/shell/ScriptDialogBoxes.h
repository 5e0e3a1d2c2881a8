// The boxes a running script asks for, as windows: its Print and Input boxes, the question
// before it opens a URL and the opening itself by the desktop's handler.
#pragma once

#include "app/application/iScriptDialogs.h"

class ScriptDialogBoxes : public iScriptDialogs {
public:
    void ShowMessage(const std::string& message, const std::string& title) override;
    std::string AskInput(const std::string& prompt, const std::string& title) override;
    bool AskOpenUrl(const std::string& message, const std::string& url) override;
    // url is already fully encoded; it is handed over unchanged.
    void OpenUrl(const std::string& url) override;
};
