/*
 * Plays a user at the cSearchWindow dialog and checks its layout, its keyboard order and what it
 * leaves in a cSearchSet. Most cases pass a set and a callback to runDialog; the callback picks a
 * page, fills the fields and clicks a button that ends the dialog, and the set is examined
 * afterwards. Several cases then open a second dialog on the same set to see the stored search
 * come back. Where filters matter, a LibraryApplication is filled before the dialog opens, and a
 * ScriptedDialogs object collects the message boxes. The layout, edit command and label cases need
 * no set and show a window directly.
 */
#include "filters/composite/regex/cQNFRegularExpression.h"
#include "filters/search/cQNFSearch.h"
#include "filters/search/cSearchSet.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/base/TabOrderTestSupport.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/controls/iStringCodeEditing.h"
#include "ui/library/LibraryWindowServicesTestSupport.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/search/SearchTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Expected on both the simple page and the regular expression page, so the two rows for an empty
// field in the refusal table share it.
const char* const kNoFindText = "You must enter a Find string before you can search.";

struct Place {
    // The object name by which findChild looks the control up.
    const char* name;
    int page; // the tab panel's page, -1 for the window itself
    // Position and size relative to the whole window, even for a control that lies on a tab page.
    QRect geometry;
};

// Window coordinates, as the dialog's layout gives them.
const Place kPlaces[] = {
    {"tab_SearchPanel", -1, {16, 16, 424, 376}},
    {"cm_RecentReplacesRegion", 0, {397, 160, 24, 24}},
    {"pa_RecentReplaces", 0, {404, 171, 10, 8}},
    {"cm_RecentFindsRegion", 0, {397, 56, 24, 24}},
    {"pa_RecentFinds", 0, {404, 67, 10, 8}},
    {"ef_Find", 0, {32, 82, 390, 64}},
    {"ef_Replace", 0, {32, 186, 390, 64}},
    {"cb_IsCaseSensitive", 0, {32, 268, 388, 20}},
    {"cb_WholeWord", 0, {32, 296, 388, 20}},
    {"pm_FilterCategory", 2, {32, 56, 290, 20}},
    {"lb_FilterList", 2, {32, 88, 390, 284}},
    {"st_FindEditCodes", 0, {32, 56, 308, 20}},
    {"st_ReplaceEditCodes", 0, {32, 160, 308, 20}},
    {"StaticText3", 0, {32, 342, 388, 40}},
    {"cm_RecentReplacesRegExRegion", 1, {397, 160, 24, 24}},
    {"pa_RecentReplaces1", 1, {404, 171, 10, 8}},
    {"pa_RecentFinds1", 1, {404, 67, 10, 8}},
    {"ef_FindRegEx", 1, {32, 82, 390, 64}},
    {"st_FindRegExEditCodes", 1, {32, 56, 308, 20}},
    {"st_ReplaceRegExEditCodes", 1, {32, 160, 308, 20}},
    {"cm_RecentFindsRegExRegion", 1, {397, 56, 24, 24}},
    {"cb_RegExSimple", 1, {32, 268, 389, 20}},
    {"StaticText4", 1, {32, 302, 389, 80}},
    {"ef_ReplaceRegEx", 1, {32, 186, 390, 64}},
    {"pb_FindNext", -1, {464, 56, 120, 24}},
    {"pb_FindPrev", -1, {464, 88, 120, 24}},
    {"pb_EnterFind", -1, {464, 120, 120, 24}},
    {"pb_ReplaceAll", -1, {464, 152, 120, 24}},
    {"pb_Count", -1, {464, 184, 120, 24}},
    {"pb_Extract", -1, {464, 216, 120, 24}},
    {"pb_Cancel", -1, {464, 364, 120, 24}},
};

