/*
 * Passes a running script's requests to the window layer's dialogs, the preference store and the
 * open library. The dialogs pointer is fetched anew in each call and tested before use, so dialogs
 * installed later are found without a new object.
 */
#include "app/application/AppScriptServices.h"

#include "app/application/AppServices.h"
#include "app/application/PreferencesExt.h"
#include "app/application/iScriptDialogs.h"
#include "library/cFilterManager.h"

void AppScriptServices::ShowMessage(const std::string& message, const std::string& title) {
    if (iScriptDialogs* dialogs = services_.ScriptDialogs)
        dialogs->ShowMessage(message, title);
}

// An empty string stands for cancelled, so a script cannot tell it from an empty entry.
std::string AppScriptServices::AskInput(const std::string& prompt, const std::string& title) {
    iScriptDialogs* dialogs = services_.ScriptDialogs;
    return dialogs ? dialogs->AskInput(prompt, title) : std::string();
}

bool AppScriptServices::AskOpenUrl(const std::string& message, const std::string& url) {
    iScriptDialogs* dialogs = services_.ScriptDialogs;
    return dialogs && dialogs->AskOpenUrl(message, url);
}

void AppScriptServices::OpenUrl(const std::string& url) {
    if (iScriptDialogs* dialogs = services_.ScriptDialogs)
        dialogs->OpenUrl(url);
}

Variant AppScriptServices::GetPreference(const std::string& key) {
    return PreferencesExt::GetPreference(key);
}

void AppScriptServices::FilterUsed(const std::string& name) {
    library_.AddRecentlyUsed(name);
}
