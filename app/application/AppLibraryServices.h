// The application's answers to what the filter library asks: the preferences and their folder
// from the preferences store, the listeners waiting in the application's queue, error reports
// and plain messages through the services' reporter, and the window layer's library windows,
// which the library asks itself.
#pragma once

#include "library/iLibraryServices.h"

struct AppServices;
class cPreferences;

class AppLibraryServices : public iLibraryServices {
public:
    // All three must outlive them; the application's services are read at each call, so that the
    // window layer may come and go meanwhile.
    AppLibraryServices(cPreferences& preferences, std::vector<iFiltersUpdate*>& waiting,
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
    // The window layer's library windows, as the services hold them at the call.
    iLibraryDialogs* GetDialogs() override;

private:
    cPreferences& preferences_;
    std::vector<iFiltersUpdate*>& waiting_;
    const AppServices& services_;
};
