// Tasks run on a document that no window shows: each is filled as its command fills it, posted
// to the document and run to its end on the cooperative threads.
#include "ui/editor/model/TextDocumentTestSupport.h"

#include "filters/search/cQNFSearch.h"
#include "ui/editor/tasks/cFileEditor_FilterTask.h"
#include "ui/editor/tasks/cFileEditor_HardLineScrollTask.h"
#include "ui/editor/tasks/cFileEditor_InsertTextTask.h"
#include "ui/editor/tasks/cFileEditor_LoadFile.h"
#include "ui/editor/tasks/cFileEditor_SearchTask.h"

#include <cerrno>
#include <functional>

namespace {

// Makes a task the way a command would: the document fills in its shared fields, then its current
// selection becomes the task's range, with the cursor at the start. The selection is read here, so
// a test sets it before calling this and overrides single fields afterwards.
template <class Task> std::shared_ptr<Task> filled(TextDocument& document) {
    auto task = std::make_shared<Task>();
    document.FillTask(*task);
    document.GetTextSelection(task->SelStart, task->SelFinish);
    task->CursorOffset = task->SelStart;
    return task;
}

// Upper-cases its range, then does what its case asks: a stop, a failure.
class UpperCaseThen : public UpperCaseFilter {
public:
    // Then runs inside the filter run and may throw, which is how a case makes the run fail
    // part-way.
    explicit UpperCaseThen(std::function<void()> then) : Then(std::move(then)) {
        SetName("Uppercase");
    }

protected:
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursor,
                    iProgressReporter& reporter) override {
        // The letters are changed before Then runs, so a stop or a failure always meets text that
        // already differs from the original and the task has something to restore.
        UpperCaseFilter::applyRange(text, start, finish, cursor, reporter);
        Then();
    }

private:
    std::function<void()> Then;
};

constexpr const char* kCacheFileError =
    "The last action could not be saved in the file's history due to a history cache file error.";

} // namespace

