#include "ui/menus/cFilterMenu.h"

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/prefs/PrefsTestSupport.h"
#include "filters/text/ReplaceTextTestSupport.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/cFilterManager.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/TextEditorMenu.h"
#include "ui/menus/cFilterMenuItem.h"

#include <QEvent>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<cQNFilter> filter(const std::string& name, const std::string& category,
                                  bool favourite = false) {
    return MakeReplaceText({.Name = name,
                            .Find = "cat",
                            .Replace = "dog",
                            .Category = category,
                            .Favorite = favourite});
}

// Counts the actions added to the menu: a rebuild adds every entry once.
class AddedActions : public QObject {
public:
    explicit AddedActions(QMenu& menu) { menu.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ActionAdded)
            ++count;
        return false;
    }
};

// An application with an empty library open and a Filter menu with the document menubar's
// fixed items.
struct FilterMenuTest : ::testing::Test {
    FilterMenuTest() {
        WriteEmptyLibrary(folders);
        app.UseServices({.Reporter = &TestReporter()});
        app.OpenFilterServices();
        menu.addAction("Edit Filters...");
        menu.addSeparator();
        menu.addAction("Filter Clipboard");
        menu.addSeparator();
        menu.addAction("Stop Filtering");
    }
    cFilterManager& library() { return app.GetFilterManager(); }
    // Each action as "text" (a separator "---"), a category's entries after "> ".
    std::vector<std::string> shown() const {
        std::vector<std::string> rows;
        for (const QAction* action : menu.actions()) {
            rows.push_back(action->isSeparator() ? "---" : action->text().toStdString());
            if (action->menu())
                for (const QAction* entry : action->menu()->actions())
                    rows.push_back("> " + entry->text().toStdString());
        }
        return rows;
    }
    std::vector<cFilterMenuItem*> entries() const {
        std::vector<cFilterMenuItem*> found;
        for (QAction* action : menu.actions())
            if (auto* entry = qobject_cast<cFilterMenuItem*>(action)) {
                found.push_back(entry);
                if (action->menu())
                    for (QAction* inner : action->menu()->actions())
                        found.push_back(qobject_cast<cFilterMenuItem*>(inner));
            }
        return found;
    }

    // A library file without filters counts as unreadable, and the user is told.
    ScriptedDialogs reported;
    TemporaryUserFolders folders;
    InstalledVorlane app;
    cFilterMenu menu;
};

const std::vector<std::string> kFixed = {"Edit Filters...", "---", "Filter Clipboard", "---",
                                         "Stop Filtering"};

std::vector<std::string> withFixed(std::vector<std::string> rows) {
    rows.insert(rows.begin(), kFixed.begin(), kFixed.end());
    return rows;
}

} // namespace

TEST_F(FilterMenuTest, LayoutAfterARebuild) {
    struct Case {
        const char* label;
        std::vector<std::shared_ptr<cQNFilter>> filters;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"empty library", {}, kFixed},
        {"no favourites",
         {filter("b2", "Beta"), filter("B1", "Beta"), filter("x", "alpha")},
         withFixed({"---", "alpha", "> x", "Beta", "> B1", "> b2"})},
        {"favourites first, also in their category",
         {filter("zed", "Misc", true), filter("Ant", "Misc", true), filter("mid", "Misc")},
         withFixed({"---", "Ant", "zed", "---", "Misc", "> Ant", "> mid", "> zed"})},
        {"names of data are text",
         {filter("A&B", "C&D"), filter("x", "C&D")},
         withFixed({"---", "C&&D", "> A&&B", "> x"})},
    };
    for (const Case& c : cases) {
        library().DeleteFilters(library().GetNamesAll());
        library().AddFilters(c.filters);
        menu.RefreshItems();
        menu.RefreshItems(); // twice leaves one set of entries
        EXPECT_EQ(shown(), c.rows) << c.label;
    }
}

TEST(FilterMenuItem, AFiltersNameIsShownAsText) {
    cFilterMenu menu;
    const std::pair<const char*, const char*> cases[] = {
        {"A&B", "A&&B"}, {"-", "-"}, {"&", "&&"}, {"Plain", "Plain"}};
    for (const auto& [name, caption] : cases) {
        cFilterMenuItem entry(&menu, &menu);
        entry.SetFilter(name);
        EXPECT_EQ(entry.GetFilter(), name);
        EXPECT_EQ(entry.text().toStdString(), caption);
        EXPECT_FALSE(entry.isSeparator()) << name;
        EXPECT_FALSE(entry.isEnabled()) << name;
    }
    EXPECT_TRUE(cFilterMenuItem(nullptr, &menu).isSeparator());
}

