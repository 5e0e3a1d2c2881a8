// The platform's menus as a pop-up menu tree builds and shows them: menus made under an id, items
// appended and styled by their number in their menu (from 1), an item linked to the submenu of
// an id, and a modal run that answers which menu and item the user chose. A menu handle is
// never 0.
#pragma once

#include "platform/runtime/ServiceSlot.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <string>

// What a modal run of a menu tree answered.
struct PopupChoice {
    static constexpr int32_t kNothing = 0;
    static constexpr int32_t kItem = 1;
    static constexpr int32_t kHelp = 3;

    int32_t SelectionType = kNothing;
    // The id of the menu that holds the chosen item, and the item's number in it (from 1).
    int32_t MenuID = 0;
    int32_t Item = 0;
};

// The bits of an item's text style.
namespace PopupStyle {
constexpr int32_t kBold = 1;
constexpr int32_t kItalic = 2;
constexpr int32_t kUnderline = 4;
constexpr int32_t kOutline = 8;
constexpr int32_t kShadow = 16;
} // namespace PopupStyle

class iPopupMenuPlatform {
public:
    virtual ~iPopupMenuPlatform() = default;

    // An empty menu that items of other menus can name by its id as their submenu.
    virtual intptr_t NewMenu(int32_t id) = 0;
    // The menu shows no check marks.
    virtual void ExcludeMarkColumn(intptr_t menu) = 0;
    // The menu's items in the system font of that size; 0 is the default size.
    virtual void SetMenuFontSize(intptr_t menu, int32_t size) = 0;
    virtual QSize MenuSize(intptr_t menu) = 0;
    // Takes the menu out of the list of menus by id and releases it.
    virtual void DisposeMenu(intptr_t menu) = 0;

    virtual void AppendItem(intptr_t menu, const std::string& text) = 0;
    virtual void SetItemText(intptr_t menu, int32_t item, const std::string& text) = 0;
    virtual void CheckItem(intptr_t menu, int32_t item) = 0;
    // The picture of the image library named by the icon's number; none when it has none.
    virtual void SetItemIcon(intptr_t menu, int32_t item, int32_t iconNumber) = 0;
    virtual void SetItemIconEnabled(intptr_t menu, int32_t item, bool enabled) = 0;
    // A set of PopupStyle bits.
    virtual void SetItemStyle(intptr_t menu, int32_t item, int32_t style) = 0;
    virtual void DisableItem(intptr_t menu, int32_t item) = 0;
    virtual void SetItemFont(intptr_t menu, int32_t item, const std::string& family) = 0;
    virtual void SetItemSubmenu(intptr_t menu, int32_t item, int32_t submenuID) = 0;

    // Shows the menu with item number item (from 1) under the point, until the user chooses or
    // dismisses it.
    virtual PopupChoice PopUpMenuSelect(intptr_t menu, QPoint at, int32_t item) = 0;
    // Shows the menu with its top-left corner at the point, a help item with that text last.
    virtual PopupChoice ContextualMenuSelect(intptr_t menu, QPoint at,
                                             const std::string& helpText) = 0;
};

namespace PopupMenuPlatform {

// The platform that menus are built on, for tests; empty, Qt's menus.
inline ServiceSlot<iPopupMenuPlatform> Slot;
iPopupMenuPlatform& Current();

} // namespace PopupMenuPlatform
