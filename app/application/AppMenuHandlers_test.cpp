/*
 * Runs the application's menu commands by item name and checks what they reach: the window layer,
 * the shared search set, the auto-save switch, the stop switches, the file encodings and the shift
 * character preference. Recording doubles stand in for windows and keep their calls as text, which
 * a case compares whole. Commands go through run(), which finds the handler as a menu would and
 * returns its answer. Services are installed before the command runs, and preferences are loaded
 * first where a test depends on them.
 */
#include "app/application/AppMenuHandlers.h"

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "core/text/encodings/EncodingServer.h"
#include "filters/model/FilterStopSwitch.h"
#include "filters/search/cSearchSet.h"
#include "filters/search/iSearchEditor.h"
#include "filters/search/iSearchServices.h"

#include <gtest/gtest.h>

namespace {

using Filters = std::vector<std::shared_ptr<cQNFilter>>;

// The front window of the search commands: records which of its operations ran.
struct SearchWindow : iSearchEditor, iSearchServices {
    // The object puts itself into the process-wide search slot and empties it when destroyed, so
    // only one may live at a time and the next case starts without a leftover window.
    SearchWindow() { SearchServices::Slot.Install(this); }
    ~SearchWindow() override { SearchServices::Slot.Reset(); }
    // The same object is both the service and the front editor, so calls on either side end in one
    // list.
    iSearchEditor* GetFrontEditor() override { return this; }
    void ShowSearchWindow(cSearchSet&) override {}
    void FilterFindNext(std::shared_ptr<cQNFilter>) override { calls.push_back("FindNext"); }
    void FilterFindPrevious(std::shared_ptr<cQNFilter>) override {
        calls.push_back("FindPrevious");
    }
    // The flag separates replacing in the whole text from replacing in the selection, which
    // mReplaceAll and mReplace must not confuse.
    void FilterApply(Filters, bool wholeText) override {
        calls.push_back(wholeText ? "Apply whole" : "Apply selection");
    }
    void FilterCount(Filters, bool) override { calls.push_back("Count"); }
    void FilterExtract(Filters, bool) override { calls.push_back("Extract"); }
    bool HasSelectedText() override { return true; }
    bool GetIsBusy() override { return false; }
    bool IsDocumentWindow() override { return true; }
    // Together with the selection from 2 to 4 below, this gives mReplaceForward its range: from
    // the end of the selection to the end of the text, 4 to 10.
    int32_t GetTextByteSize() override { return 10; }
    void GetTextSelection(int32_t& start, int32_t& finish) override {
        start = 2;
        finish = 4;
    }
    void SetTextSelection(int32_t start, int32_t finish, bool) override {
        calls.push_back("Select " + std::to_string(start) + " " + std::to_string(finish));
    }
    std::vector<std::string> calls;
};

// Keeps the askForFile argument of each save, so the length of the list also tells how often the
// window was asked.
struct Editor : iEditorWindow {
    bool UserSave(bool askForFile) override {
        asked.push_back(askForFile);
        return true;
    }
    std::vector<bool> asked;
};

// Adds one open editor to the recording services. The list points at a member, so this object must
// outlive the use of the list.
struct SavingMenuCommandServices : RecordingMenuCommandServices {
    std::vector<iEditorWindow*> GetAllEditors() override { return {&editor}; }
    Editor editor;
};

// A missing handler fails the test and gives false instead of a call through null. Index 1 is
// passed for every item, though only mEditFilters passes it on.
bool run(Vorlane& app, const char* item) {
    const AppMenuHandlers::Handler handler = AppMenuHandlers::Find(item);
    EXPECT_TRUE(handler) << item;
    return handler && handler(app, 1);
}

} // namespace