// Equal minimum and maximum sizes mean that the user cannot resize the window, which is what lets
// the table hold fixed pixel positions.
TEST(cSearchWindow, EveryControlSitsAtItsPlaceOnItsPage) {
    cSearchWindow dialog;
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(600, 408));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.windowTitle(), "Find/Replace Setup");
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        auto* control = dialog.findChild<QWidget*>(place.name);
        // Stops the test at the first missing control, because the lines below dereference the
        // pointer.
        ASSERT_NE(control, nullptr);
        // A control's own geometry is relative to its parent, so its origin is mapped to the
        // window before it is compared with the table.
        EXPECT_EQ(QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size()), place.geometry);
        if (place.page >= 0) {
            // Geometry alone cannot tell the pages apart: ef_Find on page 0 and ef_FindRegEx on
            // page 1 both sit at {32, 82, 390, 64}. The ancestor check catches a control placed on
            // the wrong page.
            EXPECT_TRUE(dialog.tab_SearchPanel()->widget(place.page)->isAncestorOf(control));
        }
    }
    // Qt lets Enter press a default or auto-default button from elsewhere in a dialog, so neither
    // property may be set on these buttons.
    for (auto* button : dialog.findChildren<xPushButton*>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
}

// Gives the first selected name, or an empty string when nothing is selected. Several selected
// names look the same as one here, so a caller that cares must check the size of GetSelected
// itself.
std::string selectedNames(const cSearchWindow& dialog) {
    return dialog.lb_FilterList()->GetSelected().empty()
               ? ""
               : dialog.lb_FilterList()->GetSelected().front();
}

// Opens the dialog on a fresh set. "Liked" is in category "Misc" but is listed under "Favorites"
// because of its third argument, while "Other" lacks that argument and stays out of the list.
TEST(cSearchWindow, TheFirstOpeningShowsTheSimpleSearchReadyToTypeAndTabsInReadingOrder) {
    LibraryApplication shell;
    shell.Fill({LibraryFilter("Liked", "Misc", true), LibraryFilter("Other")});
    cSearchSet set;
    runDialog(set, [](cSearchWindow& dialog) {
        EXPECT_EQ(dialog.pm_FilterCategory()->GetCategory(), "Favorites");
        EXPECT_EQ(ListBoxExt::GetItemsByColumn(*dialog.lb_FilterList(), 0), QStringList{"Liked"});
        EXPECT_EQ(selectedNames(dialog), "");
        EXPECT_EQ(dialog.tab_SearchPanel()->currentIndex(), 0);
        for (const auto* field : {dialog.ef_Find(), dialog.ef_Replace(), dialog.ef_FindRegEx(),
                                  dialog.ef_ReplaceRegEx()})
            EXPECT_EQ(field->GetText(), "");
        EXPECT_TRUE(dialog.cb_IsCaseSensitive()->isChecked());
        EXPECT_FALSE(dialog.cb_WholeWord()->isChecked());
        EXPECT_FALSE(dialog.cb_RegExSimple()->isChecked());
        // QWidget::focusWidget remembers the child that was given the focus even while the window
        // is not active, so this does not depend on the window manager.
        EXPECT_EQ(dialog.focusWidget(), dialog.ef_Find());
        // Tab goes down the page's fields, then down the buttons beside them, then to the tabs.
        const QStringList buttons{"pb_FindNext",   "pb_FindPrev",        "pb_EnterFind",
                                  "pb_ReplaceAll", "pb_Count",           "pb_Extract",
                                  "pb_Cancel",     "qt_tabwidget_tabbar"};
        // The index in this array is also the tab index, so the rows must stay in the order of the
        // pages.
        const QStringList pages[] = {
            {"ef_Find", "ef_Replace", "cb_IsCaseSensitive", "cb_WholeWord"},
            {"ef_FindRegEx", "ef_ReplaceRegEx", "cb_RegExSimple"},
            {"pm_FilterCategory", "lb_FilterList"}};
        for (int page = 0; page < int(std::size(pages)); ++page) {
            dialog.tab_SearchPanel()->setCurrentIndex(page);
            // Starts the round at the page's first field, so that the names come back in the order
            // the table lists them.
            dialog.findChild<QWidget*>(pages[page].front())->setFocus();
            // The expected round is the page's own fields followed by the eight shared names: 4 +
            // 8 = 12 stops on page 0 and 2 + 8 = 10 on page 2.
            EXPECT_EQ(TabRound(dialog), pages[page] + buttons) << page;
        }
        dialog.tab_SearchPanel()->setCurrentIndex(0);
        dialog.pb_Cancel()->click();
    });
    // Cancelling a set that never held a search must not make it ready.
    EXPECT_FALSE(set.GetIsReady());
}

