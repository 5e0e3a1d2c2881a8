/*
 * Checks the message boxes and the notice that can be switched off, using scripted dialogs that
 * record each box and give prepared answers. MapPreferences plays the preferences store. The tests
 * cover what a box shows, the way from a thread to the main fiber and back, the error when no
 * presenter is installed, and how the notice reads and changes its preference.
 */
#include "common/CommonDialogs.h"

#include "common/CommonPrefDialogs.h"
#include "common/Universals.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/FunctionThread.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace {

using CommonDialogs::NoticeAnswer;

// Fills the preferences slot for as long as it lives. The destructor resets the slot and does not
// bring back an earlier store, so two of these must not overlap.
class MapPreferences : public CommonPrefDialogs::iBooleanPreferences {
public:
    MapPreferences() { CommonPrefDialogs::PreferencesSlot.Install(this); }
    ~MapPreferences() override { CommonPrefDialogs::PreferencesSlot.Reset(); }
    // The count comes first because operator[] would add a false entry for an absent key, and the
    // notice test would then take it for a stored value.
    bool GetBoolean(const std::string& key) override { return values.count(key) && values[key]; }
    void SetBoolean(const std::string& key, bool value) override { values[key] = value; }
    std::map<std::string, bool> values;
};

} // namespace

TEST(CommonDialogs, ErrorDialogShowsTheMessageAloneTheNumberStaysWithTheCaller) {
    ScriptedDialogs dialogs;
    CommonDialogs::ErrorDialog({3, "Block is checked out."});
    CommonDialogs::ErrorDialog({-43, "OS file system error."});
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message, "Block is checked out.");
    EXPECT_EQ(dialogs.shown[1].message, "OS file system error.");
}

TEST(CommonDialogs, BoxesAskedByAThreadRunOnTheMainFiberAndHandBackTheAnswer) {
    ScriptedDialogs dialogs;
    // Used in the order of the questions: 1 answers NYDialog and 2 answers SDCDialog. ErrorDialog
    // asks nothing and takes none.
    dialogs.answers = {1, 2};
    dialogs.folders = {std::filesystem::path("/tmp/chosen")};
    // No box answers -1, so a question that was never asked fails the checks below.
    int32_t yes = -1, discard = -1;
    std::optional<std::filesystem::path> folder;
    auto thread = FunctionThread::Start([&] {
        CommonDialogs::ErrorDialog({7, "failed"});
        yes = CommonDialogs::NYDialog("Revert", "Revert?", "", CommonDialogs::kIconCaution);
        discard = CommonDialogs::SDCDialog("", "Save changes?", "", CommonDialogs::kIconCaution);
        folder = CommonDialogs::FolderDialog("Select Folder", "Choose", std::nullopt);
    });
    // The boxes need the main fiber, which this test occupies, so it yields instead of blocking.
    // The limit of ten passes turns a stuck thread into failed checks rather than an endless loop.
    for (int pass = 0; pass < 10 && thread->State() != Thread::ThreadStates::NotRunning; ++pass)
        Universals::Yield();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(discard, 2);
    EXPECT_EQ(folder, std::filesystem::path("/tmp/chosen"));
    // In order: the error, the NY question, the SDC question and the folder chooser, which makes
    // index 1 the NY box.
    ASSERT_EQ(dialogs.shown.size(), 4u);
    for (const auto& box : dialogs.shown)
        EXPECT_TRUE(box.onMainFiber) << box.kind;
    EXPECT_EQ(dialogs.shown[1].kind, "NY");
    EXPECT_EQ(dialogs.shown[1].icon, CommonDialogs::kIconCaution);
}

// Every run installs a presenter (the window layer's boxes, or standard error without windows):
// one missing is a fault that says so, not a message dropped or a question answered unseen.
TEST(CommonDialogs, WithoutAPresenterEveryBoxSaysWhatItWouldHaveShown) {
    // Each call is paired with the text its error must name: the message for most boxes, the
    // prompt for the folder chooser.
    const std::pair<std::string, std::function<void()>> boxes[] = {
        {"said", [] { CommonDialogs::MsgDialog("said"); }},
        {"m", [] { CommonDialogs::YNDialog("t", "m", "", 0); }},
        {"m", [] { CommonDialogs::NYDialog("t", "m", "", 0); }},
        {"m", [] { CommonDialogs::SDCDialog("t", "m", "", 0); }},
        {"m", [] { CommonDialogs::ChoiceDialog("t", "m", "", 0, "Go", "Stay"); }},
        {"p", [] { CommonDialogs::FolderDialog("t", "p", std::nullopt); }},
        {"notice",
         [] {
             // With the preference absent or false the notice would answer 0 before it looks for a
             // presenter, and no error would be raised.
             MapPreferences preferences;
             preferences.values["ShowNotice"] = true;
             CommonPrefDialogs::OptionalMsgDialog("t", "notice", "ShowNotice", "", 0);
         }},
    };
    for (const auto& [shown, box] : boxes) {
        try {
            box();
            ADD_FAILURE() << shown << ": no presenter, no error";
        } catch (const RuntimeException& error) {
            EXPECT_EQ(error.Message(), "No dialog presenter is installed to show: " + shown);
        }
    }
}

TEST(CommonPrefDialogs, OptionalNoticeFollowsItsPreference) {
    // A row gives the preference beforehand, the prepared answer, the expected result and the
    // preference afterwards. "Don't Show Again" starts at true, answers 0 and leaves false;
    // "closed" also answers 0 but leaves true.
    const struct Case {
        const char* name;
        std::optional<bool> preference;     // nullopt: absent
        std::optional<NoticeAnswer> answer; // nullopt: not shown
        int32_t result;
        std::optional<bool> stored;
    } cases[] = {
        {"absent", std::nullopt, std::nullopt, 0, std::nullopt},
        {"switched off", false, std::nullopt, 0, false},
        {"OK", true, NoticeAnswer::OK, 1, true},
        {"Don't Show Again", true, NoticeAnswer::DontShowAgain, 0, false},
        {"closed", true, NoticeAnswer::Closed, 0, true},
    };
    for (const auto& c : cases) {
        // Both are made anew for each row, so no box or stored value carries over to the next.
        ScriptedDialogs dialogs;
        MapPreferences preferences;
        // An absent preference is left out of the map, not set to false, so that the last check
        // can tell the two apart.
        if (c.preference)
            preferences.values["ShowLibraryEditDialog"] = *c.preference;
        if (c.answer)
            dialogs.notices = {*c.answer};
        EXPECT_EQ(
            CommonPrefDialogs::OptionalMsgDialog("Edit", "Edited.", "ShowLibraryEditDialog", "", 0),
            c.result)
            << c.name;
        EXPECT_EQ(dialogs.shown.size(), c.answer ? 1u : 0u) << c.name;
        const auto stored = preferences.values.find("ShowLibraryEditDialog");
        EXPECT_EQ(stored == preferences.values.end() ? std::nullopt
                                                     : std::optional<bool>(stored->second),
                  c.stored)
            << c.name;
    }
}
