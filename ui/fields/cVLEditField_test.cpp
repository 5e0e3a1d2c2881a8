/*
 * Tests clipboard handling in the one-line and multi-line fields against a fake system clipboard.
 * The program's own copy and the fake are set to different texts, so each result shows which of
 * them was used. Commands are given both by direct calls to the handlers and by simulated
 * shortcuts.
 */
#include "common/ClipboardTestSupport.h"
#include "ui/fields/cVLEditField.h"
#include "ui/fields/cVLTextField.h"

#include "common/ClipboardFunctions.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

class EditField : public testing::Test {
protected:
    // The program's clipboard is shared by all tests in the process, so each starts by emptying
    // it. Passing false sets it without exporting to the system clipboard.
    void SetUp() override { ClipboardFunctions::SetClipboardText("", false); }
    FakeSystemClipboard system;
    cVLEditField field;
};

} // namespace

TEST_F(EditField, CopyAndCutWithoutASelectionDecline) {
    ClipboardFunctions::SetClipboardText("kept", false);
    field.setText(QStringLiteral("abc"));
    EXPECT_FALSE(field._EditCopy_Action());
    EXPECT_FALSE(field._EditCut_Action());
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "kept");
    // Still unset: neither the setup call nor the declined copy and cut exported anything.
    EXPECT_FALSE(system.text);
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
}

TEST_F(EditField, CutExportsTheSelectionAndLeavesTheCaretWhereItBegan) {
    field.setText(QStringLiteral("one two three"));
    // Four characters from position 4 are "two ", blank included, so the cut leaves a single blank
    // between the other words.
    field.setSelection(4, 4);
    EXPECT_TRUE(field._EditCut_Action());
    EXPECT_EQ(field.text(), QStringLiteral("one three"));
    EXPECT_EQ(field.cursorPosition(), 4);
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "two ");
    EXPECT_EQ(system.text, "two ");
}

TEST_F(EditField, PasteTakesTheCopyWithoutImport) {
    system.text = "not imported";
    field.setText(QStringLiteral("abc"));
    EXPECT_FALSE(field._EditPaste_Action());
    EXPECT_EQ(field.text(), QStringLiteral("abc"));

    ClipboardFunctions::SetClipboardText("XY", false);
    // Selects just the "b", which the paste replaces: "abc" becomes "aXYc".
    field.setSelection(1, 1);
    EXPECT_TRUE(field._EditPaste_Action());
    EXPECT_EQ(field.text(), QStringLiteral("aXYc"));
    // The system clipboard was not read even once, not even by the paste that was declined for an
    // empty copy.
    EXPECT_EQ(system.reads, 0);
}

TEST_F(EditField, TheShortcutsGoThroughTheProgramsCopy) {
    cVLEditField other;
    field.setText(QStringLiteral("moved"));
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "moved");
    EXPECT_EQ(system.text, "moved");

    // Makes the two clipboards differ, so "moved" in the other field can only have come from the
    // program's copy.
    system.text = "another application's";
    QTest::keyClick(&other, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(other.text(), QStringLiteral("moved"));
    EXPECT_EQ(system.reads, 0);

    // Copying left the whole text selected, so this cut empties the field.
    QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QString());
}

TEST_F(EditField, TheMultiLineFieldKeepsLineBreaksThroughTheProgramsCopy) {
    cVLTextField notes;
    notes.setPlainText(QStringLiteral("one\ntwo"));
    notes.selectAll();
    QTest::keyClick(&notes, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "one\ntwo");
    EXPECT_EQ(system.text, "one\ntwo");

    system.text = "another application's";
    // Moving the caret to the end also drops the selection. Otherwise the paste would replace the
    // text instead of being added after it.
    notes.moveCursor(QTextCursor::End);
    QTest::keyClick(&notes, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("one\ntwoone\ntwo"));
    EXPECT_EQ(system.reads, 0);
    // Any line break of the copy starts a line.
    ClipboardFunctions::SetClipboardText("a\rb\r\nc", false);
    notes.setPlainText(QString());
    QTest::keyClick(&notes, Qt::Key_V, Qt::ControlModifier);
    // CR LF counts as one break, so "a\rb\r\nc" makes three lines and not four.
    EXPECT_EQ(notes.blockCount(), 3);
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("a\nb\nc"));
    ClipboardFunctions::SetClipboardText("one\ntwo", false);

    notes.selectAll();
    EXPECT_TRUE(notes._EditCut_Action());
    EXPECT_EQ(notes.toPlainText(), QString());
    // The cut left nothing selected, so a copy straight after it declines.
    EXPECT_FALSE(notes._EditCopy_Action());
}
