#include "app/application/AppLibraryHost.h"

#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "app/application/iLibraryWindows.h"

Variant AppLibraryHost::GetPreference(const std::string& key) {
    return PreferencesExt::GetPreference(key);
}

void AppLibraryHost::SetPreference(const std::string& key, const Variant& value) {
    PreferencesExt::SetPreference(key, value);
}

std::optional<std::filesystem::path> AppLibraryHost::LocatePreferencesFolder() {
    return app_.LocatePreferencesFolder();
}

void AppLibraryHost::RevealPreferencesFolder() {
    iLibraryWindows* windows = app_.GetLibraryWindows();
    if (!windows)
        return;
    if (const auto folder = app_.LocatePreferencesFolder())
        windows->RevealFolder(*folder);
}

std::vector<iFiltersUpdate*> AppLibraryHost::GetFiltersUpdateQueue() {
    return app_.GetFiltersUpdateQueue();
}

void AppLibraryHost::ClearFiltersUpdateQueue() {
    app_.ClearFiltersUpdateQueue();
}

void AppLibraryHost::ReportError(const std::string& context, int32_t number,
                                 const std::string& message) {
    app_.ReportError(context, number, message);
}

void AppLibraryHost::ShowMessage(const std::string& text) {
    app_.ShowMessage(text);
}

bool AppLibraryHost::AskToProceed(const std::string& text) {
    iLibraryWindows* windows = app_.GetLibraryWindows();
    return windows && windows->AskToProceed(text);
}

void AppLibraryHost::ShowNotice(const std::string& text) {
    if (iLibraryWindows* windows = app_.GetLibraryWindows())
        windows->ShowNotice(text);
}

void AppLibraryHost::CloseNotice() {
    if (iLibraryWindows* windows = app_.GetLibraryWindows())
        windows->CloseNotice();
}

int32_t AppLibraryHost::SelectFilterType() {
    iLibraryWindows* windows = app_.GetLibraryWindows();
    return windows ? windows->SelectFilterType() : -1;
}

std::vector<std::string> AppLibraryHost::SelectFilters(std::string& category,
                                                       const std::string& filterName,
                                                       int32_t selectionType) {
    iLibraryWindows* windows = app_.GetLibraryWindows();
    return windows ? windows->SelectFilters(category, filterName, selectionType)
                   : std::vector<std::string>{};
}

bool AppLibraryHost::ConfirmFilterList(const std::string& message,
                                       const std::vector<std::string>& names) {
    iLibraryWindows* windows = app_.GetLibraryWindows();
    return windows && windows->ConfirmFilterList(message, names);
}

bool AppLibraryHost::AskFilterCategory(std::string& category) {
    iLibraryWindows* windows = app_.GetLibraryWindows();
    return windows && windows->AskFilterCategory(category);
}

std::vector<std::shared_ptr<cQNFilter>>
AppLibraryHost::ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                                    int32_t& response) {
    iLibraryWindows* windows = app_.GetLibraryWindows();
    response = kImportCancel;
    return windows ? windows->ChooseImportFilters(filters, response)
                   : std::vector<std::shared_ptr<cQNFilter>>{};
}

std::optional<std::filesystem::path>
AppLibraryHost::AskSaveFiltersFile(const std::string& proposedName) {
    iLibraryWindows* windows = app_.GetLibraryWindows();
    return windows ? windows->AskSaveFiltersFile(proposedName) : std::nullopt;
}

std::optional<std::filesystem::path> AppLibraryHost::AskOpenFiltersFile() {
    iLibraryWindows* windows = app_.GetLibraryWindows();
    return windows ? windows->AskOpenFiltersFile() : std::nullopt;
}
