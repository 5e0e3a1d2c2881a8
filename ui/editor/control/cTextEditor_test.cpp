/*
 * Checks what the control draws, mostly by reading single pixels of a grabbed picture or of the
 * offscreen image that the control keeps. Expected places are computed from the character width,
 * the row height and the cushion, so they follow the font. The caret is tested both as pixels and
 * through IsCursorOnScreen(), with focus events and blinker actions delivered by hand. The later
 * tests cover when the offscreen image is laid out again, kept or redrawn by one row.
 */
#include "ui/editor/control/cTextEditor.h"

#include "app/values/cFontStyle.h"
#include "ui/editor/control/EditorTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QPixmap>
#include <gtest/gtest.h>
#include <vector>

using editortest::blockOf;

namespace {

// The widget with the parts the tests look into.
class EditorProbe : private editortest::OwnBuffer, public cTextEditor {
public:
    // The probe is not shown: grab() and the offscreen image need no visible window. The
    // monospaced font makes column n start n character widths along.
    EditorProbe() : cTextEditor(Text) {
        auto style = std::make_shared<cFontStyle>();
        style->SetToDefault();
        style->SetFontName("DejaVu Sans Mono");
        SetFontStyle(style);
        resize(300, 120);
    }
    using cTextEditor::Layout;
    using cTextEditor::Offscreen;
    using cTextEditor::RedrawRow;
    using cTextEditor::Reset;

    int32_t charWidth() { return Layout.GetCharWidth('a'); }
    int32_t rowHeight() const { return Layout.GetRowHeight(); }
    // The event is sent directly, so the tests do not depend on the desktop giving a window the
    // focus.
    void focus(bool in) {
        QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut);
        QApplication::sendEvent(this, &event);
    }
};

// Keeps a picture of the control where a person can look at it.
QImage shot(QWidget& widget, const char* name) {
    const QString folder = QDir::temp().filePath("vorlane-editor-shots");
    QDir().mkpath(folder);
    QImage image = widget.grab().toImage();
    image.save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
    return image;
}

// Only the colour is compared, which tells a caret from the white ground but not from a black
// glyph pixel, so the point has to lie clear of the letters.
bool isCaret(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == QColor(Qt::black);
}

} // namespace

TEST(cTextEditor, SelectedCellsShowTheHighlight) {
    EditorProbe editor;
    editor.SetTextBlock(blockOf("Hello, selected world\nsecond\tline \xC3\xA9\xE2\x82\xAC\n"),
                        false, 7, 15);
    const QImage image = shot(editor, "selection");
    // Cells begin at x = 2, so 2 + 7 * w + 1 is just inside the cell of byte 7, the first letter
    // of "selected".
    const int32_t w = editor.charWidth();
    const int32_t top = editor.GetVCushion();
    // Inside "selected" the background is the highlight; left of it, white.
    EXPECT_EQ(image.pixelColor(2 + 7 * w + 1, top + 1), editor.GetHiliteBackColor());
    EXPECT_EQ(image.pixelColor(2 + 1 * w + 1, top + 1), QColor(Qt::white));
    // No caret with a selection.
    editor.CursorEnableBlink(true);
    EXPECT_FALSE(editor.IsCursorOnScreen());
}

// Each byte that begins no well-formed character is a cell of its own, drawn as the
// replacement character: a stray continuation byte, a truncated lead, an overlong form's bytes.
TEST(cTextEditor, EveryIllFormedByteIsDrawnAsACellOfItsOwn) {
    EditorProbe editor;
    // Only Rows[0] is examined below, so the whole text has to fit in one row.
    editor.resize(420, 60);
    // The literal is split because the "c" after the first escape would be read as another hex
    // digit.
    const std::string text = "ab\x80"
                             "cd \xC3 x\xE0\x80\xAFy caf\xC3\xA9\xA9!";
    editor.SetTextBlock(blockOf(text), false, 0, 0);
    shot(editor, "ill-formed-bytes");
    ASSERT_FALSE(editor.Layout.Rows.empty());
    std::vector<int32_t> illFormed;
    // A well-formed character beyond ASCII has a cell longer than one byte, so a one-byte cell
    // holding 0x80 or more is an ill-formed byte.
    for (const cTECell& cell : editor.Layout.Rows[0]->Cells)
        if (cell.Length == 1 && uint8_t(text[size_t(cell.Offset)]) >= 0x80) {
            illFormed.push_back(cell.Offset);
            EXPECT_GT(cell.Width, 0) << cell.Offset;
            EXPECT_FALSE(cell.Image.isNull()) << cell.Offset;
            EXPECT_EQ(cell.Char, "\xEF\xBF\xBD") << cell.Offset; // U+FFFD
        }
    // Bytes 17 and 18 form a whole character and are missing from the list; the continuation byte
    // repeated at 19 belongs to nothing and is in it.
    EXPECT_EQ(illFormed, (std::vector<int32_t>{2, 6, 9, 10, 11, 19}));
}

TEST(cTextEditor, TheCaretOfAnEmptyTextStandsAtOneOne) {
    EditorProbe editor;
    editor.CursorEnableBlink(true);
    ASSERT_TRUE(editor.IsCursorOnScreen());
    const QImage image = shot(editor, "empty-caret");
    // The caret is one pixel wide at x = 1 and runs from y = 1 to the row height less one, so its
    // neighbours on both sides and below must stay clear.
    const int32_t height = editor.rowHeight() - 1;
    EXPECT_TRUE(isCaret(image, 1, 1));
    EXPECT_TRUE(isCaret(image, 1, height));
    EXPECT_FALSE(isCaret(image, 1, height + 1));
    EXPECT_FALSE(isCaret(image, 0, 1));
    EXPECT_FALSE(isCaret(image, 2, 1));
}

