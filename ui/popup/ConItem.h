// One item of a pop-up menu: its text, check mark, enabled and visible state, icon, font, style
// words and colour, an optional submenu and a value of the caller's. Setup makes it an item of
// the platform menu being built (its submenu included); DrawInto draws it for a menu that draws
// its own items.
//
// Setup only ever sets: it checks, disables, sets an icon, a style, a font or a submenu, but
// never undoes one, so an item updated in place keeps what its platform item had; only the
// icon's enabled state is set both ways every time.
#pragma once

#include <QColor>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HCMenu;
class QPainter;

class ConItem {
public:
    ConItem(const std::string& text, const QVariant& userData);

    // Adds the item at number item (from 1) of the platform menu menuRef, or replaces that
    // item's text when InhibitNewItem is set. A submenu is built under the next id of
    // lastMenuID and every menu it built is appended to menus; the counter then lies beyond
    // them all, and is left as it was when building fails.
    void Setup(intptr_t menuRef, int32_t item, int32_t& lastMenuID, std::vector<HCMenu*>& menus);
    // Draws the item in a row as high as the painter's device, starting at (left, top).
    void DrawInto(QPainter& g, int32_t left, int32_t top, int32_t textSize, bool spaceForMark,
                  bool enabled) const;
    // Enables or disables the item and the whole tree of its submenu.
    void SetEnabled(bool value);

    // The PopupStyle bits of the words bold, italic, underline, outline and shadow that occur in
    // Style without regard to case.
    int32_t StyleSet() const;

    std::string Text;
    bool Checked = false;
    std::string Mark;
    bool Enabled = true;
    bool Hierarchical = false;
    std::shared_ptr<HCMenu> HierMenu;
    // With IconType 0 the icon's number plus 256: 0 is no icon, 256 icon number 0.
    int32_t IconID = 0;
    std::string Font;
    bool Visible = true;
    std::string Style;
    QColor FontColor;
    QVariant UserData;
    bool IconEnabled = true;
    int32_t IndentLevel = 0;
    // 0 an icon number (plus 256); 1 an icon reference of the platform, which Linux has not.
    int32_t IconType = 0;
    bool HierSelectable = false;
    // The platform item exists already: the next Setup replaces its text and clears the flag.
    bool InhibitNewItem = false;
};
