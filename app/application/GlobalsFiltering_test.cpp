/*
 * Runs filters over strings, buffers, files and the clipboard without a document, and compares the
 * resulting text, the error messages and the recorded window calls. Most tests are tables of cases
 * or loop over several filters, with labels or names added to the expectations so a failure tells
 * which one broke. Library supplies an application whose filters are either its own set or the XML
 * passed to it. The clipboard tests keep the program's copy and the system clipboard apart and
 * check both, because a command may change one without the other.
 */
#include "app/application/AppMenuHandlers.h"
#include "app/application/AppTestSupport.h"
#include "app/application/FilterLibraryTestSupport.h"
#include "app/application/FilterRequest.h"
#include "app/application/Globals.h"
#include "app/application/Vorlane.h"
#include "common/ClipboardFunctions.h"
#include "common/ClipboardTestSupport.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/FilterStopSwitch.h"
#include "filters/model/LineBreakTestSupport.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QThread>
#include <QTimer>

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
    // In "cat=x, y=z, cat" the first filter counts two cats and the second two pairs, which makes
    // 4. A name the library lacks adds nothing, so "a=b" still counts 1 for the pair.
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

// Goes through the menu handler, so the handler's lookup by name is covered along with the
// filtering. In the first case cat=bird becomes dog=bird and then bird=dog.
TEST(GlobalsFiltering, FilterClipboardFiltersTheCopyWithTheChosenFilters) {
    struct Case {
        const char* label;
        // No value stands for a system clipboard without text, which has to end the command before
        // the user is asked for a filter.
        std::optional<std::string> system;
        std::string copy;
        std::vector<std::string> chosen;
        bool windows;
        // Shows how far the command got: the calls stay empty when it gives up before the dialog,
        // and hold one entry once the user was asked, even if nothing is filtered afterwards.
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
        // Built anew for each case, so recorded calls and recently used filters do not carry over
        // into the next one.
        Library library;
        RecordingWindowServices windows;
        windows.selection = c.chosen;
        if (c.windows)
            library.UseServices({.Windows = &windows});
        FakeSystemClipboard system;
        ClipboardFunctions::SetClipboardText(c.copy, false);
        // Set after the program's copy, so the two differ. A result made from "theirs" would show
        // that the wrong text was filtered, and a changed system text that an export took place.
        system.text = c.system;
        EXPECT_FALSE(AppMenuHandlers::Find("mFilterClipboard")(library.app, 0)) << c.label;
        EXPECT_EQ(windows.calls, c.calls) << c.label;
        EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), c.copyAfter) << c.label;
        EXPECT_EQ(system.text, c.systemAfter) << c.label;
    }
}

namespace {

// "Force" turns every line break of its range into the run's line break; "Via Script" applies
// it by name from a script, over the range and over a string of its own; "Via Multi" holds it as
// a member.
constexpr const char* kRoadLibrary = R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">
  <filters type="list" version="1" count="4">
    <item0 type="basic script filter" version="1">
      <name type="string" version="1">Force</name>
      <script type="string" version="1">Dim s, e As Integer
GetByteSelection(s, e)
Dim t As String = GetString(s, e)
t = ReplaceAll(t, Chr(13) + Chr(10), Chr(10))
t = ReplaceAll(t, Chr(13), Chr(10))
If GetLineBreak() &lt;&gt; Chr(10) Then
  t = ReplaceAll(t, Chr(10), GetLineBreak())
End If
InsertString(t, s, e)
</script>
    </item0>
    <item1 type="basic script filter" version="1">
      <name type="string" version="1">Via Script</name>
      <script type="string" version="1">Dim s, e As Integer
GetByteSelection(s, e)
If FilterApply("Force", s, e) Then s = s
</script>
    </item1>
    <item2 type="multifilter" version="1">
      <name type="string" version="1">Via Multi</name>
      <filters type="list" version="1" count="1">
        <item0 type="string" version="1">Force</item0>
      </filters>
    </item2>
    <item3 type="basic script filter" version="1">
      <name type="string" version="1">Via Script String</name>
      <script type="string" version="1">Dim s, e As Integer
GetByteSelection(s, e)
InsertString(FilterApply("Force", GetString(s, e)), s, e)
</script>
    </item3>
  </filters>
</root>
)";

} // namespace

// Force turns CR LF into LF before it turns a lone CR into LF, so a pair counts as one break and
// not two. It then writes the run's line break, which makes the result show which break each road
// handed to the script, also when Force is reached through another script or a multifilter.
TEST(GlobalsFiltering, EveryRoadWithoutADocumentWritesTheFirstLineBreakOfItsText) {
    Library library(kRoadLibrary);
    const auto file = library.folders.ProductFolder() / "road.txt";
    for (const LineBreakCase& c : FirstLineBreakCases()) {
        SCOPED_TRACE(c.text);
        // A string of a request (command line, D-Bus), the clipboard and other applications.
        for (const char* name : {"Force", "Via Script", "Via Multi", "Via Script String"}) {
            // A fresh copy for each filter, because FilterApplyString replaces its argument and
            // the next filter would otherwise start from text whose breaks are already uniform.
            std::string text = c.text;
            ASSERT_TRUE(
                Globals::FilterApplyString(Globals::NamesToFilterList({name}), text, nullptr));
            EXPECT_EQ(text, c.filtered) << name;
        }
        // Standard input, filtered in its buffer.
        osMemoryBlock input;
        input.PutText(c.text, 0);
        FilterRequest::RunOnText({"Force"}, input);
        EXPECT_EQ(input.GetText(0, 0), c.filtered);
        // A file in place, and a string of the same request.
        WriteFile(file, c.text);
        // The flag marks an item as a file path when true and as the text itself when false. The
        // file is rewritten on disk, while the string's result comes back in the item at the same
        // position.
        const auto items = FilterRequest::Run({"Force"}, {{true, file.string()}, {false, c.text}});
        EXPECT_EQ(ReadFile(file), c.filtered);
        EXPECT_EQ(items[1].Value, c.filtered);
    }
}

