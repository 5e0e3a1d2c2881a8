// The editor on text in several scripts, as a user reads and moves through it: cells are
// grapheme clusters, the caret and the selection step over them, and each row looks like Qt's
// own shaped rendering of the same text in the same font.
#include "ui/editor/control/EditorTestSupport.h"
#include "ui/editor/control/cTextEditor.h"

#include "app/values/cFontStyle.h"
#include "ui/fonts/FontStyles.h"

#include <QInputMethodEvent>
#include <QPainter>
#include <QTest>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

class ScriptEditor : private editortest::OwnBuffer, public cTextEditor {
public:
    ScriptEditor() : cTextEditor(Text) {
        auto style = std::make_shared<cFontStyle>();
        style->SetToDefault();
        style->SetFontName("DejaVu Sans");
        SetFontStyle(style);
        resize(600, 60);
        show();
    }
    using cTextEditor::Layout;
    using cTextEditor::Offscreen;

    std::vector<int32_t> cellStarts() const {
        std::vector<int32_t> starts;
        for (const cTECell& cell : Layout.Rows.front()->Cells)
            starts.push_back(cell.Offset);
        return starts;
    }
    // The row as the editor draws it, and as QTextLayout alone draws the same text.
    QImage row() const {
        return Offscreen.copy(0, 0, 400, Layout.GetRowHeight() + Layout.VCushion);
    }
    // Qt's x of the character at the UTF-16 index in its own layout of text.
    static qreal referenceX(const QString& text, const QFont& font, qsizetype index) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setNumColumns(int(text.size()));
        layout.endLayout();
        return line.cursorToX(int(index));
    }
    QImage reference(const QString& text) const {
        QImage image(row().size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(GetBackColor());
        QPainter g(&image);
        QTextLayout layout(text, usedFont(), const_cast<ScriptEditor*>(this));
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(Qt::LayoutDirectionAuto);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setNumColumns(int(text.size()));
        layout.endLayout();
        g.setPen(GetForeColor());
        layout.draw(&g, QPointF(Layout.HCushion, Layout.VCushion));
        return image;
    }
    QFont usedFont() const {
        QFont used;
        FontStyles::Use(*GetFontStyle(), used);
        return used;
    }
};

// Ink that one picture has and the other lacks, in pixels, comparing the strip of a from x
// with the strip of b from bx, width wide, b moved by up to two pixels either way (a baseline or
// an advance rounded differently): a glyph drawn in the wrong place, order or form still shows
// as many such pixels.
int inkDifference(const QImage& a, int x, const QImage& b, int bx, int width) {
    int least = INT_MAX;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int differing = 0;
            for (int y = 2; y + 2 < a.height(); ++y)
                for (int i = 0; i < width; ++i) {
                    const int bxi = bx + i + dx;
                    const QRgb other =
                        bxi >= 0 && bxi < b.width() ? b.pixel(bxi, y + dy) : qRgb(255, 255, 255);
                    if (std::abs(qGray(a.pixel(x + i, y)) - qGray(other)) > 96)
                        ++differing;
                }
            least = std::min(least, differing);
        }
    return least;
}

int ink(const QImage& image) {
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++pixels;
    return pixels;
}

struct Script {
    const char* name;
    const char* text;
    std::vector<int32_t> cells; // each cell's first byte; the text's size ends the last
    int32_t size;
    bool rightToLeft = false; // reading forward is moving left on the screen
};

const Script kScripts[] = {
    {"Latin with combining marks",
     "e\xCC\x81"
     "a\xCC\x88o",
     {0, 3, 6},
     7},
    {"Hebrew with a vowel point",
     "\xD7\xA9\xD6\xB8\xD7\x9C\xD7\x95\xD7\x9D",
     {0, 4, 6, 8},
     10,
     true},
    {"Arabic", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", {0, 2, 4, 6}, 8, true},
    {"Devanagari with vowel signs",
     "\xE0\xA4\x95\xE0\xA4\xBF\xE0\xA4\xA4\xE0\xA4\xBE\xE0\xA4\xAC",
     {0, 6, 12},
     15},
    {"emoji with a modifier and a ZWJ family",
     "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
     "\xF0\x9F\x91\xA7",
     {0, 8},
     26},
    {"CJK", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", {0, 3, 6}, 9},
};

} // namespace

TEST(TextEditorScripts, CellsAreClustersAndTheCaretAndSelectionStepOverThem) {
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.name);
        ScriptEditor editor;
        editor.SetText(script.text);
        editor.SetSelection(0, 0, false, false);
        EXPECT_EQ(editor.cellStarts(), script.cells);
        editor.setFocus();
        const Qt::Key forward = script.rightToLeft ? Qt::Key_Left : Qt::Key_Right;
        const Qt::Key back = script.rightToLeft ? Qt::Key_Right : Qt::Key_Left;
        std::vector<int32_t> stops;
        for (size_t i = 0; i < script.cells.size(); ++i) {
            QTest::keyClick(&editor, forward);
            stops.push_back(editor.GetSelection().Start);
        }
        std::vector<int32_t> expected(script.cells.begin() + 1, script.cells.end());
        expected.push_back(script.size);
        EXPECT_EQ(stops, expected) << "forward";
        QTest::keyClick(&editor, back);
        EXPECT_EQ(editor.GetSelection().Start, script.cells.back()) << "back";
        QTest::keyClick(&editor, Qt::Key_Home);
        QTest::keyClick(&editor, forward, Qt::ShiftModifier);
        EXPECT_EQ(editor.GetSelection().Finish,
                  script.cells.size() > 1 ? script.cells[1] : script.size)
            << "Shift with the forward arrow selects the whole first cluster";
        // A selection set inside a cluster widens to the whole cluster; a caret moves to its start.
        editor.SetSelection(1, 1, false, false);
        EXPECT_EQ(editor.GetSelection().Start, 0);
        QTest::keyClick(&editor, Qt::Key_Delete);
        EXPECT_EQ(editor.GetTextByteSize(),
                  script.size - (script.cells.size() > 1 ? script.cells[1] : script.size))
            << "Delete takes the whole cluster";
    }
}