TEST(AppMenuHandlers, EveryItemIsBoundOnceInRegistrationOrder) {
    const std::vector<std::string> expected = {"mAboutVorlane",
                                               "mEditPreferences",
                                               "mPageLayout",
                                               "mEditFilters",
                                               "mNewEditor",
                                               "mPageSetup",
                                               "mNewBatchEditor",
                                               "mOpenFile",
                                               "mMinimizeAll",
                                               "mShowAll",
                                               "mSaveAll",
                                               "mAutoSave",
                                               "mEmailKW",
                                               "mGoToKW",
                                               "mNewEditorClipboard",
                                               "mOpenAny",
                                               "mSetFileEncodings",
                                               "mGlobalFilterPalette",
                                               "mFindNext",
                                               "mFindPrevious",
                                               "mReplace",
                                               "mReplaceAll",
                                               "mCountMatches",
                                               "mExtractMatches",
                                               "mFindToFilter",
                                               "mReplaceFind",
                                               "mSetShiftCharacter",
                                               "mFilterClipboard",
                                               "mStopFiltering",
                                               "mViewVersionNotes",
                                               "mClearRecentItems",
                                               "mClearMissingItems",
                                               "mReplaceForward"};
    // Comparing the complete list catches a missing, doubled or misplaced row at once. Inside the
    // loop, Find must return the handler of the very row it was asked for, which a second row of
    // the same name could break.
    std::vector<std::string> bound;
    for (const auto& binding : AppMenuHandlers::Bindings()) {
        bound.emplace_back(binding.Item);
        EXPECT_EQ(AppMenuHandlers::Find(binding.Item), binding.Run) << binding.Item;
    }
    EXPECT_EQ(bound, expected);
    // An item the application does not answer, and an empty name, must give null and not some
    // default handler.
    EXPECT_EQ(AppMenuHandlers::Find("mCloseWindow"), nullptr);
    EXPECT_EQ(AppMenuHandlers::Find(""), nullptr);
}

TEST(AppMenuHandlers, WindowCommandsReachTheWindowLayer) {
    struct Case {
        const char* item;
        const char* call;
        bool handled;
    };
    // The last column is the handler's answer to the menu, not a sign that the window call was
    // made: most rows answer false although their call is recorded. "EditFileEncodings  " ends in
    // two spaces because both encoding names are empty while no preferences are loaded; with
    // preferences the same call carries SystemDefault twice.
    const std::vector<Case> cases = {
        {"mAboutVorlane", "UserOpenAboutBox", true},
        {"mEditPreferences", "OpenPreferencesDialog", false},
        {"mEditFilters", "OpenFilterLibrary", false},
        {"mNewEditor", "UserNewTextEditor", false},
        {"mNewBatchEditor", "UserNewBatchEditor", false},
        {"mOpenFile", "UserOpenFile", false},
        {"mMinimizeAll", "MinimizeAllDocuments", false},
        {"mShowAll", "ShowAllDocuments", false},
        {"mEmailKW", "GoKWEmail", false},
        {"mGoToKW", "GoKWWeb", false},
        {"mNewEditorClipboard", "UserOpenClipboard", false},
        {"mOpenAny", "UserOpenFile any", false},
        {"mSetFileEncodings", "EditFileEncodings  ", false},
        {"mGlobalFilterPalette", "OpenGlobalFilterPalette", true},
        {"mViewVersionNotes", "ShowVersionNotes", true},
    };
    for (const Case& c : cases) {
        InstalledVorlane app;
        RecordingMenuCommandServices windows;
        RecordingLibraryWindowServices library;
        // One recorder fills four of the services and a second one the library windows. The two
        // lists are joined below, so a command that also touched another service would show up as
        // an extra call.
        app.UseServices({.Windows = &windows,
                         .MenuWindows = &windows,
                         .BatchWindows = &windows,
                         .LibraryWindows = &library,
                         .ShellWindows = &windows});
        EXPECT_EQ(run(app, c.item), c.handled) << c.item;
        std::vector<std::string> calls = windows.calls;
        calls.insert(calls.end(), library.calls.begin(), library.calls.end());
        EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.item;

        // Without a window layer nothing opens and the answer is the same.
        InstalledVorlane alone;
        EXPECT_EQ(run(alone, c.item), c.handled) << c.item;
    }
}