// The script inserts an x before it fails on its third line, where index 9 lies outside the array.
// The text has therefore been changed by the time of the error, and finding it unchanged
// afterwards shows that partial work is thrown away. Holds Broken repeats this with the failing
// filter nested in a multifilter.
TEST(GlobalsFiltering, AScriptThatFailsFailsEveryRoadWithItsLineAndChangesNothing) {
    Library library(R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">
  <filters type="list" version="1" count="2">
    <item0 type="basic script filter" version="1">
      <name type="string" version="1">Broken</name>
      <script type="string" version="1">InsertString("x", 0, 0)
Dim a(1) As Integer
a(9) = 1
</script>
    </item0>
    <item1 type="multifilter" version="1">
      <name type="string" version="1">Holds Broken</name>
      <filters type="list" version="1" count="1">
        <item0 type="string" version="1">Broken</item0>
      </filters>
    </item1>
  </filters>
</root>
)");
    const auto file = library.folders.ProductFolder() / "road.txt";
    WriteFile(file, "text");
    for (const char* name : {"Broken", "Holds Broken"}) {
        std::string text = "text";
        try {
            Globals::FilterApplyString(Globals::NamesToFilterList({name}), text, nullptr);
            // Reached when no exception came. Without it a run that wrongly succeeded would skip
            // the catch block and its check.
            ADD_FAILURE() << name << " did not fail";
        } catch (const RuntimeException& e) {
            EXPECT_NE(e.Message().find("line 3"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(text, "text");
        try {
            FilterRequest::Run({name}, {{true, file.string()}});
            ADD_FAILURE() << name << " did not fail on the file";
        } catch (const RuntimeException& e) {
            // For a file the message has to name the file as well as the script line, since one
            // request can hold several items.
            EXPECT_NE(e.Message().find("road.txt"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("line 3"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(ReadFile(file), "text");
    }
}

// The endless script can end through the stop alone, so a stop that did not work would hang this
// test rather than fail it.
TEST(GlobalsFiltering, StopFilteringStopsAnEndlessScriptOnTheClipboardWhileTheProgramTakesInput) {
    Library library(R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">
  <filters type="list" version="1" count="2">
    <item0 type="basic script filter" version="1">
      <name type="string" version="1">Endless</name>
      <script type="string" version="1">InsertString("x", 0, 0)
Do
Loop
</script>
    </item0>
    <item1 type="basic script filter" version="1">
      <name type="string" version="1">Broken</name>
      <script type="string" version="1">Dim a(1) As Integer
a(9) = 1
</script>
    </item1>
  </filters>
</root>
)");
    RecordingWindowServices windows;
    library.UseServices({.Windows = &windows});
    FakeSystemClipboard system;
    ScriptedDialogs dialogs;

    // The command reaches the program once it waits for the run in an event loop, one that takes
    // the user's keys and clicks, with the run going on.
    bool stoppedWhileRunning = false;
    QTimer stopper;
    // The timer first fires before any run exists if an event loop turns early, so the handler
    // waits for both signs: a nested event loop on this thread and a living stop switch. Together
    // they show that the program takes input while the filter is running.
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (QThread::currentThread()->loopLevel() > 0 && FilterStopSwitch::AnyAlive()) {
            stoppedWhileRunning = true;
            AppMenuHandlers::Find("mStopFiltering")(library.app, 0);
        }
    });
    // An interval of 0 fires whenever the event loop has nothing else to do, so the stop is sent
    // soon after the wait begins.
    stopper.start(0);
    windows.selection = {"Endless"};
    ClipboardFunctions::SetClipboardText("cat", false);
    system.text = "theirs";
    AppMenuHandlers::Find("mFilterClipboard")(library.app, 0);
    // Stopped here because the same command runs again below, and a timer still active could stop
    // that run before its failure is reported.
    stopper.stop();
    // Proves that the command returned because of the stop sent during the run, and not because it
    // gave up before filtering.
    EXPECT_TRUE(stoppedWhileRunning);
    EXPECT_FALSE(FilterStopSwitch::AnyAlive());
    // Nothing changed, and a stop the user asked for needs no message.
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "cat");
    EXPECT_EQ(system.text, "theirs");
    EXPECT_TRUE(dialogs.shown.empty());

    // A failure is told, with its line.
    windows.selection = {"Broken"};
    AppMenuHandlers::Find("mFilterClipboard")(library.app, 0);
    // An assertion that ends the test, because the next line reads the first box and must not do
    // so when none was shown.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("line 2"), std::string::npos)
        << dialogs.shown[0].message;
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "cat");
}
