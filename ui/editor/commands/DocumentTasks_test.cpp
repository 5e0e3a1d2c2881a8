// Tasks run on a document that no window shows: each is filled as its command fills it, posted
// to the document and run to its end on the cooperative threads.
#include "ui/editor/model/TextDocumentTestSupport.h"

#include "ui/editor/commands/cFileEditor_HardLineScrollTask.h"
#include "ui/editor/commands/cFileEditor_InsertTextTask.h"
#include "ui/editor/commands/cFileEditor_LoadFile.h"

namespace {

// Builds a task from the document's present state, so a test sets only the fields its command
// would add. The range is the current selection and the cursor stands at its start.
template <class Task> std::shared_ptr<Task> filled(TextDocument& document) {
    auto task = std::make_shared<Task>();
    document.FillTask(*task);
    document.GetTextSelection(task->SelStart, task->SelFinish);
    task->CursorOffset = task->SelStart;
    return task;
}

} // namespace

// Each case runs on a newly opened "abcd" and goes through the insertion, one undo and one redo,
// so the text is checked in all three states.
TEST_F(TextDocumentTest, InsertTextReplacesItsRangeSelectsOrPlacesTheCaretAndIsUndone) {
    struct Case {
        int32_t start, finish;
        bool select;
        std::string text;
        int32_t selStart, selFinish;
    };
    // An empty range at 2 puts "12" between b and c, with the caret after it at 2 + 2 = 4. Range 1
    // to 3 replaces "bc" and, with DoSelect, leaves the new text selected from 1 to 3. Range 0 to
    // 4 replaces everything and leaves the caret at 2.
    for (const Case& c : {Case{2, 2, false, "ab12cd", 4, 4}, Case{1, 3, true, "a12d", 1, 3},
                          Case{0, 4, false, "12", 2, 2}}) {
        SCOPED_TRACE(c.text);
        reset();
        open("abcd");
        // Cleared before the task is posted, so that the later check shows the task itself marked
        // the document.
        owner->Dirty = false;
        auto task = filled<cFileEditor_InsertTextTask>(*document);
        task->Name = "Insert";
        task->Text = "12";
        task->Start = c.start;
        task->Finish = c.finish;
        task->DoSelect = c.select;
        ASSERT_TRUE(document->PostTask(task));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(document->GetTextSelection().Start, c.selStart);
        EXPECT_EQ(document->GetTextSelection().Finish, c.selFinish);
        EXPECT_TRUE(owner->Dirty);
        EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Insert"}));
        undo();
        EXPECT_EQ(text(), "abcd");
        redo();
        EXPECT_EQ(text(), c.text);
        EXPECT_TRUE(owner->Failures.empty());
    }
}

TEST_F(TextDocumentTest, GoToHardLinePutsTheCaretAtTheLinesEndAndLeavesNoPoint) {
    struct Case {
        int32_t line;
        int32_t caret;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 3}, Case{2, 6}, Case{3, 9}, Case{9, 10}}) {
        SCOPED_TRACE(c.line);
        reset();
        open("one\r\nt\nwo\r");
        auto task = filled<cFileEditor_HardLineScrollTask>(*document);
        // The break is searched for inside the task's range, and the range's end is the fallback,
        // so the range has to cover the whole text.
        task->SelectAll();
        task->Count = c.line;
        ASSERT_TRUE(document->PostTask(task));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(document->GetTextSelection().Start, c.caret);
        EXPECT_EQ(document->GetTextSelection().Finish, c.caret);
        EXPECT_EQ(names(), (std::vector<std::string>{"Original"}));
        EXPECT_EQ(text(), "one\r\nt\nwo\r");
    }
}

TEST_F(TextDocumentTest, ALoadedFileBecomesTheTextAndTheFileUnmodified) {
    auto task = filled<cFileEditor_LoadFile>(*document);
    task->Block = std::make_shared<osMemoryBlock>(0, false);
    task->Block->PutText("a\r\nb\nc", 0);
    task->File = "/some/file.txt";
    task->Replaced = 2;
    const TextEncoding marked{"UTF16LE", "UTF-16LE"};
    task->MarkedEncoding = marked;
    // Starts as modified, so the check below proves that loading cleared the mark.
    owner->Dirty = true;
    ASSERT_TRUE(document->PostTask(task));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "a\r\nb\nc");
    // The text mixes CR LF and a lone LF; the expected line break is CR LF, which comes first, and
    // the text itself keeps both.
    EXPECT_EQ(document->GetTextLineBreak(), "\r\n");
    EXPECT_EQ(owner->File, std::filesystem::path("/some/file.txt"));
    EXPECT_FALSE(owner->Dirty);
    EXPECT_EQ(document->GetReplacedOnLoad(), 2);
    EXPECT_EQ(document->GetMarkedEncoding(), marked);
    EXPECT_EQ(names(), (std::vector<std::string>{"Original"}));
    // The count of replaced characters belongs to the load and is expected to be 0 again once the
    // file has been written.
    document->FileWritten();
    EXPECT_EQ(document->GetReplacedOnLoad(), 0);
}
