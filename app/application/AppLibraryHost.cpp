/*
 * Answers the filter library from three things it refers to but does not own: the preferences
 * store, the queue of waiting listeners and the application's services. Messages and errors both
 * end in TellUser.
 */
#include "app/application/AppLibraryHost.h"

#include "app/application/AppServices.h"
#include "app/application/iLibraryWindows.h"
#include "app/prefs/cPreferences.h"

Variant AppLibraryHost::GetPreference(const std::string& key) {
    return preferences_.GetPreference(key);
}

void AppLibraryHost::SetPreference(const std::string& key, const Variant& value) {
    preferences_.SetPreference(key, value);
}

std::optional<std::filesystem::path> AppLibraryHost::LocatePreferencesFolder() {
    return preferences_.LocatePreferencesFolder();
}

void AppLibraryHost::RevealPreferencesFolder() {
    // Without library windows the folder is not even looked up.
    iLibraryWindows* shown = services_.LibraryWindows;
    if (!shown)
        return;
    if (const auto folder = preferences_.LocatePreferencesFolder())
        shown->RevealFolder(*folder);
}

std::vector<iFiltersUpdate*> AppLibraryHost::GetFiltersUpdateQueue() {
    // The list is returned by value, so a caller can clear the queue and still go through its
    // copy.
    return waiting_;
}

void AppLibraryHost::ClearFiltersUpdateQueue() {
    waiting_.clear();
}

void AppLibraryHost::ReportError(const std::string& context, int32_t, const std::string& message) {
    TellUser(services_, ErrorReportText(context, message));
}

void AppLibraryHost::ShowMessage(const std::string& text) {
    TellUser(services_, text);
}

iLibraryDialogs* AppLibraryHost::GetDialogs() {
    return services_.LibraryWindows;
}
