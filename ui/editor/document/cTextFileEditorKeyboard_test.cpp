/*
 * Presses keys in the window's text editor control and checks how they are grouped into history
 * points. A run of typing or deleting at one place makes one point; moving the caret, changing
 * from typing to deleting, or a move in the history starts another. The helper makes the window
 * the control's owner, which it needs to report its runs, and the tests then compare point names,
 * text and caret after undo and redo. One test also reads the undo files to see that an older
 * point's text was not altered.
 */
#include "common/Universals.h"
#include "ui/editor/document/DocumentTestSupport.h"

#include "ui/editor/control/cTextEditor.h"

#include <fstream>

namespace {

// Keys pressed in the window's text editor control, which reports each run of them to its window.
struct Keyboard {
    // Holds a reference to the window's control, so it must not outlive the window; tests that
    // replace the window make a new Keyboard after it.
    explicit Keyboard(cTextFileEditor& window) : control(*window.TextEditor()) {
        control.Owner = &window;
    }
    void type(const std::string& text) {
        // Sends one key for each byte, so the text should be plain ASCII: a longer UTF-8 character
        // would arrive in pieces.
        for (const char c : text)
            press(std::string(1, c));
    }
    // Backspace and delete take the same way into the control as letters, as the control
    // characters 8 and 127 in the key's text.
    void backspace() { press("\b"); }
    void forwardDelete() { press("\x7f"); }
    void press(const std::string& text) {
        EditorKey key;
        key.text = text;
        control.Event_KeyDown(key);
    }
    void moveCaret(int32_t start, int32_t finish) {
        control.SetSelection(start, finish, false, false);
    }
    cTextEditor& control;
};

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST_F(DocumentTest, TypingAtOnePlaceThenElsewhereMakesTwoPoints) {
    open("0123456789");
    Keyboard keys(*window);
    keys.moveCaret(2, 2);
    keys.type("a");
    keys.type("b");
    keys.type("c");
    // The offset counts in the text as it is now, "01abc23456789", so 8 lies between 4 and 5 and
    // the "d" goes in there.
    keys.moveCaret(8, 8);
    keys.type("d");
    EXPECT_EQ(text(), "01abc234d56789");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Typing...", "Typing..."}));
    undo();
    EXPECT_EQ(text(), "01abc23456789");
    // The caret where it was moved to, since the point took its selection late.
    EXPECT_EQ(window->GetTextSelection().Start, 8);
    undo();
    EXPECT_EQ(text(), "0123456789");
    redo();
    redo();
    EXPECT_EQ(text(), "01abc234d56789");
}

TEST_F(DocumentTest, TypingThenDeletingMakesATypingAndADeletingPoint) {
    open("xy");
    Keyboard keys(*window);
    keys.moveCaret(1, 1);
    keys.type("a");
    keys.type("b");
    keys.type("c");
    // The first backspace ends the typing run. From "xabcy" with the caret at 4, two of them leave
    // "xay", and both belong to one deleting point.
    keys.backspace();
    keys.backspace();
    EXPECT_EQ(text(), "xay");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Typing...", "Deleting..."}));
    undo();
    EXPECT_EQ(text(), "xabcy");
    // The typing point gets back the caret at the end of its run, behind the "c" at offset 4.
    EXPECT_EQ(window->GetTextSelection().Start, 4);
}

TEST_F(DocumentTest, KeyRunsFollowTheControlsReports) {
    struct Case {
        const char* name;
        std::function<void(Keyboard&)> keys;
        std::vector<std::string> points;
    };
    const std::vector<Case> cases = {
        {"backspace and delete at one caret",
         [](Keyboard& k) {
             // Backspace takes the "l" before the caret and delete the one after it, so both act
             // at the same place and share one point.
             k.moveCaret(3, 3);
             k.backspace();
             k.forwardDelete();
         },
         {"Original", "Deleting..."}},
        {"typing over a selection in a run",
         [](Keyboard& k) {
             k.moveCaret(1, 1);
             k.type("a");
             // Selects the "ha" that the first key helped to make. Typing "b" over it starts a new
             // point, and the "c" that follows joins that one.
             k.moveCaret(0, 2);
             k.type("b");
             k.type("c");
         },
         {"Original", "Typing...", "Typing..."}},
        {"backspace at the start",
         [](Keyboard& k) {
             // There is nothing before the caret to remove, yet the control reports the key and a
             // deleting point is expected.
             k.moveCaret(0, 0);
             k.backspace();
         },
         {"Original", "Deleting..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<cTextFileEditor>();
        open("hello");
        Keyboard keys(*window);
        c.keys(keys);
        EXPECT_EQ(names(), c.points);
        window->MakeClean();
        window->close();
    }
}

TEST_F(DocumentTest, AKeyAfterTheHistoryMovedOrTheTextWasReplacedStartsANewPoint) {
    struct Case {
        const char* name;
        std::function<void(cTextFileEditor&)> between;
        std::vector<std::string> points;
    };
    // Each case types "c" after "ab" and applies a filter; then it leaves the text "abc" with the
    // caret where the run ended, and "e" is typed there.
    const std::vector<Case> cases = {
        {"undo", [](cTextFileEditor& w) { w.UserUndo(); }, {"Original", "Typing...", "Typing..."}},
        {"redo",
         [](cTextFileEditor& w) {
             // Each undo must be finished before the next step. The two go back over the filter
             // and the typing, and the redo returns to the typing point with "abc".
             w.UserUndo();
             while (w.GetIsBusy())
                 Universals::Yield();
             w.UserUndo();
             while (w.GetIsBusy())
                 Universals::Yield();
             w.UserRedo();
         },
         {"Original", "Typing...", "Typing..."}},
        {"a choice in the history",
         [](cTextFileEditor& w) { w.hmSetHistoryPoint(w.GetHistory()[1]->UUID); },
         {"Original", "Typing...", "Typing..."}},
        {"another text in the control",
         [](cTextFileEditor& w) {
             // Puts "abc" into the control directly, past the history. No point is gone back to,
             // so "Filter" stays in the list, whereas in the other cases the new key drops it.
             auto text = std::make_shared<osMemoryBlock>(3, false);
             text->PutText("abc", 0);
             w.SetTextBlock(text);
             w.SetTextSelection(3, 3, false);
         },
         {"Original", "Typing...", "Filter", "Typing..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<cTextFileEditor>();
        open("ab");
        Keyboard keys(*window);
        keys.moveCaret(2, 2);
        keys.type("c");
        apply(std::make_shared<UpperCaseFilter>(), 0, 3);
        c.between(*window);
        // Undo, redo and a choice in the history may still be running here, and a key pressed
        // while the window is busy would not make a point.
        ASSERT_TRUE(waitIdle());
        ASSERT_EQ(text(), "abc");
        ASSERT_EQ(window->GetTextSelection().Start, 3);
        keys.type("e");
        EXPECT_EQ(text(), "abce");
        EXPECT_EQ(names(), c.points);
        window->MakeClean();
        window->close();
    }
}

TEST_F(DocumentTest, TypingAfterAnUndoNeverChangesThePointGoneBackTo) {
    open("hello");
    Keyboard keys(*window);
    keys.moveCaret(0, 0);
    keys.type("X");
    undo();
    EXPECT_EQ(text(), "hello");
    // Where the run of "X" ended: once this key continued that run inside "Original".
    keys.moveCaret(1, 1);
    // The key comes at the offset where the undone run ended, so place alone must not be enough to
    // continue a run: "Z" needs a point of its own and "Original" keeps "hello".
    keys.type("Z");
    EXPECT_EQ(text(), "hZello");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Typing..."}));
    undo();
    EXPECT_EQ(text(), "hello");
    redo();
    EXPECT_EQ(text(), "hZello");
    // Every point's text as its undo file holds it.
    settleUndoFiles(window->GetHistory());
    std::vector<std::string> kept;
    for (const auto& point : window->GetHistory()) {
        ASSERT_TRUE(point->UndoFile);
        kept.push_back(bytesOf(*point->UndoFile));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"hello", "hZello"}));
}

TEST_F(DocumentTest, NoKeyboardPointWhileBusyOrWithoutAHistory) {
    open("abcdefghij");
    ASSERT_TRUE(
        FilterTestTask::Post(window->GetDocument(), std::make_shared<UpperCaseFilter>(1), 0, 10));
    // Lets the filter start, so that the post below meets a busy window and is refused. Only the
    // filter's own point may follow "Original".
    Universals::Yield();
    ASSERT_TRUE(window->GetIsBusy());
    window->PostHistory("Typing...", true);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Filter"}));
}

TEST_F(DocumentTest, TheFirstChangeToANewEmptyWindowIsUndoneAndRedoneLikeAnyOther) {
    struct Case {
        const char* name;
        std::function<void(cTextFileEditor&)> change;
        std::vector<std::string> points;
    };
    const std::vector<Case> cases = {
        {"typing", [](cTextFileEditor& w) { Keyboard(w).type("abc"); }, {"Original", "Typing..."}},
        {"a task",
         [](cTextFileEditor& w) { w.InsertTextTask("abc", "Insert", 0, 0, false); },
         {"Original", "Insert"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No text is opened here, so the first change itself must bring about the "Original" point
        // with the empty text that undo returns to.
        window = std::make_unique<cTextFileEditor>();
        c.change(*window);
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(names(), c.points);
        undo();
        EXPECT_EQ(text(), "");
        // Undo must arrive at the first point itself, not merely at a text that happens to be
        // empty.
        EXPECT_EQ(window->hmGetHistoryPoint(), window->GetHistory()[0]->UUID);
        redo();
        EXPECT_EQ(text(), "abc");
        window->MakeClean();
        window->close();
    }
}
