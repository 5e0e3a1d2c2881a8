/*
 * Drives a cTextEditor with the events Qt would send it and checks what the user would then find:
 * the selection in byte offsets, the text, the first displayed offset and the history notices. The
 * mouse, key and input-method tests go in through the widget's event handlers, the scroll bar
 * tests through actions triggered on a bar. InputProbe sizes the control in columns and rows, so
 * that a point can be computed from a character's position. Where time matters, the tests supply
 * the timestamps, the clock or the button state themselves.
 */
#include "ui/editor/control/cTextEditor.h"

#include "app/values/cFontStyle.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/control/EditorTestSupport.h"
#include "ui/interfaces/iTextEditorHistory.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QTextCharFormat>
#include <gtest/gtest.h>

using editortest::blockOf;

namespace {

// The buffer's base is listed first because bases are built in that order and destroyed in
// reverse: Text has to exist before cTextEditor takes it and to outlive the editor.
class InputProbe : private editortest::OwnBuffer, public cTextEditor {
public:
    // The font is set before resize(), because both sizes are measured in it. InputProbe(10) is
    // ten character widths and 4 pixels wide.
    InputProbe(int columns = 30, int rows = 6) : cTextEditor(Text) {
        auto style = std::make_shared<cFontStyle>();
        style->SetToDefault();
        style->SetFontName("DejaVu Sans Mono");
        SetFontStyle(style);
        resize(4 + columns * charWidth(), rows * rowHeight());
        show();
    }
    using cTextEditor::continueDrag;
    using cTextEditor::CursorTop;
    using cTextEditor::DoPaintEvents;
    using cTextEditor::Layout;
    using cTextEditor::Repeat;

    int32_t charWidth() { return Layout.GetCharWidth('a'); }
    int32_t rowHeight() const { return Layout.GetRowHeight(); }
    int32_t top() const { return Layout.DisplayOffset; }
    // The middle of the row, at x (in the control).
    QPoint at(int32_t x, int32_t row) const { return QPoint(x, row * rowHeight() + 5); }
    cPoint selection() const { return GetSelection(); }
};

// A move has no button of its own, so the held left button goes into the buttons argument; without
// it, or without an earlier press that began the tracking, mouseMoveEvent() returns at once.
void move(QWidget& widget, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(QEvent::MouseMove, QPointF(to), QPointF(widget.mapToGlobal(to)), Qt::NoButton,
                      Qt::LeftButton, modifiers);
    QApplication::sendEvent(&widget, &event);
}

QImage shot(QWidget& widget, const char* name) {
    const QString folder = QDir::temp().filePath("vorlane-editor-shots");
    QDir().mkpath(folder);
    QImage image = widget.grab().toImage();
    image.save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
    return image;
}

// Both a widget and a history, so it can be set as the editor's Owner. Each notice adds a word and
// a space, so one string comparison checks their order and their number.
class Recorder : public QWidget, public iTextEditorHistory {
public:
    void teTyping(cTextEditor&) override { heard += "typing "; }
    void teTypeOver(cTextEditor&) override { heard += "typeover "; }
    void teDeleting(cTextEditor&) override { heard += "deleting "; }
    void teDeleteOver(cTextEditor&) override { heard += "deleteover "; }
    void teTextChange(cTextEditor&) override { heard += "change "; }
    std::string heard;
};

} // namespace

// The CR of the first line is byte 3, the LF of the second is byte 8, and the text ends at 12. x =
// 200 lies right of the three letters in a row, and row 4 is below the text's three rows.
TEST(cTextEditorMouse, AClickRightOfALineLandsBeforeItsBreak) {
    InputProbe editor;
    editor.SetText("abc\r\ndef\nghi");
    QTest::mouseClick(&editor, Qt::LeftButton, {}, editor.at(200, 0));
    EXPECT_EQ(editor.selection().Start, 3);
    QTest::mouseClick(&editor, Qt::LeftButton, {}, editor.at(200, 1));
    EXPECT_EQ(editor.selection().Start, 8);
    QTest::mouseClick(&editor, Qt::LeftButton, {}, editor.at(200, 4));
    EXPECT_EQ(editor.selection().Start, 12) << "below the rows: the text's end";
    EXPECT_TRUE(editor.CursorTop);
}

