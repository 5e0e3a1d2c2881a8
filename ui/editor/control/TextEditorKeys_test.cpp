/*
 * Sends key events to a TextEditorModel that draws on a fake surface, and compares what it does
 * with values worked out by hand. A test opens a text with a caret, sends its keys through
 * Event_KeyDown and reads back the selection, the text, CursorTop or the notices and counters the
 * surface kept. Some tests share one editor through a fixture, while the large tables build a new
 * surface and editor for each case, so that no caret side or anchor passes from one case to the
 * next. The last test drops fixed answers: it sends random input and checks after each step that
 * text, selection and rows still agree. Offsets are bytes throughout.
 */
#include "ui/editor/control/TextEditorModel.h"

#include "ui/editor/control/EditorTestSupport.h"
#include "ui/editor/model/EditorOffsets.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <utility>
#include <vector>

using editortest::blockOf;
using editortest::FakeSurface;
using editortest::ModelProbe;
using Nav = EditorKey::Nav;
using Notice = iEditorSurface::EditNotice;

namespace {

// Text stays empty and command is not set; a test that wants Ctrl sets it on the returned key.
// Option does not stop a navigation key, since Event_KeyDown looks at it only before typing.
EditorKey nav(Nav which, bool shift = false, bool option = false) {
    EditorKey key;
    key.nav = which;
    key.shift = shift;
    key.option = option;
    return key;
}

// Control characters stand for the keys that have no Nav value: "\b" is Backspace, "\x7f" Delete,
// "\r" Return, "\t" Tab and "\x1b" Escape. With nav left alone, keyScrollKeys and keyArrowKeys
// return false and the later handlers get the key.
EditorKey typed(std::string text, bool command = false) {
    EditorKey key;
    key.text = std::move(text);
    key.command = command;
    return key;
}

// The fixture for tests that follow one editor through several keys. The state lasts for the whole
// test, so a second open or SetSelection within a test works on an editor that has already handled
// keys.
class KeysTest : public ::testing::Test {
protected:
    // Clears the notices after the block is set, so that a test sees just those its own keys
    // cause.
    void open(const std::string& text, int32_t caret) {
        editor.SetTextBlock(blockOf(text), false, caret, caret);
        surface.Notices.clear();
    }
    std::string text() { return editor.GetText(0, editor.GetTextByteSize()); }
    bool key(const EditorKey& key) { return editor.Event_KeyDown(key); }
    // This is the start of the selection, so it is the caret only while the selection is empty;
    // expectSelection checks both ends.
    int32_t caret() const { return editor.GetSelection().Start; }
    void expectSelection(int32_t start, int32_t finish) const {
        EXPECT_EQ(editor.GetSelection().Start, start);
        EXPECT_EQ(editor.GetSelection().Finish, finish);
    }

    // The editor keeps a reference to the surface, so the surface has to be declared first:
    // members are built in this order and destroyed in reverse.
    FakeSurface surface;
    ModelProbe editor{surface};
};

} // namespace

// "abcdefgh " wraps after its space at offset 9: the offset has two caret places.
TEST_F(KeysTest, LeftAndRightPassBothCaretPlacesOfAWrap) {
    // From 8, stepForward sets CursorTop and gives 9, the upper row's end. The next Right finds a
    // wrap with CursorTop set, so it clears the flag and stays at 9; the third goes on to 10. Left
    // mirrors this: 10 to 9 with the flag clear, 9 again with it set, then 8.
    open("abcdefgh ijklmnop", 8);
    key(nav(Nav::Right));
    EXPECT_EQ(caret(), 9);
    EXPECT_TRUE(editor.CursorTop) << "end of the upper row";
    key(nav(Nav::Right));
    EXPECT_EQ(caret(), 9);
    EXPECT_FALSE(editor.CursorTop) << "start of the lower row";
    key(nav(Nav::Right));
    EXPECT_EQ(caret(), 10);
    key(nav(Nav::Left));
    EXPECT_EQ(caret(), 9);
    EXPECT_FALSE(editor.CursorTop);
    key(nav(Nav::Left));
    EXPECT_EQ(caret(), 9);
    EXPECT_TRUE(editor.CursorTop);
    key(nav(Nav::Left));
    EXPECT_EQ(caret(), 8);
}

