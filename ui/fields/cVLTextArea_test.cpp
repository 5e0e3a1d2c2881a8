/*
 * Drives the field through key events and direct calls, and checks what Text and the two
 * clipboards then hold. The first test follows line breaks into the field and out again, before
 * and after an edit. The second copies, pastes and cuts in one field, each step building on the
 * text and clipboard the last one left.
 */
#include "ClipboardTestSupport.h"
#include "cVLTextArea.h"

#include "ClipboardFunctions.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class TextArea : public testing::Test {
protected:
    // Empties the program's copy, so that each test starts without text from another.
    void SetUp() override { ClipboardFunctions::SetClipboardText("", false); }
    FakeSystemClipboard system;
    cVLTextArea area;
};

} // namespace

TEST_F(TextArea, EveryBreakIsALineAndAnUneditedTextComesBackByteForByte) {
    struct Case {
        QString text;
        int lines;
        QString lineBreak;
    };
    // The first text has one break of each kind, hence four lines, and its CR comes first. A
    // closing break opens an empty last line, so "a\r\nb\r\n" counts three.
    const Case cases[] = {{"a\rb\r\nc\nd", 4, "\r"},
                          {"a\r\nb\r\n", 3, "\r\n"},
                          {"a\nb", 2, "\n"},
                          {"one line", 1, "\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        area.SetText(c.text);
        EXPECT_EQ(area.blockCount(), c.lines);
        EXPECT_EQ(area.LineBreak(), c.lineBreak);
        EXPECT_EQ(area.Text(), c.text);
    }
    // Once edited, every break is the text's own.
    area.SetText(QStringLiteral("a\rb\nc"));
    area.moveCursor(QTextCursor::End);
    QTest::keyClick(&area, Qt::Key_Return);
    QTest::keyClick(&area, Qt::Key_Tab);
    // The LF before "c" and the break typed with Return both come out as CR, the first break of
    // the text.
    EXPECT_EQ(area.Text(), QStringLiteral("a\rb\rc\r\t"));
}

TEST_F(TextArea, ClipboardCommandsGoThroughTheProgramsCopyInTheTextsBreaks) {
    area.SetText(QStringLiteral("one\r\ntwo"));
    area.selectAll();
    QTest::keyClick(&area, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "one\r\ntwo");
    EXPECT_EQ(system.text, "one\r\ntwo");

    // The two clipboards now differ, so pasting "x" and "y" with no system read shows that the
    // program's copy was used.
    system.text = "not imported";
    ClipboardFunctions::SetClipboardText("x\ry", false);
    area.moveCursor(QTextCursor::End);
    QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(area.Text(), QStringLiteral("one\r\ntwox\r\ny"));
    EXPECT_EQ(system.reads, 0);

    area.selectAll();
    EXPECT_TRUE(area._EditCut_Action());
    EXPECT_EQ(area.Text(), QString());
    area.setReadOnly(true);
    // The cut has just filled the copy, so it is the read-only state that refuses this paste.
    EXPECT_FALSE(area._EditPaste_Action());
}
