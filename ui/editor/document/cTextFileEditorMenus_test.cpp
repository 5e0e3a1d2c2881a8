/*
 * Checks the document window's commands from both sides: what each chosen item does to text,
 * selection, search set and dialogs, and which items an enabling pass leaves enabled in a given
 * state. The fixture hands item names straight to MenuAction, waits for the window to become idle
 * and then compares results. The menubar and the search set are shared by all windows, so the
 * search set is put back around each test and state is prepared anew for each enabling case. The
 * last test needs no window and compares the command table with the menubar.
 */
#include "ui/editor/document/CommandTestSupport.h"

#include "app/application/PreferencesExt.h"
#include "filters/search/cQNFSearch.h"
#include "filters/search/cSearchSet.h"
#include "ui/desktop/WindowTracker.h"
#include "ui/dialogs/cHardWrap.h"
#include "ui/editor/window/cHistoryMenu.h"
#include "ui/editor/window/cWindowMenu.h"
#include "ui/editor/window/cWindowMenuItem.h"
#include "ui/fields/cVLEditField.h"
#include "ui/menus/MenuRouting.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/TextEditorMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include <set>

namespace {

// A library filter that can count and do nothing else.
class CountingOnlyFilter : public cQNFilter {
public:
    bool CanCount() override { return true; }
    // The class holds no state, so a newly made filter is a full copy.
    std::shared_ptr<cQNFilter> Clone() override { return std::make_shared<CountingOnlyFilter>(); }
};

// Resets the shared search set before and after each test, inside the base fixture's own set-up
// and tear-down, so that a search set up by one test cannot enable items in another.
class MenuCommands : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        SearchSetGlobals::SearchSet() = cSearchSet();
    }
    void TearDown() override {
        SearchSetGlobals::SearchSet() = cSearchSet();
        CommandTest::TearDown();
    }
    // Chooses the item as the menubar would hand it to the window.
    bool choose(const char* item) {
        const bool handled = window->MenuAction(item, -1);
        // A handler may start a filter that is still running when MenuAction returns; the wait
        // lets callers read the finished text. Tests that want to see the state at once call
        // MenuAction themselves.
        EXPECT_TRUE(waitIdle()) << item;
        return handled;
    }
    // The items an enabling pass for the window leaves enabled.
    std::set<std::string> enabledItems() {
        TextEditorMenu& bar = TextEditorMenu::Shared();
        // The pass covers the window's rules and the application's, which is why commands on the
        // clipboard appear in the expected sets.
        MenuRouting::EnableMenuItemsFor(bar, window.get());
        std::set<std::string> enabled;
        for (QAction* action : bar.Items()) {
            const std::string name = bar.NameOf(action);
            // Auto-enabled items, separators and items for which Child answers are left out.
            // HistoryMenu is not caught by this and has to be listed in the cases that expect it.
            if (!bar.GetAutoEnable(action) && action->isEnabled() && !action->isSeparator() &&
                !bar.Child(name))
                enabled.insert(name);
        }
        return enabled;
    }
};

