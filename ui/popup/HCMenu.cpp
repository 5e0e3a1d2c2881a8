/*
 * Turns a tree of menu data into platform menus, shows it and translates the answer back. Open
 * checks the tree, then MakeMe and setUpItems build this menu, and BuildHierOrder does the same
 * for a submenu. ShowMenu must run while HArray and the LastMenu ids still stand, because it finds
 * the chosen menu by them; Cleanup then resets both. Items come from callers, from the installed
 * fonts or from menu files, which readResource parses recursively.
 */
#include "ui/popup/HCMenu.h"

#include "common/QtText.h"
#include "common/Universals.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/popup/MenuResources.h"
#include "ui/popup/PopupIcons.h"
#include "ui/popup/iPopupMenuPlatform.h"

#include <QFontDatabase>

#include <algorithm>

namespace {

// The classic menu layout: the title's length byte, then items of a length byte, the text, and
// four bytes of icon number, key equivalent, mark character and style.
constexpr size_t kTitleLengthAt = 14;
constexpr size_t kItemTail = 4;
// With this value in the key byte, the mark byte holds the id of a submenu.
constexpr unsigned char kHierarchicalKey = 0x1B;
// Submenus below this depth of menu data are left empty.
constexpr size_t kMaxSubmenuDepth = 16;

// The cast keeps lengths above 127 positive where char is signed: a byte of 200 reads as 200, not
// -56.
unsigned char byteAt(const std::string& data, size_t at) {
    return static_cast<unsigned char>(data[at]);
}

// Nil items and a menu that occurs twice in one tree (its own ancestor included) are refused
// before anything is built.
void checkTree(const HCMenu& menu, std::vector<const HCMenu*>& seen) {
    if (std::find(seen.begin(), seen.end(), &menu) != seen.end())
        throw RuntimeException(0, "A menu occurs more than once in one pop-up menu.");
    seen.push_back(&menu);
    for (const std::shared_ptr<ConItem>& item : menu.Items) {
        if (!item)
            throw RuntimeException(0, "A pop-up menu holds an empty item.");
        // setUpItems skips hidden items, so a menu below one may occur again elsewhere in the
        // tree.
        if (item->Visible && item->Hierarchical && item->HierMenu)
            checkTree(*item->HierMenu, seen);
    }
}

} // namespace

HCMenu::HCMenu(const std::string& title) : Title(title) {}

ConItem& HCMenu::itemAt(size_t index) const {
    if (index >= Items.size() || !Items[index])
        throw RuntimeException(0, "The pop-up menu has no item " + std::to_string(index) + ".");
    return *Items[index];
}

HCMenu* HCMenu::Open(int32_t x, int32_t y) {
    std::vector<const HCMenu*> seen;
    checkTree(*this, seen);
    MakeMe();
    HCMenu* chosen = ShowMenu(x, y);
    // Cleanup ends the platform menus only; chosen stays valid because the items own their
    // submenus.
    Cleanup(int32_t(HArray.size()) - 1);
    if (!chosen)
        return nullptr;
    // The test for -1 comes first because itemAt would throw for the help item's index.
    if (chosen->SelectedItem == -1 || chosen->itemAt(size_t(chosen->SelectedItem)).Enabled)
        return chosen;
    return nullptr;
}

void HCMenu::AddItem(const std::string& text) {
    AddItem(std::make_shared<ConItem>(text, QVariant(0)));
}

void HCMenu::InsertItem(const std::string& text, int32_t index) {
    InsertItem(std::make_shared<ConItem>(text, QVariant(0)), index);
}

void HCMenu::AddItem(std::shared_ptr<ConItem> item) {
    Items.push_back(std::move(item));
}

void HCMenu::InsertItem(std::shared_ptr<ConItem> item, int32_t index) {
    if (index < 0 || size_t(index) > Items.size())
        throw RuntimeException(0, "The pop-up menu has no place " + std::to_string(index) + ".");
    Items.insert(Items.begin() + index, std::move(item));
}

void HCMenu::SetAllEnabled(bool enabled) {
    for (size_t i = 0; i < Items.size(); ++i)
        itemAt(i).SetEnabled(enabled);
}

void HCMenu::MakeFontMenu(bool useFontFace) {
    Items.clear();
    for (const QString& family : QFontDatabase::families()) {
        auto item = std::make_shared<ConItem>(QtText::toUtf8(family), QVariant(0));
        if (useFontFace)
            item->Font = item->Text;
        Items.push_back(std::move(item));
        Universals::Yield();
    }
}

void HCMenu::MakeMenuFromResource(int32_t resourceID) {
    std::vector<int32_t> path;
    readResource(resourceID, path);
}

