// The status-bar menu's entries as the program carries them out: the application's commands and
// windows, the commands of Globals on the text of the application in front, the filter library
// and the image library.
#pragma once

#include "ui/statusbar/iGlobalMenuCommands.h"

class AppGlobalMenuCommands : public iGlobalMenuCommands {
public:
    bool IsFront() override;
    void AppToFront() override;
    void ShowMessage(const std::string& text) override;
    void UserNewTextEditor() override;
    void UserNewBatchEditor() override;
    void Quit() override;
    void UserNewSelection() override;
    void OpenGlobalFilterPalette() override;
    void OpenFilterLibrary() override;
    void EditFrontSelectionCodes() override;
    std::vector<std::string> UserSelectFilter() override;
    void FilterApply(const std::vector<std::string>& names) override;
    void FilterApplyExternal(const std::vector<std::string>& names) override;
    void DoHotEdit(bool selectAll) override;
    void DoHotFilter(bool selectAll) override;
    void DoHotEditCodes(bool selectAll) override;
    bool HasLibrary() override;
    std::vector<std::string> GetNamesFavorite() override;
    std::vector<std::string> GetCategories() override;
    std::vector<std::string> GetNamesByCategory(const std::string& category) override;
    std::shared_ptr<Picture> GetImage(const std::string& name) override;
};
