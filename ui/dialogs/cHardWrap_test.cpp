/*
 * Drives the hard-wrap dialog through its own buttons and fields and checks the filter it answers.
 * runDialog fills in a new dialog and presses Wrap, and describe flattens the result into rows of
 * text, so that one expected list covers the types, order and settings of a whole chain.
 * ScriptedDialogs records the messages, which lets a test require that one appeared or that none
 * did.
 */
#include "ui/dialogs/cHardWrap.h"

#include "filters/composite/cQNFMultiFilter.h"
#include "filters/text/cQNFBreakText.h"
#include "filters/text/cQNFReplaceText.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/base/TabOrderTestSupport.h"
#include "ui/fields/cVLEditField.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

enum class Existing { Leave, Convert, Strip };

// What the dialog answers: each filter as "type name|category|settings", members in order.
std::vector<std::string> describe(const std::shared_ptr<cQNFilter>& filter) {
    // Stays empty for a null filter or one of another type, so such a result cannot match a case
    // that expects rows.
    std::vector<std::string> rows;
    const auto common = [](cQNFilter& f) { return f.GetName() + "|" + f.GetCategory() + "|"; };
    if (auto breaking = std::dynamic_pointer_cast<cQNFBreakText>(filter)) {
        rows.push_back("break " + common(*breaking) + std::to_string(breaking->GetBreakLength()) +
                       (breaking->GetWordBreak() ? " words " : " chars ") +
                       breaking->GetBreakString());
    } else if (auto replacing = std::dynamic_pointer_cast<cQNFReplaceText>(filter)) {
        // The > and < enclose the replacement, so that a blank and an empty one can be told apart:
        // "\n> <" for Convert, "\n><" for Strip.
        rows.push_back("replace " + common(*replacing) + replacing->GetFindString() + ">" +
                       replacing->GetReplaceString() + "<");
    } else if (auto chain = std::dynamic_pointer_cast<cQNFMultiFilter>(filter)) {
        // A chain adds a row for itself and then, by recursion, the rows of its members. The
        // convert case gives five: the chain, three replacements and the break.
        rows.push_back("multi " + common(*chain));
        for (const Variant& member : chain->GetFilters()) {
            const auto more = describe(member.ObjectAs<cQNFilter>());
            rows.insert(rows.end(), more.begin(), more.end());
        }
    }
    return rows;
}

// Runs a new dialog, typing the width and choosing, then presses Wrap, and Cancel when the
// dialog stayed open.
std::shared_ptr<cQNFilter> runDialog(const QString& width, bool wordBreak, Existing existing,
                                     const std::string& lineBreak, bool* stayedOpen = nullptr) {
    ModalAnswer answer([&](QWidget* widget) {
        auto* dialog = static_cast<cHardWrap*>(widget);
        // These hold on each run because every run makes a new dialog; answers given in an earlier
        // case must not show up here.
        EXPECT_EQ(dialog->ef_LineWidth->text(), "");
        EXPECT_FALSE(dialog->cb_WordBreak->isChecked());
        EXPECT_TRUE(dialog->rb_LeaveExisting->isChecked());
        dialog->ef_LineWidth->setText(width);
        dialog->cb_WordBreak->setChecked(wordBreak);
        // Leave needs no step of its own, since it was just found checked.
        if (existing == Existing::Convert)
            dialog->rb_ConvertExisting->setChecked(true);
        if (existing == Existing::Strip)
            dialog->rb_StripExisting->setChecked(true);
        clickButton(dialog, "Wrap");
        // Has to be read before the Cancel below hides the dialog; still visible at this point
        // means that Wrap was refused.
        if (stayedOpen)
            *stayedOpen = dialog->isVisible();
        // A refused dialog must still be closed, or ShowModal would not return.
        if (dialog->isVisible())
            clickButton(dialog, "Cancel");
    });
    cHardWrap dialog;
    auto filter = dialog.ShowModal(lineBreak);
    EXPECT_TRUE(answer.answered());
    return filter;
}

} // namespace

