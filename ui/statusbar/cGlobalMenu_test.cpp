/*
 * Exercises the base menu through a subclass whose entries come from a settable function and a
 * fake status item that reports to a StatusItemLog. A test sets the function, opens the menu and
 * then reads the root menu, tool tip and call counts from the log. The log is declared before the
 * menu so that it outlives it: the menu's destructor still calls Close on the backend.
 */
#include "ui/statusbar/StatusBarTestSupport.h"
#include "ui/statusbar/cGlobalMenu.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TestMenu : public cGlobalMenu {
public:
    explicit TestMenu(StatusItemLog& log) : cGlobalMenu(std::make_unique<FakeStatusItem>(log)) {}

    void HandleMenuSelect(const std::string& id, GlobalEntryKind) override { chosen.push_back(id); }
    int32_t TopCount() const { return TopItemCount; }
    size_t ObjectCount() const { return macGlobalItems.size(); }
    // Both pictures are made with the same arguments, so their sizes agree and macOpen takes the
    // mask. It reads them once, so call this before Open.
    void SetIcon(bool icon, bool mask) {
        macIcon = icon ? std::make_shared<Picture>(16, 16, 32) : nullptr;
        macMask = mask ? std::make_shared<Picture>(16, 16, 32) : nullptr;
    }

    // Runs on Open and again on each Reset that rebuilds, so it must be able to run repeatedly.
    std::function<void(TestMenu&)> build;
    std::vector<std::string> chosen;
    // Valid until the next rebuild or close, which deletes the submenu; buildExample stores the
    // new one each time.
    QMenu* submenu = nullptr;

protected:
    void BuildMenu() override {
        // Without this call the top-level count would go on growing over rebuilds.
        cGlobalMenu::BuildMenu();
        if (build)
            build(*this);
    }
};

// Three items, a separator and a submenu of two items at the top level.
void buildExample(TestMenu& menu) {
    menu.AddItem("A", "a", nullptr, false, true);
    // B starts checked and disabled, and D below starts disabled, so that the tests can tell
    // initial states from those set later.
    menu.AddItem("B", "b", nullptr, true, false);
    menu.AddItem("C", "c", nullptr, false, true);
    menu.AddSeparator(nullptr);
    menu.submenu = menu.AddSubmenu("Sub", "sub", nullptr);
    menu.AddItem("D", "d", menu.submenu, false, false);
    menu.AddItem("E", "e", menu.submenu, false, true);
}

// The index counts separators too: after buildExample 0 to 2 are A to C, 3 is the separator and 4
// is Sub.
QAction* entry(const StatusItemLog& log, int index) {
    return log.menu->actions().at(index);
}

} // namespace

TEST(cGlobalMenu, BuildsItemsSeparatorsAndSubmenusAndCountsThem) {
    StatusItemLog log;
    TestMenu menu(log);
    menu.build = buildExample;
    ASSERT_TRUE(menu.Open());
    // A, B, C, the separator and Sub; D and E go to the submenu and are not counted.
    EXPECT_EQ(menu.TopCount(), 5);
    // The root menu, A, B, C, the separator, Sub's entry, Sub's menu, D and E make nine.
    EXPECT_EQ(menu.ObjectCount(), 9u);
    EXPECT_EQ(Outline(*log.menu), "A | B | C | - | Sub {D | E}");
    EXPECT_TRUE(entry(log, 1)->isChecked());
    EXPECT_FALSE(entry(log, 1)->isEnabled());
}

TEST(cGlobalMenu, TagsGoOnOverRebuilds) {
    StatusItemLog log;
    TestMenu menu(log);
    menu.build = buildExample;
    menu.Open();
    EXPECT_EQ(entry(log, 0)->data().toInt(), 0);
    menu.Reset();
    // A build takes six tags, for A, B, C, Sub, D and E, while the separator takes none. The first
    // build uses 0 to 5, so the next starts at 6 and the third at 12.
    EXPECT_EQ(entry(log, 0)->data().toInt(), 6);
    menu.Reset();
    EXPECT_EQ(entry(log, 0)->data().toInt(), 12);
    EXPECT_EQ(Outline(*log.menu), "A | B | C | - | Sub {D | E}");
    EXPECT_EQ(menu.ObjectCount(), 9u);
    EXPECT_EQ(log.creates, 1) << "a rebuild keeps the status item";
    EXPECT_EQ(log.closes, 0);
    EXPECT_TRUE(menu.GetIsOpen());
}

