/*
 * Checks the filter list of a document window: which library filters a chosen category shows, what
 * a double click on a row runs, and what the list's actions answer when no row is selected. The
 * fixture fills the library first, then creates the window and opens a text that its filters can
 * change. The tests read the rows straight from the list widget and judge whether a filter ran by
 * the names in the document's history, since an applied filter that changes the text adds a point
 * there.
 */
#include "ui/editor/document/DocumentTestSupport.h"
#include "ui/lists/RowClickTestSupport.h"

#include "common/CommonDialogs.h"
#include "filters/text/ReplaceTextTestSupport.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/cFilterManager.h"
#include "ui/editor/document/cTextFileEditorSnapshot.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"

#include <QTest>

namespace {

// Each filter replaces "text" with its own name, so on the fixture's "some text" an applied filter
// makes a real change (Beta gives "some Beta") and leaves a history point that can be counted.
std::shared_ptr<cQNFilter> libraryFilter(const std::string& name, const std::string& category,
                                         bool favourite) {
    return MakeReplaceText({.Name = name,
                            .Find = "text",
                            .Replace = name,
                            .Category = category,
                            .Favorite = favourite});
}

// A window opened on a library of three filters: one favourite in "Misc", one more in "Misc",
// one in "Work".
class DocumentFilterPane : public DocumentTest {
protected:
    void SetUp() override {
        WriteEmptyLibrary(folders);
        app.OpenFilterServices();
        app.GetFilterManager().AddFilters({libraryFilter("Alpha", "Misc", true),
                                           libraryFilter("Beta", "Misc", false),
                                           libraryFilter("Gamma", "Work", false)});
        // The window is created after the library is filled, so the rows it lists at first already
        // come from these filters.
        window = std::make_unique<cTextFileEditor>();
        window->show();
        open("some text");
    }
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        for (int row = 0; row < window->lb_FilterList()->rowCount(); ++row)
            names.push_back(window->lb_FilterList()->item(row, 0)->text().toStdString());
        return names;
    }
    // The events of a double click as X11 delivers them.
    void doubleClickRow(int row) {
        // The plain click comes before the one flagged as double, so the row gets selected even
        // when nothing was selected before.
        ClickRow(*window->lb_FilterList(), row, false);
        ClickRow(*window->lb_FilterList(), row, true);
    }
};

TEST_F(DocumentFilterPane, TheCategoryChosenDecidesTheListedFilters) {
    EXPECT_EQ(window->GetFilterCategory(), "Favorites");
    EXPECT_EQ(listed(), std::vector<std::string>{"Alpha"});
    struct Case {
        const char* chosen;
        const char* shown;
        std::vector<std::string> names;
    };
    // The cases run in order on one window. Letter case is ignored when a category is looked up
    // ("work" shows "Work"), an unknown name falls back to "All", and an empty one goes back to
    // "Favorites".
    const std::vector<Case> cases = {
        {"Misc", "Misc", {"Alpha", "Beta"}},
        {"work", "Work", {"Gamma"}},
        {"Gone", "All", {"Alpha", "Beta", "Gamma"}},
        {"", "Favorites", {"Alpha"}},
    };
    for (const Case& c : cases) {
        window->SetFilterCategory(c.chosen);
        EXPECT_EQ(window->GetFilterCategory(), c.shown) << c.chosen;
        EXPECT_EQ(listed(), c.names) << c.chosen;
    }
    window->SetFilterCategory("Work");
    cTextFileEditorSnapshot snapshot;
    snapshot.Capture(*window);
    EXPECT_EQ(snapshot.FilterCategory, "Work");
}

TEST_F(DocumentFilterPane, ADoubleClickAppliesTheSelectedFiltersUnlessTheWindowIsBusy) {
    window->SetFilterCategory("Misc");
    const size_t points = names().size();
    // While the window is busy a double click must run nothing, so the count of points taken
    // before has to stay the same.
    window->SetIsBusy(true);
    doubleClickRow(1);
    window->SetIsBusy(false);
    EXPECT_EQ(names().size(), points);
    // Drops whatever the refused double click left selected, so the selection checked at the end
    // comes from the second double click.
    window->lb_FilterList()->clearSelection();
    doubleClickRow(1);
    ASSERT_TRUE(waitIdle());
    // Exactly one more point: the two clicks together must start one run, not two.
    EXPECT_EQ(names().size(), points + 1);
    EXPECT_EQ(window->lb_FilterList()->GetSelected(), std::vector<std::string>{"Beta"});
}

TEST_F(DocumentFilterPane, TheActionMenuNeedsASelectedFilter) {
    window->lb_FilterList()->clearSelection();
    for (const char* action : {"Filter", "Find", "Count", "Extract"}) {
        // Emptied before each action, so the single message expected below belongs to this action
        // and not to an earlier one.
        dialogs.shown.clear();
        window->RunFilterListAction(action);
        ASSERT_EQ(dialogs.shown.size(), 1u) << action;
        EXPECT_EQ(dialogs.shown[0].message, "You must select one or more filters in the filter "
                                            "list before you can perform this command.");
    }
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
}

} // namespace