struct Refusal {
    // Becomes part of the test's name, so GoogleTest requires it to be unique and made of letters,
    // digits or underscores.
    const char* name;
    // 0 puts the text into ef_Find; another value puts it into ef_FindRegEx, so the rows use only
    // 0 and 1.
    int page;
    QString find;
    std::string message;
};

class RefusedSearches : public ::testing::TestWithParam<Refusal> {};

// Types one row's text, clicks Find Next and expects exactly one message, a dialog that is still
// open and an untouched set. The recent lists are checked too, since a refused text must not be
// remembered.
TEST_P(RefusedSearches, KeepTheDialogOpenAndStoreNothing) {
    const Refusal& c = GetParam();
    ScriptedDialogs boxes;
    cSearchSet set;
    runDialog(set, [&](cSearchWindow& dialog) {
        dialog.tab_SearchPanel()->setCurrentIndex(c.page);
        (c.page == 0 ? dialog.ef_Find() : dialog.ef_FindRegEx())->SetText(c.find);
        dialog.pb_FindNext()->click();
        EXPECT_TRUE(dialog.isVisible());
        // Still 0 because no button has ended the dialog yet.
        EXPECT_EQ(dialog.Response, 0);
        // The refused search leaves the dialog open, so the callback has to close it itself.
        dialog.pb_Cancel()->click();
    });
    // The count is asserted first because the next line indexes the list; it also shows that
    // Cancel adds no box of its own.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, c.message);
    EXPECT_FALSE(set.GetIsReady());
    EXPECT_TRUE(set.GetRecentFinds().empty() && set.GetRecentFindsRegEx().empty());
}

// The reported position counts characters from 1 and points just past the end of the pattern.
// "a(b" has 3 characters, which gives 4. The last pattern has 4 characters in 6 UTF-8 bytes, since
// its first two take two bytes each; it must give 5, where a count of bytes would give 7.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSearches,
    ::testing::Values(
        Refusal{"EmptyFind", 0, "", kNoFindText}, Refusal{"EmptyPattern", 1, "", kNoFindText},
        Refusal{"UnbalancedPattern", 1, "a(b",
                "The regular expression could not be compiled: missing ) (at character 4)."},
        Refusal{"PositionInCharacters", 1, QString::fromUtf8("\xc3\xa9\xc3\xa9(x"),
                "The regular expression could not be compiled: missing ) (at character 5)."}),
    [](const auto& info) { return std::string(info.param.name); });

// Clicks Count twice, first with no filter selected and then with one deleted from the library
// after it was selected. Both clicks must be refused with the same message and leave the dialog
// open.
TEST(cSearchWindow, AFilterSearchNeedsAFilterChosen) {
    LibraryApplication shell;
    shell.Fill({LibraryFilter("Liked", "Misc", true)});
    ScriptedDialogs boxes;
    cSearchSet set;
    runDialog(set, [&](cSearchWindow& dialog) {
        dialog.tab_SearchPanel()->setCurrentIndex(2);
        dialog.pb_Count()->click();
        EXPECT_TRUE(dialog.isVisible());
        // A filter that leaves the library while chosen is no choice either.
        ListBoxExt::SetSelected(*dialog.lb_FilterList(), QString("Liked"));
        shell.library().DeleteFilters({"Liked"});
        dialog.pb_Count()->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.pb_Cancel()->click();
    });
    // One box for each click on Count. Without this check the loop below would pass on an empty
    // list.
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& box : boxes.shown)
        EXPECT_EQ(box.message,
                  "You must select a filter before you can perform a filter based search.");
    EXPECT_FALSE(set.GetIsReady());
}