TEST(cGlobalMenu, EnablingChangesOnlyTheRootEntries) {
    StatusItemLog log;
    TestMenu menu(log);
    menu.build = buildExample;
    menu.Open();
    menu.EnableGlobalMenu(false);
    for (QAction* action : log.menu->actions())
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    // This also enables B, which was built disabled: the earlier state of an entry is not
    // remembered.
    menu.EnableGlobalMenu(true);
    for (QAction* action : log.menu->actions())
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    EXPECT_FALSE(menu.submenu->actions().at(0)->isEnabled());
}

TEST(cGlobalMenu, TitleAndIcon) {
    struct Case {
        const char* label;
        std::string title;
        bool icon;
        bool mask;
        QString toolTip;
    };
    const std::vector<Case> cases = {
        {"empty title with icon", "", true, true, " "},
        {"icon without mask", "", true, false, " "},
        {"blanks kept", "  Menu  ", false, false, "  Menu  "},
    };
    for (const Case& c : cases) {
        StatusItemLog log;
        TestMenu menu(log);
        menu.SetTitle(c.title);
        menu.SetIcon(c.icon, c.mask);
        menu.Open();
        EXPECT_EQ(log.toolTip, c.toolTip) << c.label;
        EXPECT_EQ(log.menu->title(), c.toolTip) << c.label;
        // Without a picture of its own the item still shows one.
        EXPECT_TRUE(log.hasIcon) << c.label;
        // macOpen writes the single blank back into Title, so an empty title reads as " " after
        // opening.
        EXPECT_EQ(menu.GetTitle(), c.toolTip.toStdString()) << c.label;
    }
}

TEST(cGlobalMenu, WithoutAStatusItemCloseResetAndEnablingDoNothing) {
    StatusItemLog log;
    TestMenu menu(log);
    menu.build = buildExample;
    // Before the first Open there is no root menu, so Reset and EnableGlobalMenu return at once.
    menu.Reset();
    menu.EnableGlobalMenu(false);
    menu.Close();
    EXPECT_EQ(log.creates, 0);
    EXPECT_FALSE(menu.GetIsOpen());

    log.available = false;
    EXPECT_FALSE(menu.Open());
    EXPECT_EQ(log.creates, 0);

    // The tray goes away while the menu is open: the rebuild finds none and keeps none.
    log.available = true;
    ASSERT_TRUE(menu.Open());
    log.available = false;
    // The root menu exists but the tray is gone, so Reset takes the macClose path, which empties
    // the object list.
    menu.Reset();
    EXPECT_EQ(log.creates, 1);
    EXPECT_EQ(menu.ObjectCount(), 0u);
    menu.Reset();
    menu.EnableGlobalMenu(true);
    EXPECT_EQ(log.creates, 1);
    menu.Close();
    EXPECT_FALSE(menu.GetIsOpen());
}

TEST(cGlobalMenu, AChoiceComesBackFromTheEventLoopWithItsIdentifier) {
    StatusItemLog log;
    TestMenu menu(log);
    menu.build = [](TestMenu& m) { m.AddItem("Ça & co", "Ça & co", nullptr, false, true); };
    menu.Open();
    // Only the caption has its "&" doubled; the identifier checked below comes back as it was
    // given.
    EXPECT_EQ(entry(log, 0)->text(), QString("Ça && co"));
    entry(log, 0)->trigger();
    // Triggering only queues a zero timer in ItemChosen; the handler runs in processEvents.
    EXPECT_TRUE(menu.chosen.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(menu.chosen, (std::vector<std::string>{"Ça & co"}));
}

TEST(cGlobalMenu, AParentThatIsNoMenuOfThisBuildAddsNothing) {
    StatusItemLog log;
    TestMenu menu(log);
    // This menu is not in the list of menus made by the build, so macCoerceMenu refuses it before
    // it counts anything.
    QMenu foreign;
    menu.build = [&foreign](TestMenu& m) {
        m.AddItem("X", "x", &foreign, false, true);
        m.AddSeparator(&foreign);
        EXPECT_EQ(m.AddSubmenu("Y", "y", &foreign), nullptr);
    };
    menu.Open();
    EXPECT_EQ(Outline(*log.menu), "");
    EXPECT_TRUE(foreign.actions().isEmpty());
    EXPECT_EQ(menu.TopCount(), 0);
}
