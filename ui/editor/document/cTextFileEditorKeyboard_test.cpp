#include "DocumentTestSupport.h"

#include "cTextEditor.h"

namespace {

// Keys as the text editor control reports them to its window: the report that begins a run
// unless the key continues the last one, the edit, then the text change.
struct Keyboard {
    cTextFileEditor& window;
    int32_t lastStart = -1;
    int32_t lastFinish = -1;
    int32_t lastAction = 0;

    void type(const std::string& text) {
        cTextEditor& control = *window.TextEditor();
        const cPoint selection = control.GetSelection();
        if (selection.Start != selection.Finish)
            window.teTypeOver(control);
        else if (selection.Start != lastStart || selection.Finish != lastFinish || lastAction != 1)
            window.teTyping(control);
        control.InsertText(text, selection.Start, selection.Finish, true, true);
        const int32_t caret = selection.Start + int32_t(text.size());
        control.SetTextBlock(control.GetTextBlock(false), false, caret, caret);
        lastStart = lastFinish = caret;
        lastAction = 1;
        window.teTextChange(control);
    }
    void backspace() { erase(true); }
    void forwardDelete() { erase(false); }
    void erase(bool backward) {
        cTextEditor& control = *window.TextEditor();
        cPoint range = control.GetSelection();
        if (range.Start != range.Finish)
            window.teDeleteOver(control);
        else if (range.Start != lastStart || range.Finish != lastFinish || lastAction != 2)
            window.teDeleting(control);
        if (range.Start == range.Finish) {
            if (backward)
                range.Start = std::max(0, range.Start - 1);
            else
                range.Finish = std::min(control.GetTextByteSize(), range.Finish + 1);
        }
        control.InsertText("", range.Start, range.Finish, true, true);
        control.SetTextBlock(control.GetTextBlock(false), false, range.Start, range.Start);
        lastStart = lastFinish = range.Start;
        lastAction = 2;
        window.teTextChange(control);
    }
    void moveCaret(int32_t start, int32_t finish) {
        cTextEditor& control = *window.TextEditor();
        control.SetTextBlock(control.GetTextBlock(false), false, start, finish);
    }
};

} // namespace

TEST_F(DocumentTest, TypingAtOnePlaceThenElsewhereMakesTwoPoints) {
    open("0123456789");
    Keyboard keys{*window};
    keys.moveCaret(2, 2);
    keys.type("a");
    keys.type("b");
    keys.type("c");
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
    Keyboard keys{*window};
    keys.moveCaret(1, 1);
    keys.type("a");
    keys.type("b");
    keys.type("c");
    keys.backspace();
    keys.backspace();
    EXPECT_EQ(text(), "xay");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Typing...", "Deleting..."}));
    undo();
    EXPECT_EQ(text(), "xabcy");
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
             k.moveCaret(3, 3);
             k.backspace();
             k.forwardDelete();
         },
         {"Original", "Deleting..."}},
        {"typing over a selection in a run",
         [](Keyboard& k) {
             k.moveCaret(1, 1);
             k.type("a");
             k.moveCaret(0, 2);
             k.type("b");
             k.type("c");
         },
         {"Original", "Typing...", "Typing..."}},
        {"backspace at the start",
         [](Keyboard& k) {
             k.moveCaret(0, 0);
             k.backspace();
         },
         {"Original", "Deleting..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<cTextFileEditor>();
        open("hello");
        Keyboard keys{*window};
        c.keys(keys);
        EXPECT_EQ(names(), c.points);
        window->MakeClean();
        window->close();
    }
}

TEST_F(DocumentTest, AnUndoThatLeavesTheCaretWhereTheRunEndedDoesNotEndTheRun) {
    open("ab");
    Keyboard keys{*window};
    keys.moveCaret(2, 2);
    keys.type("c");
    apply(std::make_shared<UpperCaseFilter>(), 0, 3);
    undo(); // back to the run's point, the caret where the run ended
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(window->GetTextSelection().Start, 3);
    keys.type("e");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Typing...", "Filter"}));
    EXPECT_EQ(text(), "abce");
    // The key that went on at the point is part of it from then on.
    apply(std::make_shared<UpperCaseFilter>(), 0, 1);
    undo();
    EXPECT_EQ(text(), "abce");
}

TEST_F(DocumentTest, NoKeyboardPointWhileBusyOrWithoutAHistory) {
    open("abcdefghij");
    ASSERT_TRUE(FilterTestTask::Post(*window, std::make_shared<UpperCaseFilter>(1), 0, 10));
    Threads::Yield();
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
        {"typing", [](cTextFileEditor& w) { Keyboard{w}.type("abc"); }, {"Original", "Typing..."}},
        {"a task",
         [](cTextFileEditor& w) { w.InsertTextTask("abc", "Insert", 0, 0, false); },
         {"Original", "Insert"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<cTextFileEditor>();
        c.change(*window);
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(names(), c.points);
        undo();
        EXPECT_EQ(text(), "");
        EXPECT_EQ(window->hmGetHistoryPoint(), window->GetHistory()[0]->UUID);
        redo();
        EXPECT_EQ(text(), "abc");
        window->MakeClean();
        window->close();
    }
}
