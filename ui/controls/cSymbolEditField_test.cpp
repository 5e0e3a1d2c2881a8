/*
 * Checks the shown text, the real text and the caret after edits made through direct calls and
 * through Qt's key and mouse events. A table covers the cell arithmetic, with a fresh field for
 * each row; the later tests cover keys, the clipboard and double clicks. FakeSystemClipboard and
 * FakeEditor take the place of the desktop's clipboard and the editor dialog, and each is created
 * before the fields that use it.
 */
#include "common/ClipboardTestSupport.h"
#include "ui/controls/cSymbolEditField.h"

#include "common/ClipboardFunctions.h"
#include "ui/controls/iStringCodeEditing.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A string-code editor that appends "!" and counts its openings.
class FakeEditor : public iStringCodeEditing {
public:
    // Installed for the object's lifetime; the destructor empties the slot, so no pointer to a
    // dead editor remains for a later test.
    FakeEditor() { StringCodeEditing::Slot.Install(this); }
    ~FakeEditor() override { StringCodeEditing::Slot.Reset(); }
    bool ShowModal(QString& text) override {
        ++opened;
        // The mark shows that the edited text came back into the field.
        text += "!";
        return true;
    }
    int opened = 0;
};

// One row of the table. Texts are UTF-8, while selStart, selLength and caret count shown UTF-16
// units. A selStart of -1 leaves the caret where SetText put it.
struct Edit {
    const char* what;
    const char* text; // set first
    int selStart;     // then selected
    int selLength;
    const char* key;   // then typed (Event_KeyDown), or nullptr
    const char* shown; // what the field shows after
    const char* real;  // what GetText gives after
    int caret;
};

} // namespace

TEST(cSymbolEditField, EditsWorkOnWholeCells) {
    // In "type inside a token" position 2 lies in cell 1, so "x" becomes cell 2 and the caret ends
    // at 1 + 4 + 1 = 6. One literal is split before "b", because b is a hex digit and would
    // otherwise join the escape \x80.
    const Edit edits[] = {
        {"set", "a\tb", -1, 0, nullptr, "a-U9-b", "a\tb", 6},
        {"set empty", "", -1, 0, nullptr, "", "", 0},
        {"type inside a token", "a\tb", 2, 0, "x", "a-U9-xb", "a\txb", 6},
        {"type at the start", "a\tb", 0, 0, "x", "xa-U9-b", "xa\tb", 1},
        {"backspace inside a token", "a\tb", 3, 0, "\b", "ab", "ab", 1},
        {"backspace after a token", "a\tb", 5, 0, "\b", "ab", "ab", 1},
        {"backspace at 0", "a\tb", 0, 0, "\b", "a-U9-b", "a\tb", 0},
        {"backspace in an empty field", "", 0, 0, "\b", "", "", 0},
        {"part of a token selected", "a\tb", 2, 2, "\b", "ab", "ab", 1},
        {"typing over a selection", "ab\tc", 1, 2, "x", "axc", "axc", 2},
        {"return", "ab", 1, 0, "\r", "a-U13-b", "a\rb", 6},
        {"delete before a letter", "ab", 1, 0, "\x7f", "a", "a", 1},
        {"delete before a token", "a\tb", 1, 0, "\x7f", "ab", "ab", 1},
        {"delete inside a token", "a\tb", 3, 0, "\x7f", "ab", "ab", 1},
        {"delete at the start", "a\tb", 0, 0, "\x7f", "-U9-b", "\tb", 0},
        {"delete at the end", "a\tb", 6, 0, "\x7f", "a-U9-b", "a\tb", 6},
        {"delete in an empty field", "", 0, 0, "\x7f", "", "", 0},
        {"delete a selection", "ab\tc", 1, 2, "\x7f", "ac", "ac", 1},
        {"delete before U+1F600",
         "a\xF0\x9F\x98\x80"
         "b",
         1, 0, "\x7f", "ab", "ab", 1},
        {"tab accepted", "ab", 1, 0, "\t", "a-U9-b", "a\tb", 5},
        {"beyond U+FFFF", "\xF0\x9F\x98\x80\tb", 2, 0, "x", "\xF0\x9F\x98\x80x-U9-b",
         "\xF0\x9F\x98\x80x\tb", 3},
        {"backspace after U+1F600", "\xF0\x9F\x98\x80\tb", 2, 0, "\b", "-U9-b", "\tb", 0},
        {"caret after the token past U+1F600", "\xF0\x9F\x98\x80\tb", 6, 0, "x",
         "\xF0\x9F\x98\x80-U9-xb", "\xF0\x9F\x98\x80\txb", 7},
    };
    for (const auto& e : edits) {
        cSymbolEditField field;
        // Without this the "tab accepted" row would be refused.
        field.AcceptTabs = true;
        field.SetText(QString::fromUtf8(e.text));
        if (e.selStart >= 0)
            field.SetSelection(e.selStart, e.selLength);
        if (e.key) {
            // True is expected even where nothing changes: Backspace at 0 and Delete at the end
            // still count as taken.
            EXPECT_TRUE(field.Event_KeyDown(QString::fromUtf8(e.key))) << e.what;
        }
        EXPECT_EQ(field.Text(), QString::fromUtf8(e.shown)) << e.what;
        EXPECT_EQ(field.GetText(), QString::fromUtf8(e.real)) << e.what;
        EXPECT_EQ(field.SelStart(), e.caret) << e.what;
        EXPECT_EQ(field.SelLength(), 0) << e.what;
    }
}

