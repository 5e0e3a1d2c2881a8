// What the filter library opens in the window layer: the Filter Library window, the notice shown
// during a load or store, its OK and Cancel question, its dialogs, the file dialogs of import and
// export, and the preferences folder in the desktop's file manager. The window layer hands it over
// among the application's services; without one nothing opens and every dialog answers Cancel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class cQNFilter;

class iLibraryWindows {
public:
    virtual ~iLibraryWindows() = default;
    // The Filter Library window to the front, made when none is open.
    virtual void OpenFilterLibrary() = 0;
    // A box with OK and Cancel; true for OK.
    virtual bool AskToProceed(const std::string& text) = 0;
    // The small notice, shown with the pending events run once so that it is seen.
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void CloseNotice() = 0;
    virtual void RevealFolder(const std::filesystem::path& folder) = 0;
    // The answers are those of the library host's dialogs of the same names.
    virtual int32_t SelectFilterType() = 0;
    virtual std::vector<std::string>
    SelectFilters(std::string& category, const std::string& filterName, int32_t selectionType) = 0;
    virtual bool ConfirmFilterList(const std::string& message,
                                   const std::vector<std::string>& names) = 0;
    virtual bool AskFilterCategory(std::string& category) = 0;
    virtual std::vector<std::shared_ptr<cQNFilter>>
    ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                        int32_t& response) = 0;
    virtual std::optional<std::filesystem::path>
    AskSaveFiltersFile(const std::string& proposedName) = 0;
    virtual std::optional<std::filesystem::path> AskOpenFiltersFile() = 0;
};