// A plain union: an item named in two parts counts once, and the order of the parts does not
// matter.
std::set<std::string> joined(std::initializer_list<std::set<std::string>> parts) {
    std::set<std::string> all;
    for (const auto& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

// Items that need nothing but an idle window, so they are expected even with an empty document.
const std::set<std::string> kAlways = {
    "mInsertFile", "mCloseWindow", "mSaveAs",      "mSaveCopy",
    "mPrint",      "mPrintSingle", "mEditCodes",   "mScrollToSelection",
    "mFindText",   "mGetFileInfo", "mDisplayFont", "mWrapText"};
// Items added as soon as there is text, with or without a selection.
const std::set<std::string> kWithText = {
    "mSelectWord",       "mSelectField",       "mSelectSentence",     "mSelectParagraph",
    "mSelectRemaining",  "EditSelectAll",      "mSelectRange",        "mSelectHardLines",
    "mGoToCharacter",    "mGoToHardLine",      "mHardWrap",           "mBalance",
    "mInvert",           "mExtractWords",      "mExtractParagraphs",  "mDeleteWords",
    "mDeleteParagraphs", "mDeleteCharacters",  "mShiftLeft",          "mShiftRight",
    "mShiftCommon",      "mShiftLeftFwdSlash", "mShiftRightFwdSlash", "mShiftLeftGT",
    "mShiftRightGT",     "mShiftLeftTab",      "mShiftRightTab"};
// Items added by a selection. Replace and Replace and Find are not among them, since they ask for
// a usable search as well.
const std::set<std::string> kWithSelection = {
    "mNewEditorSelection", "mSaveSelection",      "EditCut",        "EditCopy",  "EditClear",
    "mEnterFindString",    "mEnterReplaceString", "mFindSelection", "mEvaluate", "mEvaluateCopy",
    "mDeleteMatching"};
// The application's own commands on the clipboard's text.
const std::set<std::string> kClipboard = {"mNewEditorClipboard", "mFilterClipboard"};
// Items that need text and a search able to find, count and extract. mFindToFilter stays out
// because it works without text, mReplace and mReplaceFind because they also need a selection.
const std::set<std::string> kSearching = {"mFindPrevious",   "mFindNext",     "mReplaceAll",
                                          "mReplaceForward", "mCountMatches", "mExtractMatches"};

} // namespace

TEST_F(MenuCommands, TheWindowShowsTheDocumentMenubarWithItsWindowAndHistoryMenus) {
    window->show();
    TextEditorMenu& bar = TextEditorMenu::Shared();
    EXPECT_EQ(cMenuBar::ShownBy(window.get()), &bar);
    EXPECT_EQ(window->menuBar()->actions().size(), qsizetype(bar.Menus().size()));
    // The casts succeed only if the menu makers named in the window's code were in place before
    // the shared menubar was built.
    EXPECT_TRUE(qobject_cast<cWindowMenu*>(bar.Submenu("WindowMenu")));
    EXPECT_TRUE(qobject_cast<cHistoryMenu*>(bar.Submenu("HistoryMenu")));
}

TEST_F(MenuCommands, TheWindowMenuBringsEachDocumentForwardAndForgetsAClosedOne) {
    window->show();
    auto second = std::make_unique<cTextFileEditor>();
    second->show();
    // Equal titles make the entries differ by nothing but their access letters, which the
    // comparison below relies on.
    second->setWindowTitle(window->windowTitle());
    auto* menu = qobject_cast<cWindowMenu*>(TextEditorMenu::Shared().Submenu("WindowMenu"));
    ASSERT_TRUE(menu);
    // The signal is sent by hand so that the menu fills itself without being popped up.
    emit menu->aboutToShow();
    std::vector<cWindowMenuItem*> entries;
    for (QAction* action : menu->actions())
        if (auto* entry = qobject_cast<cWindowMenuItem*>(action))
            entries.push_back(entry);
    // An assertion that stops the test, as the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    // The same title, each entry with an access letter of its own.
    EXPECT_EQ(entries[0]->text().remove(QLatin1Char('&')),
              entries[1]->text().remove(QLatin1Char('&')));
    EXPECT_NE(entries[0]->text(), entries[1]->text());
    for (cWindowMenuItem* entry : entries) {
        entry->trigger();
        // Lets the activation reach the window tracker before its front window is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(dynamic_cast<iWMWindow*>(WindowTracker::Windows().front())->GetUUID(),
                  entry->UUID);
    }
    // The identifier is copied now, because the window is destroyed two lines on while its menu
    // entry is still there.
    const std::string closed = second->GetUUID();
    second->close();
    second.reset();
    for (cWindowMenuItem* entry : entries)
        if (entry->UUID == closed) {
            // The menu has not been filled again, so the entry outlives its window. Choosing it
            // must answer false and do no harm, both directly and through the action.
            EXPECT_FALSE(entry->Event_Action());
            entry->trigger();
        }
    EXPECT_EQ(WindowTracker::Windows().size(), 1);
}