TEST(cSymbolEditField, KeysLeftToTheField) {
    cSymbolEditField field;
    field.SetText("ab");
    EXPECT_FALSE(field.Event_KeyDown("\t")) << "tabs not accepted";
    field.show();
    field.SetSelection(0, 0);
    QTest::keyClick(&field, Qt::Key_Right);
    EXPECT_EQ(field.SelStart(), 1);
    QTest::keyClick(&field, Qt::Key_Return);
    // The Return key gives a line feed, 10. The "return" row of the table passes "\r" directly and
    // so keeps 13.
    EXPECT_EQ(field.GetText(), "a\nb");
    QTest::keyClick(&field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(field.GetText(), "a\n\nb");
    // The modifier test turns Ctrl+Z away before it can reach the text edit.
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.GetText(), "a\n\nb") << "no edit outside the cells";
}

TEST(cSymbolEditField, CopyAndCutActOnlyOnASelection) {
    FakeSystemClipboard system;
    // Stored with false, this text is not exported, so the count must still be 0 after the Copy
    // and Cut below.
    ClipboardFunctions::SetClipboardText("kept", false);
    cSymbolEditField field;
    field.SetText("a\tb");
    // The end of "a-U9-b": a Cut that went on without a selection would delete the "b" here.
    field.SetSelection(6, 0);
    field.Copy();
    field.Cut();
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "kept");
    EXPECT_EQ(system.exports, 0);
    EXPECT_EQ(field.GetText(), "a\tb");

    field.SetSelection(2, 1); // inside the token: the whole token
    // Start 2 and length 1 give position 3 for both ends, which is cell 1, so one tab is cut.
    field.Cut();
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "\t");
    EXPECT_EQ(system.text, "\t");
    EXPECT_EQ(field.GetText(), "ab");
}

TEST(cSymbolEditField, PasteTakesTheClipboardLiterally) {
    FakeSystemClipboard system;
    cSymbolEditField field;
    system.text = "-U13-";
    field.Paste();
    EXPECT_EQ(field.GetText(), "-U13-") << "five ordinary characters";
    EXPECT_EQ(field.SelStart(), 5);
    // The caret is behind the first "-", so the three pasted cells become cells 1 to 3. The last
    // of them ends at 1 + 1 + 5 + 1 = 8, where the caret must be.
    field.SetSelection(1, 0);
    system.text = "x\ny";
    field.Paste();
    EXPECT_EQ(field.GetText(), "-x\nyU13-");
    EXPECT_EQ(field.Text(), "-x-U10-yU13-");
    EXPECT_EQ(field.SelStart(), 8);
    // With no system text and an empty text of the application's own, Paste must leave the field
    // alone.
    system.text.reset();
    ClipboardFunctions::SetClipboardText("", false);
    field.Paste();
    EXPECT_EQ(field.GetText(), "-x\nyU13-");
}

TEST(cSymbolEditField, ADoubleClickOpensTheEditorOnlyWithinOneField) {
    // A whole minute, so that a slow run cannot separate two clicks meant as a pair.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
    FakeEditor editor;
    cSymbolEditField first;
    cSymbolEditField second;
    first.SetText("a");
    EXPECT_FALSE(first.Event_MouseDown(3, 3));
    EXPECT_FALSE(second.Event_MouseDown(3, 3)) << "a click in another field is a first click";
    EXPECT_EQ(editor.opened, 0);
    // The click in the other field broke the pair, so this one counts as a first click again. The
    // next, one unit away on each axis and within the tolerance of 5, completes it.
    EXPECT_FALSE(first.Event_MouseDown(3, 3));
    EXPECT_TRUE(first.Event_MouseDown(4, 4));
    EXPECT_EQ(editor.opened, 1);
    EXPECT_EQ(first.GetText(), "a!");
    EXPECT_EQ(first.SelStart(), 2);

    first.show();
    // The window system sends a press, then a double click in place of the second press.
    QTest::mouseClick(first.viewport(), Qt::LeftButton, {}, {5, 5});
    // Sent to the viewport, where a scroll area receives its mouse events; the field's
    // double-click handler passes it on as a press.
    QTest::mouseDClick(first.viewport(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(editor.opened, 2) << "the window system's double click opens it as well";
}
