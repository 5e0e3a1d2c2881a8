/*
 * Passes a running script's requests on: boxes and URLs to the script dialogs, preference reads to
 * PreferencesExt, and names of used filters to the recently used list. No call depends on an
 * earlier one.
 */
#include "app/application/AppScriptHost.h"

#include "app/application/AppServices.h"
#include "app/application/PreferencesExt.h"
#include "app/application/iScriptDialogs.h"
#include "library/cFilterManager.h"

void AppScriptHost::ShowMessage(const std::string& message, const std::string& title) {
    if (iScriptDialogs* dialogs = services_.ScriptDialogs)
        dialogs->ShowMessage(message, title);
}

std::string AppScriptHost::AskInput(const std::string& prompt, const std::string& title) {
    iScriptDialogs* dialogs = services_.ScriptDialogs;
    return dialogs ? dialogs->AskInput(prompt, title) : std::string();
}

// Without dialogs the answer is false, the same as a refusal, so a script cannot tell the two
// apart.
bool AppScriptHost::AskOpenUrl(const std::string& message, const std::string& url) {
    iScriptDialogs* dialogs = services_.ScriptDialogs;
    return dialogs && dialogs->AskOpenUrl(message, url);
}

void AppScriptHost::OpenUrl(const std::string& url) {
    if (iScriptDialogs* dialogs = services_.ScriptDialogs)
        dialogs->OpenUrl(url);
}

Variant AppScriptHost::GetPreference(const std::string& key) {
    return PreferencesExt::GetPreference(key);
}

void AppScriptHost::FilterUsed(const std::string& name) {
    library_.AddRecentlyUsed(name);
}