// path holds the ids from the outermost menu down to this one. Missing data empties Items, while
// data cut off within the title leaves Title and Items as they were.
void HCMenu::readResource(int32_t resourceID, std::vector<int32_t>& path) {
    const std::string data = MenuResources::Load(resourceID);
    if (data.empty()) {
        Items.clear();
        return;
    }
    // Every length is checked against the end before it is read: a short or damaged file gives
    // the items that lie wholly inside it.
    const size_t size = data.size();
    if (size <= kTitleLengthAt || kTitleLengthAt + 1 + byteAt(data, kTitleLengthAt) > size)
        return;
    const size_t titleLength = byteAt(data, kTitleLengthAt);
    Title = data.substr(kTitleLengthAt + 1, titleLength);
    path.push_back(resourceID);
    // An item takes 1 + n + 4 bytes, so "Cut" at byte 19 is followed by an item at 27. A lone
    // terminating zero is too short for an item and ends the loop.
    for (size_t p = kTitleLengthAt + 1 + titleLength; p + 1 + kItemTail < size;) {
        const size_t n = byteAt(data, p);
        if (p + n + 1 + kItemTail > size)
            break;
        auto item = std::make_shared<ConItem>(data.substr(p + 1, n), QVariant(0));
        item->IconID = byteAt(data, p + n + 1) + PopupIcons::kResourceBase;
        if (byteAt(data, p + n + 2) == kHierarchicalKey) {
            const int32_t submenuID = byteAt(data, p + n + 3);
            item->Hierarchical = true;
            // path counts this menu too: the outermost has 1 entry, and a menu with 17 gets
            // submenus that stay empty.
            item->HierMenu = std::make_shared<HCMenu>("");
            // A submenu already being read would never end; nor, in practice, would a deep one.
            if (path.size() <= kMaxSubmenuDepth &&
                std::find(path.begin(), path.end(), submenuID) == path.end())
                item->HierMenu->readResource(submenuID, path);
        }
        Items.push_back(std::move(item));
        p += n + 1 + kItemTail;
    }
    // Only ancestors stay in path, so two items side by side may name the same submenu id.
    path.pop_back();
}

// LastMenu must be set before this runs, as it becomes the platform id and the start of the
// submenus' numbers.
void HCMenu::MakeMe() {
    iPopupMenuPlatform& platform = PopupMenuPlatform::Current();
    HArray.clear();
    HArray.push_back(this);
    MenuNum = platform.NewMenu(LastMenu);
    if (!SpaceForMark)
        platform.ExcludeMarkColumn(MenuNum);
    platform.SetMenuFontSize(MenuNum, FontSize);
    setUpItems(nullptr);
}

void HCMenu::BuildHierOrder(int32_t& counter) {
    LastMenu = ++counter;
    MakeMe();
    // The last menu in HArray has the highest id of this tree. If that is 1002, counter becomes
    // 1003 and the next submenu takes 1004.
    counter = HArray.back()->LastMenu + 1;
}

void HCMenu::setUpItems(HCMenu* marked) {
    // Platform item numbers run 1, 2, 3 over the visible items only.
    int32_t counter = LastMenu;
    int32_t hidden = 0;
    for (size_t i = 0; i < Items.size(); ++i) {
        ConItem& item = itemAt(i);
        if (!item.Visible) {
            ++hidden;
            continue;
        }
        // The flag goes up before Setup: when marked is this menu, the existing platform item then
        // gets its text set instead of a new one being appended. marked needs an item at this
        // index, or itemAt throws.
        if (marked)
            marked->itemAt(i).InhibitNewItem = true;
        // With two hidden items before it, the item at index 3 is platform item 2.
        item.Setup(MenuNum, int32_t(i) + 1 - hidden, counter, HArray);
    }
}

void HCMenu::AssertMenuItemProperties(HCMenu& menu) {
    if (menu.Items.empty())
        return;
    // The submenus are built anew, so the platform menus of the old ones go first.
    for (size_t i = 1; i < HArray.size(); ++i)
        HArray[i]->release();
    HArray.assign(1, this);
    setUpItems(&menu);
}

HCMenu* HCMenu::ShowMenu(int32_t x, int32_t y) {
    iPopupMenuPlatform& platform = PopupMenuPlatform::Current();
    QPoint at(x, y);
    const QSize size = platform.MenuSize(MenuNum);
    if (MousePlacement == 1 || MousePlacement == 3)
        at.rx() -= size.width();
    if (MousePlacement == 2 || MousePlacement == 3)
        at.ry() -= size.height();
    const PopupChoice choice = UseHelp ? platform.ContextualMenuSelect(MenuNum, at, HelpString)
                                       : platform.PopUpMenuSelect(MenuNum, at, SelectedItem + 1);
    if (choice.SelectionType == PopupChoice::kHelp) {
        SelectedItem = -1;
        return this;
    }
    if (choice.SelectionType != PopupChoice::kItem)
        return nullptr;
    // Only the menu that holds the item gets a new SelectedItem; its parent menus keep theirs.
    for (HCMenu* menu : HArray) {
        if (menu->LastMenu == choice.MenuID) {
            menu->SelectedItem = choice.Item - 1;
            OffsetToVisible(*menu);
            return menu;
        }
    }
    return nullptr;
}

// Each hidden item at or before the position moves it one on. With items 1 and 2 hidden, platform
// item 2 starts as 1, grows to 2 and 3, and stops at index 3.
void HCMenu::OffsetToVisible(HCMenu& menu) {
    for (size_t i = 0; i < menu.Items.size(); ++i) {
        if (!menu.itemAt(i).Visible)
            ++menu.SelectedItem;
        if (menu.SelectedItem == int32_t(i))
            break;
    }
}

void HCMenu::Cleanup(int32_t last) {
    for (int32_t i = 0; i <= last; ++i)
        HArray[size_t(i)]->release();
    HArray.clear();
}

void HCMenu::release() {
    PopupMenuPlatform::Current().DisposeMenu(MenuNum);
    LastMenu = kIdleMenuID;
    MenuNum = 0;
}
