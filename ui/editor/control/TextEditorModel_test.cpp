#include "common/ClipboardTestSupport.h"
#include "ui/editor/control/TextEditorModel.h"

#include "app/values/cFontStyle.h"
#include "common/ClipboardFunctions.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/control/EditorTestSupport.h"

#include <gtest/gtest.h>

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

TEST_F(TextEditorModelTest, ANewControlHoldsAnEmptyBlock) {
    EXPECT_EQ(editor.GetTextByteSize(), 0);
    EXPECT_EQ(editor.GetText(0, 10), "");
    ASSERT_NE(editor.GetTextBlock(false), nullptr);
    EXPECT_EQ(editor.GetTextBlock(false)->GetSize(), 0);
    EXPECT_EQ(editor.GetTextBlock(0, 10), nullptr);
    expectSelection(selection(), 0, 0);
    EXPECT_EQ(editor.GetLineBreak(), "\n");
    EXPECT_TRUE(editor.GetWrapText());
    EXPECT_EQ(editor.GetFontStyle()->GetFontName(), "System");
    EXPECT_EQ(editor.GetFontStyle()->GetFontSize(), 12);
    EXPECT_EQ(editor.GetAlignment(), 0);
    EXPECT_EQ(editor.GetHScroll(), 0);
}

TEST_F(TextEditorModelTest, TheBlockMovesAndIsSharedNeverCopied) {
    auto block = blockOf("hello world");
    editor.SetTextBlock(block, false, 2, 5);
    EXPECT_EQ(editor.GetTextBlock(false), block);
    auto copy = editor.GetTextBlock(true);
    EXPECT_NE(copy, block);
    EXPECT_EQ(copy->GetText(0, 0), "hello world");

    auto out = editor.ExchangeTextBlock(nullptr);
    EXPECT_EQ(out, block);
    EXPECT_EQ(block.use_count(), 2); // the test's two references; the control keeps none
    EXPECT_EQ(editor.GetTextByteSize(), 0);
    EXPECT_EQ(editor.GetTextBlock(false), nullptr);
    EXPECT_EQ(editor.GetTextBlock(0, 5), nullptr);
    EXPECT_EQ(editor.GetText(0, 5), "");
    EXPECT_EQ(editor.GetSelectedText(), "");
    expectSelection(selection(), 2, 5);

    // Edits do nothing without a block.
    FakeSystemClipboard system;
    system.text = "pasted";
    ClipboardFunctions::SetClipboardText("pasted", false);
    editor.PasteText();
    editor.ClearSelectedText();
    editor.CutSelectedText();
    editor.InsertText("x", 0, 0, true, true);
    EXPECT_EQ(block->GetText(0, 0), "hello world");
    expectSelection(selection(), 2, 5);
    EXPECT_EQ(editor.GetTextBlock(false), nullptr);

    auto back = blockOf("other");
    EXPECT_EQ(editor.ExchangeTextBlock(back), nullptr);
    expectSelection(selection(), 0, 0);
    EXPECT_EQ(editor.Layout.DisplayOffset, 0);
    EXPECT_EQ(editor.ExchangeTextBlock(block), back);
}

TEST_F(TextEditorModelTest, SetTextBlockTakesTheSelectionOnlyWhenBothOffsetsAreGiven) {
    editor.SetTextBlock(blockOf("0123456789"), false, -1, 4);
    expectSelection(selection(), 0, 0);
    editor.SetTextBlock(blockOf("0123456789"), false, 3, 6);
    expectSelection(selection(), 3, 6);
    editor.SetTextBlock(blockOf(lines(30)), true, 100, 120);
    expectSelection(selection(), 100, 120);
}

