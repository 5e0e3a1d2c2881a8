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
    iLibraryWindows* shown = services_.LibraryWindows;
    if (!shown)
        return;
    if (const auto folder = preferences_.LocatePreferencesFolder())
        shown->RevealFolder(*folder);
}

std::vector<iFiltersUpdate*> AppLibraryHost::GetFiltersUpdateQueue() {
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

bool AppLibraryHost::AskToProceed(const std::string& text) {
    iLibraryWindows* windows = services_.LibraryWindows;
    return windows && windows->AskToProceed(text);
}

void AppLibraryHost::ShowNotice(const std::string& text) {
    if (iLibraryWindows* windows = services_.LibraryWindows)
        windows->ShowNotice(text);
}

void AppLibraryHost::CloseNotice() {
    if (iLibraryWindows* windows = services_.LibraryWindows)
        windows->CloseNotice();
}

int32_t AppLibraryHost::SelectFilterType() {
    iLibraryWindows* windows = services_.LibraryWindows;
    return windows ? windows->SelectFilterType() : -1;
}

std::vector<std::string> AppLibraryHost::SelectFilters(std::string& category,
                                                       const std::string& filterName,
                                                       int32_t selectionType) {
    iLibraryWindows* windows = services_.LibraryWindows;
    return windows ? windows->SelectFilters(category, filterName, selectionType)
                   : std::vector<std::string>{};
}

bool AppLibraryHost::ConfirmFilterList(const std::string& message,
                                       const std::vector<std::string>& names) {
    iLibraryWindows* windows = services_.LibraryWindows;
    return windows && windows->ConfirmFilterList(message, names);
}

bool AppLibraryHost::AskFilterCategory(std::string& category) {
    iLibraryWindows* windows = services_.LibraryWindows;
    return windows && windows->AskFilterCategory(category);
}

std::vector<std::shared_ptr<cQNFilter>>
AppLibraryHost::ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                                    int32_t& response) {
    iLibraryWindows* windows = services_.LibraryWindows;
    response = kImportCancel;
    return windows ? windows->ChooseImportFilters(filters, response)
                   : std::vector<std::shared_ptr<cQNFilter>>{};
}

std::optional<std::filesystem::path>
AppLibraryHost::AskSaveFiltersFile(const std::string& proposedName) {
    iLibraryWindows* windows = services_.LibraryWindows;
    return windows ? windows->AskSaveFiltersFile(proposedName) : std::nullopt;
}

std::optional<std::filesystem::path> AppLibraryHost::AskOpenFiltersFile() {
    iLibraryWindows* windows = services_.LibraryWindows;
    return windows ? windows->AskOpenFiltersFile() : std::nullopt;
}
