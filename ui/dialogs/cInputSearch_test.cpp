/*
 * Runs the search prompt through ShowModal with a scripted answer. ShowModal does not return until
 * a button is pressed, so each ModalAnswer is set up before the call; its callback fills the
 * controls and clicks, and the test then checks what came back. The Edit commands are tested
 * without a modal run, by calling the focus handlers directly.
 */
#include "ui/dialogs/cInputSearch.h"

#include "platform/testing/ModalAnswer.h"
#include "ui/base/TabOrderTestSupport.h"
#include "ui/controls/cSymbolEditField.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// One table row: what is put into the controls and the text expected back. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct SearchCase {
    const char* name;
    QString typed;
    bool caseSensitive;
    QString expected;
};

class SearchEntries : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchEntries, OKHandsBackTheText) {
    const SearchCase& c = GetParam();
    ModalAnswer answer([&](QWidget* widget) {
        // The cast is unchecked; it holds because cInputSearch is the dialog this test runs.
        auto* dialog = static_cast<cInputSearch*>(widget);
        dialog->ef_Find->SetText(c.typed);
        dialog->cb_CaseSensitive->setChecked(c.caseSensitive);
        clickButton(dialog, "OK");
    });
    cInputSearch dialog;
    QString text;
    // Starts as the opposite of the expected value, so the last check passes only if ShowModal
    // wrote to it. In the "Off" row it goes in as true and must come back false.
    bool caseSensitive = !c.caseSensitive;
    EXPECT_TRUE(dialog.ShowModal("Search?", text, caseSensitive));
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(caseSensitive, c.caseSensitive);
}

// Off lowers through the filters' case table: the Latin capitals, not Greek ones.
INSTANTIATE_TEST_SUITE_P(Table, SearchEntries,
                         ::testing::Values(SearchCase{"Off", "Foo Bar", false, "foo bar"},
                                           SearchCase{"On", "Foo Bar", true, "Foo Bar"},
                                           SearchCase{"TabKept", "A\tB", false, "a\tb"},
                                           SearchCase{"CaseTableOnly",
                                                      QString::fromUtf8("\xc3\x89\xce\x91"), false,
                                                      QString::fromUtf8("\xc3\xa9\xce\x91")},
                                           SearchCase{"Empty", "", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The callback first checks that the caller's values were shown, then changes both controls, so
// that a write after Cancel would be noticed.
TEST(cInputSearch, CancelKeepsTheCallersValues) {
    ModalAnswer answer([](QWidget* widget) {
        auto* dialog = static_cast<cInputSearch*>(widget);
        EXPECT_EQ(dialog->ef_Find->GetText(), "given");
        EXPECT_TRUE(dialog->cb_CaseSensitive->isChecked());
        dialog->ef_Find->SetText("typed");
        dialog->cb_CaseSensitive->setChecked(false);
        clickButton(dialog, "Cancel");
    });
    cInputSearch dialog;
    QString text = "given";
    bool caseSensitive = true;
    EXPECT_FALSE(dialog.ShowModal("Search?", text, caseSensitive));
    EXPECT_EQ(text, "given");
    EXPECT_TRUE(caseSensitive);
}

// In the search text, where the focus starts, Tab types a tab, as the window system delivers the
// key; from the box below it Tab goes across the buttons and back to the text.
TEST(cInputSearch, TabIsACharacterOfTheTextAndMovesOnFromTheOtherControls) {
    ModalAnswer answer([](QWidget* widget) {
        auto* dialog = static_cast<cInputSearch*>(widget);
        TabOrder::Apply(*dialog);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_A);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Tab);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_B);
        // The focus is still in the field after three keys, so the Tab between the letters was
        // typed and did not move on.
        EXPECT_EQ(dialog->focusWidget(), dialog->ef_Find);
        // The round starts at the check box, since in the text field Tab would add characters
        // instead of moving.
        dialog->cb_CaseSensitive->setFocus();
        EXPECT_EQ(TabRound(*dialog),
                  (QStringList{"cb_CaseSensitive", "pb_Cancel", "pb_OK", "ef_Find"}));
        clickButton(dialog, "OK");
    });
    cInputSearch dialog;
    QString text;
    // True keeps the lowering out of this test, so the text is compared just as the keys typed it.
    bool caseSensitive = true;
    EXPECT_TRUE(dialog.ShowModal("Search?", text, caseSensitive));
    EXPECT_EQ(text, "a\tb");
}

TEST(cInputSearch, EditCommandsActOnlyOnTheFocusedField) {
    cInputSearch dialog;
    EXPECT_FALSE(dialog._EditSelectAll_Action());
    EXPECT_FALSE(dialog.EditItemsEnabled());
    // The dialog is not shown here, so the handler is called in place of a real focus event.
    dialog.ef_Find_GotFocus(dialog.ef_Find);
    dialog.ef_Find->SetText("abc");
    // Select All and then Clear act on the same field, which takes "abc" to the empty text.
    EXPECT_TRUE(dialog._EditSelectAll_Action());
    EXPECT_TRUE(dialog._EditClear_Action());
    EXPECT_EQ(dialog.ef_Find->GetText(), "");
    dialog.ef_Find_LostFocus();
    EXPECT_FALSE(dialog._EditClear_Action());
}

// Checks that the picture could be saved, not how it looks. The file name is fixed, so each run
// replaces the last picture in the temporary directory.
TEST(cInputSearch, Screenshot) {
    cInputSearch dialog;
    dialog.st_Message->setText("Please enter the search text below. Words containing the search "
                               "text will be deleted.");
    dialog.ef_Find->SetText("Foo\tBar");
    EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("cInputSearch.png")));
}

} // namespace