// In ten columns the space at byte 8 ends the upper row and the lower one starts at 9. Offset 9
// thus has two places on the screen, and CursorTop says that the caret stands at the upper one.
TEST(cTextEditorMouse, AClickRightOfAWrappedRowEndsTheUpperRow) {
    InputProbe editor(10);
    editor.SetText("abcdefgh ijklmnop");
    ASSERT_EQ(editor.Layout.Rows[1]->GetFirstOffset(), 9);
    QTest::mouseClick(&editor, Qt::LeftButton, {}, editor.at(editor.width() - 2, 0));
    EXPECT_EQ(editor.selection().Start, 9);
    EXPECT_TRUE(editor.CursorTop);
    editor.CursorEnableBlink(true);
    shot(editor, "caret-at-wrap");
}

TEST(cTextEditorMouse, ShiftClickExtendsFromTheCaretOnEitherSide) {
    InputProbe editor;
    editor.SetText("abcdefghijklmnop");
    const int32_t w = editor.charWidth();
    // The caret before character n stands at x = n * w + 1, so a click there lands on offset n.
    QTest::mouseClick(&editor, Qt::LeftButton, {}, editor.at(5 * w + 1, 0));
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::ShiftModifier, editor.at(2 * w + 1, 0));
    EXPECT_EQ(editor.selection().Start, 2);
    EXPECT_EQ(editor.selection().Finish, 5);
    // The plain click at 5 stays the anchor through both shift clicks: after 2 to 5, going to 9
    // gives 5 to 9, not 2 to 9.
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::ShiftModifier, editor.at(9 * w + 1, 0));
    EXPECT_EQ(editor.selection().Start, 5);
    EXPECT_EQ(editor.selection().Finish, 9);
    shot(editor, "shift-click");
}

TEST(cTextEditorMouse, ADragAboveTheControlSelectsToTheStart) {
    InputProbe editor;
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line " + std::to_string(i) + "\n";
    editor.SetText(text);
    editor.ScrollToOffset(100, false);
    // The press falls on column 2 of the first displayed row. Its offset is taken now, because the
    // drag changes top().
    const int32_t pressed = editor.top() + 2;
    QTest::mousePress(&editor, Qt::LeftButton, {}, QPoint(2 * editor.charWidth() + 1, 5));
    move(editor, QPoint(10, -editor.rowHeight() - 20));
    // Each call does the work of one tick of the drag timer, repeating the drag at its last point.
    // The limit of 20 ends the loop even if the top stops moving, and the check below then fails.
    for (int i = 0; i < 20 && editor.top() > 0; ++i)
        editor.continueDrag();
    EXPECT_EQ(editor.top(), 0);
    EXPECT_EQ(editor.selection().Start, 0);
    EXPECT_EQ(editor.selection().Finish, pressed);
    QTest::mouseRelease(&editor, Qt::LeftButton, {}, QPoint(10, 5));
    shot(editor, "drag-to-start");
}

// The timestamp is chosen by the caller because mouseDoubleClickEvent() compares it with that of
// the last press. On a release the left button is the cause but no longer among those held.
void send(QWidget& widget, QEvent::Type type, QPoint at, quint64 time) {
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    event.setTimestamp(time);
    QApplication::sendEvent(&widget, &event);
}

