// The application's answers to a running BASIC script: preferences from the application's store,
// used library filters into the recently used list, and the boxes and URLs through the script
// dialogs of the window layer, answered as cancelled while there are none.
#pragma once

#include "filters/script/iBasicScriptHost.h"

class Vorlane;

class AppScriptHost : public iBasicScriptHost {
public:
    explicit AppScriptHost(Vorlane& app) : app_(app) {}

    void ShowMessage(const std::string& message, const std::string& title) override;
    std::string AskInput(const std::string& prompt, const std::string& title) override;
    bool AskOpenUrl(const std::string& message, const std::string& url) override;
    void OpenUrl(const std::string& url) override;
    Variant GetPreference(const std::string& key) override;
    // Nothing while the filter library is not open.
    void FilterUsed(const std::string& name) override;

private:
    Vorlane& app_;
};
