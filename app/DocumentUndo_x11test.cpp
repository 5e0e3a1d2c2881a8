// Undo in a document window as a user meets it on an X11 desktop: keys typed through XTest into
// a long text scrolled down, then Ctrl+Z from the window's menu; the view stays where it was.
#include "app/WindowLayerTestSupport.h"
#include "platform/testing/XTestInput.h"
#include "ui/editor/control/cTextEditor.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

void typeKey(unsigned long keysym, unsigned long modifier = 0) {
    XTestInput keys;
    if (modifier)
        keys.press(modifier);
    keys.press(keysym);
    keys.release(keysym);
    if (modifier)
        keys.release(modifier);
}

} // namespace

TEST(DocumentUndoX11, AfterTypingAndUndoTheViewKeepsItsTopLineAndTheCaret) {
    Started started;
    std::string text;
    for (int line = 0; line < 3000; ++line)
        text += "line " + std::to_string(line) + "\n";
    const auto file = started.library.folders.Root() / "lines.txt";
    std::ofstream(file, std::ios::binary) << text;
    FrontDocument document;
    ASSERT_TRUE(document.window->OpenFile(file));
    ASSERT_TRUE(waitUntil([&] { return !document.window->GetIsBusy(); }));
    ASSERT_EQ(document.text(), text);
    cTextEditor& editor = *document.window->TextEditor();
    editor.setFocus();
    ASSERT_TRUE(waitUntil([&] { return editor.hasFocus(); }));

    const int32_t top = int32_t(text.find("line 1500\n"));
    const int32_t caret = int32_t(text.find("line 1505\n"));
    document.window->ScrollToOffset(top);
    document.window->SetTextSelection(caret, caret, false);
    ASSERT_EQ(editor.GetDisplayOffset(), top);
    typeKey(XK_x);
    typeKey(XK_y);
    ASSERT_TRUE(waitUntil([&] { return document.text().size() == text.size() + 2; }));
    EXPECT_EQ(document.text().substr(size_t(caret), 11), "xyline 1505");
    typeKey(XK_z, XK_Control_L);
    ASSERT_TRUE(
        waitUntil([&] { return !document.window->GetIsBusy() && document.text() == text; }));
    EXPECT_EQ(editor.GetDisplayOffset(), top);
    EXPECT_EQ(editor.GetSelection().Start, caret + 2);
    // The caret stayed where the keys left it, so the next key goes there, in view.
    typeKey(XK_x);
    ASSERT_TRUE(waitUntil([&] { return document.text().size() == text.size() + 1; }));
    EXPECT_EQ(document.text().substr(size_t(caret), 12), "lixne 1505\nl");
    EXPECT_EQ(editor.GetDisplayOffset(), top);
}
