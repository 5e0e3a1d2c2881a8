// The application's answers to what the filter library asks: the preferences and their folder
// from the preferences store, the listeners waiting in the application's queue, error reports
// and plain messages through the services' reporter. Windows and dialogs are the window layer's;
// without one they open nothing and answer Cancel.
#pragma once

#include "library/iLibraryHost.h"

struct AppServices;
class cPreferences;

class AppLibraryHost : public iLibraryHost {
public:
    // All three must outlive the host; the services are read at each call, so that the window
    // layer may come and go meanwhile.
    AppLibraryHost(cPreferences& preferences, std::vector<iFiltersUpdate*>& waiting,
                   const AppServices& services)
        : preferences_(preferences), waiting_(waiting), services_(services) {}

    Variant GetPreference(const std::string& key) override;
    void SetPreference(const std::string& key, const Variant& value) override;
    std::optional<std::filesystem::path> LocatePreferencesFolder() override;
    void RevealPreferencesFolder() override;
    std::vector<iFiltersUpdate*> GetFiltersUpdateQueue() override;
    void ClearFiltersUpdateQueue() override;
    void ReportError(const std::string& context, int32_t number,
                     const std::string& message) override;

    void ShowMessage(const std::string& text) override;
    bool AskToProceed(const std::string& text) override;
    void ShowNotice(const std::string& text) override;
    void CloseNotice() override;
    int32_t SelectFilterType() override;
    std::vector<std::string> SelectFilters(std::string& category, const std::string& filterName,
                                           int32_t selectionType) override;
    bool ConfirmFilterList(const std::string& message,
                           const std::vector<std::string>& names) override;
    bool AskFilterCategory(std::string& category) override;
    std::vector<std::shared_ptr<cQNFilter>>
    ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                        int32_t& response) override;
    std::optional<std::filesystem::path>
    AskSaveFiltersFile(const std::string& proposedName) override;
    std::optional<std::filesystem::path> AskOpenFiltersFile() override;

private:
    cPreferences& preferences_;
    std::vector<iFiltersUpdate*>& waiting_;
    const AppServices& services_;
};
