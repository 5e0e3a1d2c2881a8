/*
 * Serves the filter library from the preferences store, the application's waiting listeners and
 * its current services, all held by reference. Changes made through it are therefore changes to
 * the application's own data.
 */
#include "app/application/AppLibraryServices.h"

#include "app/application/AppServices.h"
#include "app/application/iLibraryWindowServices.h"
#include "app/prefs/cPreferences.h"

Variant AppLibraryServices::GetPreference(const std::string& key) {
    return preferences_.GetPreference(key);
}

void AppLibraryServices::SetPreference(const std::string& key, const Variant& value) {
    preferences_.SetPreference(key, value);
}

std::optional<std::filesystem::path> AppLibraryServices::LocatePreferencesFolder() {
    return preferences_.LocatePreferencesFolder();
}

void AppLibraryServices::RevealPreferencesFolder() {
    // Read once into a local, so the pointer tested is the one used below.
    iLibraryWindowServices* shown = services_.LibraryWindows;
    if (!shown)
        return;
    if (const auto folder = preferences_.LocatePreferencesFolder())
        shown->RevealFolder(*folder);
}

std::vector<iFiltersUpdate*> AppLibraryServices::GetFiltersUpdateQueue() {
    // Hands out a copy, which stays valid after the queue is cleared.
    return waiting_;
}

void AppLibraryServices::ClearFiltersUpdateQueue() {
    waiting_.clear();
}

void AppLibraryServices::ReportError(const std::string& context, int32_t,
                                     const std::string& message) {
    // The error number is not used; the report is made from context and message.
    TellUser(services_, ErrorReportText(context, message));
}

void AppLibraryServices::ShowMessage(const std::string& text) {
    TellUser(services_, text);
}

iLibraryDialogs* AppLibraryServices::GetDialogs() {
    // Null while no library windows are installed, so callers check it before asking.
    return services_.LibraryWindows;
}
