#include "AppMenuHandlers.h"
#include "AppTestSupport.h"
#include "ClipboardFunctions.h"
#include "ClipboardTestSupport.h"
#include "Globals.h"
#include "PrefsTestSupport.h"
#include "Vorlane.h"
#include "cFilterManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Two library filters: a literal replacement and a regular expression, both able to count.
constexpr const char* kLibrary = R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">
  <filters type="list" version="1" count="2">
    <item0 type="replace text filter" version="1">
      <category type="string" version="1">Tests</category>
      <name type="string" version="1">Cat To Dog</name>
      <findstring type="string" version="1">cat</findstring>
      <replacestring type="string" version="1">dog</replacestring>
    </item0>
    <item1 type="regular expression filter" version="1">
      <category type="string" version="1">Tests</category>
      <name type="string" version="1">Swap Pairs</name>
      <findstring type="string" version="1">(\w+)=(\w+)</findstring>
      <replacestring type="string" version="1">\2=\1</replacestring>
      <simplereplace type="boolean" version="1">false</simplereplace>
    </item1>
  </filters>
</root>
)";

// An application with the library above open.
struct Library {
    Library() {
        WriteFile(folders.ProductFolder() / "Vorlane Filters.xml", kLibrary);
        app.OpenFilterServices();
    }
    TemporaryUserFolders folders;
    Vorlane app;
};

} // namespace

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