// The chosen filter is a regular expression, yet the search must return on page 2 and not on the
// regular expression page. So the type of the stored filter is not enough to pick the page;
// GetIsFilterSearch tells the two cases apart.
TEST(cSearchWindow, ALibraryRegularExpressionComesBackOnTheFilterSearchPage) {
    LibraryApplication shell;
    auto words = std::make_shared<cQNFRegularExpression>();
    words->SetName("Words");
    words->SetCategory("Counting");
    words->SetFindString("\\w+");
    shell.Fill({words, LibraryFilter("Other", "Counting")});
    cSearchSet set;
    runDialog(set, [](cSearchWindow& dialog) {
        dialog.tab_SearchPanel()->setCurrentIndex(2);
        dialog.pm_FilterCategory()->SelectCategory("Counting");
        ListBoxExt::SetSelected(*dialog.lb_FilterList(), QString("Words"));
        dialog.pb_EnterFind()->click();
    });
    ASSERT_NE(std::dynamic_pointer_cast<cQNFRegularExpression>(set.GetFilter()), nullptr);
    // Compares pointers: the set must hold an object of its own and not the one in the library.
    EXPECT_NE(set.GetFilter(), shell.library().GetFilterByName("Words", false));
    EXPECT_TRUE(set.GetIsFilterSearch());
    // A pattern that comes from the library is not typed text, so it must not enter the recent
    // patterns.
    EXPECT_TRUE(set.GetRecentFindsRegEx().empty());
    runDialog(set, [](cSearchWindow& dialog) {
        EXPECT_EQ(dialog.tab_SearchPanel()->currentIndex(), 2);
        // The category has to be restored as well, because the default "Favorites" would not list
        // "Words".
        EXPECT_EQ(dialog.pm_FilterCategory()->GetCategory(), "Counting");
        EXPECT_EQ(selectedNames(dialog), "Words");
        // selectedNames looks only at the first name, so the size shows that "Other", in the same
        // category, is not selected too.
        EXPECT_EQ(dialog.lb_FilterList()->GetSelected().size(), 1u);
        dialog.pb_Cancel()->click();
    });
}

// Changes a field and a check box before cancelling, so that a dialog which wrote to the set while
// the user edits would be caught.
TEST(cSearchWindow, CancelLeavesTheSetAsItWas) {
    cSearchSet set;
    set.SetupSearch("old", "new", true, false);
    set.AddRecentFind("old");
    const auto before = set.GetFilter();
    runDialog(set, [](cSearchWindow& dialog) {
        dialog.ef_Find()->SetText("typed");
        dialog.cb_IsCaseSensitive()->setChecked(false);
        dialog.pb_Cancel()->click();
    });
    // The same pointer as before means that the filter was not even replaced by an equal one.
    EXPECT_EQ(set.GetFilter(), before);
    EXPECT_EQ(set.GetRecentFinds(), std::vector<std::string>{"old"});
    EXPECT_TRUE(set.GetRecentReplaces().empty());
}

