/*
 * Drives the Break Text editor through its window and checks what a Save stores, what it refuses
 * and what a Cancel leaves alone. The tests share one filter with known starting values, which the
 * editor works on directly, so results are read from that filter once Edit returns. Edit answers
 * true after a Save and false after a Cancel. A refused Save leaves the window open, so such a
 * test must still click Cancel.
 */
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/cBreakTextEditor.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "filters/text/cQNFBreakText.h"
#include "ui/controls/cSymbolEditField.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class BreakTextEditorTest : public EditorTest {
protected:
    // The length 40 and the line feed differ from a new filter's 0 and empty string, so a setting
    // that was lost or reset shows up in the comparisons.
    BreakTextEditorTest() : EditorTest(FilterEditors::Makers()) {
        filter.SetName("Wrap");
        filter.SetCategory("Tests");
        filter.SetBreakLength(40);
        filter.SetBreakString("\n");
    }

    // Types the break length and saves; a refused Save is followed by Cancel. Answers whether it
    // saved, with the control that has the focus after the Save.
    bool SaveLength(const QString& length, std::string& focus) {
        return Edit(filter, [&](QWidget* window) {
            ControlOf<QLineEdit>(window, "ef_BreakLength")->setText(length);
            clickButton(window, QStringLiteral("Save"));
            // Read between the Save and the Cancel, because a click on Cancel could move the
            // focus. A window still knows its focus widget after it has closed, so this works for
            // an accepted Save too.
            focus = window->focusWidget()->objectName().toStdString();
            if (window->isVisible())
                clickButton(window, QStringLiteral("Cancel"));
        });
    }

    cQNFBreakText filter;
};

} // namespace

TEST_F(BreakTextEditorTest, ANewFilterOpensWithItsDefaults) {
    // Without a name or a category, this filter shows the bare defaults. The test ends with
    // Cancel, so Save's checks don't come into play.
    cQNFBreakText fresh;
    Edit(fresh, [](QWidget* window) {
        EXPECT_EQ(ControlOf<QLineEdit>(window, "ef_BreakLength")->text(), "0");
        EXPECT_EQ(ControlOf<cSymbolEditField>(window, "ef_BreakString")->GetText(), "");
        EXPECT_FALSE(ControlOf<QCheckBox>(window, "cb_BetweenWords")->isChecked());
        EXPECT_EQ(window->windowTitle(), "Break Text Editor");
        clickButton(window, QStringLiteral("Cancel"));
    });
}

TEST_F(BreakTextEditorTest, TheBreakLengthIsSavedOnlyAsAWholeNumber) {
    struct Case {
        const char* typed;
        std::optional<int32_t> stored; // none: refused with the message
    };
    // Refused are an empty field, letters, a fraction, an exponent, a space between digits and
    // 2147483648, one more than 32 bits hold. Spaces around the number, a plus sign and leading
    // zeros are accepted and drop out of the stored value, and -2147483648 is the lowest length
    // that passes.
    const Case cases[] = {
        {"", {}},           {"abc", {}}, {"1.5", {}}, {"1e3", {}},
        {"2147483648", {}}, {"7 2", {}}, {"0", 0},    {"-5", -5},
        {" 72 ", 72},       {"+8", 8},   {"007", 7},  {"-2147483648", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.shown.clear();
        filter.SetBreakLength(40);
        // Cleared after the length is set, so that setting up the case can't leave the mark
        // behind. The check below then shows that just an accepted Save marks the filter as
        // modified.
        filter.SetIsUserModified(false);
        std::string focus;
        EXPECT_EQ(SaveLength(c.typed, focus), c.stored.has_value());
        // A refused entry must leave the 40 set above.
        EXPECT_EQ(filter.GetBreakLength(), c.stored.value_or(40));
        EXPECT_EQ(filter.GetIsUserModified(), c.stored.has_value());
        if (c.stored) {
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            // Comparing the whole list also shows that the message came once and nothing else was
            // said.
            EXPECT_EQ(Messages(), std::vector<std::string>{cBreakTextEditor::kBreakLengthMessage});
            EXPECT_EQ(focus, "ef_BreakLength");
        }
    }
    // Reopened, the number shows in its plain form.
    filter.SetBreakLength(72);
    Edit(filter, [](QWidget* window) {
        EXPECT_EQ(ControlOf<QLineEdit>(window, "ef_BreakLength")->text(), "72");
        clickButton(window, QStringLiteral("Cancel"));
    });
}

// Both fields are wrong at once, yet just the name's message may appear, because the base class's
// check comes first and ends the Save.
TEST_F(BreakTextEditorTest, TheNameIsCheckedBeforeTheBreakLength) {
    EXPECT_FALSE(Edit(filter, [](QWidget* window) {
        ControlOf<QLineEdit>(window, "ef_Name")->clear();
        ControlOf<QLineEdit>(window, "ef_BreakLength")->setText("abc");
        clickButton(window, QStringLiteral("Save"));
        clickButton(window, QStringLiteral("Cancel"));
    }));
    EXPECT_EQ(Messages(), std::vector<std::string>{cFilterEditor::kNameMessage});
}

TEST_F(BreakTextEditorTest, ReturnAndTabAreCharactersOfTheBreakString) {
    EXPECT_TRUE(Edit(filter, [](QWidget* window) {
        // The pages are Info, Filter and Help, so index 1 is Filter. The field has to be on the
        // visible page to take the focus and the keys.
        ControlOf<QTabWidget>(window, "tp_FilterPanel")->setCurrentIndex(1);
        auto* field = ControlOf<cSymbolEditField>(window, "ef_BreakString");
        field->setFocus(Qt::MouseFocusReason);
        field->SetText("");
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Tab);
        QTest::keyClicks(field, "x");
        // Return enters character 10 and Tab character 9, each shown as its code between dashes,
        // while x shows as itself. The saved string below holds the three real characters.
        EXPECT_EQ(field->Text(), "-U10--U9-x");
        // Tab must not have moved on to the next control.
        EXPECT_EQ(window->focusWidget(), field);
        ControlOf<QCheckBox>(window, "cb_BetweenWords")->setChecked(true);
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(filter.GetBreakString(), "\n\tx");
    EXPECT_TRUE(filter.GetWordBreak());
}

TEST_F(BreakTextEditorTest, CancelChangesNothing) {
    // Taken before the window opens, so that a date touched by opening or cancelling would be
    // noticed too.
    const QDateTime modified = filter.GetDateModified();
    EXPECT_FALSE(Edit(filter, [](QWidget* window) {
        // All three settings are changed, so a value that reached the filter before Save would
        // fail one of the checks below.
        ControlOf<QLineEdit>(window, "ef_BreakLength")->setText("9");
        ControlOf<cSymbolEditField>(window, "ef_BreakString")->SetText("--");
        ControlOf<QCheckBox>(window, "cb_BetweenWords")->setChecked(true);
        clickButton(window, QStringLiteral("Cancel"));
    }));
    EXPECT_EQ(filter.GetBreakLength(), 40);
    EXPECT_EQ(filter.GetBreakString(), "\n");
    EXPECT_FALSE(filter.GetWordBreak() || filter.GetIsUserModified());
    EXPECT_EQ(filter.GetDateModified(), modified);
}
