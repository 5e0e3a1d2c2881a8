#include "common/ClipboardTestSupport.h"
#include "ui/editor/control/TextEditorModel.h"

#include "app/values/cFontStyle.h"
#include "common/ClipboardFunctions.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/control/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using editortest::blockOf;
using editortest::FakeSurface;
using editortest::ModelProbe;

namespace {

class TextEditorModelTest : public ::testing::Test {
protected:
    std::string text() { return editor.GetText(0, editor.GetTextByteSize()); }
    cPoint selection() const { return editor.GetSelection(); }

    FakeSurface surface;
    ModelProbe editor{surface};
};

void expectSelection(const cPoint& selection, int32_t start, int32_t finish) {
    EXPECT_EQ(selection.Start, start);
    EXPECT_EQ(selection.Finish, finish);
}

// Lines of 9 letters and a line feed, one row each.
std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "abcdefghi\n";
    return text;
}

} // namespace

TEST_F(TextEditorModelTest, ANewControlHasTheDefaultLook) {
    EXPECT_TRUE(editor.GetWrapText());
    EXPECT_EQ(editor.GetFontStyle()->GetFontName(), "System");
    EXPECT_EQ(editor.GetFontStyle()->GetFontSize(), 12);
    EXPECT_EQ(editor.GetAlignment(), 0);
    EXPECT_EQ(editor.GetHScroll(), 0);
}

// The control shows its buffer as the document changes it: a new text, an edit, a selection, a
// place to show. A key after any change it did not make starts a new run of keys, which its
// owner hears of, even with the caret where the last key left it.
TEST_F(TextEditorModelTest, TheViewFollowsItsBufferAndAnotherEditEndsTheRunOfKeys) {
    surface.Height = 50; // five rows
    TextBuffer& buffer = editor.Text;
    buffer.SetText(lines(100));
    EXPECT_EQ(editor.RowTexts()[0], "abcdefghi\n");
    buffer.InsertText("xy", 2, 2, true, false);
    EXPECT_EQ(editor.RowTexts()[0], "abxycdefg"); // wrapped at the control's width
    buffer.ShowOffset(302);
    EXPECT_EQ(editor.Layout.DisplayOffset, 302);
    buffer.SetSelection(905, 905, true);
    EXPECT_GE(editor.Layout.DisplayOffset, 860);
    buffer.SetSelection(5, 5, true);
    EXPECT_EQ(editor.Layout.DisplayOffset, 0);

    const auto typed = [&] {
        return std::count(surface.Notices.begin(), surface.Notices.end(),
                          iEditorSurface::EditNotice::Typing);
    };
    const auto press = [&](const char* text) {
        EditorKey key;
        key.text = text;
        EXPECT_TRUE(editor.Event_KeyDown(key));
    };
    press("a");
    press("b");
    EXPECT_EQ(typed(), 1);
    const int32_t end = buffer.GetTextByteSize();
    buffer.InsertText("#", end, end, false, true); // after the caret, which stays
    press("c");
    EXPECT_EQ(typed(), 2);
    EXPECT_EQ(editor.GetText(0, 14), "abxycabcdefghi");
}

TEST_F(TextEditorModelTest, AnInsertionAboveTheViewMovesTheFirstRowOneInsideKeepsIt) {
    surface.Height = 50; // five rows
    surface.Width = 200;
    editor.SetText(lines(100));
    editor.Reset(300, true, true, false);
    ASSERT_EQ(editor.Layout.DisplayOffset, 300);

    // Inside the view: same first row, new text.
    auto block = editor.GetTextBlock(false);
    editor.SetTextBlock(block, false, 312, 312);
    editor.Reset(300, true, true, false);
    editor.InsertText("xy", -1, -1, false, true);
    expectSelection(selection(), 314, 314);
    EXPECT_EQ(editor.Layout.DisplayOffset, 300);
    EXPECT_EQ(editor.RowTexts()[1], "abxycdefghi\n");

    // Ending above the view: the row of the selection's finish becomes the first row.
    editor.SetTextBlock(block, false, 105, 105);
    editor.Reset(300, true, true, false);
    editor.InsertText("zz", -1, -1, false, true);
    expectSelection(selection(), 107, 107);
    EXPECT_EQ(editor.Layout.DisplayOffset, 100);
    EXPECT_EQ(editor.RowTexts()[0], "abcdezzfghi\n");

    // Below the view: the row of the selection's former start becomes the first row.
    editor.SetTextBlock(block, false, 805, 805);
    editor.Reset(0, true, true, false);
    editor.InsertText("q", -1, -1, false, true);
    EXPECT_EQ(editor.Layout.DisplayOffset, 804); // the line start, after the four bytes above
}

TEST_F(TextEditorModelTest, ResetLaysOutFromTheRowThatHoldsTheOffset) {
    editor.SetText("");
    EXPECT_TRUE(editor.Layout.Rows.empty());
    editor.SetText(lines(3));
    EXPECT_EQ(editor.Layout.Rows.size(), 4u);
    editor.SetText("");
    EXPECT_TRUE(editor.Layout.Rows.empty());
    editor.SetText(lines(3));
    editor.Reset(25, false, false, false);
    EXPECT_EQ(editor.Layout.DisplayOffset, 20);
    editor.Reset(25, true, false, false);
    EXPECT_EQ(editor.Layout.DisplayOffset, 25);
    editor.Reset(-5, true, false, false);
    EXPECT_EQ(editor.Layout.DisplayOffset, 0);
}

TEST_F(TextEditorModelTest, WithoutABlockResetOnlyRefreshes) {
    editor.SetText(lines(3));
    editor.Reset(10, true, false, false);
    const size_t rows = editor.Layout.Rows.size();
    editor.ExchangeTextBlock(nullptr);
    EXPECT_EQ(editor.Layout.Rows.size(), rows);
    EXPECT_EQ(editor.Layout.DisplayOffset, 10);
}

TEST_F(TextEditorModelTest, SetFontStyleKeepsTheStyleAndMeasuresAgain) {
    editor.SetText("abc");
    auto style = std::make_shared<cFontStyle>();
    style->SetToDefault();
    style->SetFontSize(30);
    const int fonts = surface.FontsApplied;
    editor.SetFontStyle(style);
    EXPECT_EQ(editor.GetFontStyle(), style);
    EXPECT_EQ(surface.FontsApplied, fonts + 1);
}

TEST_F(TextEditorModelTest, OffsetToPointWalksTheRows) {
    editor.SetText("abc\ndef");
    int32_t x = -1, y = -1;
    EXPECT_TRUE(editor.OffsetToPoint(5, x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    EXPECT_TRUE(editor.OffsetToPoint(3, x, y));
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(editor.OffsetToPoint(99, x, y)); // past every row: the last row's width
    EXPECT_EQ(y, 20);
    editor.SetText("");
    EXPECT_TRUE(editor.OffsetToPoint(0, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(TextEditorModelTest, YieldTimeNeverCancels) {
    EXPECT_TRUE(editor.YieldTime(0));
    EXPECT_TRUE(editor.YieldTime(123456));
}
