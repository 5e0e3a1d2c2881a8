// What the filter library asks of the application: its preferences and preferences folder, the
// listeners that registered before the library existed, error reports and plain messages, and
// the windows the library shows, as the window layer gives them. The application installs its
// own; tests answer it themselves.
#pragma once

#include "common/ErrorReporting.h"
#include "filters/model/Variant.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class iFiltersUpdate;
class iLibraryDialogs;

class iLibraryServices : public ErrorReporting {
public:
    // A preference; nil for a missing key.
    virtual Variant GetPreference(const std::string& key) = 0;
    virtual void SetPreference(const std::string& key, const Variant& value) = 0;
    // The preferences folder; none when it cannot be found or created.
    virtual std::optional<std::filesystem::path> LocatePreferencesFolder() = 0;
    // Opens the preferences folder in the desktop's file manager.
    virtual void RevealPreferencesFolder() = 0;
    // The listeners that asked for library changes before the library existed, in order.
    virtual std::vector<iFiltersUpdate*> GetFiltersUpdateQueue() = 0;
    virtual void ClearFiltersUpdateQueue() = 0;

    // A message box with one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // The library's windows; null while there are none (a run without windows), when every
    // question answers Cancel.
    virtual iLibraryDialogs* GetDialogs() = 0;
};
