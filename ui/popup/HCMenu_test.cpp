/*
 * Exercises HCMenu without showing a real menu: RecordingPlatform takes the platform's place, so
 * tests can script a choice, call Open and compare the calls recorded per menu id. The whileShown
 * hook runs while the tree is built and its ids can be read, since Open makes the menus idle again
 * before it returns. The MenuData tests write menu files into a temporary folder and check what
 * MakeMenuFromResource makes of them, damaged and self-referring files included.
 */
#include "platform/runtime/RuntimeException.h"
#include "ui/popup/HCMenu.h"
#include "ui/popup/PopupMenuTestSupport.h"

#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Every menu of the tree below and including menu.
void collect(HCMenu& menu, std::vector<HCMenu*>& menus) {
    // The menu comes before its submenus, the order in which HArray lists them.
    menus.push_back(&menu);
    for (const auto& item : menu.Items)
        if (item->HierMenu)
            collect(*item->HierMenu, menus);
}

std::vector<int32_t> idsOf(const std::vector<HCMenu*>& menus) {
    std::vector<int32_t> ids;
    for (const HCMenu* menu : menus)
        ids.push_back(menu->LastMenu);
    return ids;
}

} // namespace

TEST(HCMenu, NumbersItsMenusDepthFirstAndIsIdleAfterEveryOpen) {
    struct Case {
        const char* name;
        bool nested; // the first submenu has a submenu of its own
        std::vector<int32_t> ids;
    };
    // A finished submenu tree leaves a gap of one id. Nested: "s" is 1001 and "t" 1002, the
    // counter goes to 1003 and "u" takes 1004; flat: the counter goes to 1002 and "u" takes 1003.
    const Case cases[] = {{"nested", true, {1000, 1001, 1002, 1004}},
                          {"flat", false, {1000, 1001, 1003}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlatform platform;
        auto root = MenuOf({"a", "b"});
        auto first = MenuOf({"s"});
        if (c.nested)
            Attach(*first, 0, MenuOf({"t"}));
        Attach(*root, 0, first);
        Attach(*root, 1, MenuOf({"u"}));
        std::vector<HCMenu*> tree;
        collect(*root, tree);
        // The second run shows that ids start again at 1000 and do not go on from the first run.
        for (int run = 0; run < 2; ++run) {
            std::vector<int32_t> built;
            // The ids have to be copied here, because Open has reset them by the time it returns.
            platform.whileShown = [&] { built = idsOf(root->HArray); };
            EXPECT_EQ(root->Open(10, 10), nullptr);
            EXPECT_EQ(built, c.ids);
            for (const HCMenu* menu : tree) {
                EXPECT_EQ(menu->LastMenu, HCMenu::kIdleMenuID);
                EXPECT_EQ(menu->MenuNum, 0);
                EXPECT_TRUE(menu->HArray.empty());
            }
        }
        EXPECT_EQ(platform.CallsOf(1000)[2], "append a");
        EXPECT_EQ(platform.CallsOf(1000)[4], "item 1 submenu 1001");
        EXPECT_EQ(platform.CallsOf(c.ids.back()).back(), "dispose");
    }
}

TEST(HCMenu, MapsTheChoiceToTheMenuThatHoldsTheItemAndItsIndex) {
    struct Case {
        const char* name;
        PopupChoice answer;
        bool inSubmenu;
        // The index expected in the returned menu, or -2 where Open is to return nullptr; -1 is
        // taken by the help item.
        int32_t selected;
    };
    // Root: W, X (hidden), Y (hidden), Z, Sub; Sub: P (disabled), Q.
    const Case cases[] = {
        {"item after hidden ones", {PopupChoice::kItem, 1000, 2}, false, 3},
        {"first item", {PopupChoice::kItem, 1000, 1}, false, 0},
        {"item of the submenu", {PopupChoice::kItem, 1001, 2}, true, 1},
        {"disabled item", {PopupChoice::kItem, 1001, 1}, true, -2},
        {"help item", {PopupChoice::kHelp, 0, 0}, false, -1},
        {"nothing", {}, false, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlatform platform;
        platform.answer = c.answer;
        auto root = MenuOf({"W", "X", "Y", "Z", "Sub"});
        // With X and Y hidden the platform counts W as 1, Z as 2 and Sub as 3, so an answer of 2
        // has to become index 3.
        root->Items[1]->Visible = false;
        root->Items[2]->Visible = false;
        auto sub = MenuOf({"P", "Q"});
        sub->Items[0]->Enabled = false;
        Attach(*root, 4, sub);
        // No choice in the root gives this value here, so it shows whether a choice in the submenu
        // leaves the root alone.
        root->SelectedItem = 5;
        HCMenu* chosen = root->Open(0, 0);
        if (c.selected == -2) {
            EXPECT_EQ(chosen, nullptr);
            continue;
        }
        ASSERT_EQ(chosen, c.inSubmenu ? sub.get() : root.get());
        EXPECT_EQ(chosen->SelectedItem, c.selected);
        if (c.inSubmenu) {
            EXPECT_EQ(root->SelectedItem, 5);
        }
    }
}

TEST(HCMenu, LeavesHiddenItemsOutOfThePlatformMenu) {
    RecordingPlatform platform;
    auto root = MenuOf({"W", "X", "Y"});
    root->Items[0]->Visible = false;
    root->Open(0, 0);
    // W leaves no trace, X and Y move up to items 1 and 2, and SelectedItem 0 asks for item 1
    // under the point.
    const std::vector<std::string> expected = {
        "new",      "font size 0",    "append X",      "item 1 icon on",
        "append Y", "item 2 icon on", "item 1 pop up", "dispose"};
    EXPECT_EQ(platform.CallsOf(1000), expected);
}

TEST(HCMenu, ShowsItsFormAtThePointMovedByMousePlacement) {
    struct Case {
        int32_t placement;
        bool useHelp;
        QPoint at;
        const char* shown;
    };
    // The recording platform reports every menu as 100 by 50, so placement 1 turns x 300 into 200
    // and 2 turns y 200 into 150, while 5 leaves the point alone. SelectedItem 2 is asked for as
    // item 3; the contextual form takes no item.
    const Case cases[] = {{0, false, {300, 200}, "item 3 pop up"},
                          {1, false, {200, 200}, "item 3 pop up"},
                          {2, true, {300, 150}, "contextual Assist"},
                          {3, true, {200, 150}, "contextual Assist"},
                          {5, false, {300, 200}, "item 3 pop up"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        RecordingPlatform platform;
        HCMenu menu("");
        menu.MousePlacement = c.placement;
        menu.UseHelp = c.useHelp;
        menu.HelpString = "Assist";
        menu.SelectedItem = 2;
        menu.SpaceForMark = false;
        menu.FontSize = 12;
        menu.Open(300, 200);
        EXPECT_EQ(platform.shownAt, c.at);
        const std::vector<std::string> expected = {"new", "no marks", "font size 12", c.shown,
                                                   "dispose"};
        EXPECT_EQ(platform.CallsOf(1000), expected);
    }
}

TEST(HCMenu, ReappliesItsItemsToTheBuiltMenuInPlace) {
    RecordingPlatform platform;
    auto root = MenuOf({"A", "B"});
    Attach(*root, 1, MenuOf({"C"}));
    platform.whileShown = [&] {
        platform.calls.clear();
        root->AssertMenuItemProperties(*root);
        // A menu without items makes the call return at once, so it adds nothing to the expected
        // list.
        HCMenu empty("");
        root->AssertMenuItemProperties(empty);
    };
    root->Open(0, 0);
    // The old submenu goes first, the root's items get their text set instead of appended, and the
    // new submenu gets id 1001 again. The last two lines are Open's own cleanup.
    const std::vector<std::string> expected = {"1001: dispose",        "1000: item 1 text A",
                                               "1000: item 1 icon on", "1000: item 2 text B",
                                               "1000: item 2 icon on", "1001: new",
                                               "1001: font size 0",    "1001: append C",
                                               "1001: item 1 icon on", "1000: item 2 submenu 1001",
                                               "1000: dispose",        "1001: dispose"};
    EXPECT_EQ(platform.calls, expected);
    EXPECT_FALSE(root->Items[0]->InhibitNewItem);
    EXPECT_FALSE(root->Items[1]->InhibitNewItem);
}

TEST(HCMenu, RefusesEmptyItemsAndMenusThatOccurTwiceBeforeBuilding) {
    RecordingPlatform platform;
    auto withNil = MenuOf({"A"});
    withNil->AddItem(std::shared_ptr<ConItem>());
    EXPECT_THROW(withNil->Open(0, 0), RuntimeException);

    // One menu under two items is refused even though there is no cycle.
    auto shared = MenuOf({"S"});
    auto twice = MenuOf({"A", "B"});
    Attach(*twice, 0, shared);
    Attach(*twice, 1, shared);
    EXPECT_THROW(twice->Open(0, 0), RuntimeException);

    // Here the root comes back as its own grandchild, which would make a walk without the check go
    // on for ever.
    auto ancestor = MenuOf({"A"});
    auto child = MenuOf({"B"});
    Attach(*ancestor, 0, child);
    Attach(*child, 0, ancestor);
    EXPECT_THROW(ancestor->Open(0, 0), RuntimeException);
    // The check runs ahead of MakeMe, so none of the three cases made a platform menu.
    EXPECT_TRUE(platform.calls.empty());
    child->Items.clear(); // breaks the cycle so both menus are freed
}

TEST(HCMenu, InsertsItemsFromTheFirstPlaceToTheEnd) {
    auto menu = MenuOf({"B"});
    menu->InsertItem("A", 0);
    menu->InsertItem("C", 2);
    ASSERT_EQ(menu->Items.size(), 3u);
    EXPECT_EQ(menu->Items[0]->Text, "A");
    EXPECT_EQ(menu->Items[2]->Text, "C");
    EXPECT_EQ(menu->Items[2]->UserData, QVariant(0));
    // With three items, place 3 would append and 4 lies beyond the end.
    EXPECT_THROW(menu->InsertItem("D", 4), RuntimeException);
}

TEST(HCMenu, SetAllEnabledReachesEveryItemOfTheTree) {
    auto root = MenuOf({"A", "B"});
    auto sub = MenuOf({"C"});
    Attach(*sub, 0, MenuOf({"D"}));
    Attach(*root, 1, sub);
    // Only the root is called; "C" and "D", one and two levels down, must follow.
    root->SetAllEnabled(false);
    std::vector<HCMenu*> tree;
    collect(*root, tree);
    for (const HCMenu* menu : tree)
        for (const auto& item : menu->Items)
            EXPECT_FALSE(item->Enabled) << item->Text;
}

TEST(HCMenu, MakeFontMenuHoldsOneItemPerInstalledFont) {
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    for (const bool useFontFace : {false, true}) {
        SCOPED_TRACE(useFontFace);
        auto menu = MenuOf({"old"});
        menu->MakeFontMenu(useFontFace);
        ASSERT_EQ(menu->Items.size(), size_t(families.size()));
        const ConItem& last = *menu->Items.back();
        EXPECT_EQ(last.Text, families.back().toStdString());
        EXPECT_EQ(last.Font, useFontFace ? last.Text : "");
        EXPECT_FALSE(last.Checked);
    }
}

namespace {

struct ItemBytes {
    std::string text;
    unsigned char icon = 0;
    unsigned char key = 0;
    unsigned char mark = 0;
};

// Menu data in the classic layout: fourteen bytes the reader skips, the title, the items and
// the terminating zero.
std::string menuData(const std::string& title, const std::vector<ItemBytes>& items) {
    // A reader that took the title length from one of these bytes would get 7 and not the real
    // length.
    std::string data(14, '\x07');
    data += char(title.size()) + title;
    for (const ItemBytes& item : items)
        data += char(item.text.size()) + item.text + char(item.icon) + char(item.key) +
                char(item.mark) + '\x01';
    return data + '\0';
}

ItemBytes submenuItem(const std::string& text, unsigned char id) {
    return {text, 0, 0x1B, id};
}

// Points the application's Libraries folder at a temporary one through an environment variable, so
// that MenuResources::Load reads the files that write puts there.
class MenuData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        std::filesystem::create_directories(menus());
        setenv("VORLANE_LIBRARIES_DIR", folder_.path().toUtf8().constData(), 1);
    }
    // Later tests must not be sent to a folder that is deleted with the fixture.
    void TearDown() override { unsetenv("VORLANE_LIBRARIES_DIR"); }

    std::filesystem::path menus() const {
        return std::filesystem::path(folder_.path().toStdString()) / "Menus";
    }
    void write(int32_t id, const std::string& data) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read.
        std::ofstream(menus() / (std::to_string(id) + ".menu"), std::ios::binary) << data;
    }

private:
    QTemporaryDir folder_;
};

// The number of menus from this one down through first items' submenus that hold items.
int depthOf(const HCMenu& menu) {
    // An empty menu counts 0, so a submenu that was left unread adds nothing.
    if (menu.Items.empty())
        return 0;
    const auto& first = menu.Items.front();
    return 1 + (first->HierMenu ? depthOf(*first->HierMenu) : 0);
}

} // namespace