// Escape in a find field is Cancel: the dialog ends, the field types no ESC, the set is kept.
TEST(cSearchWindow, EscapeInAFieldCancels) {
    cSearchSet set;
    set.SetupSearch("old", "new", true, false);
    const auto before = set.GetFilter();
    bool ended = false;
    runDialog(set, [&](cSearchWindow& dialog) {
        dialog.ef_Find()->SetText("typed");
        QTest::keyClick(dialog.ef_Find(), Qt::Key_Escape);
        // Recorded inside the callback, while the dialog can still be asked.
        ended = !dialog.isVisible();
        EXPECT_EQ(dialog.ef_Find()->GetText(), "typed");
        // If Escape failed to end the dialog, Cancel closes it, so the failure shows up in the
        // check below.
        if (!ended)
            dialog.pb_Cancel()->click();
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(set.GetFilter(), before);
}

// With case sensitivity off, the find text "HeLLo" is stored as "hello", while the replacement
// "World" keeps its capitals. The second dialog shows the stored form, not the one that was typed.
TEST(cSearchWindow, EnterFindStoresTheLoweredTextAndShowsItAgain) {
    cSearchSet set;
    set.AddRecentFind("hello");
    set.AddRecentFind("other");
    runDialog(set, [](cSearchWindow& dialog) {
        dialog.ef_Find()->SetText("HeLLo");
        dialog.ef_Replace()->SetText("World");
        dialog.cb_IsCaseSensitive()->setChecked(false);
        dialog.cb_WholeWord()->setChecked(true);
        dialog.pb_EnterFind()->click();
    });
    const auto search = std::dynamic_pointer_cast<cQNFSearch>(set.GetFilter());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->GetFindString(), "hello");
    EXPECT_EQ(search->GetReplaceString(), "World");
    EXPECT_FALSE(search->GetIsCaseSensitive());
    EXPECT_FALSE(set.GetIsFilterSearch());
    // The recent list runs from oldest to newest without duplicates: storing "hello" again takes
    // it from the front of {"hello", "other"} and puts it at the end.
    EXPECT_EQ(set.GetRecentFinds(), (std::vector<std::string>{"other", "hello"}));
    EXPECT_EQ(set.GetRecentReplaces(), std::vector<std::string>{"World"});
    runDialog(set, [](cSearchWindow& dialog) {
        EXPECT_EQ(dialog.tab_SearchPanel()->currentIndex(), 0);
        EXPECT_EQ(dialog.ef_Find()->GetText(), "hello");
        EXPECT_EQ(dialog.ef_Replace()->GetText(), "World");
        EXPECT_FALSE(dialog.cb_IsCaseSensitive()->isChecked());
        EXPECT_TRUE(dialog.cb_WholeWord()->isChecked());
        dialog.pb_Cancel()->click();
    });
}

// Checks the round trip of a typed pattern: the set receives a cQNFRegularExpression with a fixed
// name and category, and the next dialog opens on page 1 with the focus in its find field.
TEST(cSearchWindow, ARegularExpressionComesBackOnItsOwnPage) {
    cSearchSet set;
    runDialog(set, [](cSearchWindow& dialog) {
        dialog.tab_SearchPanel()->setCurrentIndex(1);
        // The pattern contains a real tab character between the group and the x, and it must
        // survive both the recent list and the second opening.
        dialog.ef_FindRegEx()->SetText("(\\w+)\tx");
        dialog.ef_ReplaceRegEx()->SetText("\\1");
        dialog.cb_RegExSimple()->setChecked(true);
        dialog.pb_FindNext()->click();
    });
    const auto regEx = std::dynamic_pointer_cast<cQNFRegularExpression>(set.GetFilter());
    ASSERT_NE(regEx, nullptr);
    EXPECT_EQ(regEx->GetName(), "RegEx Search");
    EXPECT_EQ(regEx->GetCategory(), "Misc");
    EXPECT_EQ(set.GetRecentFindsRegEx(), std::vector<std::string>{"(\\w+)\tx"});
    runDialog(set, [](cSearchWindow& dialog) {
        EXPECT_EQ(dialog.tab_SearchPanel()->currentIndex(), 1);
        EXPECT_EQ(dialog.ef_FindRegEx()->GetText(), "(\\w+)\tx");
        EXPECT_EQ(dialog.ef_ReplaceRegEx()->GetText(), "\\1");
        EXPECT_TRUE(dialog.cb_RegExSimple()->isChecked());
        EXPECT_EQ(dialog.focusWidget(), dialog.ef_FindRegEx());
        dialog.pb_Cancel()->click();
    });
}

// The set keeps all 25 entries; only the menu stops at 20. Entry 0 is "x\ty", entry 1 is "A&B",
// and from entry 2 on entry k is t(24 - k), so entry 19 is "t5" and t0 to t4 are left out.
TEST(cSearchWindow, ARecentMenuOffersTheTwentyNewestNewestFirstAsText) {
    cSearchSet set;
    for (int i = 0; i < 23; ++i)
        set.AddRecentFind(std::string("t").append(std::to_string(i)));
    set.AddRecentFind("A&B");
    set.AddRecentFind("x\ty");
    ASSERT_EQ(set.GetRecentFinds().size(), 25u);
    runDialog(set, [](cSearchWindow& dialog) {
        // Must exist before the mouse press: it picks entry 0 of the menu and records the
        // captions.
        MenuChoice choice(0);
        EXPECT_TRUE(dialog.cm_RecentFindsRegion_MouseDown(5, 5));
        ASSERT_EQ(choice.captions.size(), 20);
        // The caption spells the tab out as a code, but choosing the entry puts the real tab into
        // the field, as the check on ef_Find shows.
        EXPECT_EQ(choice.captions[0], "x\\0x9y");
        EXPECT_EQ(choice.captions[1], "A&B");
        EXPECT_EQ(choice.captions[2], "t22");
        EXPECT_EQ(choice.captions[19], "t5");
        EXPECT_EQ(dialog.ef_Find()->GetText(), "x\ty");
        dialog.pb_Cancel()->click();
    });
}

// Covers the two ways in which a press brings no new text: a menu closed without a choice, and a
// recent list with nothing in it.
TEST(cSearchWindow, NoChoiceOrNoEntriesLeaveTheFieldAlone) {
    cSearchSet set;
    set.AddRecentReplace("kept out");
    runDialog(set, [](cSearchWindow& dialog) {
        dialog.ef_Replace()->SetText("typed");
        {
            // The inner block limits this answer to the first press.
            MenuChoice none(std::nullopt);
            dialog.cm_RecentReplacesRegion_MouseDown(5, 5);
            EXPECT_EQ(none.captions, QStringList{"kept out"});
        }
        EXPECT_EQ(dialog.ef_Replace()->GetText(), "typed");
        dialog.ef_FindRegEx()->SetText("typed");
        // No patterns were added to the set. The press is still reported as handled, and the field
        // keeps its text.
        EXPECT_TRUE(dialog.cm_RecentFindsRegExRegion_MouseDown(5, 5));
        EXPECT_EQ(dialog.ef_FindRegEx()->GetText(), "typed");
        dialog.pb_Cancel()->click();
    });
}

// Moves the focus from a check box to a text field and checks that the commands follow it. On the
// check box they are disabled, and calling their handlers directly returns false.
TEST(cSearchWindow, EditCommandsActOnTheFocusedFieldOnly) {
    cSearchWindow dialog;
    dialog.show();
    dialog.activateWindow();
    // The window is not active here, so the enabling pass that a focus change runs is run by
    // hand.
    dialog.cb_WholeWord()->setFocus();
    dialog.Event_EnableMenuItems();
    for (const char* name :
         {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "mEditCodes"})
        EXPECT_FALSE(dialog.EditAction(name)->isEnabled()) << name;
    EXPECT_FALSE(dialog._EditSelectAll_Action());
    EXPECT_FALSE(dialog._mEditCodes_Action());
    dialog.ef_Replace()->setFocus();
    dialog.Event_EnableMenuItems();
    dialog.ef_Replace()->SetText("abc");
    EXPECT_TRUE(dialog.EditAction("mEditCodes")->isEnabled());
    EXPECT_TRUE(dialog.EditAction("EditSelectAll")->isEnabled());
    EXPECT_EQ(dialog.EditAction("EditSelectAll")->shortcut(), QKeySequence::SelectAll);
    EXPECT_TRUE(dialog._EditSelectAll_Action());
    EXPECT_EQ(dialog.ef_Replace()->SelLength(), 3);
    // Clear removes the selection, so it empties the field only because Select All ran just
    // before.
    EXPECT_TRUE(dialog._EditClear_Action());
    EXPECT_EQ(dialog.ef_Replace()->GetText(), "");
    MenuChoice none(std::nullopt);
    // Emitting the signal directly opens the context menu without a mouse event; the answer object
    // above has to be in place first.
    emit dialog.ef_Find()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(none.captions, (QStringList{"Cut", "Copy", "Paste", "Clear", "", "Select All", "",
                                          "Edit String Codes"}));
}

// Stands for the string-code editor: confirms the text with a tab added, or cancels.
struct CodeEditor : iStringCodeEditing {
    // The slot refers to this object until the destructor resets it, so the object must outlive
    // any dialog that might ask for the editor.
    CodeEditor() { StringCodeEditing::Slot.Install(this); }
    ~CodeEditor() override { StringCodeEditing::Slot.Reset(); }
    bool ShowModal(QString& text) override {
        // Returns before touching the text, so that a cancelled edit hands back nothing new.
        if (cancel)
            return false;
        text += '\t';
        return true;
    }
    bool cancel = false;
};

// Pressing the label changes nothing and releasing it opens the editor. After a cancelled edit the
// field stays "a\t" and does not gain a second tab.
TEST(cSearchWindow, ALabelEditsItsFieldsCodesOnRelease) {
    // Declared before the dialog, so it is destroyed after it and stays installed for the dialog's
    // whole life.
    CodeEditor editor;
    cSearchWindow dialog;
    dialog.show();
    dialog.ef_ReplaceRegEx()->SetText("a");
    QTest::mousePress(dialog.st_ReplaceRegExEditCodes(), Qt::LeftButton);
    EXPECT_EQ(dialog.ef_ReplaceRegEx()->GetText(), "a");
    // The release lies outside the label and must still open the editor.
    QTest::mouseRelease(dialog.st_ReplaceRegExEditCodes(), Qt::LeftButton, {}, QPoint(-50, -50));
    EXPECT_EQ(dialog.ef_ReplaceRegEx()->GetText(), "a\t");
    editor.cancel = true;
    dialog.st_ReplaceRegExEditCodes_MouseUp();
    EXPECT_EQ(dialog.ef_ReplaceRegEx()->GetText(), "a\t");
    // Only the field that belongs to the label may change.
    EXPECT_EQ(dialog.ef_Find()->GetText(), "");
}

// Saves a picture of each page to the temporary folder under fixed names, so a new run replaces
// the old pictures. It checks only that saving works, not what the pictures show; one filter name
// contains markup, so the list's drawing of it can be judged by eye.
TEST(cSearchWindow, Screenshot) {
    LibraryApplication shell;
    shell.Fill({LibraryFilter("Liked", "Misc", true),
                LibraryFilter("Also <b>liked</b>", "Misc", true), LibraryFilter("Other")});
    cSearchSet set;
    set.SetupSearch("Find\tme", "Replaced", false, true);
    runDialog(set, [](cSearchWindow& dialog) {
        EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("cSearchWindow.png")));
        dialog.tab_SearchPanel()->setCurrentIndex(1);
        EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("cSearchWindow-regex.png")));
        dialog.tab_SearchPanel()->setCurrentIndex(2);
        ListBoxExt::SetSelected(*dialog.lb_FilterList(), QString("Liked"));
        EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("cSearchWindow-filters.png")));
        dialog.pb_Cancel()->click();
    });
}

} // namespace