TEST_F(MenuCommands, TheHandlersAnswerAndActAsTheirItemsSay) {
    // Exactly as long as the limit of Delete Matching; one more letter selected tips the next case
    // over it.
    const std::string million(1'000'000, 'a');
    // One row: the text and selection to start from, the answer MenuAction must give, then the
    // text and the messages expected afterwards.
    struct Case {
        const char* item;
        std::string text;
        Sel selected;
        bool handled;
        std::string after;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"mDeleteMatching", "abc abc", {1, 1}, false, "abc abc", {}},
        // Every copy goes, also outside the selection and inside words, but only in its case;
        // a "*" in the selection matches only a "*".
        {"mDeleteMatching", "ab* abc AB* xab*y", {0, 3}, true, " abc AB* xy", {}},
        {"mDeleteMatching", million + "a", {0, 1'000'000}, true, "a", {}},
        {"mDeleteMatching",
         million + "a",
         {0, 1'000'001},
         true,
         million + "a",
         {"The block of selected text is too large for the operation."}},
        {"mInvert", "abcd", {0, 4}, true, "cdab", {}},
        {"mEvaluate", "1+2", {3, 3}, true, "1+2", {}},
        {"mEvaluate", "1+2", {0, 3}, true, "3", {}},
        {"mShiftLeft", "\tab", {0, 3}, false, "\tab", {}},
        {"mMinimize", "ab", {0, 0}, false, "ab", {}},
        {"mPrint", "", {0, 0}, true, "", {"There is no text to print."}},
    };
    // Fixes the preference, so the mShiftLeft row does not depend on what was stored before.
    PreferencesExt::SetPreference("ShiftText", std::string());
    for (const Case& c : cases) {
        dialogs.shown.clear();
        window->SetText(c.text);
        select(c.selected.first, c.selected.second);
        // The text is cut to 20 characters in failure notes, since two rows hold about a million
        // letters.
        EXPECT_EQ(choose(c.item), c.handled) << c.item << " " << c.text.substr(0, 20);
        EXPECT_EQ(text(), c.after) << c.item << " " << c.text.substr(0, 20);
        EXPECT_EQ(messages(), c.shown) << c.item << " " << c.text.substr(0, 20);
    }
}

TEST_F(MenuCommands, MinimizeOthersLeavesThisWindowAndPassesTheCommandOn) {
    window->show();
    auto other = std::make_unique<cTextFileEditor>();
    other->show();
    // False is not a failure here: the other window has already been minimized, and the command
    // still goes on to the application.
    EXPECT_FALSE(window->MenuAction("mMinimizeOthers", -1));
    EXPECT_TRUE(other->isMinimized());
    EXPECT_FALSE(window->isMinimized());
    other->close();
}

TEST_F(MenuCommands, DeleteMatchingIsOneStepOfTheHistory) {
    // The text is opened and not merely set, because opening gives the document its first history
    // point, to which undo can return.
    open("one two one");
    select(0, 3);
    ASSERT_TRUE(choose("mDeleteMatching"));
    EXPECT_EQ(text(), " two ");
    // Both copies of "one" went in a single run, so one undo has to bring back both.
    undo();
    EXPECT_EQ(text(), "one two one");
}

TEST_F(MenuCommands, SelectAllAndRemainingActAtOnceWithoutScrolling) {
    window->SetText("abcdef");
    select(2, 3);
    // MenuAction is called without waiting, which shows that the selection changes within the
    // call.
    ASSERT_TRUE(window->MenuAction("mSelectRemaining", -1));
    EXPECT_EQ(selection(), Sel(2, 6));
    ASSERT_TRUE(window->MenuAction("EditSelectAll", -1));
    EXPECT_EQ(selection(), Sel(0, 6));
}

TEST_F(MenuCommands, SoftWrapSwitchesAndTheNextPassShowsIt) {
    const bool before = window->TextEditor()->GetWrapText();
    QAction& item = TextEditorMenu::Shared().Item("mWrapText");
    ASSERT_TRUE(window->MenuAction("mWrapText", -1));
    // Called for the enabling pass alone; its result is dropped. Without the pass the check mark
    // would still show the old state.
    enabledItems();
    EXPECT_EQ(item.isChecked(), !before);
    ASSERT_TRUE(window->MenuAction("mWrapText", -1));
    enabledItems();
    EXPECT_EQ(item.isChecked(), before);
    EXPECT_EQ(window->TextEditor()->GetWrapText(), before);
}

