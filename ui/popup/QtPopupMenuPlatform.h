// Pop-up menus as Qt menus: one QMenu per menu made, found by its handle or, for a submenu link,
// by its id; a modal run is QMenu::exec. Outline, shadow and indentation have no Qt form and are
// not shown; a menu entry that opens a submenu cannot itself be chosen in Qt.
#pragma once

#include "ui/popup/iPopupMenuPlatform.h"

#include <QIcon>

#include <map>
#include <memory>

class QAction;
class QMenu;

class QtPopupMenuPlatform : public iPopupMenuPlatform {
public:
    QtPopupMenuPlatform();
    ~QtPopupMenuPlatform() override;

    intptr_t NewMenu(int32_t id) override;
    void ExcludeMarkColumn(intptr_t menu) override;
    void SetMenuFontSize(intptr_t menu, int32_t size) override;
    QSize MenuSize(intptr_t menu) override;
    void DisposeMenu(intptr_t menu) override;

    void AppendItem(intptr_t menu, const std::string& text) override;
    void SetItemText(intptr_t menu, int32_t item, const std::string& text) override;
    void CheckItem(intptr_t menu, int32_t item) override;
    void SetItemIcon(intptr_t menu, int32_t item, int32_t iconNumber) override;
    void SetItemIconEnabled(intptr_t menu, int32_t item, bool enabled) override;
    void SetItemStyle(intptr_t menu, int32_t item, int32_t style) override;
    void DisableItem(intptr_t menu, int32_t item) override;
    void SetItemFont(intptr_t menu, int32_t item, const std::string& family) override;
    void SetItemSubmenu(intptr_t menu, int32_t item, int32_t submenuID) override;

    PopupChoice PopUpMenuSelect(intptr_t menu, QPoint at, int32_t item) override;
    PopupChoice ContextualMenuSelect(intptr_t menu, QPoint at,
                                     const std::string& helpText) override;

private:
    struct Built {
        int32_t Id = 0;
        std::unique_ptr<QMenu> Menu;
        bool Marks = true;
        // Each item's own icon, kept so that its disabled look can be undone.
        std::map<QAction*, QIcon> Icons;
    };

    Built* built(intptr_t menu);
    // The item numbered from 1; nullptr when the menu has none of that number.
    QAction* action(intptr_t menu, int32_t item);
    PopupChoice choiceOf(const QAction* chosen) const;

    std::map<intptr_t, Built> menus_;
    intptr_t nextHandle_ = 1;
};
