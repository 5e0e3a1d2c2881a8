/*
 * Runs the range prompt through ShowModal, with ModalAnswer working the controls while it waits
 * and ScriptedDialogs recording the rule message. A table covers the edges of the rule, and
 * separate tests cover the starting values, the tab order and the keyboard.
 */
#include "ui/dialogs/cSelectRange.h"

#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/base/TabOrderTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

// A separate copy of the dialog's text, so a change of wording there fails the refused rows here.
const std::string kRule = "Start and Finish must both be Integers greater than or equal to 0, "
                          "and Start must be less than or equal to Finish.";

// One table row: the two texts typed and the pair expected back. An empty accepted, written {} in
// the table, means OK must be refused.
struct RangeCase {
    const char* name;
    QString start;
    QString finish;
    std::optional<std::pair<int32_t, int32_t>> accepted; // none: refused
};

class SelectRangeEntries : public ::testing::TestWithParam<RangeCase> {};

// A refused OK leaves the dialog open; Cancel then ends it with the caller's values kept.
TEST_P(SelectRangeEntries, AcceptOrRefuse) {
    const RangeCase& c = GetParam();
    ScriptedDialogs dialogs;
    bool stayedOpen = false;
    ModalAnswer answer([&](QWidget* widget) {
        auto* dialog = static_cast<cSelectRange*>(widget);
        dialog->ef_Start->setText(c.start);
        dialog->ef_Finish->setText(c.finish);
        clickButton(dialog, "OK");
        // Read right after the click: a dialog still visible has refused OK. Cancel must then be
        // pressed, or ShowModal would go on waiting.
        stayedOpen = dialog->isVisible();
        if (stayedOpen) {
            EXPECT_EQ(dialog->ef_Start->text(), c.start);
            clickButton(dialog, "Cancel");
        }
    });
    cSelectRange dialog;
    // 11 and 22 stand in no row, so finding them afterwards proves that nothing was written.
    int32_t start = 11;
    int32_t finish = 22;
    const bool ok = dialog.ShowModal("Which?", start, finish);
    // If the callback had not run, stayedOpen would still be false and the checks below would say
    // nothing about the dialog.
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(ok, c.accepted.has_value());
    EXPECT_EQ(stayedOpen, !c.accepted.has_value());
    if (c.accepted) {
        EXPECT_EQ(std::pair(start, finish), *c.accepted);
        EXPECT_TRUE(dialogs.shown.empty());
    } else {
        EXPECT_EQ(std::pair(start, finish), std::pair(11, 22));
        // Asserted, not just expected, because the next line indexes the first entry.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].message, kRule);
    }
}

// Equal ends are allowed, down to 0 and 0. 2147483647 is the largest int32_t and is accepted,
// while 2147483648, one more, is refused. Blanks around 12 are ignored, and 1.5 is refused, not
// rounded.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectRangeEntries,
    ::testing::Values(RangeCase{"ZeroZero", "0", "0", std::pair(0, 0)},
                      RangeCase{"SevenSeven", "7", "7", std::pair(7, 7)},
                      RangeCase{"FiveThree", "5", "3", {}}, RangeCase{"MinusOne", "-1", "3", {}},
                      RangeCase{"Empty", "", "3", {}}, RangeCase{"Letters", "abc", "3", {}},
                      RangeCase{"Blanks", " 12 ", "13", std::pair(12, 13)},
                      RangeCase{"Fraction", "1.5", "3", {}},
                      RangeCase{"PastInt32", "0", "2147483648", {}},
                      RangeCase{"Int32Max", "0", "2147483647", std::pair(0, 2147483647)}),
    [](const auto& info) { return std::string(info.param.name); });

// The callback changes no field, so Return sends 4 and 9 through the text fields and back as the
// same numbers.
TEST(cSelectRange, ShowsTheCallersValuesTabsInReadingOrderAndReturnPressesOK) {
    ModalAnswer answer([](QWidget* widget) {
        auto* dialog = static_cast<cSelectRange*>(widget);
        EXPECT_EQ(dialog->ef_Start->text(), "4");
        EXPECT_EQ(dialog->ef_Finish->text(), "9");
        EXPECT_EQ(dialog->focusWidget(), dialog->ef_Start);
        EXPECT_EQ(dialog->ef_Start->selectedText(), "4");
        EXPECT_EQ(TabRound(*dialog), (QStringList{"ef_Start", "ef_Finish", "pb_Cancel", "pb_OK"}));
        pressKey(dialog, Qt::Key_Return);
    });
    cSelectRange dialog;
    int32_t start = 4;
    int32_t finish = 9;
    EXPECT_TRUE(dialog.ShowModal("Which?", start, finish));
    EXPECT_EQ(std::pair(start, finish), std::pair(4, 9));
}

// Escape reaches the field with the focus first, as the window system delivers it, and cancels
// from either field; the caller's values stay whatever the fields hold.
TEST(cSelectRange, EscapeCancelsFromEitherField) {
    for (const bool inFinish : {false, true}) {
        bool closed = false;
        ModalAnswer answer([&](QWidget* widget) {
            auto* dialog = static_cast<cSelectRange*>(widget);
            // 1 and 2 form a valid range, so an Escape taken for OK would return them in place of
            // 4 and 9.
            dialog->ef_Start->setText("1");
            dialog->ef_Finish->setText("2");
            // The first pass leaves the focus on ef_Start, where ShowModal put it.
            if (inFinish)
                dialog->ef_Finish->setFocus();
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
            closed = !dialog->isVisible();
            // If Escape did not close the dialog, Cancel ends it, so the test fails on closed and
            // does not hang.
            if (!closed)
                clickButton(dialog, "Cancel");
        });
        cSelectRange dialog;
        int32_t start = 4;
        int32_t finish = 9;
        EXPECT_FALSE(dialog.ShowModal("Which?", start, finish));
        EXPECT_TRUE(answer.answered());
        EXPECT_TRUE(closed) << inFinish;
        EXPECT_EQ(std::pair(start, finish), std::pair(4, 9));
    }
}

// ShowModal is not called, so the message and both fields are filled by hand before the picture is
// taken.
TEST(cSelectRange, Screenshot) {
    cSelectRange dialog;
    dialog.st_Message->setText("Please enter the start and finish points of the characters you "
                               "wish to select, 0 based. Example: the first character would be "
                               "0 1.");
    dialog.ef_Start->setText("0");
    dialog.ef_Finish->setText("1");
    EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("cSelectRange.png")));
}

} // namespace