TEST_F(KeysTest, UpAndDownKeepTheCharacterCount) {
    // The rows start at 0, 7 and 10. The column is taken afresh from the caret at each move and
    // not remembered: column 4 is cut to 2 on "ab", whose last cell is the break at 9, and from
    // then on 2 is carried, to 12 going down and to 2 going up.
    open("abcdef\nab\nabcdef\n", 4);
    key(nav(Nav::Down));
    EXPECT_EQ(caret(), 9) << "before the shorter line's break";
    key(nav(Nav::Down));
    EXPECT_EQ(caret(), 12) << "the column came from the short line";
    key(nav(Nav::Up));
    EXPECT_EQ(caret(), 9);
    key(nav(Nav::Up));
    EXPECT_EQ(caret(), 2);
    key(nav(Nav::Up));
    EXPECT_EQ(caret(), 2) << "nothing above the first row";
}

TEST_F(KeysTest, LeftAndRightCollapseASelectionBeyondItsEnds) {
    open("abcdefgh", 0);
    // The step starts from the side of the selection that the arrow points to and still moves one
    // character: Left goes from 3 to 2, Right from 5 to 6. With the finish at 8, the size of the
    // text, stepForward has nowhere to go and the selection just collapses there.
    editor.SetSelection(3, 5, false, false);
    key(nav(Nav::Left));
    expectSelection(2, 2);
    editor.SetSelection(3, 5, false, false);
    key(nav(Nav::Right));
    expectSelection(6, 6);
    editor.SetSelection(3, 8, false, false);
    key(nav(Nav::Right));
    expectSelection(8, 8); // the end of the text
}

TEST_F(KeysTest, ShiftMovesTheEndThatIsNotTheAnchor) {
    open("abcdefgh", 5);
    // With an empty selection the anchor is the caret, 5, and the start is the end that moves,
    // here to 4. Shift+Right brings it back to 5.
    key(nav(Nav::Left, true));
    expectSelection(4, 5);
    EXPECT_EQ(editor.SelAnchor, 5);
    key(nav(Nav::Right, true));
    expectSelection(5, 5);
    // The first of these two moves the start past the anchor, calling SetSelection(6, 5), so the
    // expected 5 to 7 also needs reversed ends to be put in order. The second then finds the
    // anchor at the start and moves the finish.
    key(nav(Nav::Right, true));
    key(nav(Nav::Right, true));
    expectSelection(5, 7);
    EXPECT_EQ(editor.SelAnchor, 5);
}

// Keys named as a user presses them, "Shift+" and "Ctrl+" before a key, separated by spaces.
std::vector<EditorKey> keysOf(std::string_view names) {
    // The page keys are not in this table, so a case that names one fails at the check below.
    static const std::pair<std::string_view, Nav> kNames[] = {
        {"Left", Nav::Left}, {"Right", Nav::Right}, {"Up", Nav::Up},
        {"Down", Nav::Down}, {"Home", Nav::Home},   {"End", Nav::End}};
    std::vector<EditorKey> keys;
    for (size_t at = 0; at < names.size();) {
        size_t end = names.find(' ', at);
        // The last name has no space after it and runs to the end of the string.
        end = end == std::string_view::npos ? names.size() : end;
        std::string_view name = names.substr(at, end - at);
        EditorKey key;
        // Takes off one prefix a round until a round finds none, so the prefixes may come in
        // either order and together: "Ctrl+Shift+Left" needs two rounds to reach "Left" and a
        // third to stop.
        for (bool prefix = true; prefix;) {
            prefix = false;
            if (name.starts_with("Shift+")) {
                key.shift = prefix = true;
                name.remove_prefix(6);
            } else if (name.starts_with("Ctrl+")) {
                key.command = prefix = true;
                name.remove_prefix(5);
            }
        }
        for (const auto& [text, which] : kNames)
            if (name == text)
                key.nav = which;
        // A misspelt name leaves nav at None and is reported here. It has to be an EXPECT, because
        // the ASSERT macros return without a value and this function returns a vector.
        EXPECT_NE(key.nav, Nav::None) << name;
        keys.push_back(key);
        // Steps over the space. In "Down End" the second name starts at 5; after it, at becomes 9,
        // beyond the size of 8, and the loop ends.
        at = end + 1;
    }
    return keys;
}

