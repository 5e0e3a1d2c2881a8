// The application's answers to a running BASIC script: preferences from the application's store,
// used library filters into the open library's recently used list, and the boxes and URLs through
// the script dialogs of the window layer's services, answered as cancelled while there are none.
#pragma once

#include "filters/script/iBasicScriptServices.h"

struct AppServices;
class cFilterManager;

class AppScriptServices : public iBasicScriptServices {
public:
    // Both must outlive them; the application's services are read at each call, so that the window
    // layer may come and go meanwhile.
    AppScriptServices(cFilterManager& library, const AppServices& services)
        : library_(library), services_(services) {}

    void ShowMessage(const std::string& message, const std::string& title) override;
    std::string AskInput(const std::string& prompt, const std::string& title) override;
    bool AskOpenUrl(const std::string& message, const std::string& url) override;
    void OpenUrl(const std::string& url) override;
    Variant GetPreference(const std::string& key) override;
    void FilterUsed(const std::string& name) override;

private:
    cFilterManager& library_;
    const AppServices& services_;
};