TEST_F(FilterMenuTest, LibraryChangesCostOneRebuildAtTheNextPass) {
    library().AddFilters({filter("one", "Misc")});
    menu.Event_EnableMenu();
    AddedActions added(menu);
    library().AddFilters({filter("two", "Misc")});
    library().AddFilters({filter("three", "Misc", true)});
    EXPECT_EQ(added.count, 0) << "nothing is rebuilt inside the notification";
    menu.Event_EnableMenu();
    // One rebuild: a separator, the favourite, a separator and the category.
    EXPECT_EQ(added.count, 4);
    menu.Event_EnableMenu();
    EXPECT_EQ(added.count, 4) << "a pass without a change rebuilds nothing";
}

TEST(FilterMenu, NothingIsBuiltBeforeTheLibraryOpens) {
    // A library file without filters counts as unreadable, and the user is told.
    const ScriptedDialogs reported;
    TemporaryUserFolders folders;
    WriteEmptyLibrary(folders);
    cFilterMenu menu;
    menu.Event_EnableMenu(); // no application: no registration
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    menu.Event_EnableMenu();
    EXPECT_EQ(app.GetFiltersUpdateQueue(), std::vector<iFiltersUpdate*>{&menu});
    EXPECT_TRUE(menu.actions().empty());
    app.OpenFilterServices();
    app.GetFilterManager().AddFilters({filter("one", "Misc")});
    menu.Event_EnableMenu();
    EXPECT_EQ(menu.actions().size(), 2); // a separator and the category
}

TEST_F(FilterMenuTest, EntriesAreEnabledOnlyForAnIdleEditorInFront) {
    library().AddFilters({filter("fav", "Misc", true), filter("plain", "Misc")});
    RoutedWindow editor(TextEditorMenu::Shared());
    QWidget other;
    other.resize(200, 100);
    struct Case {
        const char* label;
        QWidget* front;
        bool busy;
        bool enabled;
    } cases[] = {
        {"idle editor", &editor, false, true},
        {"busy editor", &editor, true, false},
        {"another kind of window", &other, false, false},
        {"idle again", &editor, false, true},
    };
    for (const Case& c : cases) {
        editor.busy = c.busy;
        ASSERT_TRUE(activate(*c.front)) << c.label;
        menu.Event_EnableMenu();
        EXPECT_EQ(menu.GetEnableFilterItems(), c.enabled) << c.label;
        for (QAction* action : menu.actions())
            if (action->menu())
                emit action->menu()->aboutToShow();
        for (const cFilterMenuItem* entry : entries())
            EXPECT_EQ(entry->isEnabled(), c.enabled && !entry->isSeparator()) << c.label;
    }
}

TEST_F(FilterMenuTest, ChoosingAnEntryAppliesItsFilterToTheEditorInFront) {
    library().AddFilters({filter("fav", "Misc", true)});
    menu.Event_EnableMenu();
    cFilterMenuItem* entry = entries().at(1);
    ASSERT_EQ(entry->GetFilter(), "fav");
    QWidget other;
    ASSERT_TRUE(activate(other));
    EXPECT_FALSE(entry->Event_Action());
    RoutedWindow editor(TextEditorMenu::Shared());
    ASSERT_TRUE(activate(editor));
    editor.busy = true; // the window's own FilterApply refuses while busy, not the entry
    EXPECT_TRUE(entry->Event_Action());
    EXPECT_EQ(editor.applied, std::vector<std::string>{"fav selection"});
}

TEST_F(FilterMenuTest, RendersOffscreen) {
    library().AddFilters({filter("Quote & Wrap", "Text", true), filter("Upper", "Case"),
                          filter("lower", "Case"), filter("Trim", "Text")});
    RoutedWindow editor(TextEditorMenu::Shared());
    ASSERT_TRUE(activate(editor));
    menu.popup(editor.mapToGlobal(QPoint(10, 10)));
    const QImage picture = menu.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    if (const char* folder = std::getenv("VORLANE_SNAPSHOT_DIR"))
        picture.save(QString::fromUtf8(folder) + "/FilterMenu.png");
    menu.hide();
}
