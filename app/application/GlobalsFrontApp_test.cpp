/*
 * Plays the Globals commands that work on another application's selection against fakes for the
 * desktop, the front application and the window layer. The fakes write to one shared list of
 * calls, so a test compares the order of copying, coming forward, asking, activating and pasting
 * as a whole. Message boxes are collected apart from that list. The recorded front window is state
 * of the process, not of a shell, so tests that may leave one recorded clear it after each case.
 */
#include "app/application/AppTestSupport.h"
#include "app/application/FilterLibraryTestSupport.h"
#include "app/application/Globals.h"
#include "app/application/iDesktopFront.h"
#include "common/ClipboardFunctions.h"
#include "common/ClipboardTestSupport.h"
#include "library/cFilterManager.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/desktop/layer/UnavailableDesktop.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Calls = std::vector<std::string>;

// Written out again because the constant in the code under test is local to its own source. A
// change of the wording has to be made in both places.
const std::string kNoText =
    "Vorlane could not complete the Hot Edit or Hot Filter because there was no text on the "
    "clipboard. If Hot Edit/Hot Filter is not working with a particular application, please "
    "notify Kelmorn Works.";

// Must differ from 0, which means no window, and from 1, which AppToFront makes the active one.
constexpr DesktopWindow kOther = 7;

// The other application: its window is active until the program comes forward.
struct FakeDesktop : UnavailableDesktop {
    // Installs itself for the whole process and empties the slot when destroyed, so two of these
    // must not be alive at once.
    explicit FakeDesktop(Calls& calls) : calls(calls) { DesktopLayer::Slot.Install(this); }
    ~FakeDesktop() override { DesktopLayer::Slot.Reset(); }
    bool Available() const override { return true; }
    DesktopWindow ActiveWindow() override { return active; }
    void ActivateWindow(DesktopWindow window) override {
        calls.push_back("Activate " + std::to_string(window));
        // Keeps the change as state too, so a test can ask which window is in front after a
        // restore.
        active = window;
    }
    Calls& calls;
    DesktopWindow active = kOther;
};

// Copies what the other application has selected, records pastes and answers the string-code
// editor as the test sets.
struct FakeFront : iDesktopFront {
    FakeFront(Calls& calls, FakeDesktop& desktop) : calls(calls), desktop(desktop) {}
    // An empty selection leaves the system clipboard as it was, like a copy keystroke with nothing
    // selected. The returned text therefore tells whether something was copied, while the
    // clipboard may still hold older text.
    std::string CopyFrontData(bool) override {
        calls.push_back("CopyFrontData");
        if (!selection.empty())
            system.text = selection;
        return selection;
    }
    std::string vlCopyFrontData(bool selectAll) override {
        calls.push_back("vlCopyFrontData");
        const std::string copied = CopyFrontData(selectAll);
        // Takes back the entry that the inner CopyFrontData has just added, so the list shows one
        // copy under the name the command really called.
        calls.pop_back();
        // The program's own copy is refreshed from the system clipboard after a successful copy;
        // this import is what sets the call apart from plain CopyFrontData.
        if (!copied.empty())
            ClipboardFunctions::ImportClipboard();
        return copied;
    }
    void vlPasteFrontData(const std::string& text, bool) override {
        calls.push_back("Paste " + text);
    }
    void AppToFront() override {
        calls.push_back("AppToFront");
        // From here on the program's window is the active one. A command that recorded the front
        // window after this call would bring back 1, and the expected "Activate 7" would not
        // match.
        desktop.active = 1;
    }
    bool EditStringCode(std::string& text) override {
        calls.push_back("EditStringCode " + text);
        // No value plays a Cancel: the text stays as it was and the caller has to paste nothing.
        if (!edited)
            return false;
        text = *edited;
        return true;
    }
    Calls& calls;
    FakeDesktop& desktop;
    FakeSystemClipboard system;
    std::string selection;
    std::optional<std::string> edited;
};

// The library's application with the fakes above installed.
struct FrontShell {
    // The members' order matters: desktop and front take references to windows.calls, and front
    // also one to desktop, so each must be declared after what it refers to.
    FrontShell() { library.UseServices({.Windows = &windows, .DesktopFront = &front}); }
    Library library;
    RecordingWindowServices windows;
    FakeDesktop desktop{windows.calls};
    FakeFront front{windows.calls, desktop};
    ScriptedDialogs dialogs;