TEST_F(MenuData, AppendsTheItemsAndSubmenusOfTheMenuData) {
    // Icon byte 0 gives 256 and 3 gives 259. The key 'C' is an ordinary one and makes no submenu.
    write(128, menuData("Edit", {{"Cut"}, {"Copy", 3, 'C', 0}, submenuItem("More", 129)}));
    write(129, menuData("Inner", {{"Deep", 1}}));
    auto menu = MenuOf({"First"});
    menu->MakeMenuFromResource(128);
    EXPECT_EQ(menu->Title, "Edit");
    ASSERT_EQ(menu->Items.size(), 4u);
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"First", 0}, {"Cut", 256}, {"Copy", 259}, {"More", 256}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(menu->Items[i]->Text, expected[i].first);
        EXPECT_EQ(menu->Items[i]->IconID, expected[i].second);
    }
    EXPECT_FALSE(menu->Items[2]->Hierarchical);
    const ConItem& more = *menu->Items[3];
    ASSERT_TRUE(more.Hierarchical && more.HierMenu);
    EXPECT_EQ(more.HierMenu->Title, "Inner");
    ASSERT_EQ(more.HierMenu->Items.size(), 1u);
    EXPECT_EQ(more.HierMenu->Items[0]->IconID, 257);

    // There is no file 200: the items are cleared and the title stays.
    menu->MakeMenuFromResource(200);
    EXPECT_TRUE(menu->Items.empty());
    EXPECT_EQ(menu->Title, "Edit");
}