TEST(AppMenuHandlers, SearchCommandsRunOnTheApplicationsSearchSet) {
    struct Case {
        const char* item;
        std::vector<std::string> calls;
        bool handled;
    };
    // The order within a row matters. mReplaceFind must replace before it searches on, and
    // mReplaceForward must first move the selection from 2-4 to 4-10 and then apply to that
    // selection, which leaves the text before it alone.
    const std::vector<Case> cases = {
        {"mFindNext", {"FindNext"}, true},
        {"mFindPrevious", {"FindPrevious"}, true},
        {"mReplace", {"Apply selection"}, true},
        {"mReplaceFind", {"Apply selection", "FindNext"}, true},
        {"mReplaceAll", {"Apply whole"}, true},
        {"mReplaceForward", {"Select 4 10", "Apply selection"}, true},
        {"mCountMatches", {"Count"}, true},
        {"mExtractMatches", {"Extract"}, true},
        // Without a filter editor the search cannot become a filter: the window sees nothing.
        {"mFindToFilter", {}, false},
    };
    // The search set is global and not part of an application object, so setting it once serves
    // all cases, though each builds a new InstalledVorlane.
    SearchSetGlobals::SearchSet().SetupSearch("cat", "dog", true, false);
    for (const Case& c : cases) {
        SearchWindow window;
        InstalledVorlane app;
        EXPECT_EQ(run(app, c.item), c.handled) << c.item;
        EXPECT_EQ(window.calls, c.calls) << c.item;
    }
}

TEST(AppMenuHandlers, AutoSaveFlipsTheSwitchAndNotThePreference) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    app.LoadPreferences();
    EXPECT_FALSE(app.GetAutoSave());
    EXPECT_TRUE(run(app, "mAutoSave"));
    EXPECT_TRUE(app.GetAutoSave());
    // The command changes the switch of this run only; the stored preference stays false.
    EXPECT_EQ(PreferencesExt::GetPreference("AutoSave"), Variant(false));
    EXPECT_TRUE(run(app, "mAutoSave"));
    EXPECT_FALSE(app.GetAutoSave());
    // This third flip turns the switch on again. Without it the switch would already be off, and
    // the check after publishing would prove nothing.
    EXPECT_TRUE(run(app, "mAutoSave"));
    // Publishing sets the switch back to the stored preference, so a flip from the menu does not
    // survive it.
    app.PublishPreferences();
    EXPECT_FALSE(app.GetAutoSave());
}

TEST(AppMenuHandlers, StopFilteringWithoutAWindowStopsEveryRunNoWindowOwns) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    // A switch counts as a running task simply by existing, so these two are enough for AnyAlive
    // to be true.
    FilterStopSwitch clipboard;
    FilterStopSwitch request;
    EXPECT_TRUE(FilterStopSwitch::AnyAlive());
    // One command must reach both switches, not just the latest one.
    EXPECT_TRUE(run(app, "mStopFiltering"));
    EXPECT_TRUE(clipboard.IsStopped());
    EXPECT_TRUE(request.IsStopped());
    // A run started afterwards is not stopped by the earlier command.
    FilterStopSwitch later;
    // Stopping marks the switches alive at that moment and leaves no lasting flag that would end
    // later runs at their start.
    EXPECT_FALSE(later.IsStopped());
}

TEST(AppMenuHandlers, SaveAllOffersSaveAsToWindowsWithoutFile) {
    InstalledVorlane app;
    SavingMenuCommandServices windows;
    app.UseServices({.Windows = &windows});
    EXPECT_FALSE(run(app, "mSaveAll"));
    // One entry holding true means that the window was asked once and was allowed to ask for a
    // file. The command answers false although the save itself returned true.
    EXPECT_EQ(windows.editor.asked, std::vector<bool>{true});
}