TEST_F(MenuCommands, TheSelectionBecomesTheSearchTakenLiterally) {
    cSearchSet& search = SearchSetGlobals::SearchSet();
    // A recognizable search to start from, so the lines below can tell whether a command without a
    // selection left it alone.
    search.SetupSearch("keep", "old", true, false);
    window->SetText("Find a*b here");
    select(4, 4);
    ASSERT_TRUE(window->MenuAction("mEnterFindString", -1));
    // Both commands count as handled with a bare caret, yet "keep" must still be the find string.
    ASSERT_TRUE(window->MenuAction("mFindSelection", -1));
    auto current = std::dynamic_pointer_cast<cQNFSearch>(search.GetFilter());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->GetFindString(), "keep");

    // Characters 5 to 8 of "Find a*b here" are "a*b".
    select(5, 8);
    ASSERT_TRUE(window->MenuAction("mEnterFindString", -1));
    ASSERT_TRUE(window->MenuAction("mEnterReplaceString", -1));
    current = std::dynamic_pointer_cast<cQNFSearch>(search.GetFilter());
    EXPECT_EQ(current->GetFindString(), "a\\*b");
    EXPECT_EQ(current->GetReplaceString(), "a\\*b");

    // A library filter in the set gives way to a simple search that ignores case.
    search.SetFilter(std::make_shared<CountingOnlyFilter>(), true);
    select(0, 4);
    ASSERT_TRUE(window->MenuAction("mFindSelection", -1));
    current = std::dynamic_pointer_cast<cQNFSearch>(search.GetFilter());
    ASSERT_TRUE(current);
    EXPECT_FALSE(search.GetIsFilterSearch());
    // "Find" was selected, but a search that ignores case holds its find string in lower case.
    EXPECT_EQ(current->GetFindString(), "find");
    EXPECT_EQ(current->GetReplaceString(), "");
    EXPECT_FALSE(current->GetIsCaseSensitive());
    EXPECT_FALSE(current->GetWholeWord());
}

TEST_F(MenuCommands, HardWrapAppliesWhatTheDialogMakesAndACancelApplyNothing) {
    // One row: the width and conversion entered in the dialog, the button pressed, then the text
    // and messages expected.
    struct Case {
        const char* label;
        QString width;
        bool convert;
        const char* button;
        std::string after;
        std::vector<std::string> shown;
    };
    // Width 0 breaks nothing, so the text shows the conversion alone.
    const std::vector<Case> cases = {
        {"convert", "0", true, "Wrap", "a b c d", {}},
        {"leave", "0", false, "Wrap", "a\r\nb\rc\nd", {}},
        {"cancel", "0", true, "Cancel", "a\r\nb\rc\nd", {}},
        {"fraction",
         "70.5",
         true,
         "Wrap",
         "a\r\nb\rc\nd",
         {"You must enter a number for the line width."}},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        // Holds one line break of each kind, so the "convert" row shows all three turned into
        // spaces and the "leave" row shows them untouched.
        window->SetText("a\r\nb\rc\nd");
        // The answer has to be set up before the command is chosen, as the modal dialog does not
        // return until it has been dealt with.
        ModalAnswer answer([&](QWidget* widget) {
            auto* dialog = static_cast<cHardWrap*>(widget);
            dialog->ef_LineWidth->setText(c.width);
            dialog->rb_ConvertExisting->setChecked(c.convert);
            clickButton(dialog, c.button);
            // A refused entry such as "70.5" leaves the dialog open. Cancel then closes it;
            // without this, choosing the command would never return.
            if (dialog->isVisible())
                clickButton(dialog, "Cancel");
        });
        EXPECT_TRUE(choose("mHardWrap")) << c.label;
        EXPECT_TRUE(answer.answered()) << c.label;
        EXPECT_EQ(text(), c.after) << c.label;
        EXPECT_EQ(messages(), c.shown) << c.label;
    }
}