    // Reduces the boxes to their texts, so a table can state the messages expected, and an empty
    // list means that the user was told nothing.
    std::vector<std::string> messages() const {
        std::vector<std::string> shown;
        for (const auto& box : dialogs.shown)
            shown.push_back(box.message);
        return shown;
    }
};

// One row for the commands that take filters: what the other application has selected, the filters
// named or chosen, and the calls and messages expected.
struct Case {
    const char* label;
    std::string selection;
    std::vector<std::string> chosen;
    Calls calls;
    std::vector<std::string> messages;
};

} // namespace

// When no filter resolves, nothing is pasted and no message appears, so the other application's
// selection is left alone.
TEST(GlobalsFrontApp, FilterApplyExternalPastesTheFilteredSelection) {
    const std::vector<Case> cases = {
        {"filtered", "a cat", {"Cat To Dog"}, {"vlCopyFrontData", "Paste a dog"}, {}},
        {"nothing copied", "", {"Cat To Dog"}, {"vlCopyFrontData"}, {kNoText}},
        {"no filter found", "a cat", {"Nothing Here"}, {"vlCopyFrontData"}, {}},
    };
    for (const Case& c : cases) {
        FrontShell shell;
        shell.front.selection = c.selection;
        Globals::FilterApplyExternal(Globals::NamesToFilterList(c.chosen));
        EXPECT_EQ(shell.windows.calls, c.calls) << c.label;
        EXPECT_EQ(shell.messages(), c.messages) << c.label;
    }
}

// Unlike the paste commands, a count without any filter found still answers the user:
// FilterCountString gives 0, and that number is told.
TEST(GlobalsFrontApp, FilterCountExternalTellsTheCountWithTheProgramInFront) {
    const std::vector<Case> cases = {
        {"counted",
         "cat, cat",
         {"Cat To Dog"},
         {"vlCopyFrontData", "AppToFront"},
         {"2 matches were found."}},
        {"no filter found",
         "cat",
         {"Nothing Here"},
         {"vlCopyFrontData", "AppToFront"},
         {"0 matches were found."}},
        {"nothing copied", "", {"Cat To Dog"}, {"vlCopyFrontData"}, {kNoText}},
    };
    for (const Case& c : cases) {
        FrontShell shell;
        shell.front.selection = c.selection;
        Globals::FilterCountExternal(Globals::NamesToFilterList(c.chosen));
        EXPECT_EQ(shell.windows.calls, c.calls) << c.label;
        EXPECT_EQ(shell.messages(), c.messages) << c.label;
    }
}

// Each match is followed by the selection's first line break, the last match included. So "x=1 and
// y=2", which holds no break, gives "x=1", LF, "y=2", LF, and a selection with CR LF gets CR LF
// after both pieces.
TEST(GlobalsFrontApp, FilterExtractExternalReplacesTheSelectionWithTheMatches) {
    const std::vector<Case> cases = {
        {"extracted", "x=1 and y=2", {"Swap Pairs"}, {"vlCopyFrontData", "Paste x=1\ny=2\n"}, {}},
        {"on the selection's lines",
         "x=1\r\ny=2",
         {"Swap Pairs"},
         {"vlCopyFrontData", "Paste x=1\r\ny=2\r\n"},
         {}},
        {"nothing copied", "", {"Swap Pairs"}, {"vlCopyFrontData"}, {kNoText}},
    };
    for (const Case& c : cases) {
        FrontShell shell;
        shell.front.selection = c.selection;
        Globals::FilterExtractExternal(Globals::NamesToFilterList(c.chosen));
        EXPECT_EQ(shell.windows.calls, c.calls) << c.label;
        EXPECT_EQ(shell.messages(), c.messages) << c.label;
    }
}

