#include "ui/editor/control/TextEditorModel.h"

#include "ui/editor/control/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using editortest::blockOf;
using editortest::FakeSurface;
using editortest::ModelProbe;

namespace {

class ScrollProbe : public ModelProbe {
public:
    using ModelProbe::ModelProbe;
    using TextEditorModel::ScrollIntoViewH;
    using TextEditorModel::VScrollBar;
    int32_t top() const { return Layout.DisplayOffset; }
};

class ScrollingTest : public ::testing::Test {
protected:
    void open(const std::string& text) {
        editor.SetTextBlock(blockOf(text), false, 0, 0);
        surface.Redraws = 0;
        surface.Scrolled.clear();
    }
    FakeSurface surface;
    ScrollProbe editor{surface};
};

// Lines of nine letters and a line break; each is one row (nine cells of 10 px fit 96 px).
std::string lines(int count, const char* lineBreak = "\n") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(9, char('a' + i % 26)) + lineBreak;
    return text;
}

} // namespace

TEST_F(ScrollingTest, AnEmptyTextDoesNotScroll) {
    cChildScrollBar bar(Qt::Vertical);
    editor.VScrollBar = &bar;
    open("");
    EXPECT_EQ(bar.maximum(), 0);
    editor.ScrollLineDown();
    editor.ScrollPageDown();
    editor.ScrollPageUp();
    editor.ScrollLineUp();
    editor.ScrollLinesDown(3);
    EXPECT_EQ(editor.top(), 0);
    editor.ScrollEndDocument(true);
    EXPECT_EQ(editor.GetSelection().Start, 0);
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(ScrollingTest, TheVerticalBarCountsBytesAndIsSetSilently) {
    cChildScrollBar bar(Qt::Vertical);
    QSignalSpy changes(&bar, &QScrollBar::valueChanged);
    editor.VScrollBar = &bar;
    open(lines(100));
    // The range ends where the last page (19 lines and the empty row) begins, and a page is the
    // bytes that page shows.
    EXPECT_EQ(bar.maximum(), 810);
    EXPECT_EQ(bar.pageStep(), 190);
    editor.ScrollToOffset(505, true);
    EXPECT_EQ(editor.top(), 500) << "the row that holds the offset comes first";
    EXPECT_EQ(bar.value(), 500);
    EXPECT_EQ(bar.OldValue, 500);
    editor.ScrollLineDown();
    EXPECT_EQ(bar.value(), 510);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(ScrollingTest, PagesMoveTheRowsTheViewShows) {
    open(lines(100));
    const int32_t rows = editor.Layout.GetMaxDisplayRows(); // 20
    editor.ScrollPageDown();
    EXPECT_EQ(editor.top(), (rows - 2) * 10) << "the last two rows stay in view";
    editor.ScrollPageUp();
    EXPECT_EQ(editor.top(), 0);
}

TEST_F(ScrollingTest, PageUpPassesTwoLoneLineBreaksPerRow) {
    open("abc\n" + std::string(200, '\n'));
    editor.ScrollToOffset(150, true);
    ASSERT_EQ(editor.top(), 150);
    editor.ScrollPageUp();
    EXPECT_EQ(editor.top(), 150 - 2 * editor.Layout.GetMaxDisplayRows());
}

TEST_F(ScrollingTest, ThreeWheelRowsAreThreeStepsAndOneLayout) {
    open(lines(100));
    EXPECT_TRUE(editor.Event_MouseWheel(0, 0, 0, 3));
    EXPECT_EQ(surface.Scrolled, (std::vector<int32_t>{10, 10, 10}));
    EXPECT_EQ(surface.Redraws, 1);
    EXPECT_EQ(editor.top(), 30);
    EXPECT_TRUE(editor.DoPaintEvents);
    EXPECT_TRUE(surface.Blinking);
    editor.Event_MouseWheel(0, 0, 0, -3);
    EXPECT_EQ(editor.top(), 0);
    EXPECT_EQ(surface.Scrolled.size(), 6u);
}

TEST_F(ScrollingTest, DirectStepsDownStopAtTheLastRows) {
    open(lines(3));
    editor.ScrollLinesDown(10);
    // The last row of text and the empty row after it remain.
    EXPECT_EQ(editor.RowTexts(), (std::vector<std::string>{std::string(9, 'c') + "\n", ""}));
    editor.ScrollLineDown();
    EXPECT_EQ(editor.top(), 20) << "an offscreen step stops at the empty row";
}

TEST_F(ScrollingTest, AHorizontalWheelTurnWhileWrappingLeavesHScroll) {
    open(lines(3));
    editor.Event_MouseWheel(0, 0, 40, 0);
    EXPECT_EQ(editor.GetHScroll(), 0);
    editor.SetWrapText(false);
    editor.Event_MouseWheel(0, 0, 40, 0);
    EXPECT_EQ(editor.GetHScroll(), 40);
}

TEST_F(ScrollingTest, SetHScrollKeepsItsRange) {
    open(lines(3));
    editor.SetWrapText(false);
    editor.SetHScroll(5000);
    EXPECT_EQ(editor.GetHScroll(), 2000 - surface.Width);
    editor.SetHScroll(-4);
    EXPECT_EQ(editor.GetHScroll(), 0);
    editor.ScrollPageLeft();
    EXPECT_EQ(editor.GetHScroll(), 0);
    editor.ScrollPageRight();
    EXPECT_EQ(editor.GetHScroll(), surface.Width - 20);
    editor.ScrollColumnRight();
    EXPECT_EQ(editor.GetHScroll(), surface.Width - 20 + 10) << "one M wide";
}

TEST_F(ScrollingTest, ScrollIntoViewHKeepsThirtyPixelsOnTheRight) {
    surface.Width = 100;
    open(std::string(150, 'x'));
    editor.SetWrapText(false);
    // The caret before offset 7 stands at x 70 = HScroll + width - 30: in view.
    EXPECT_FALSE(editor.ScrollIntoViewH(7));
    // Before offset 8 it stands at 80, one column further: HScroll becomes 80 - 30.
    EXPECT_TRUE(editor.ScrollIntoViewH(8));
    EXPECT_EQ(editor.GetHScroll(), 50);
    EXPECT_TRUE(editor.ScrollIntoViewH(1));
    EXPECT_EQ(editor.GetHScroll(), 0);
}

TEST_F(ScrollingTest, AnOffsetInTheCutLastRowScrollsOneRowAnotherJumps) {
    surface.Height = 195; // 20 rows, the last cut by the bottom edge
    open(lines(100));
    EXPECT_TRUE(editor.ScrollIntoView(195));
    EXPECT_EQ(editor.top(), 10);
    EXPECT_FALSE(editor.ScrollIntoView(100));
    EXPECT_TRUE(editor.ScrollIntoView(215 + 10));
    EXPECT_EQ(editor.top(), 220);
}

// Scrolling up finds each row above as a jump does, also where a CR LF pair or an anchor lies
// right above the first row, so the rows are those laid out from the row that holds the byte
// above the first row.
TEST_F(ScrollingTest, ScrollingUpThroughCrLfLinesShowsTheRowsOfAJump) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += std::string(size_t(3 + i % 13), char('a' + i % 26)) + "\r\n";
    FakeSurface jumpSurface;
    ScrollProbe jump{jumpSurface};
    for (ScrollProbe* probe : {&editor, &jump}) {
        probe->Layout.BackSearch = 16;
        probe->SetTextBlock(blockOf(text), false, 0, 0);
    }
    editor.ScrollEndDocument(false);
    int steps = 0;
    while (editor.top() > 0 && steps++ < 200) {
        jump.Reset(editor.top() - 1, false, true, false);
        if (steps % 2)
            editor.ScrollLineUp();
        else
            editor.ScrollLinesUp(1);
        ASSERT_EQ(editor.RowTexts(), jump.RowTexts()) << "first row at " << editor.top();
        ASSERT_NE(editor.RowTexts().front().front(), '\n');
    }
    EXPECT_EQ(editor.top(), 0);
}

TEST_F(ScrollingTest, RowEndsMoveTheCaret) {
    open("abc\r\ndef ghi jkl mno\n");
    editor.SetSelection(1, 1, false, false);
    editor.ScrollEndLine(true);
    EXPECT_EQ(editor.GetSelection().Start, 3) << "before the CR";
    editor.ScrollHomeLine(true);
    EXPECT_EQ(editor.GetSelection().Start, 0);
    // "def ghi " wraps after its space; its end is the next row's start, shown on the upper row.
    editor.SetSelection(6, 6, false, false);
    editor.ScrollEndLine(true);
    EXPECT_EQ(editor.GetSelection().Start, 13);
    EXPECT_TRUE(editor.CursorTop);
    // On the empty row after the text Home and End stay at the end.
    const int32_t size = editor.GetTextByteSize();
    editor.SetSelection(size, size, false, false);
    editor.CursorTop = false;
    editor.ScrollHomeLine(true);
    EXPECT_EQ(editor.GetSelection().Start, size);
    editor.ScrollEndLine(true);
    EXPECT_EQ(editor.GetSelection().Start, size);
}

// A jump near the end (Ctrl+End, the thumb at the bottom, an offset in the last page) shows a
// whole page of rows that ends with the last row, the empty row after the text included; a text
// shorter than a page stays at its start. The bar's thumb is at the bottom exactly then: the
// bar's maximum is that page's first row, and the thumb dragged there shows the same page.
TEST_F(ScrollingTest, AJumpNearTheEndShowsTheLastPageWhole) {
    std::string wrapped;
    for (int i = 0; i < 40; ++i)
        wrapped += "abc def ghi jk\n"; // two rows a line: "abc def " and "ghi jk\n"
    struct Case {
        const char* name;
        std::string text;
        int32_t offset;
        int32_t top;
    } cases[] = {
        {"the end after a final line break", lines(100), 1000, 810},
        {"the end without a final line break", lines(100) + "tail", 1004, 820},
        {"an offset in the last page", lines(100), 905, 810},
        {"an offset above the last page", lines(100), 805, 800},
        {"a text shorter than a page", lines(5), 50, 0},
        {"CR LF lines", lines(100, "\r\n"), 1100, 891},
        {"wrapped lines", wrapped, 600, 30 * 15 + 8},
    };
    cChildScrollBar bar(Qt::Vertical);
    editor.VScrollBar = &bar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.text);
        editor.ScrollToOffset(c.offset, true);
        EXPECT_EQ(editor.top(), c.top);
        const int32_t size = editor.GetTextByteSize();
        if (c.top > 0) {
            EXPECT_EQ(editor.Layout.Rows.size(), 20u) << "a whole page";
            EXPECT_EQ(editor.Layout.GetLastDisplayFinish(size), size);
        }
        if (c.offset == size) {
            EXPECT_EQ(bar.maximum(), c.top);
            EXPECT_EQ(bar.value(), bar.maximum()) << "the thumb at the bottom";
            EXPECT_EQ(bar.pageStep(), std::max(size - c.top, 1));
        }
        editor.ScrollToOffset(0, true);
        editor.ScrollToOffset(bar.maximum(), true);
        EXPECT_EQ(editor.top(), bar.maximum()) << "the thumb dragged to the bottom";
        EXPECT_EQ(editor.Layout.GetLastDisplayFinish(size), size);
    }
    open(lines(100));
    editor.SetSelection(1000, 1000, true, false);
    EXPECT_EQ(editor.top(), 810) << "the caret at the end";
    EXPECT_EQ(bar.value(), bar.maximum());
}