// The place after a line break is the next row's start; only a wrap has two caret places, and
// every move says which one it takes. So Home and End act on the row the caret shows on, and
// typing after them replaces only what that row's keys selected. Rows hold nine characters.
TEST(CaretRows, HomeEndAndTypingActOnTheRowTheCaretShowsOn) {
    // Each line takes seven bytes with its break, so the rows start at 0, 7, 14 and 21, and the
    // empty last row at 28.
    const std::string four = "line 1\nline 2\nline 3\nline 4\n";
    const std::string wrapped = "abcdefgh ijklmnop"; // the lower row starts at 9
    // Some cases differ only in where the caret shows. "End" and "Down" in the wrapped text both
    // reach offset 9 and give the same text after typing, but one shows at x 90 of row 0 and the
    // other at x 0 of row 1.
    struct Case {
        const char* keys;
        std::string text;
        int32_t caret;
        int32_t row, x; // where the caret shows before "x" is typed; -1: a selection
        const char* after;
    } cases[] = {
        {"Down End", four, 0, 1, 60, "line 1\nline 2x\nline 3\nline 4\n"},
        {"Down Home", four, 0, 1, 0, "line 1\nxline 2\nline 3\nline 4\n"},
        {"Down Down Up End", four, 0, 1, 60, "line 1\nline 2x\nline 3\nline 4\n"},
        {"Ctrl+Home Down Down Shift+Home", four, 10, -1, -1, "line 1\nline 2\nxline 3\nline 4\n"},
        {"Down Shift+End", four, 0, -1, -1, "line 1\nx\nline 3\nline 4\n"},
        {"Shift+End", four, 7, -1, -1, "line 1\nx\nline 3\nline 4\n"},
        {"Shift+Home", four, 7, 1, 0, "line 1\nxline 2\nline 3\nline 4\n"},
        {"Ctrl+End", "file 1\n", 0, 1, 0, "file 1\nx"},
        {"Ctrl+End Home", "file 1\n", 0, 1, 0, "file 1\nx"},
        {"Ctrl+End Shift+Home", "file 1\n", 0, 1, 0, "file 1\nx"},
        {"Ctrl+End Up", "file 1\n", 0, 0, 0, "xfile 1\n"},
        {"Down End", "ab\r\ncd\r\nef", 0, 1, 20, "ab\r\ncdx\r\nef"},
        {"Right", "ab\ncd", 2, 1, 0, "ab\nxcd"},
        {"Left", "ab\ncd", 3, 0, 20, "abx\ncd"},
        {"Right Right", "ab\r\ncd", 2, 1, 10, "ab\r\ncxd"},
        {"Down", wrapped, 0, 1, 0, "abcdefgh xijklmnop"},
        {"Down End", wrapped, 0, 1, 80, "abcdefgh ijklmnopx"},
        {"End", wrapped, 0, 0, 90, "abcdefgh xijklmnop"},
        {"End Home", wrapped, 0, 0, 0, "xabcdefgh ijklmnop"},
        {"End Shift+Home", wrapped, 2, -1, -1, "xijklmnop"},
        {"Down Shift+Home", wrapped, 2, -1, -1, "abcdefgh xklmnop"},
        {"Ctrl+Right", wrapped, 0, 1, 0, "abcdefgh xijklmnop"},
        {"Down Down", "abc\nde", 1, 1, 20, "abc\ndex"},
        {"Ctrl+End", "abc\nde", 1, 1, 20, "abc\ndex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " in \"" + c.text + "\" from " +
                     std::to_string(c.caret));
        FakeSurface surface;
        ModelProbe editor(surface);
        editor.SetTextBlock(blockOf(c.text), false, c.caret, c.caret);
        for (const EditorKey& key : keysOf(c.keys))
            EXPECT_TRUE(editor.Event_KeyDown(key));
        if (c.row >= 0) {
            ASSERT_EQ(editor.GetSelectionByteSize(), 0);
            // No case expects a negative point, so an OffsetToPoint that sets nothing fails the
            // checks below.
            int32_t x = -1, y = -1;
            editor.OffsetToPoint(editor.GetSelection().Start, x, y);
            EXPECT_EQ(y, c.row * FakeSurface::kRowHeight);
            EXPECT_EQ(x, c.x);
        }
        // Typing also shows which range was selected, since it replaces it. In "End Shift+Home"
        // End leaves the caret at 9 on the upper row, so Shift+Home selects 0 to 9 and "x" leaves
        // "xijklmnop"; taken as the lower row's start, 9 would be its own row home and nothing
        // would be selected.
        EditorKey typedX;
        typedX.text = "x";
        EXPECT_TRUE(editor.Event_KeyDown(typedX));
        EXPECT_EQ(editor.GetText(0, editor.GetTextByteSize()), c.after);
    }
}