// The cases differ in who is in front at the end. With nothing copied the other window is
// activated again after the message, while after a Cancel or an unknown filter it stays recorded
// and the program keeps the front.
TEST(GlobalsFrontApp, DoHotFilterPastesTheChoiceBackIntoTheOtherApplication) {
    const std::string activate = "Activate " + std::to_string(kOther);
    const std::vector<Case> cases = {
        {"filtered",
         "a cat",
         {"Cat To Dog"},
         {"vlCopyFrontData", "AppToFront", "UserSelectFilter 0", activate, "Paste a dog"},
         {}},
        {"cancelled: the program stays in front and nothing is pasted",
         "a cat",
         {},
         {"vlCopyFrontData", "AppToFront", "UserSelectFilter 0"},
         {}},
        {"no filter found",
         "a cat",
         {"Nothing Here"},
         {"vlCopyFrontData", "AppToFront", "UserSelectFilter 0"},
         {}},
        {"nothing copied",
         "",
         {"Cat To Dog"},
         {"vlCopyFrontData", "AppToFront", activate},
         {kNoText}},
    };
    for (const Case& c : cases) {
        FrontShell shell;
        shell.front.selection = c.selection;
        shell.windows.selection = c.chosen;
        Globals::DoHotFilter(false);
        EXPECT_EQ(shell.windows.calls, c.calls) << c.label;
        EXPECT_EQ(shell.messages(), c.messages) << c.label;
        // The hot filter leaves the recently used filters as they were.
        EXPECT_TRUE(shell.library.app.GetFilterManager().GetNamesRecentlyUsed().empty()) << c.label;
        // Clears a window still recorded by a Cancel or an unknown filter. It comes after the
        // comparisons because it may add an Activate call to the list.
        Globals::RestoreFront();
    }
}

// Expects the plain copy, without the import into the program's copy. The chosen filters stay
// empty because this command asks for none.
TEST(GlobalsFrontApp, DoHotEditOpensTheSelectionInTheReadyWindow) {
    const std::vector<Case> cases = {
        {"copied", "some text", {}, {"CopyFrontData", "UserOpenClipboard", "AppToFront"}, {}},
        {"nothing copied", "", {}, {"CopyFrontData"}, {kNoText}},
    };
    for (const Case& c : cases) {
        FrontShell shell;
        shell.front.selection = c.selection;
        Globals::DoHotEdit(false);
        EXPECT_EQ(shell.windows.calls, c.calls) << c.label;
        EXPECT_EQ(shell.messages(), c.messages) << c.label;
    }
}

// The editor is handed the copied text with its tab intact, and the edited text is pasted only
// after the other window was activated, so that the paste reaches the right application.
TEST(GlobalsFrontApp, DoHotEditCodesPastesAConfirmedEditBack) {
    struct CodesCase {
        const char* label;
        std::string selection;
        std::optional<std::string> edited;
        Calls calls;
        std::vector<std::string> messages;
    };
    const std::string activate = "Activate " + std::to_string(kOther);
    const std::vector<CodesCase> cases = {
        {"confirmed",
         "a\tb",
         "a b",
         {"CopyFrontData", "AppToFront", "EditStringCode a\tb", activate, "Paste a b"},
         {}},
        {"cancelled",
         "a\tb",
         std::nullopt,
         {"CopyFrontData", "AppToFront", "EditStringCode a\tb"},
         {}},
        {"nothing copied", "", "x", {"CopyFrontData"}, {kNoText}},
    };
    for (const CodesCase& c : cases) {
        FrontShell shell;
        shell.front.selection = c.selection;
        shell.front.edited = c.edited;
        Globals::DoHotEditCodes(false);
        EXPECT_EQ(shell.windows.calls, c.calls) << c.label;
        EXPECT_EQ(shell.messages(), c.messages) << c.label;
        // The window is recorded before the check for copied text, so both the cancelled case and
        // the one without text leave it behind for this call to clear.
        Globals::RestoreFront();
    }
}

TEST(GlobalsFrontApp, RestoreFrontBringsTheRecordedWindowBackOnce) {
    FrontShell shell;
    Globals::RecordFront();
    // Plays the program coming forward, so that the restore has something to change.
    shell.desktop.active = 1;
    EXPECT_TRUE(Globals::RestoreFront());
    EXPECT_EQ(shell.desktop.active, kOther);
    // The first restore has forgotten the window, so a second one reports false and adds no
    // further Activate call to the list compared below.
    EXPECT_FALSE(Globals::RestoreFront());
    EXPECT_EQ(shell.windows.calls, (Calls{"Activate " + std::to_string(kOther)}));

    // No active window to record: nothing to bring back.
    shell.desktop.active = 0;
    Globals::RecordFront();
    EXPECT_FALSE(Globals::RestoreFront());
}