TEST(cTextEditorMouse, ADoubleClickSelectsAWordAThirdClickPlacesACaret) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
    InputProbe editor;
    editor.SetText("one, two\rthree");
    const QPoint onTwo = editor.at(6 * editor.charWidth() + 1, 0);
    // As Qt delivers it: the second press comes twice, as a press and as a double click.
    send(editor, QEvent::MouseButtonPress, onTwo, 1000);
    send(editor, QEvent::MouseButtonRelease, onTwo, 1010);
    send(editor, QEvent::MouseButtonPress, onTwo, 1100);
    // Both events carry 1100, so the double click is taken as judged already. Counted as one more
    // press, it would be the third and would turn the selected word into a caret.
    send(editor, QEvent::MouseButtonDblClick, onTwo, 1100);
    send(editor, QEvent::MouseButtonRelease, onTwo, 1110);
    EXPECT_EQ(editor.selection().Start, 5);
    EXPECT_EQ(editor.selection().Finish, 8); // stops at the CR
    shot(editor, "double-click-word");
    QTest::mouseClick(&editor, Qt::LeftButton, {}, onTwo);
    EXPECT_EQ(editor.selection().Start, editor.selection().Finish) << "a third click";
    // A double click that comes without its press is that press.
    QTest::mouseClick(&editor, Qt::LeftButton, {}, editor.at(1, 0));
    // Its timestamp is not that of the last press, so it is handed to mousePressEvent() and
    // becomes the second press: "one" is bytes 0 to 3, ended by the comma.
    QTest::mouseDClick(&editor, Qt::LeftButton, {}, editor.at(1, 0));
    QTest::mouseRelease(&editor, Qt::LeftButton, {}, editor.at(1, 0));
    EXPECT_EQ(editor.selection().Start, 0);
    EXPECT_EQ(editor.selection().Finish, 3);
}

TEST(cTextEditorKeys, KeysByQtMoveTypeAndNotify) {
    InputProbe editor;
    Recorder owner;
    editor.Owner = &owner;
    editor.SetText("abc\r\ndef");
    editor.SetSelection(5, 5, false, false);
    editor.setFocus();
    // Right takes the caret from 5 to 6, "xy" to 8 and Backspace back to 7, which is column 2 of
    // the lower row. Up keeps that column and lands on offset 2.
    QTest::keyClick(&editor, Qt::Key_Right);
    QTest::keyClicks(&editor, "xy");
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClick(&editor, Qt::Key_Up);
    QTest::keyClick(&editor, Qt::Key_End, Qt::ShiftModifier);
    // The place after the line break is the lower row's start, so Right steps over "d" at once;
    // Up keeps the column, and Shift+End selects up to where End goes, before the line break.
    EXPECT_EQ(editor.GetText(0, editor.GetTextByteSize()), "abc\r\ndxef");
    EXPECT_EQ(editor.selection().Start, 2);
    EXPECT_EQ(editor.selection().Finish, 3);
    // One typing notice covers both letters, while each letter brings its own change. Backspace
    // then begins a deleting step with one change; the caret moves are not reported.
    EXPECT_EQ(owner.heard, "typing change change deleting change ");
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor.GetText(0, editor.GetTextByteSize()), "abc\r\ndxef") << "Ctrl is Command";
    shot(editor, "shift-end");
}

