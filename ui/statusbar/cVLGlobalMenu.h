// The program's status-bar menu: its commands, then the favourite filters and the library's
// categories as the preferences ask. A chosen command runs on the program's front window while
// the program is the active application, and on the selection of the application in front
// otherwise; a chosen filter is applied the same way. It rebuilds itself on every library change.
#pragma once

#include "app/application/iGlobalMenu.h"
#include "ui/statusbar/cGlobalMenu.h"
#include "ui/statusbar/iStatusItemBackend.h"

class iGlobalMenuCommands;

class cVLGlobalMenu : public cGlobalMenu, public iGlobalMenu {
public:
    // Shows "MenuIcon" with "MenuIconMask" when the image library has both; otherwise the
    // title "Vorlane".
    cVLGlobalMenu(std::unique_ptr<iStatusItemBackend> backend, iGlobalMenuCommands& commands);

    bool Open() override { return cGlobalMenu::Open(); }
    void Close() override { cGlobalMenu::Close(); }
    bool GetIsOpen() override { return cGlobalMenu::GetIsOpen(); }
    void Reset() override { cGlobalMenu::Reset(); }
    void EnableGlobalMenu(bool enabled) override { cGlobalMenu::EnableGlobalMenu(enabled); }
    // Every library change rebuilds the whole menu.
    void FiltersUpdate() override { Reset(); }

    void HandleMenuSelect(const std::string& id, GlobalEntryKind kind) override;
    // Whether the program was the active application as the menu opened: showing a tray menu
    // can activate the program, so the answer after the click would not tell.
    bool IsFront() const { return frontWhenShown_; }

protected:
    void BuildMenu() override;
    void MenuAboutToShow() override;
    void AddFavorites();
    void AddCategories();

private:
    void runCommand(const std::string& id);
    void applyFilter(const std::string& name);

    iGlobalMenuCommands& commands_;
    bool frontWhenShown_ = false;
};
