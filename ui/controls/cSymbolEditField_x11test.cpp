// The symbol field under the keys of an X11 desktop, as XTest delivers them: Delete deletes
// forward, as everywhere on Linux, and never types the DEL character.
#include "ui/controls/cSymbolEditField.h"

#include "platform/testing/KeyPressCount.h"
#include "platform/testing/X11Peer.h"
#include "platform/testing/XTestInput.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

TEST(cSymbolEditFieldX11, DeleteDeletesTheCellAfterTheCaret) {
    struct Case {
        const char* what;
        const char* text;
        int start; // the selection in shown units, then Delete pressed
        int length;
        int presses;
        const char* after;
        int caret;
    };
    const Case cases[] = {
        {"before a letter", "abc", 1, 0, 1, "ac", 1},
        {"before a tab's token", "a\tb", 1, 0, 1, "ab", 1},
        {"inside a tab's token", "a\tb", 3, 0, 1, "ab", 1},
        {"twice from the start", "abc", 0, 0, 2, "c", 0},
        {"before U+1F600",
         "a\xF0\x9F\x98\x80"
         "b",
         1, 0, 1, "ab", 1},
        {"a selection", "abcd", 1, 2, 1, "ad", 1},
        {"at the end", "ab", 2, 0, 1, "ab", 2},
    };
    cSymbolEditField field;
    field.AcceptTabs = true;
    KeyPressCount presses(field, Qt::Key_Delete);
    ASSERT_TRUE(showActive(field));
    XTestInput keys;
    for (const Case& c : cases) {
        field.SetText(QString::fromUtf8(c.text));
        field.SetSelection(c.start, c.length);
        presses.count = 0;
        for (int i = 0; i < c.presses; ++i) {
            keys.press(XK_Delete);
            keys.release(XK_Delete);
        }
        ASSERT_TRUE(waitUntil([&] { return presses.count == c.presses; })) << c.what;
        EXPECT_EQ(field.GetText(), QString::fromUtf8(c.after)) << c.what;
        EXPECT_EQ(field.SelStart(), c.caret) << c.what;
        EXPECT_FALSE(field.GetText().contains(QChar(0x7F))) << c.what;
    }
}