TEST(cTextEditorScrollBars, BarActionsScrollAndTheThumbSnapsToTheRow) {
    InputProbe editor;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "row " + std::to_string(100 + i) + "\n"; // 8 bytes a row
    editor.SetText(text);
    cChildScrollBar bar(Qt::Vertical);
    // The bar's own steps are 1 and 2 bytes, yet a page action has to scroll by rows: the control
    // reads which action came, not how far the bar would have moved.
    bar.setSingleStep(1);
    bar.setPageStep(2);
    editor.SetVScrollBar(&bar);
    // The range ends where the last page begins: a whole page of rows up to the empty last one.
    const int32_t lastPage = 800 - (editor.height() / editor.rowHeight() - 1) * 8;
    // The bar counts in byte offsets. Six rows fit, so the last page starts five rows of 8 bytes
    // before the end: 800 - 40 = 760, with the empty row at 800 as its sixth.
    EXPECT_EQ(bar.maximum(), lastPage);
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int32_t page = editor.top();
    EXPECT_EQ(page, (editor.Layout.GetMaxDisplayRows() - 2) * 8);
    EXPECT_EQ(bar.value(), page);
    // A thumb drag of one byte is a jump: the row that holds it stays first.
    bar.setSliderPosition(page + 1);
    EXPECT_EQ(editor.top(), page);
    EXPECT_EQ(bar.value(), page);
    bar.setSliderPosition(403);
    EXPECT_EQ(editor.top(), 400);
    EXPECT_EQ(bar.value(), 400);
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_LT(editor.top(), 400);
    // The thumb dragged to the bottom shows a whole page ending with the empty last row.
    bar.setSliderPosition(bar.maximum());
    EXPECT_EQ(editor.top(), lastPage);
    EXPECT_EQ(bar.value(), lastPage);
    bar.triggerAction(QAbstractSlider::SliderToMinimum);
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(editor.top(), lastPage);
}

TEST(cTextEditorScrollBars, TheHeldArrowRepeatsByPhasesUntilTheRelease) {
    InputProbe editor;
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "row " + std::to_string(100 + i) + "\n";
    editor.SetText(text);
    cChildScrollBar bar(Qt::Vertical);
    editor.SetVScrollBar(&bar);
    double now = 0;
    bool down = true;
    // The repeat asks the test for the time and the button. Both are captured by reference, so a
    // new value counts from the next Tick().
    editor.Repeat.Clock = [&] { return now; };
    editor.Repeat.ButtonDown = [&] { return down; };
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(editor.top(), 8) << "the first step at once";
    EXPECT_FALSE(editor.DoPaintEvents);
    EXPECT_FALSE(editor.GetCursorBlinker()->IsEnabled());
    EXPECT_EQ(editor.Repeat.NextInterval(), ScrollRepeat::kFirstDelay);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(editor.top(), 8) << "Qt's own repeat is served by the running one";
    editor.Repeat.Tick();
    EXPECT_EQ(editor.top(), 16);
    EXPECT_EQ(editor.Repeat.NextInterval(), ScrollRepeat::kFirstPhaseStep);
    // At 3.1e6 the repeat is in its second phase, and at 6.1e6 it is past that and the interval is
    // 0. Each Tick() scrolls one row in either case, from 16 to 24 and then to 32.
    now = 3.1e6;
    editor.Repeat.Tick();
    EXPECT_EQ(editor.Repeat.NextInterval(), ScrollRepeat::kSecondPhaseStep);
    now = 6.1e6;
    editor.Repeat.Tick();
    EXPECT_EQ(editor.Repeat.NextInterval(), 0);
    EXPECT_EQ(bar.value(), 32);
    down = false;
    editor.Repeat.Tick();
    EXPECT_FALSE(editor.Repeat.IsRunning());
    EXPECT_EQ(editor.top(), 32);
    EXPECT_TRUE(editor.DoPaintEvents);
    EXPECT_TRUE(editor.GetCursorBlinker()->IsEnabled());

    // A step that throws (the block is checked out) ends the repeat with both back on.
    down = true;
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Checked out only once the repeat is running, so that the throw comes from a tick and not
    // from the first step.
    const RmHandle handle = editor.GetTextBlock(false)->CheckOutID();
    editor.Repeat.Tick();
    EXPECT_FALSE(editor.Repeat.IsRunning());
    EXPECT_TRUE(editor.DoPaintEvents);
    EXPECT_TRUE(editor.GetCursorBlinker()->IsEnabled());
    editor.GetTextBlock(false)->CheckInID(handle, false);
    shot(editor, "after-held-arrow");
}