// The navigation and deletion keys as Linux programs have them, each with and without Shift:
// the selection runs from its anchor to where the key alone would put the caret.
TEST_F(KeysTest, LinuxNavigationAndDeletionKeys) {
    // "two" starts at 4, "three" at 9, its line break is 14, "four" 15, "five" 20, the end 28.
    const std::string original = "one two, three\nfour five\nsix";
    // Navigation cases have empty typed text and deletion cases have nav None. The result is the
    // ordered pair of offsets, so a selection that shrinks back to its anchor shows as two equal
    // numbers: from anchor 9 with the free end at 15, Ctrl+Shift+Left goes back to 9 and gives 9,
    // 9.
    struct Case {
        const char* name;
        int32_t anchor, freeEnd; // the selection before the key
        Nav nav;
        const char* typed; // "\b" or "\x7f" for the deletions
        bool command, shift;
        int32_t start, finish;
        const char* after; // the text afterwards; nullptr: unchanged
    } cases[] = {
        {"Left", 5, 5, Nav::Left, "", false, false, 4, 4, nullptr},
        {"Shift+Left", 5, 5, Nav::Left, "", false, true, 4, 5, nullptr},
        {"Right", 5, 5, Nav::Right, "", false, false, 6, 6, nullptr},
        {"Shift+Right", 5, 5, Nav::Right, "", false, true, 5, 6, nullptr},
        {"Ctrl+Left inside a word", 5, 5, Nav::Left, "", true, false, 4, 4, nullptr},
        {"Ctrl+Left at a word start", 4, 4, Nav::Left, "", true, false, 0, 0, nullptr},
        {"Ctrl+Shift+Left", 5, 5, Nav::Left, "", true, true, 4, 5, nullptr},
        {"Ctrl+Right passes the breaks", 5, 5, Nav::Right, "", true, false, 9, 9, nullptr},
        {"Ctrl+Right over a line break", 9, 9, Nav::Right, "", true, false, 15, 15, nullptr},
        {"Ctrl+Shift+Right", 5, 5, Nav::Right, "", true, true, 5, 9, nullptr},
        {"Ctrl+Shift+Right extends a selection", 5, 6, Nav::Right, "", true, true, 5, 9, nullptr},
        {"Ctrl+Shift+Left from a selection's free end", 9, 15, Nav::Left, "", true, true, 9, 9,
         nullptr},
        {"Home", 5, 5, Nav::Home, "", false, false, 0, 0, nullptr},
        {"Shift+Home", 5, 5, Nav::Home, "", false, true, 0, 5, nullptr},
        {"Shift+Home extends a selection", 5, 9, Nav::Home, "", false, true, 0, 5, nullptr},
        {"End stops before the line break", 5, 5, Nav::End, "", false, false, 14, 14, nullptr},
        {"Shift+End", 5, 5, Nav::End, "", false, true, 5, 14, nullptr},
        {"Ctrl+Home", 17, 17, Nav::Home, "", true, false, 0, 0, nullptr},
        {"Ctrl+Shift+Home", 17, 17, Nav::Home, "", true, true, 0, 17, nullptr},
        {"Ctrl+End", 5, 5, Nav::End, "", true, false, 28, 28, nullptr},
        {"Ctrl+Shift+End", 5, 5, Nav::End, "", true, true, 5, 28, nullptr},
        {"Up", 17, 17, Nav::Up, "", false, false, 2, 2, nullptr},
        {"Shift+Up", 17, 17, Nav::Up, "", false, true, 2, 17, nullptr},
        {"Down", 5, 5, Nav::Down, "", false, false, 20, 20, nullptr},
        {"Shift+Down", 5, 5, Nav::Down, "", false, true, 5, 20, nullptr},
        {"Ctrl+Backspace to the word's start", 14, 14, Nav::None, "\b", true, false, 9, 9,
         "one two, \nfour five\nsix"},
        {"Ctrl+Backspace over the breaks before", 9, 9, Nav::None, "\b", true, false, 4, 4,
         "one three\nfour five\nsix"},
        {"Ctrl+Delete to the word's end", 4, 4, Nav::None, "\x7f", true, false, 4, 4,
         "one , three\nfour five\nsix"},
        {"Ctrl+Delete over the breaks after", 7, 7, Nav::None, "\x7f", true, false, 7, 7,
         "one two\nfour five\nsix"},
        {"Ctrl+Backspace over a selection deletes it", 4, 9, Nav::None, "\b", true, false, 4, 4,
         "one three\nfour five\nsix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSurface surface;
        // Wide enough for the first line, 15 characters with its break, to stay on one row. At
        // nine characters a row it would wrap after "one two, " and Shift+End from 5 would stop at
        // 9 instead of 14.
        surface.Width = 400;
        ModelProbe editor(surface);
        editor.SetTextBlock(blockOf(original), false, c.anchor, c.anchor);
        surface.Notices.clear();
        if (c.freeEnd != c.anchor) {
            // SetSelection gets the ends in order, and SelAnchor then says which one stays put.
            // Shift+Home on 5 to 9 depends on it: 9 is the free end and goes to 0, and the result
            // is 0 to 5.
            editor.SetSelection(std::min(c.anchor, c.freeEnd), std::max(c.anchor, c.freeEnd), false,
                                false);
            editor.SelAnchor = c.anchor;
        }
        EditorKey k;
        k.nav = c.nav;
        k.text = c.typed;
        k.command = c.command;
        k.shift = c.shift;
        EXPECT_TRUE(editor.Event_KeyDown(k));
        EXPECT_EQ(editor.GetSelection().Start, c.start);
        EXPECT_EQ(editor.GetSelection().Finish, c.finish);
        // Navigation cases are compared with the original, so a key that moves the caret must also
        // leave the text alone.
        EXPECT_EQ(editor.GetText(0, editor.GetTextByteSize()), c.after ? c.after : original);
        if (c.after) {
            // A word deletion is one step of a deleting run.
            EXPECT_EQ(surface.Notices.front(),
                      c.anchor == c.freeEnd ? Notice::Deleting : Notice::DeleteOver);
            EXPECT_EQ(surface.Notices.back(), Notice::TextChange);
            EXPECT_EQ(surface.Notices.size(), 2u);
        }
    }
}

TEST_F(KeysTest, PageKeysMoveTheCaretAPageAndShiftExtends) {
    std::string text;
    // Two digits make every line four bytes long, so line n starts at 4n and the text has 240
    // bytes.
    for (int line = 0; line < 60; ++line)
        text += "l" + std::to_string(line / 10) + std::to_string(line % 10) + "\n";
    const int32_t size = int32_t(text.size());
    struct Case {
        const char* name;
        int32_t caret;
        Nav nav;
        bool shift;
        int32_t start, finish;
    } cases[] = {
        // The view moves down by all but two of its 20 rows, the caret stays on its third row.
        {"Page Down keeps the row and column on the screen", 9, Nav::PageDown, false, 81, 81},
        {"Shift+Page Down", 9, Nav::PageDown, true, 9, 81},
        {"Page Up at the top goes to the start", 9, Nav::PageUp, false, 0, 0},
        {"Shift+Page Up at the top", 9, Nav::PageUp, true, 0, 9},
        {"Page Down at the end goes to the end", size - 2, Nav::PageDown, false, size, size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(text, c.caret);
        key(nav(c.nav, c.shift));
        expectSelection(c.start, c.finish);
    }
}

// Alt never types: the key goes on unhandled to the menubar's access letters.
TEST_F(KeysTest, AltWithALetterTypesNothing) {
    open("abc", 0);
    // With the whole text selected, a letter that did get typed would replace "abc", so the text
    // check could not miss it.
    editor.SelectAll();
    EditorKey altT = typed("t");
    altT.option = true;
    EXPECT_FALSE(key(altT));
    EXPECT_EQ(text(), "abc");
    EXPECT_TRUE(surface.Notices.empty());
}

TEST_F(KeysTest, CommandSwallowsKeysButTheScrollKeysComeFirst) {
    open("abc\ndef", 1);
    // The key counts as handled although nothing is typed: keyCommandKeys comes before keyTypeKey
    // and takes it.
    EXPECT_TRUE(key(typed("x", true)));
    EXPECT_EQ(text(), "abc\ndef");
    // Ctrl+Home works because keyScrollKeys is asked before keyCommandKeys. In the other order the
    // key could be swallowed like the "x" above and the caret would stay at 1.
    EditorKey home = nav(Nav::Home);
    home.command = true;
    key(home);
    EXPECT_EQ(caret(), 0);
}

TEST_F(KeysTest, BackspaceTakesCrLfAndAWholeCharacter) {
    // The caret stands behind the pair, which fills bytes 2 and 3. Both go in one step, so no lone
    // CR is left.
    open("ab\r\ncd", 4);
    key(typed("\b"));
    EXPECT_EQ(text(), "abcd");
    EXPECT_EQ(caret(), 2);
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \x80 escape. The emoji takes bytes 1 to 4, so the caret at 5 is right behind it.
    open("a\xF0\x9F\x98\x80"
         "b",
         5);
    key(typed("\b"));
    EXPECT_EQ(text(), "ab");
    EXPECT_EQ(caret(), 1);
    open("a\rb\nc", 2);
    key(typed("\b"));
    EXPECT_EQ(text(), "ab\nc") << "a lone CR is one byte";
}

TEST_F(KeysTest, DeleteTakesCrLfWholeAndOnlyTheCharacterBeforeIt) {
    open("ab\r\ncd", 2);
    key(typed("\x7f"));
    EXPECT_EQ(text(), "abcd");
    open("abc\r\n", 2);
    key(typed("\x7f"));
    EXPECT_EQ(text(), "ab\r\n");
}

TEST_F(KeysTest, ReturnTypesTheLineBreakAndTabATab) {
    open("abcd", 2);
    // Return types the break set here and not the "\r" of the key, so the caret goes from 2 to 4.
    editor.SetLineBreak("\r\n");
    key(typed("\r"));
    EXPECT_EQ(text(), "ab\r\ncd");
    EXPECT_EQ(caret(), 4);
    EXPECT_FALSE(editor.CursorTop) << "the caret starts the new row";
    key(typed("\t"));
    EXPECT_EQ(text(), "ab\r\n\tcd");
    EXPECT_FALSE(key(typed("\x1b"))) << "Escape is not handled";
}

TEST_F(KeysTest, TypingIntoAnEmptyTextKeepsTheCharacter) {
    open("", 0);
    // One character of two bytes: the caret lands at 2. The row is checked as well as the text,
    // since the layout had no character to start from.
    key(typed("\xC3\xA9"));
    EXPECT_EQ(text(), "\xC3\xA9");
    EXPECT_EQ(caret(), 2);
    EXPECT_EQ(editor.RowTexts().front(), "\xC3\xA9");
}

TEST_F(KeysTest, TheFastPathChangesOneRowAndShiftsTheRest) {
    open("abc\ndef\nghi\n", 1);
    // Set to zero after open, so that the counts are those of the one typed letter. The second row
    // started at 4 and must move to 5 although it is not laid out again.
    surface.Redraws = 0;
    surface.RowsRedrawn = 0;
    key(typed("x"));
    EXPECT_EQ(text(), "axbc\ndef\nghi\n");
    EXPECT_EQ(surface.Redraws, 0) << "no layout";
    EXPECT_EQ(surface.RowsRedrawn, 1);
    EXPECT_EQ(surface.Flushes, 1);
    EXPECT_EQ(editor.Layout.Rows[1]->GetFirstOffset(), 5);
}

TEST_F(KeysTest, ACharacterWiderThanTheRoomLeftWrapsTheRow) {
    // Nine characters fill the row and there is no space to wrap at, so the break falls right
    // before the new letter.
    open("abcdefghi", 9);
    key(typed("j"));
    EXPECT_EQ(editor.RowTexts(), (std::vector<std::string>{"abcdefghi", "j"}));
}

TEST_F(KeysTest, NotificationsFollowRuns) {
    open("abcdef", 0);
    // The kind of edit is told once when a run begins, and TextChange after each key. So "y" adds
    // just a TextChange.
    key(typed("x"));
    key(typed("y"));
    EXPECT_EQ(surface.Notices,
              (std::vector<Notice>{Notice::Typing, Notice::TextChange, Notice::TextChange}));
    surface.Notices.clear();
    // Right and Left bring the caret back to where the run stopped, and "z" carries the run on
    // without a new Typing notice. Further down, a lone Right leaves the caret elsewhere and the
    // next letter starts a run.
    key(nav(Nav::Right));
    key(nav(Nav::Left));
    key(typed("z"));
    EXPECT_EQ(surface.Notices, std::vector<Notice>{Notice::TextChange}) << "back where it stopped";
    surface.Notices.clear();
    key(nav(Nav::Right));
    key(typed("z"));
    key(typed("\b"));
    key(typed("q"));
    EXPECT_EQ(surface.Notices,
              (std::vector<Notice>{Notice::Typing, Notice::TextChange, Notice::Deleting,
                                   Notice::TextChange, Notice::Typing, Notice::TextChange}));
    surface.Notices.clear();
    // A selection makes the first key a TypeOver; "U" then belongs to the same run. Deleting over
    // a selection below follows the same pattern with DeleteOver.
    editor.SetSelection(0, 2, false, false);
    key(typed("T"));
    key(typed("U"));
    EXPECT_EQ(surface.Notices,
              (std::vector<Notice>{Notice::TypeOver, Notice::TextChange, Notice::TextChange}));
    surface.Notices.clear();
    editor.SetSelection(0, 2, false, false);
    key(typed("\x7f"));
    key(typed("\x7f"));
    EXPECT_EQ(surface.Notices,
              (std::vector<Notice>{Notice::DeleteOver, Notice::TextChange, Notice::TextChange}));
}

TEST_F(KeysTest, BackspaceAtTheStartRemovesNothingButIsReported) {
    open("abc", 0);
    key(typed("\b"));
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(surface.Notices, (std::vector<Notice>{Notice::Deleting, Notice::TextChange}));
    open("", 0);
    EXPECT_TRUE(key(typed("\b")));
    EXPECT_TRUE(key(typed("\x7f")));
    EXPECT_TRUE(surface.Notices.empty()) << "an empty text tells nothing";
}

TEST_F(KeysTest, WhileReadOnlyOrWithoutABlockNoKeyEditsOrNotifies) {
    open("abc\ndef", 2);
    // Starts a typing run before the editor becomes read-only. The "z" after it is allowed again
    // must continue that run, which shows as a TextChange with no Typing before it.
    key(typed("x"));
    surface.Notices.clear();
    editor.setReadOnly(true);
    // Typing, Return, Backspace and Delete are each taken and each beep once, hence the four
    // beeps.
    for (const char* k : {"y", "\r", "\b", "\x7f"})
        EXPECT_TRUE(key(typed(k)));
    EXPECT_EQ(text(), "abxc\ndef");
    EXPECT_EQ(caret(), 3);
    EXPECT_TRUE(surface.Notices.empty());
    EXPECT_EQ(surface.Beeps, 4);
    editor.setReadOnly(false);
    key(typed("z"));
    EXPECT_TRUE(surface.Notices == std::vector<Notice>{Notice::TextChange})
        << "the run state stayed as it was";

    // Without a block a letter is passed on as unhandled, while deletion and navigation keys are
    // still taken. The old block is kept to check that none of these keys reached it.
    auto block = editor.ExchangeTextBlock(nullptr);
    surface.Notices.clear();
    EXPECT_FALSE(key(typed("y")));
    EXPECT_TRUE(key(typed("\b")));
    EXPECT_TRUE(key(nav(Nav::Left)));
    EXPECT_TRUE(key(nav(Nav::End)));
    EXPECT_TRUE(surface.Notices.empty());
    EXPECT_EQ(block->GetText(0, block->GetSize()), "abxzc\ndef");
}

TEST_F(KeysTest, ABlockThatIsNotFreeTakesNoKey) {
    open("abc", 1);
    // While the lock is held the keys are taken but dropped: after the unlock the text is still
    // "abc" and no notice was sent.
    editor.GetTextBlock(false)->Lock();
    EXPECT_TRUE(key(typed("x")));
    EXPECT_TRUE(key(typed("\b")));
    editor.GetTextBlock(false)->Unlock();
    EXPECT_EQ(text(), "abc");
    EXPECT_TRUE(surface.Notices.empty());
}

// Keys, clicks, drags and scrolls at random on text of multi-byte characters and CR, LF and
// CR LF breaks: the text stays well-formed, the selection stays on character starts and never
// inside a CR LF pair, and the rows run on from DisplayOffset, each cell holding its character.
TEST(EditorRandomized, TheTextTheSelectionAndTheRowsStayConsistent) {
    // Characters of one to four bytes. CR and LF also appear alone, so a pair can come about when
    // two pieces meet or when the text between them is deleted.
    const std::vector<std::string> pieces = {
        "a",  "b",    " ",  "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\r",
        "\n", "\r\n", "\t", "."};
    const std::vector<Nav> navs = {Nav::Home, Nav::End,   Nav::PageUp, Nav::PageDown,
                                   Nav::Left, Nav::Right, Nav::Up,     Nav::Down};
    // Fixed seeds, so that a failing run can be repeated; the messages name the seed and mostly
    // the step.
    for (uint32_t seed : {1u, 2u, 3u, 17u, 99u}) {
        std::mt19937 random(seed);
        // Gives 0 to n - 1; n must not be 0.
        auto pick = [&](size_t n) { return size_t(random() % n); };
        FakeSurface surface;
        // A small view, so that wraps and scrolling come up often in a text of 300 pieces.
        surface.Height = 60;
        surface.Width = 80;
        ModelProbe editor(surface);
        editor.Layout.BackSearch = 32;
        std::string start;
        for (int i = 0; i < 300; ++i)
            start += pieces[pick(pieces.size())];
        editor.SetTextBlock(blockOf(start), false, 0, 0);
        for (int step = 0; step < 400; ++step) {
            // Of ten values three are navigation keys, two typing or deleting, two the mouse, and
            // one each the wheel, a jump to an offset and a line scroll.
            const size_t action = pick(10);
            // The string is built before the action runs, so a failure shows the caret and the top
            // the action started from.
            SCOPED_TRACE("action " + std::to_string(action) + " caret " +
                         std::to_string(editor.GetSelection().Start) + " top " +
                         std::to_string(editor.Layout.DisplayOffset));
            if (action < 3) {
                EditorKey key = nav(navs[pick(navs.size())], pick(3) == 0, pick(5) == 0);
                editor.Event_KeyDown(key);
            } else if (action < 5) {
                static const std::vector<std::string> typedKeys = {
                    "x", "\xC3\xA9", "\xF0\x9F\x98\x80", "\r", "\b", "\x7f", " ", "\t"};
                editor.Event_KeyDown(typed(typedKeys[pick(typedKeys.size())]));
            } else if (action < 7) {
                // x runs from -20 to 99 and y from -20 to 79, so presses also land outside the 80
                // by 60 view on all sides.
                const int32_t x = int32_t(pick(120)) - 20;
                const int32_t y = int32_t(pick(100)) - 20;
                const bool shift = pick(4) == 0;
                // A drag and a release follow only a press the editor took.
                if (editor.Event_MouseDown(x, y, shift)) {
                    if (pick(2))
                        editor.Event_MouseDrag(x + int32_t(pick(60)) - 30,
                                               y + int32_t(pick(60)) - 30, shift);
                    editor.Event_MouseUp(x, y, shift);
                }
            } else if (action < 8) {
                editor.Event_MouseWheel(0, 0, 0, int32_t(pick(7)) - 3);
            } else if (action < 9) {
                // The + 1 lets the jump reach the end of the text and keeps pick from dividing by
                // zero when the text is empty. The offset may fall inside a character or a CR LF
                // pair.
                editor.ScrollToOffset(int32_t(pick(size_t(editor.GetTextByteSize()) + 1)),
                                      pick(2) == 0);
            } else {
                pick(2) ? editor.ScrollLineDown() : editor.ScrollLineUp();
            }
            const std::string text = editor.GetText(0, editor.GetTextByteSize());
            // Decoding replaces malformed bytes, so a character cut in two would not come back as
            // the same bytes.
            ASSERT_TRUE(QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString() ==
                        text)
                << "seed " << seed << " step " << step;
            const cPoint selection = editor.GetSelection();
            for (int32_t end : {selection.Start, selection.Finish}) {
                ASSERT_EQ(EditorOffsets::CharacterStart(text, end), end) << "seed " << seed;
                // The bounds come first because both text[end - 1] and text[end] are read; at
                // either end of the text there is no pair to split.
                ASSERT_FALSE(end > 0 && size_t(end) < text.size() &&
                             text[size_t(end) - 1] == '\r' && text[size_t(end)] == '\n')
                    << "seed " << seed << " step " << step;
            }
            // Carried across the rows: each cell must start where the one before it finished, so a
            // gap or an overlap between cells or rows fails. A row without cells leaves it as it
            // is.
            int32_t next = editor.Layout.DisplayOffset;
            for (const auto& row : editor.Layout.Rows)
                for (const cTECell& cell : row->Cells) {
                    ASSERT_EQ(cell.Offset, next) << "seed " << seed << " step " << step;
                    ASSERT_EQ(text.substr(size_t(cell.Offset), size_t(cell.Length)), cell.Char)
                        << "seed " << seed << " step " << step;
                    next = cell.GetFinish();
                }
        }
    }
}