// Covers an insertion at a caret, a replaced selection that stays selected, and a replacement of
// the whole text, each followed by an undo and a redo.
TEST_F(TextDocumentTest, InsertTextReplacesItsRangeSelectsOrPlacesTheCaretAndIsUndone) {
    struct Case {
        int32_t start, finish;
        bool select;
        std::string text;
        int32_t selStart, selFinish;
    };
    // Putting "12" at 2 in "abcd" gives "ab12cd" with the caret at 2 + 2 = 4. Over 1 to 3 it
    // replaces "bc", and with select set the new text, 1 to 3, is the selection.
    for (const Case& c : {Case{2, 2, false, "ab12cd", 4, 4}, Case{1, 3, true, "a12d", 1, 3},
                          Case{0, 4, false, "12", 2, 2}}) {
        SCOPED_TRACE(c.text);
        reset();
        open("abcd");
        // Cleared after opening, so that the mark checked below can only come from the task.
        owner->Dirty = false;
        auto task = filled<cFileEditor_InsertTextTask>(*document);
        task->Name = "Insert";
        task->Text = "12";
        // The range to replace is given by Start and Finish, apart from the SelStart and SelFinish
        // that filled copied from the document.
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

// The text mixes the three kinds of break, so the cases show that CR LF counts as one line end and
// that a lone LF or CR counts too.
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

// The task is handed a finished block in place of reading a disk, so the path need not exist.
TEST_F(TextDocumentTest, ALoadedFileBecomesTheTextAndTheFileUnmodified) {
    auto task = filled<cFileEditor_LoadFile>(*document);
    task->Block = std::make_shared<osMemoryBlock>(0, false);
    task->Block->PutText("a\r\nb\nc", 0);
    task->File = "/some/file.txt";
    task->Replaced = 2;
    const TextEncoding marked{"UTF16LE", "UTF-16LE"};
    task->MarkedEncoding = marked;
    // Set beforehand, so that the unmodified state checked below is the work of the load.
    owner->Dirty = true;
    ASSERT_TRUE(document->PostTask(task));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "a\r\nb\nc");
    // The text holds both CR LF and LF; the CR LF, which comes first, is the one expected as the
    // document's line break.
    EXPECT_EQ(document->GetTextLineBreak(), "\r\n");
    EXPECT_EQ(owner->File, std::filesystem::path("/some/file.txt"));
    EXPECT_FALSE(owner->Dirty);
    EXPECT_EQ(document->GetReplacedOnLoad(), 2);
    EXPECT_EQ(document->GetMarkedEncoding(), marked);
    EXPECT_EQ(names(), (std::vector<std::string>{"Original"}));
    // The count of replaced characters outlives the load and goes back to 0 only once the document
    // is told that its file was written.
    document->FileWritten();
    EXPECT_EQ(document->GetReplacedOnLoad(), 0);
}

// A filter run that is stopped or fails part-way gives the text back exactly as it was, read
// from the undo file of the point the run began from, or from a copy where the history keeps no
// file; it adds no point and leaves the document unmodified. Where even the undo file cannot be
// read, the text stays as the filters left it, modified and said so, rather than lost.
TEST_F(TextDocumentTest, AFilterRunStoppedOrFailedGivesTheTextBackAsItWas) {
    // Says what the run can restore from: an undo file on disk, no history folder at all, or a
    // folder in which creating a file fails. In the last two the task has to keep a copy of the
    // text.
    enum class Cache { Written, Off, Unwritable };
    struct Case {
        const char* what;
        Cache cache;
        bool stop;
        bool fileGone;
        std::string text;
        std::vector<std::string> failures;
        std::vector<std::string> messages;
    };
    // The owner records a failure as its code followed by its text, matching the exception thrown
    // by the filter below.
    const std::string failed = "42 The filter failed.";
    const std::string noFolder =
        "The history folder for this document could not be located and/or created due to an "
        "error. If this happens after a restart, please notify Kelmorn Works.";
    // The filter upper-cases 1 to 4 of "abcdef", so "aBCDef" is what remains when nothing can be
    // restored. In that case the restore error, with code 0, is reported in place of the filter's
    // own failure 42.
    const Case cases[] = {
        {"stopped", Cache::Written, true, false, "abcdef", {}, {}},
        {"failed", Cache::Written, false, false, "abcdef", {failed}, {}},
        {"stopped, the history off", Cache::Off, true, false, "abcdef", {}, {noFolder}},
        {"failed, the history off", Cache::Off, false, false, "abcdef", {failed}, {noFolder}},
        {"stopped, the undo file unwritable",
         Cache::Unwritable,
         true,
         false,
         "abcdef",
         {},
         {kCacheFileError}},
        {"failed, the undo file unwritable",
         Cache::Unwritable,
         false,
         false,
         "abcdef",
         {failed},
         {kCacheFileError}},
        {"failed, the undo file gone meanwhile",
         Cache::Written,
         false,
         true,
         "aBCDef",
         {"0 The text could not be restored as it was before the filters ran, due to an error "
          "reading the associated undo file; it stays as the filters left it."},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        if (c.cache == Cache::Off) {
            // Without a folder the document keeps no history files. The assignment destroys the
            // previous document, so the owner has to be pointed at the new one.
            document = std::make_unique<TextDocument>(*owner, std::nullopt, "Document");
            owner->Document = document.get();
        }
        // Installed before the text is opened, so that writing the undo file of the first point
        // fails as well. The hook refers to this pass's case and is removed at the end of the
        // pass.
        ReplacementFile::SetFaultHook([&](ReplacementFile::Step step) {
            return c.cache == Cache::Unwritable && step == ReplacementFile::Step::Create ? ENOSPC
                                                                                         : 0;
        });
        open("abcdef");
        document->SetTextSelection(1, 4, false);
        owner->Dirty = false;
        auto task = filled<cFileEditor_FilterTask>(*document);
        // Takes the text out of the document and hands it to the task, which has to give a block
        // back on each way out. This comes after filled, which still reads the selection from the
        // document.
        task->Block = document->ExchangeTextBlock(nullptr);
        // Runs once the letters are changed. Removing the first point's undo file at this moment
        // matters: the task checked for that file before the run and, finding it, kept no copy, so
        // the later restore has nothing to read.
        task->SetFilters({std::make_shared<UpperCaseThen>([&] {
            if (c.fileGone)
                std::filesystem::remove(*document->GetHistory().front()->UndoFile);
            if (c.stop)
                owner->Stop = true;
            else
                throw RuntimeException(42, "The filter failed.");
        })});
        ASSERT_TRUE(document->PostTask(task));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(text(), c.text);
        // The selection holds in both outcomes: a restore puts back the task's own range, and
        // upper-casing does not change the length of the text.
        EXPECT_EQ(document->GetTextSelection().Start, 1);
        EXPECT_EQ(document->GetTextSelection().Finish, 4);
        // Only the text left as the filters made it counts as a modification; a restored one must
        // not mark the document.
        EXPECT_EQ(owner->Dirty, c.fileGone);
        EXPECT_EQ(owner->Failures, c.failures);
        EXPECT_EQ(messages(), c.messages);
        // The document's own messages reach the user through its owner.
        EXPECT_EQ(owner->Shown, c.messages);
        // The run's point stays only where its change stays in the text; otherwise the history
        // looks as if the run had never begun.
        const std::vector<std::string> points =
            c.fileGone ? std::vector<std::string>{"Original", "Uppercase"}
                       : std::vector<std::string>{"Original"};
        EXPECT_EQ(names(), points);
        ReplacementFile::SetFaultHook(nullptr);
    }
}

// A search that meets an end of the text has the document's owner ask whether to go on from the
// other end, and has it say when nothing was found; the document opens no box of its own.
TEST_F(TextDocumentTest, ASearchAsksItsOwnerToWrapAndHasItSayWhenNothingIsFound) {
    constexpr const char* kEnd = "The end of the file has been reached. Do you want to continue "
                                 "searching from the beginning?";
    constexpr const char* kBeginning = "The beginning of the file has been reached. Do you want "
                                       "to continue searching from the end?";
    constexpr const char* kNoMatch = "No match was found.";
    struct Case {
        const char* what;
        int32_t start, finish;
        bool previous;
        std::vector<bool> answers;
        std::vector<std::string> asked;
        int32_t selStart, selFinish;
        std::vector<std::string> shown;
    } cases[] = {
        {"found ahead", 1, 20, false, {}, {}, 8, 10, {}},
        {"past the last, Yes", 17, 20, false, {true}, {kEnd}, 0, 2, {}},
        {"past the last, No", 17, 20, false, {false}, {kEnd}, 17, 17, {kNoMatch}},
        {"before the first, Yes", 0, 1, true, {true}, {kBeginning}, 16, 18, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        open("ab----- ab----- ab--");
        document->SetTextSelection(c.start, c.start, false);
        auto search = std::make_shared<cQNFSearch>();
        search->SetFindString("ab");
        search->SetIsCaseSensitive(true);
        auto task = filled<cFileEditor_SearchTask>(*document);
        task->SetFilter(search);
        task->FindPrevious = c.previous;
        // Replaces the empty range that filled took from the caret with the stretch to search
        // before any wrap.
        task->SelStart = c.start;
        task->SelFinish = c.finish;
        // The replies the owner gives when asked; the first case has none because it should find
        // its match without a question.
        owner->WrapAnswers = c.answers;
        ASSERT_TRUE(document->PostTask(task));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(owner->Asked, c.asked);
        EXPECT_EQ(document->GetTextSelection().Start, c.selStart);
        EXPECT_EQ(document->GetTextSelection().Finish, c.selFinish);
        // A match found after wrapping is shown by the selection alone, with no message.
        EXPECT_EQ(owner->Shown, c.shown);
    }
}