TEST_F(TextEditorModelTest, OffsetsAreClampedOrderedAndMovedToCharacterStarts) {
    // "a", e-acute (bytes 1 and 2), "b", a euro sign (bytes 4 to 6), "c".
    const std::string original = "a\xC3\xA9"
                                 "b\xE2\x82\xAC"
                                 "c";
    editor.SetTextBlock(blockOf(original), false, 2, 5);
    expectSelection(selection(), 1, 4);
    editor.SetTextBlock(blockOf(original), false, 99, 6);
    expectSelection(selection(), 4, 8);
    struct Case {
        int32_t start;
        int32_t finish;
        std::string expected;
    };
    const Case cases[] = {
        {5, 5, ""},
        {-3, 2, "a"},
        {2, 3, "\xC3\xA9"},
        {6, 5, ""},
        {0, 99, original},
        {8, 3,
         "b\xE2\x82\xAC"
         "c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor.GetText(c.start, c.finish), c.expected) << c.start << " " << c.finish;
    EXPECT_EQ(editor.GetTextBlock(-3, 99)->GetText(0, 0), original);
    EXPECT_EQ(editor.GetTextBlock(7, 7), nullptr);
    EXPECT_EQ(editor.GetTextBlock(5, 6), nullptr); // both inside the euro sign
    editor.InsertText("x", 2, 2, false, true);
    EXPECT_EQ(editor.GetText(0, 4), "ax\xC3\xA9");
    editor.InsertText("", 6, 6, false, true); // inside the euro sign: nothing
    editor.InsertText("", 4, 6, false, true); // ends inside the euro sign: deletes "b"
    EXPECT_EQ(text(), "ax\xC3\xA9\xE2\x82\xAC"
                      "c");
}

TEST_F(TextEditorModelTest, InsertionsMoveTheSelection) {
    editor.SetText("0123456789");
    editor.SetTextBlock(editor.GetTextBlock(false), false, 4, 4);
    editor.InsertText("abc", -1, -1, true, true);
    EXPECT_EQ(text(), "0123abc456789");
    expectSelection(selection(), 7, 7);

    editor.SetTextBlock(editor.GetTextBlock(false), false, 2, 5);
    editor.InsertText("XY", -1, -1, true, true);
    EXPECT_EQ(text(), "01XYbc456789");
    expectSelection(selection(), 2, 4);

    editor.SetTextBlock(editor.GetTextBlock(false), false, 6, 6);
    editor.InsertText("", 4, 6, false, true); // Backspace over two bytes
    expectSelection(selection(), 4, 4);
    editor.InsertText("", 4, 5, false, true); // Delete of one byte
    expectSelection(selection(), 4, 4);
    EXPECT_EQ(text(), "01XY56789");

    // -1 for only one end stands for the whole selection; an empty block deletes it.
    editor.SetTextBlock(editor.GetTextBlock(false), false, 0, 2);
    osMemoryBlock empty(0, false);
    editor.InsertTextBlock(empty, -1, 7, false, true);
    EXPECT_EQ(text(), "XY56789");
    expectSelection(selection(), 0, 0);

    // Without adjustSelection the selection keeps its values.
    editor.SetTextBlock(editor.GetTextBlock(false), false, 1, 2);
    editor.InsertText("ab", 0, 0, true, false);
    expectSelection(selection(), 1, 2);
}

TEST_F(TextEditorModelTest, AdjustSelectionFollowsAReplacement) {
    editor.SetText(lines(3));
    struct Case {
        int32_t selStart, selFinish, start, finish, delta, newStart, newFinish;
    };
    const Case cases[] = {
        {2, 4, 5, 7, 3, 2, 4},   // wholly before
        {8, 9, 5, 7, 3, 11, 12}, // wholly after
        {4, 6, 5, 7, -1, 4, 6},  // overlapping
        {2, 5, 5, 7, 2, 2, 9},   // touching at its end: grows over the edit
        {5, 5, 5, 5, 4, 9, 9},   // a caret at the insertion point ends after the text
    };
    for (const Case& c : cases) {
        editor.SetTextBlock(editor.GetTextBlock(false), false, c.selStart, c.selFinish);
        editor.AdjustSelection(c.start, c.finish, c.delta);
        expectSelection(selection(), c.newStart, c.newFinish);
    }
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

TEST_F(TextEditorModelTest, ClearingTheSelectionLeavesACaretAtItsStart) {
    editor.SetText("0123456789");
    editor.SetTextBlock(editor.GetTextBlock(false), false, 3, 6);
    editor.ClearSelectedText();
    EXPECT_EQ(text(), "0126789");
    expectSelection(selection(), 3, 3);
    editor.ClearSelectedText(); // empty selection: nothing
    EXPECT_EQ(text(), "0126789");
}

TEST_F(TextEditorModelTest, ClipboardCommands) {
    FakeSystemClipboard system;
    editor.SetText("0123456789");
    ClipboardFunctions::SetClipboardText("before", false);
    editor.CopySelectedText(); // empty selection: both clipboards unchanged
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "before");
    EXPECT_FALSE(system.text);

    editor.SetTextBlock(editor.GetTextBlock(false), false, 2, 5);
    editor.CopySelectedText();
    EXPECT_EQ(system.text, "234");
    editor.CutSelectedText();
    EXPECT_EQ(text(), "0156789");
    expectSelection(selection(), 2, 2);

    // PasteText needs text on the system clipboard, but takes the program's copy.
    system.text.reset();
    ClipboardFunctions::SetClipboardText("abc", false);
    editor.PasteText();
    EXPECT_EQ(text(), "0156789");
    system.text = "ignored";
    editor.PasteText();
    EXPECT_EQ(text(), "01abc56789");
    expectSelection(selection(), 5, 5);
    editor.SetTextBlock(editor.GetTextBlock(false), false, 0, 2);
    editor.PasteText();
    EXPECT_EQ(text(), "abcabc56789");
    expectSelection(selection(), 0, 3);
}

TEST_F(TextEditorModelTest, EditsOfABlockThatIsNotFreeRaiseErrorTwoAndChangeNothing) {
    editor.SetText("0123456789");
    editor.SetTextBlock(editor.GetTextBlock(false), false, 2, 4);
    auto block = editor.GetTextBlock(false);
    block->Lock();
    for (auto edit : {+[](ModelProbe& e) { e.InsertText("x", 0, 0, true, true); },
                      +[](ModelProbe& e) { e.ClearSelectedText(); },
                      +[](ModelProbe& e) { e.CutSelectedText(); }}) {
        try {
            edit(editor);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeException& error) {
            EXPECT_EQ(error.ErrorNumber, 2);
        }
    }
    block->Unlock();
    EXPECT_EQ(text(), "0123456789");
    expectSelection(selection(), 2, 4);
}

TEST_F(TextEditorModelTest, LineBreaksOfAtMostTwoCharacters) {
    editor.SetLineBreak("");
    EXPECT_EQ(editor.GetLineBreak(), "");
    editor.SetLineBreak("\r\n");
    editor.SetLineBreak("\r\n\r");
    EXPECT_EQ(editor.GetLineBreak(), "\r\n");
    editor.SetLineBreak("\xE2\x80\xA8\xE2\x80\xA9"); // two characters of three bytes
    EXPECT_EQ(editor.GetLineBreak(), "\xE2\x80\xA8\xE2\x80\xA9");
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

TEST(cPoint, LengthMayBeNegative) {
    EXPECT_EQ(cPoint(9, 4).GetLength(), -5);
    EXPECT_EQ(cPoint().GetLength(), 0);
}

TEST_F(TextEditorModelTest, YieldTimeNeverCancels) {
    EXPECT_TRUE(editor.YieldTime(0));
    EXPECT_TRUE(editor.YieldTime(123456));
}