TEST_F(MenuData, ShortOrDamagedDataGivesTheItemsThatLieWhollyInside) {
    // Title ends at byte 19, "Cut" at 27, "Copy" at 36; the terminating zero is byte 36.
    const std::string whole = menuData("Edit", {{"Cut"}, {"Copy"}});
    // At 18 bytes the title is cut off and "Old" stays; from 19 on it is read. The second item
    // counts from 36 bytes of the 37, so the terminating zero is not needed for it.
    for (size_t length = 1; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        write(128, whole.substr(0, length));
        HCMenu menu("Old");
        menu.MakeMenuFromResource(128);
        EXPECT_EQ(menu.Title, length >= 19 ? "Edit" : "Old");
        EXPECT_EQ(menu.Items.size(), size_t(length >= 27) + size_t(length >= 36));
    }
    struct Case {
        const char* name;
        std::string data;
        size_t items;
    };
    std::string longTitle = menuData("Edit", {{"Cut"}});
    // The title would need 15 + 250 = 265 bytes and there are 28, so neither title nor items are
    // read.
    longTitle[14] = char(250);
    std::string longItem = menuData("Edit", {{"Cut"}, {"Copy"}});
    // Byte 27 is the length of "Copy". An item of 200 letters would end at 27 + 205 = 232, past
    // the 37 bytes, so only "Cut" remains.
    longItem[27] = char(200);
    const Case damaged[] = {{"title runs past the end", longTitle, 0},
                            {"item runs past the end", longItem, 1}};
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.name);
        write(128, c.data);
        HCMenu menu("");
        menu.MakeMenuFromResource(128);
        EXPECT_EQ(menu.Items.size(), c.items);
    }
}

TEST_F(MenuData, SubmenusAlreadyBeingReadOrTooDeepAreEmpty) {
    // Menu 130 names itself, and 131 and 132 name each other. The repeated one is left empty,
    // which gives depths 1 and 2.
    write(130, menuData("Self", {submenuItem("Again", 130)}));
    write(131, menuData("A", {submenuItem("To B", 132)}));
    write(132, menuData("B", {submenuItem("To A", 131)}));
    // The chain is longer than the limit, so it is the limit that ends it at 17 and not an absent
    // file.
    for (int id = 1; id <= 20; ++id)
        write(id, menuData("Level", {submenuItem("Down", static_cast<unsigned char>(id + 1))}));
    struct Case {
        int32_t id;
        int depth;
    };
    // The root and sixteen levels below it are read.
    const Case cases[] = {{130, 1}, {131, 2}, {1, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HCMenu menu("");
        menu.MakeMenuFromResource(c.id);
        EXPECT_EQ(depthOf(menu), c.depth);
    }
}
