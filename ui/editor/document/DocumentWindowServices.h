// The window layer as the application reaches it: its editor windows, the busy cursor, and the
// document windows that start-up, the commands and the requests of other programs open.
#pragma once

#include "app/application/iWindowServices.h"

class DocumentWindowServices : public iWindowServices {
public:
    std::vector<iEditorWindow*> GetAllEditors() override;
    void SetBusyCursor(bool busy) override;
    iEditorFilters* GetFrontNonFloaterEditor() override;
    // The library's filter selector, which remembers the category shown.
    std::vector<std::string> UserSelectFilter(const std::string& category,
                                              const std::string& preset,
                                              int selectionType) override;
    void CreateGlobalFilterPalette() override;
    void OpenGlobalFilterPalette() override;
    void UserNewTextEditor() override;
    void UserOpenFile(bool anyType) override;
    void UserOpenClipboard() override;
    void MinimizeAllDocuments() override;
    void QuitProgram() override;
    void ShowReadyEditor() override;
    void OpenFileInEditor(const std::filesystem::path& file) override;
    void OpenDocuments(const std::vector<std::filesystem::path>& files, bool print) override;
};
