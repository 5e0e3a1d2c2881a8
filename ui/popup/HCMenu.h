// A hierarchical pop-up menu: an ordered list of items, any of which may carry a submenu that is
// itself an HCMenu. Between uses it is plain data; Open builds the whole tree as platform menus,
// shows it at a screen point (as a pop-up menu, or as a contextual menu with a help item), maps
// the choice back to the menu that holds the item and that item's index, and disposes of every
// platform menu before it returns.
//
// Invariants: between uses HArray is empty, MenuNum 0 and LastMenu 1000 (a caller may set the
// root's LastMenu to start the numbering elsewhere). A menu occurs at most once in a tree.
// Ids are handed out depth first: a submenu takes the counter it receives plus one, and after a
// submenu's tree the counter is that tree's highest id plus one.
#pragma once

#include "ui/popup/ConItem.h"

#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HCMenu {
public:
    static constexpr int32_t kIdleMenuID = 1000;

    explicit HCMenu(const std::string& title);

    // The menu that holds the chosen item, its SelectedItem the item's index in Items (-1 for
    // the help item); nullptr when nothing, or a disabled item, was chosen. x and y are screen
    // coordinates.
    HCMenu* Open(int32_t x, int32_t y);

    void AddItem(const std::string& text);
    void InsertItem(const std::string& text, int32_t index);
    void AddItem(std::shared_ptr<ConItem> item);
    // Items from index on move one place down; index Items.size() appends.
    void InsertItem(std::shared_ptr<ConItem> item, int32_t index);
    void SetAllEnabled(bool enabled);
    // Replaces the items by one per installed font, in its own face when useFontFace is set.
    void MakeFontMenu(bool useFontFace);
    // Appends the items of the menu data numbered resourceID (submenus included), or empties
    // Items when there are none.
    void MakeMenuFromResource(int32_t resourceID);
    // Applies this menu's items again to its built platform menu; menu's items are marked as
    // existing there.
    void AssertMenuItemProperties(HCMenu& menu);
    // Builds this menu as a submenu under the next id of counter.
    void BuildHierOrder(int32_t& counter);

    std::vector<std::shared_ptr<ConItem>> Items;
    int32_t LastMenu = kIdleMenuID;
    intptr_t MenuNum = 0;
    // In: the pop-up form places the visible item of that position under the point.
    int32_t SelectedItem = 0;
    // While the tree is built: every menu of it, this one first, in the order built.
    std::vector<HCMenu*> HArray;
    bool UseHelp = false;
    std::string HelpString = "Help";
    // 0 is the system font's default size.
    int32_t FontSize = 0;
    QVariant UserData;
    bool SpaceForMark = true;
    int32_t DefaultItem = -1;
    std::string Title;
    // 1 moves the point left by the menu's width, 2 up by its height, 3 both.
    int32_t MousePlacement = 0;

protected:
    void MakeMe();
    void Cleanup(int32_t last);
    // Turns menu's SelectedItem from a position among its visible items into an index in Items.
    void OffsetToVisible(HCMenu& menu);
    HCMenu* ShowMenu(int32_t x, int32_t y);

private:
    ConItem& itemAt(size_t index) const;
    // Sets up the visible items; marked's items at their indexes are flagged as existing.
    void setUpItems(HCMenu* marked);
    void readResource(int32_t resourceID, std::vector<int32_t>& path);
    // Disposes of the platform menu and makes the menu idle again.
    void release();
};
