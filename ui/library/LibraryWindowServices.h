// The library's windows as the application reaches them: the one Filter Library window, the
// library dialogs run for the manager, the notice shown while the library is read or written,
// and the file choosers of import and export. Every modal run starts on the main fiber, also
// when a cooperative thread asks. Its end closes the library's windows, the palette too.
#pragma once

#include "app/application/iLibraryWindowServices.h"

#include <QPointer>

#include <memory>

class cFilterLibrary;
class cSmallMessage;

class LibraryWindowServices : public iLibraryWindowServices {
public:
    LibraryWindowServices();
    ~LibraryWindowServices() override;
    LibraryWindowServices(const LibraryWindowServices&) = delete;
    LibraryWindowServices& operator=(const LibraryWindowServices&) = delete;

    void OpenFilterLibrary() override;
    // The open Filter Library window; null when none is open.
    cFilterLibrary* GetFilterLibrary() const;

    bool AskToProceed(const std::string& text) override;
    void ShowNotice(const std::string& text) override;
    void CloseNotice() override;
    void RevealFolder(const std::filesystem::path& folder) override;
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
    QPointer<cFilterLibrary> gFilterLibrary;
    std::unique_ptr<cSmallMessage> notice_;
};
