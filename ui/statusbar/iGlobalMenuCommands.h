// What the status-bar menu's entries call: the program's commands, those on the text of the
// application in front, the library's names and the menu's pictures.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Picture;

class iGlobalMenuCommands {
public:
    virtual ~iGlobalMenuCommands() = default;
    // Whether the program is the active application.
    virtual bool IsFront() = 0;
    virtual void AppToFront() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void UserNewTextEditor() = 0;
    virtual void UserNewBatchEditor() = 0;
    // The program's own Quit: the windows close as on every quit, and a cancelled close keeps
    // the program running.
    virtual void Quit() = 0;
    // The front document window's selection in a new document window; nothing without one.
    virtual void UserNewSelection() = 0;
    virtual void OpenGlobalFilterPalette() = 0;
    virtual void OpenFilterLibrary() = 0;
    // The string-code editor on the front document window's selection; nothing without one.
    virtual void EditFrontSelectionCodes() = 0;
    // The filter selector for one filter at its last category; no name after Cancel.
    virtual std::vector<std::string> UserSelectFilter() = 0;
    // The filters on the front document or batch window.
    virtual void FilterApply(const std::vector<std::string>& names) = 0;
    // The filters on the selection of the application in front, pasted back.
    virtual void FilterApplyExternal(const std::vector<std::string>& names) = 0;
    virtual void DoHotEdit(bool selectAll) = 0;
    virtual void DoHotFilter(bool selectAll) = 0;
    virtual void DoHotEditCodes(bool selectAll) = 0;
    // The library's names; false before the library is open.
    virtual bool HasLibrary() = 0;
    virtual std::vector<std::string> GetNamesFavorite() = 0;
    virtual std::vector<std::string> GetCategories() = 0;
    virtual std::vector<std::string> GetNamesByCategory(const std::string& category) = 0;
    // A picture of the image library; nullptr when it has none of that name.
    virtual std::shared_ptr<Picture> GetImage(const std::string& name) = 0;
};