TEST(AppMenuHandlers, FileEncodingsLastForTheRunOnlyAfterOK) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    app.LoadPreferences();
    RecordingMenuCommandServices windows;
    app.UseServices({.MenuWindows = &windows});
    const TextEncoding before = app.GetOpenFileEncoding();
    // The names are already set while encodingsChosen is still off, as in a dialog that was filled
    // in and then cancelled. The first run must therefore ignore them.
    windows.chosenOpen = "ISOLatin1";
    windows.chosenSave = "UTF16";
    EXPECT_FALSE(run(app, "mSetFileEncodings"));
    EXPECT_EQ(app.GetOpenFileEncoding(), before);

    windows.encodingsChosen = true;
    EXPECT_FALSE(run(app, "mSetFileEncodings"));
    // The second dialog starts from SystemDefault again, which shows that the cancelled choice
    // left nothing behind.
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"EditFileEncodings SystemDefault SystemDefault",
                                        "EditFileEncodings SystemDefault SystemDefault"}));
    EXPECT_EQ(app.GetOpenFileEncoding(), *EncodingServer::GetEncodingByName("ISOLatin1"));
    EXPECT_EQ(app.GetSaveFileEncoding(), *EncodingServer::GetEncodingByName("UTF16"));
    // The accepted encodings apply to the application in memory, while the stored default keeps
    // its value for the next start.
    EXPECT_EQ(PreferencesExt::GetPreference("DefaultOpenFileEncoding"), Variant("SystemDefault"));
}

TEST(AppMenuHandlers, ShiftCharacterPromptStartsFromTheStoredTextAndStoresWhatIsTyped) {
    struct Case {
        const char* label;
        Variant stored;
        std::optional<std::string> typed;
        int32_t promptCode;
        std::string promptText;
        Variant after;
    };
    // The prompt shows the first character of the stored UTF-8 text and its code. For C3 A9
    // followed by "xy" these are the two bytes C3 A9 and 3 * 64 + 41 = 233; the four bytes F0 9F
    // 98 80 are one character, 0x1F600. The byte FF cannot start a UTF-8 character, so it is shown
    // as text with code -1, the code also used for empty and nil. What is typed is stored whole,
    // so "ab" stays "ab".
    const std::vector<Case> cases = {
        {"default tab, one character typed", "\t", "-", 9, "\t", "-"},
        {"several characters are stored whole", "\t", "ab", 9, "\t", "ab"},
        {"first character of several", "\xC3\xA9xy", "\xE2\x86\x92", 233, "\xC3\xA9",
         "\xE2\x86\x92"},
        {"a character outside the BMP", "\xF0\x9F\x98\x80", "*", 0x1F600, "\xF0\x9F\x98\x80", "*"},
        {"cancel leaves the preference", "#", std::nullopt, 35, "#", "#"},
        {"empty: empty fields", "", "x", -1, "", "x"},
        {"nil: empty fields, cancel stores nothing", Nil{}, std::nullopt, -1, "", Nil{}},
        {"a stray byte starts as text without a code", "\xFFz", "y", -1, "\xFF", "y"},
    };
    for (const Case& c : cases) {
        TemporaryUserFolders folders;
        InstalledVorlane app;
        app.LoadPreferences();
        RecordingMenuCommandServices windows;
        app.UseServices({.MenuWindows = &windows});
        // This must follow LoadPreferences, which brings in the default tab. A nil value is stored
        // too, to test a preference without text.
        PreferencesExt::SetPreference("ShiftText", c.stored);
        // No value stands for a cancelled prompt, after which the stored preference must come back
        // unchanged, even when it is nil.
        windows.characterTyped = c.typed;
        EXPECT_TRUE(run(app, "mSetShiftCharacter")) << c.label;
        EXPECT_EQ(windows.promptMessage,
                  "Please enter the character, directly or by UTF code, below.")
            << c.label;
        EXPECT_EQ(windows.promptCode, c.promptCode) << c.label;
        EXPECT_EQ(windows.promptText, c.promptText) << c.label;
        EXPECT_EQ(PreferencesExt::GetPreference("ShiftText"), c.after) << c.label;
    }
}

TEST(AppMenuHandlers, ShiftCharacterWithoutWindowsStoresNothing) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    app.LoadPreferences();
    EXPECT_TRUE(run(app, "mSetShiftCharacter"));
    // Without windows the command acts like a cancelled prompt: it still answers true, and the
    // default tab remains.
    EXPECT_EQ(PreferencesExt::GetPreference("ShiftText"), Variant("\t"));
}