TEST(cTextEditor, ACaretAtTheRightEdgeIsDrawnOnePastItIsNot) {
    for (int32_t past : {0, 1}) {
        EditorProbe editor;
        // Without this the narrow control would wrap the 60 letters and move offset 20 to another
        // row.
        editor.SetWrapText(false);
        editor.SetTextBlock(blockOf(std::string(60, 'a')), false, 20, 20);
        const int32_t x = 20 * editor.charWidth() + 1;
        // With past = 0 the width equals the caret's x, and the caret still counts as on screen;
        // one pixel narrower, it does not.
        editor.resize(x - past, 120);
        editor.CursorDraw(true);
        EXPECT_EQ(editor.IsCursorOnScreen(), past == 0) << past;
    }
}

TEST(cTextEditor, LosingTheFocusErasesTheCaret) {
    EditorProbe editor;
    editor.SetTextBlock(blockOf("one\ntwo\n"), false, 5, 5);
    editor.focus(true);
    ASSERT_TRUE(editor.IsCursorOnScreen());
    EXPECT_TRUE(editor.GetCursorBlinker()->IsEnabled());
    // Offset 5 is the second letter of the second row: one character width along and one row down.
    const int32_t x = editor.charWidth() + 1;
    const int32_t y = editor.rowHeight() + 2;
    EXPECT_TRUE(isCaret(shot(editor, "caret-focused"), x, y));
    editor.focus(false);
    EXPECT_FALSE(editor.IsCursorOnScreen());
    EXPECT_FALSE(editor.GetCursorBlinker()->IsEnabled());
    EXPECT_FALSE(isCaret(shot(editor, "caret-unfocused"), x, y));
}

TEST(cTextEditor, TheBlinkWaitsUntilNextBlink) {
    EditorProbe editor;
    editor.focus(true);
    cTECursorBlinker& blinker = *editor.GetCursorBlinker();
    // NextBlink lies a minute ahead, so the action must leave the caret alone. Once that time has
    // passed, the next two actions turn it off and on again.
    blinker.NextBlink = cTECursorBlinker::Microseconds() + 60e6;
    blinker.Event_Action();
    EXPECT_TRUE(editor.IsCursorOnScreen());
    blinker.NextBlink = cTECursorBlinker::Microseconds() - 1;
    blinker.Event_Action();
    EXPECT_FALSE(editor.IsCursorOnScreen());
    blinker.Event_Action();
    EXPECT_TRUE(editor.IsCursorOnScreen());
}

TEST(cTextEditor, AResizeLaysOutFromTheSameFirstOffset) {
    EditorProbe editor;
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line " + std::to_string(i) + " of the text that wraps at narrow widths\n";
    editor.SetTextBlock(blockOf(text), false, -1, -1);
    editor.Reset(1000, false, true, false);
    const int32_t first = editor.Layout.DisplayOffset;
    // At offset 0 the check after the resize would prove nothing.
    ASSERT_GT(first, 0);
    shot(editor, "before-resize");
    const size_t rowsBefore = editor.Layout.Rows.size();
    editor.resize(150, 240);
    shot(editor, "after-resize");
    EXPECT_EQ(editor.Layout.DisplayOffset, first);
    EXPECT_GT(editor.Layout.Rows.size(), rowsBefore);
    EXPECT_EQ(editor.Offscreen.deviceIndependentSize(),
              QSizeF(150, std::max(240, editor.GetRowsHeight())));
}

TEST(cTextEditor, TheOffscreenPictureIsKeptWhileItsSizeHolds) {
    EditorProbe editor;
    editor.SetTextBlock(blockOf("abc"), false, -1, -1);
    // Equal addresses mean that Reset() drew into the same image instead of making a new one.
    // constBits() is used because bits() could detach the image and change the address itself.
    const uchar* pixels = editor.Offscreen.constBits();
    editor.Reset();
    EXPECT_EQ(editor.Offscreen.constBits(), pixels);
    editor.resize(editor.width() + 10, editor.height());
    editor.Reset();
    EXPECT_EQ(editor.Offscreen.deviceIndependentSize().width(), editor.width());
}

TEST(cTextEditor, RedrawRowDrawsOneRowAgain) {
    EditorProbe editor;
    editor.SetTextBlock(blockOf("abc\ndef\n"), false, -1, -1);
    const int32_t y = editor.GetVCushion() + 1;
    const int32_t x = 2 + editor.charWidth() / 2;
    EXPECT_EQ(editor.Offscreen.pixelColor(x, y), QColor(Qt::white));
    editor.SetBackColor(Qt::yellow);
    // The new colour reaches the picture only where a row is redrawn, so after row 1 the pixel in
    // row 0 must still be white.
    editor.RedrawRow(1, false);
    EXPECT_EQ(editor.Offscreen.pixelColor(x, y), QColor(Qt::white));
    editor.RedrawRow(0, false);
    // The glyph pictures keep the colour they were made with; the area around them follows.
    EXPECT_EQ(editor.Offscreen.pixelColor(editor.width() - 2, y), QColor(Qt::yellow));
    // The text has no row 7; the test passes if the call returns.
    editor.RedrawRow(7, false);
}

TEST(cTextEditor, WithoutABlockThePaintIsAnEmptyArea) {
    EditorProbe editor;
    editor.SetTextBlock(blockOf("some text"), false, -1, -1);
    editor.ExchangeTextBlock(nullptr);
    const QImage image = shot(editor, "no-block");
    // Samples every seventh pixel across the height where the first row's text stood.
    for (int x = 0; x < image.width(); x += 7)
        EXPECT_EQ(image.pixelColor(x, 8), QColor(Qt::white)) << x;
}