// An input method's composed text shows at the caret, in its format, and changes nothing; the
// commit that replaces it is typed once, as one typing step.
TEST(cTextEditorInputMethod, PreeditShowsAtTheCaretAndTheCommitIsTypedOnce) {
    InputProbe editor;
    Recorder owner;
    editor.Owner = &owner;
    editor.SetText("ab");
    editor.SetSelection(1, 1, false, false);
    editor.setFocus();
    const QImage before = editor.grab().toImage();
    // Asked through QWidget, where the method is public; being virtual, it still gives the
    // editor's answer.
    const QRect caret =
        static_cast<QWidget&>(editor).inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(caret.left(), editor.charWidth() + 1) << "the candidate window's place is the caret";

    QTextCharFormat underline;
    underline.setFontUnderline(true);
    // Two characters of three bytes each. The attributes count in QString's units, not in bytes,
    // so the underline covers both and the cursor at 2 stands behind them.
    QInputMethodEvent compose(QString::fromUtf8("\xE3\x81\xAB\xE3\x81\xBB"),
                              {{QInputMethodEvent::TextFormat, 0, 2, underline},
                               {QInputMethodEvent::Cursor, 2, 1, QVariant()}});
    QApplication::sendEvent(&editor, &compose);
    EXPECT_EQ(editor.GetPreeditText(), QString::fromUtf8("\xE3\x81\xAB\xE3\x81\xBB"));
    EXPECT_EQ(editor.GetText(0, editor.GetTextByteSize()), "ab");
    EXPECT_EQ(owner.heard, "");
    const QImage composing = shot(editor, "preedit");
    // The composed text is drawn at the caret and what followed moves right; nothing left of the
    // caret changes.
    EXPECT_NE(composing.copy(caret.left(), 0, 40, editor.rowHeight()),
              before.copy(caret.left(), 0, 40, editor.rowHeight()));
    // The strip is one character wide and leaves out the pixel column just before the caret.
    EXPECT_EQ(composing.copy(0, 0, caret.left() - 1, editor.rowHeight()),
              before.copy(0, 0, caret.left() - 1, editor.rowHeight()));

    // Its preedit string is empty, so inputMethodEvent() clears the composed text before it types
    // the commit through keyDown().
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xE6\x97\xA5"));
    QApplication::sendEvent(&editor, &commit);
    EXPECT_EQ(editor.GetPreeditText(), QString());
    // The literal is split because a "b" directly after the escape would be read as another hex
    // digit.
    EXPECT_EQ(editor.GetText(0, editor.GetTextByteSize()), "a\xE6\x97\xA5"
                                                           "b");
    EXPECT_EQ(editor.selection().Start, 4);
    EXPECT_EQ(owner.heard, "typing change ");
}

// A composed text in an empty document: beside it the row shows the background, not what the
// offscreen picture holds (the bytes it was made with, or the rows of a text since deleted).
TEST(cTextEditorInputMethod, APreeditInAnEmptyTextShowsTheBackgroundBesideIt) {
    InputProbe editor;
    editor.SetText("a row of text that was there before");
    editor.SetText("");
    editor.setFocus();
    QInputMethodEvent compose(QString::fromUtf8("\xE3\x81\xAB"),
                              {{QInputMethodEvent::Cursor, 1, 1, QVariant()}});
    QApplication::sendEvent(&editor, &compose);
    // Format_RGB32 pixels are opaque, as is the value of QColor::rgb(), so the two compare as
    // plain numbers.
    const QImage shown =
        shot(editor, "preedit-in-empty-text").convertToFormat(QImage::Format_RGB32);
    const int rowBottom = editor.rowHeight() + 2;
    // Only the right half is scanned. One composed character at the left does not reach the middle
    // of thirty columns, so a pixel of another colour there is left over from something else.
    int foreign = 0;
    for (int y = 0; y < rowBottom; ++y)
        for (int x = editor.width() / 2; x < editor.width(); ++x)
            if (shown.pixel(x, y) != editor.GetBackColor().rgb())
                ++foreign;
    EXPECT_EQ(foreign, 0);
}