// Each row matches Qt's shaped rendering of its text: the same glyphs in the same order and
// forms, within a few pixels of antialiasing and rounding.
TEST(TextEditorScripts, RowsLookLikeQtsShapedText) {
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.name);
        ScriptEditor editor;
        editor.SetText(script.text);
        editor.SetSelection(0, 0, false, false);
        const QImage drawn = editor.row();
        const QImage reference = editor.reference(QString::fromUtf8(script.text));
        const int total = ink(reference);
        ASSERT_GT(total, 0);
        const cTERow& row = *editor.Layout.Rows.front();
        int difference = 0;
        if (row.IsShaped()) {
            difference = inkDifference(drawn, 0, reference, 0, drawn.width() - 4);
        } else {
            // Cell by cell: whole-pixel advances may drift from Qt's by a pixel per cell.
            const QString text = QString::fromUtf8(script.text);
            for (const cTECell& cell : row.Cells) {
                const qsizetype index = QString::fromUtf8(script.text, cell.Offset).size();
                const int bx = qRound(ScriptEditor::referenceX(text, editor.usedFont(), index));
                difference +=
                    inkDifference(drawn, editor.Layout.HCushion + row.GetOffsetX(cell.Offset),
                                  reference, editor.Layout.HCushion + bx, cell.Width);
            }
        }
        EXPECT_LE(difference, total / 6) << "ink " << ink(drawn) << " against " << total;
    }
}

// A click lands on the character under the pointer, also in a right-to-left row, whose first
// character stands at its right end.
TEST(TextEditorScripts, AClickInARightToLeftRowLandsOnTheCharacterUnderThePointer) {
    ScriptEditor editor;
    editor.SetText("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"); // four Hebrew letters, two bytes each
    const cTERow& row = *editor.Layout.Rows.front();
    ASSERT_TRUE(row.IsShaped());
    const int32_t width = row.GetCellsWidth();
    const int32_t y = editor.Layout.VCushion + 3;
    // Just inside the right edge: before the first letter; just inside the left: after the last.
    QTest::mouseClick(&editor, Qt::LeftButton, {}, QPoint(editor.Layout.HCushion + width - 1, y));
    EXPECT_EQ(editor.GetSelection().Start, 0);
    QTest::mouseClick(&editor, Qt::LeftButton, {}, QPoint(editor.Layout.HCushion + 1, y));
    EXPECT_EQ(editor.GetSelection().Start, 8);
    // The caret after the first letter stands left of it.
    EXPECT_LT(row.GetOffsetX(2), row.GetOffsetX(0));
}

// Left and Right on a right-to-left line move the caret to the next place on the screen, as Qt's
// text controls do with visual moves: across the Hebrew words and the number run inside them,
// each press moves it the same way, and every place between characters is passed once. Shift
// selects what the caret passes; a left-to-right line keeps its logical steps.
TEST(TextEditorScripts, ArrowsFollowTheScreenOnARightToLeftLine) {
    ScriptEditor editor;
    const std::string line =
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D 42!";
    editor.SetText(line);
    editor.setFocus();
    const int32_t size = editor.GetTextByteSize();
    const auto caretX = [&] {
        return static_cast<QWidget&>(editor)
            .inputMethodQuery(Qt::ImCursorRectangle)
            .toRect()
            .left();
    };
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "Right from the end, at the left edge" : "Left from the start");
        const int32_t from = right ? size : 0;
        editor.SetSelection(from, from, false, false);
        std::set<int32_t> passed{from};
        int x = caretX();
        for (int press = 0; press < 13; ++press) {
            QTest::keyClick(&editor, right ? Qt::Key_Right : Qt::Key_Left);
            const int now = caretX();
            EXPECT_TRUE(right ? now > x : now < x)
                << "press " << press << ": " << x << " to " << now;
            x = now;
            passed.insert(editor.GetSelection().Start);
        }
        EXPECT_EQ(passed.size(), 14u) << "13 characters, 14 places";
    }
    editor.SetSelection(0, 0, false, false);
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(&editor, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(editor.GetSelectedText(), line.substr(0, 6)) << "the first three letters";
    QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor.GetSelectedText(), line.substr(0, 4));
    // Left and Right leave a selection from its end on that side of the screen: the first two
    // letters stand right of the caret after them.
    QTest::keyClick(&editor, Qt::Key_Left);
    EXPECT_EQ(editor.GetSelection().Start, 6) << "one letter left of the selection";
    editor.SetSelection(0, 4, false, false);
    QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_EQ(editor.GetSelection().Start, 0) << "at the line's right end";

    editor.SetText("abc");
    editor.SetSelection(0, 0, false, false);
    QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_EQ(editor.GetSelection().Start, 1);
    QTest::keyClick(&editor, Qt::Key_Left);
    EXPECT_EQ(editor.GetSelection().Start, 0);
}
