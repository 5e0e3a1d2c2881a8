// The windows the filter library shows: the loading and saving notice, its OK and Cancel question,
// the library dialogs and the file dialogs of import and export. The window layer provides them;
// a run without windows has none, and then the library's questions answer Cancel and nothing is
// shown (NoLibraryDialogs).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class cQNFilter;

class iLibraryDialogs {
public:
    // Responses of the import dialog.
    static constexpr int32_t kImportCancel = 0;
    static constexpr int32_t kImportRename = 1;
    static constexpr int32_t kImportReplace = 2;

    virtual ~iLibraryDialogs() = default;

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

// The answers of a run without windows: every question is cancelled and no notice is shown.
class NoLibraryDialogs : public iLibraryDialogs {
public:
    bool AskToProceed(const std::string&) override { return false; }
    // A notice says the library is being read or written; with no window nobody could see it,
    // and the run's result or failure is told its caller anyway.
    void ShowNotice(const std::string&) override {}
    void CloseNotice() override {}
    int32_t SelectFilterType() override { return -1; }
    std::vector<std::string> SelectFilters(std::string&, const std::string&, int32_t) override {
        return {};
    }
    bool ConfirmFilterList(const std::string&, const std::vector<std::string>&) override {
        return false;
    }
    bool AskFilterCategory(std::string&) override { return false; }
    std::vector<std::shared_ptr<cQNFilter>>
    ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>&,
                        int32_t& response) override {
        response = kImportCancel;
        return {};
    }
    std::optional<std::filesystem::path> AskSaveFiltersFile(const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> AskOpenFiltersFile() override { return std::nullopt; }
};
