#include "AppMenuHandlers.h"
#include "AppTestSupport.h"
#include "ClipboardFunctions.h"
#include "ClipboardTestSupport.h"
#include "FilterLibraryTestSupport.h"
#include "Globals.h"
#include "Vorlane.h"
#include "cFilterManager.h"

#include <gtest/gtest.h>

#include <optional>

TEST(GlobalsFiltering, CountStringAddsTheCountsOfTheFiltersFound) {
    Library library;
    struct Case {
        const char* label;
        std::vector<std::string> names;
        std::string text;
        int32_t count;
    };
    const std::vector<Case> cases = {
        {"one filter", {"Cat To Dog"}, "a cat, a cat", 2},
        {"two filters add up", {"Cat To Dog", "Swap Pairs"}, "cat=x, y=z, cat", 4},
        {"missing names are skipped", {"Nothing Here", "Swap Pairs"}, "a=b", 1},
        {"no filter found", {"Nothing Here"}, "cat", 0},
        {"no match", {"Cat To Dog"}, "dog", 0},
        {"empty text", {"Cat To Dog"}, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Globals::FilterCountString(Globals::NamesToFilterList(c.names), c.text), c.count)
            << c.label;
    // Counting is not using: nothing is recorded as recently used.
    EXPECT_TRUE(library.app.GetFilterManager().GetNamesRecentlyUsed().empty());
}

TEST(GlobalsFiltering, FilterClipboardFiltersTheCopyWithTheChosenFilters) {
    struct Case {
        const char* label;
        std::optional<std::string> system;
        std::string copy;
        std::vector<std::string> chosen;
        bool windows;
        std::vector<std::string> calls;
        std::string copyAfter;
        std::optional<std::string> systemAfter;
    };
    const std::vector<Case> cases = {
        {"the copy, filtered in the order chosen, is exported",
         "theirs",
         "cat=bird",
         {"Cat To Dog", "Swap Pairs"},
         true,
         {"UserSelectFilter 1"},
         "bird=dog",
         "bird=dog"},
        {"no choice", "theirs", "cat", {}, true, {"UserSelectFilter 1"}, "cat", "theirs"},
        {"no filter of that name",
         "theirs",
         "cat",
         {"Nothing Here"},
         true,
         {"UserSelectFilter 1"},
         "cat",
         "theirs"},
        {"an empty copy", "theirs", "", {"Cat To Dog"}, true, {"UserSelectFilter 1"}, "", "theirs"},
        {"no text on the clipboard",
         std::nullopt,
         "cat",
         {"Cat To Dog"},
         true,
         {},
         "cat",
         std::nullopt},
        {"no window layer", "theirs", "cat", {"Cat To Dog"}, false, {}, "cat", "theirs"},
    };
    for (const Case& c : cases) {
        Library library;
        RecordingWindows windows;
        windows.selection = c.chosen;
        if (c.windows)
            library.app.SetWindows(&windows);
        FakeSystemClipboard system;
        ClipboardFunctions::SetClipboardText(c.copy, false);
        system.text = c.system;
        EXPECT_FALSE(AppMenuHandlers::Find("mFilterClipboard")(library.app, 0)) << c.label;
        EXPECT_EQ(windows.calls, c.calls) << c.label;
        EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), c.copyAfter) << c.label;
        EXPECT_EQ(system.text, c.systemAfter) << c.label;
    }
}