TEST_F(MenuCommands, TheEnablingFollowsTheWindowsState) {
    cSearchSet& search = SearchSetGlobals::SearchSet();
    const auto simpleSearch = [&] { search.SetupSearch("a", "b", true, false); };
    const auto countingFilter = [&] {
        search.SetFilter(std::make_shared<CountingOnlyFilter>(), true);
    };
    // Opening makes the first history point and the two filters make two more; back says how many
    // are undone. With 0 only Undo is expected, with 1 both Undo and Redo, with 2 only Redo. The
    // value is captured by copy, because the returned function runs after this one has ended.
    const auto threePoints = [&](int back) {
        return [this, back] {
            open("abc");
            apply(std::make_shared<DoublingFilter>(), 0, 1);
            apply(std::make_shared<DoublingFilter>(), 0, 1);
            for (int i = 0; i < back; ++i)
                undo();
            // A bare caret and a clean document keep the selection commands and Save out of the
            // expected set, which leaves the history items as the difference.
            select(0, 0);
            window->MakeClean();
        };
    };
    const std::set<std::string> history = {"HistoryMenu"};
    struct Case {
        const char* label;
        std::function<void()> prepare;
        std::set<std::string> enabled;
    };
    const std::vector<Case> cases = {
        {"empty", [] {}, kAlways},
        {"empty with clipboard text and a search",
         [&] {
             clipboard.text = "x";
             simpleSearch();
         },
         joined({kAlways, kClipboard, {"EditPaste", "mPasteQuote", "mFindToFilter"}})},
        {"text", [&] { window->SetText("abc"); }, joined({kAlways, kWithText})},
        {"selection, clipboard text and a search",
         [&] {
             window->SetText("abc");
             select(0, 1);
             clipboard.text = "x";
             simpleSearch();
         },
         joined({kAlways,
                 kWithText,
                 kWithSelection,
                 kSearching,
                 kClipboard,
                 {"EditPaste", "mPasteQuote", "mPasteSwap", "mFindToFilter", "mReplace",
                  "mReplaceFind"}})},
        {"a filter that only counts",
         [&] {
             window->SetText("abc");
             select(0, 1);
             // Despite text and a selection, only mCountMatches joins: the filter cannot search,
             // so finding and replacing stay disabled.
             countingFilter();
         },
         joined({kAlways, kWithText, kWithSelection, {"mCountMatches"}})},
        {"one point",
         [&] {
             open("abc");
             // Keeps mSave out of the set. A single point offers nothing to undo or redo, but it
             // is enough for the History menu.
             window->MakeClean();
         },
         joined({kAlways, kWithText, history})},
        {"three points, the last", threePoints(0),
         joined({kAlways, kWithText, history, {"mUndo"}})},
        {"three points, the middle", threePoints(1),
         joined({kAlways, kWithText, history, {"mUndo", "mRedo"}})},
        {"three points, the first", threePoints(2),
         joined({kAlways, kWithText, history, {"mRedo"}})},
        {"dirty, untitled", [&] { window->MakeDirty(); }, joined({kAlways, {"mSave"}})},
        {"dirty with a file",
         [&] {
             // Revert needs a file as well as changes; the untitled case before this one has only
             // the changes and gets Save alone.
             window->SetFile(folders.Root() / "file.txt");
             window->MakeDirty();
         },
         joined({kAlways, {"mSave", "mRevert"}})},
        {"busy",
         [&] {
             open("abc");
             select(0, 1);
             window->MakeDirty();
             // Text, selection, history and changes would otherwise enable many items; being busy
             // must take them all away except mStopFiltering.
             window->SetIsBusy(true);
         },
         {"mStopFiltering"}},
    };
    for (const Case& c : cases) {
        // Clipboard and search set do not belong to the window, so a new window alone would not
        // clear them.
        clipboard.text.reset();
        SearchSetGlobals::SearchSet() = cSearchSet();
        c.prepare();
        EXPECT_EQ(enabledItems(), c.enabled) << c.label;
        window->SetIsBusy(false);
        window->MakeClean();
        window->close();
        // A new window for the next case, so that no text, history or file carries over.
        window = std::make_unique<cTextFileEditor>();
    }
}

TEST_F(MenuCommands, AShortcutWorksOnceItsItemIsEnabledWithoutAMenuOpened) {
    window->show();
    window->activateWindow();
    // Qt delivers a window's shortcuts only while that window is active, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    int chosen = 0;
    // Counts the triggers on the shared item, which outlives the test. The function refers to the
    // local counter and must be disconnected before the test ends.
    const auto counting = QObject::connect(&TextEditorMenu::Shared().Item("mInvert"),
                                           &QAction::triggered, [&] { ++chosen; });
    const auto pressInvert = [&] {
        QTest::keyClick(window->TextEditor(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_TRUE(waitIdle());
    };
    // Without text the item is disabled: its shortcut chooses nothing.
    pressInvert();
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(text(), "");
    // No enabling pass is asked for and no menu is opened after this; the item has to become
    // enabled through the window's own change of state.
    window->SetText("ab");
    select(0, 2);
    pressInvert();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(text(), "ba");
    QObject::disconnect(counting);
}

// The window's table and the application's answer the document menubar: every item handled,
// every handler and rule on an item, every item the reset disables ruled by one of them.
TEST(DocumentCommands, TheTableAnswersTheDocumentMenubar) {
    // The table is static, so its facts can be gathered without creating a window.
    const CommandFacts window = commandFacts(cTextFileEditor::CommandTable());
    expectRowsOnMenubar(TextEditorMenu::Shared(), window, "the document window");
    expectMenubarAnswered(TextEditorMenu::Shared(), window, applicationFacts());
}
