// What the filter library asks of the application: its preferences and preferences folder, the
// listeners that registered before the library existed, error reports, and the windows the
// library shows (plain messages, the loading and saving notice, the library dialogs, the file
// dialogs). The application installs its own; tests answer it themselves.
#pragma once

#include "common/ErrorReporting.h"
#include "filters/model/Variant.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class cQNFilter;
class iFiltersUpdate;

class iLibraryHost : public ErrorReporting {
public:
    // Responses of the import dialog.
    static constexpr int32_t kImportCancel = 0;
    static constexpr int32_t kImportRename = 1;
    static constexpr int32_t kImportReplace = 2;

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
    // A message box with OK and Cancel; true for OK. Escape and closing answer Cancel.
    virtual bool AskToProceed(const std::string& text) = 0;
    // Redraws the front window, shows the small notice and lets pending events run once, so
    // that the notice is seen during a long load or store.
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void CloseNotice() = 0;

    // The filter type selector: the chosen type id, or -1 when the user chose none.
    virtual int32_t SelectFilterType() = 0;
    // The filter selector: the chosen names (none on Cancel); category holds the one shown
    // first and receives the one shown last.
    virtual std::vector<std::string>
    SelectFilters(std::string& category, const std::string& filterName, int32_t selectionType) = 0;
    // The filter list dialog: true when the user pressed Delete.
    virtual bool ConfirmFilterList(const std::string& message,
                                   const std::vector<std::string>& names) = 0;
    // The category dialog: true on OK with the category the user entered, which the dialog
    // has checked; false on Cancel.
    virtual bool AskFilterCategory(std::string& category) = 0;
    // The import dialog: the filters shown sorted by name; answers the chosen ones, in that
    // order, and sets the response (kImportCancel answers none).
    virtual std::vector<std::shared_ptr<cQNFilter>>
    ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                        int32_t& response) = 0;
    // The save and open dialogs for files of the type "Vorlane Filters"; none on Cancel.
    virtual std::optional<std::filesystem::path>
    AskSaveFiltersFile(const std::string& proposedName) = 0;
    virtual std::optional<std::filesystem::path> AskOpenFiltersFile() = 0;
};