TEST(cHardWrap, TheAnswersBecomeTheFilter) {
    const std::string name = "Hard wrap text...|Misc|";
    struct Case {
        const char* label;
        QString width;
        bool wordBreak;
        Existing existing;
        std::string lineBreak;
        std::vector<std::string> filter;
    };
    // The blanks around 12 are expected to be ignored, while 0 and -5 go into the filter as typed,
    // because the dialog sets no range.
    const std::vector<Case> cases = {
        {"leave", "70", false, Existing::Leave, "\r", {"break " + name + "70 chars \r"}},
        {"words", " 12 ", true, Existing::Leave, "\n", {"break " + name + "12 words \n"}},
        {"zero", "0", false, Existing::Leave, "\n", {"break " + name + "0 chars \n"}},
        {"negative", "-5", false, Existing::Leave, "\n", {"break " + name + "-5 chars \n"}},
        // Every kind of line break is replaced, CR LF first; the breaks inserted are the
        // document's own.
        {"convert",
         "70",
         false,
         Existing::Convert,
         "\r",
         {"multi " + name, "replace " + name + "\r\n> <", "replace " + name + "\r> <",
          "replace " + name + "\n> <", "break " + name + "70 chars \r"}},
        {"strip",
         "40",
         true,
         Existing::Strip,
         "\r\n",
         {"multi " + name, "replace " + name + "\r\n><", "replace " + name + "\r><",
          "replace " + name + "\n><", "break " + name + "40 words \r\n"}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that shown holds the messages of this case alone.
        ScriptedDialogs dialogs;
        EXPECT_EQ(describe(runDialog(c.width, c.wordBreak, c.existing, c.lineBreak)), c.filter)
            << c.label;
        EXPECT_TRUE(dialogs.shown.empty()) << c.label;
    }
}

TEST(cHardWrap, AWidthThatIsNoWholeNumberKeepsTheDialogOpen) {
    // 70.5 and 7e1 are numbers but not written as whole ones, and 2147483648 is one more than a
    // signed 32-bit integer can hold.
    for (const QString width : {"", "abc", "70.5", "7e1", "2147483648"}) {
        ScriptedDialogs dialogs;
        bool stayedOpen = false;
        // The missing filter comes from the Cancel that runDialog presses after the refusal; the
        // refusal itself shows in stayedOpen and in the message.
        EXPECT_FALSE(runDialog(width, false, Existing::Leave, "\n", &stayedOpen))
            << width.toStdString();
        EXPECT_TRUE(stayedOpen) << width.toStdString();
        // This has to stop the test on failure, because the next line reads the first element.
        ASSERT_EQ(dialogs.shown.size(), 1u) << width.toStdString();
        EXPECT_EQ(dialogs.shown[0].message, "You must enter a number for the line width.");
    }
}

TEST(cHardWrap, TabGoesDownAndAcrossAndCancelAndEscapeAnswerNoFilter) {
    const std::function<void(cHardWrap*)> cancels[] = {
        [](cHardWrap* dialog) { clickButton(dialog, "Cancel"); },
        // Escape as the window system delivers it, to the field that has the focus.
        [](cHardWrap* dialog) { QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape); },
    };
    for (const auto& cancel : cancels) {
        bool closed = false;
        ModalAnswer answer([&](QWidget* widget) {
            auto* dialog = static_cast<cHardWrap*>(widget);
            // With a valid width entered, a missing filter can only come from cancelling and not
            // from a number that could not be read.
            dialog->ef_LineWidth->setText("70");
            // Tab stops once at the choice of line breaks, whose arrows move within it.
            EXPECT_EQ(TabRound(*dialog), (QStringList{"ef_LineWidth", "cb_WordBreak",
                                                      "rb_LeaveExisting", "pb_OK", "pb_Cancel"}));
            // The Tab round moved the focus about; it is put back so that Escape is pressed with
            // the width field focused.
            dialog->ef_LineWidth->setFocus();
            cancel(dialog);
            closed = !dialog->isVisible();
            // If the way of cancelling under test does not work, this ends the dialog, so that the
            // check of closed fails instead of the test waiting for ever.
            if (!closed)
                clickButton(dialog, "Cancel");
        });
        cHardWrap dialog;
        EXPECT_FALSE(dialog.ShowModal("\n"));
        EXPECT_TRUE(answer.answered());
        EXPECT_TRUE(closed);
    }
}
