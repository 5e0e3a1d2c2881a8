#include "common/Universals.h"
#include "ui/editor/model/TextDocumentTestSupport.h"

#include "core/text/BlockLock.h"
#include "core/text/TextTestSupport.h"
#include "ui/editor/history/PendingUndoFile.h"
#include "ui/editor/history/UndoDisk.h"
#include "ui/editor/history/UndoMemory.h"
#include "ui/editor/model/EditorOffsets.h"
#include "ui/editor/tasks/cFileEditor_Task.h"
#include "ui/interfaces/iHistoryUpdate.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

struct CountingListener : iHistoryUpdate {
    void HistoryUpdate() override { ++updates; }
    int updates = 0;
};

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Holds every undo file written behind the keys before its first byte, until the test lets the
// writers go or their write is cancelled; counts the writes that were cancelled while held.
struct HeldWriters {
    struct State {
        std::atomic<bool> released{false};
        std::atomic<int> cancelled{0};
    };
    HeldWriters() {
        PendingUndoFile::SetWriteHook([state = state](const std::atomic<bool>& cancelled) {
            while (!state->released && !cancelled)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (cancelled)
                ++state->cancelled;
        });
    }
    ~HeldWriters() {
        state->released = true;
        PendingUndoFile::SetWriteHook(nullptr);
    }
    void release() { state->released = true; }
    std::shared_ptr<State> state = std::make_shared<State>();
};

std::vector<std::string> undoTextsOf(const std::vector<std::shared_ptr<cFileEditor_Task>>& points) {
    std::vector<std::string> texts;
    for (const auto& point : points)
        texts.push_back(point->UndoFile ? bytesOf(*point->UndoFile) : "(none)");
    return texts;
}

} // namespace

TEST_F(TextDocumentTest, PostUndoRedoAndTheRedoCutRestoreTextAndSelection) {
    open("abc def ghi");
    CountingListener listener;
    document->hmRegisterHistoryUpdate(&listener);
    document->hmRegisterHistoryUpdate(&listener);
    apply(std::make_shared<UpperCaseFilter>(), 0, 3, "One");
    apply(std::make_shared<UpperCaseFilter>(), 4, 7, "Two");
    EXPECT_EQ(text(), "ABC DEF ghi");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "One", "Two"}));
    EXPECT_EQ(listener.updates, 2);
    // Each superseded point was written once; the current one costs nothing.
    EXPECT_EQ(undoFiles().size(), 2u);

    undo();
    EXPECT_EQ(text(), "ABC def ghi");
    EXPECT_EQ(document->GetTextSelection().Start, 0);
    EXPECT_EQ(document->GetTextSelection().Finish, 3);
    undo();
    EXPECT_EQ(text(), "abc def ghi");
    EXPECT_EQ(document->hmGetHistoryPoint(), document->GetHistory()[0]->UUID);
    undo(); // at the first point: nothing
    EXPECT_EQ(text(), "abc def ghi");
    redo();
    redo();
    EXPECT_EQ(text(), "ABC DEF ghi");
    redo(); // at the last point: nothing
    EXPECT_EQ(text(), "ABC DEF ghi");
    EXPECT_EQ(undoFiles().size(), 3u);
    EXPECT_TRUE(owner->Dirty);

    undo();
    undo();
    apply(std::make_shared<UpperCaseFilter>(), 8, 11, "Three");
    EXPECT_EQ(text(), "abc def GHI");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Three"}));
    // The files of the cut points went with them.
    EXPECT_EQ(undoFiles().size(), 1u);
    undo();
    EXPECT_EQ(text(), "abc def ghi");
    document->hmUnregisterHistoryUpdate(&listener);
    document->hmUnregisterHistoryUpdate(&listener);
}

TEST_F(TextDocumentTest, TheHistoryKeepsAtMostUndoLimitPointsAndAtLeastTheCurrentOne) {
    struct Case {
        int32_t limit;
        std::vector<std::string> kept;
    };
    for (const Case& c :
         {Case{3, {"2", "3", "4"}}, Case{1, {"4"}}, Case{0, {"4"}}, Case{-1, {"4"}}}) {
        SCOPED_TRACE(c.limit);
        reset();
        VorlanePreferences::UndoLimit = c.limit;
        open("abcd");
        for (int i = 1; i <= 4; ++i)
            apply(std::make_shared<UpperCaseFilter>(), i - 1, i, std::to_string(i));
        EXPECT_EQ(names(), c.kept);
        EXPECT_EQ(text(), "ABCD");
        EXPECT_EQ(undoFiles().size(), c.kept.size() - 1);
        for (size_t i = 1; i < c.kept.size(); ++i)
            undo();
        EXPECT_EQ(text(), std::string("ABCD").substr(0, 5 - c.kept.size()) +
                              std::string("abcd").substr(5 - c.kept.size()));
        close();
    }
}

TEST_F(TextDocumentTest, WhileBusyUndoRedoAndHistoryChoicesChangeNothing) {
    open("abc");
    apply(std::make_shared<UpperCaseFilter>(), 0, 3);
    const auto original = document->GetHistory()[0]->UUID;
    // A long filter stepping a byte at a time keeps the document busy across yields.
    auto filter = std::make_shared<UpperCaseFilter>(1);
    document->SetText("xxxxxxxxxxxxxxxxxxxx");
    ASSERT_TRUE(FilterTestTask::Post(*document, filter, 0, 20));
    Universals::Yield();
    ASSERT_TRUE(owner->GetIsBusy());
    const auto point = document->hmGetHistoryPoint();
    document->UserUndo();
    document->UserRedo();
    document->hmSetHistoryPoint(original);
    EXPECT_FALSE(FilterTestTask::Post(*document, std::make_shared<UpperCaseFilter>(), 0, 1));
    EXPECT_EQ(document->hmGetHistoryPoint(), point);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "XXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(document->GetHistory().size(), 3u);
}

TEST_F(TextDocumentTest, UndoFilesHoldThePointsExactBytesForTheOwnerAlone) {
    const std::string bytes = std::string("caf\xC3\xA9\r\n\xE2\x82\xAC", 10) + std::string(3, '\0');
    open(bytes);
    apply(std::make_shared<UpperCaseFilter>(), 0, 3);
    const auto files = undoFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(bytesOf(files[0]), bytes);
    EXPECT_TRUE(files[0].filename().string().starts_with("Undo File 20"));
    struct stat status {};
    ASSERT_EQ(stat(files[0].c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(historyFolder().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(TextDocumentTest, ARestoreThatCannotReadItsPointWholeKeepsTheDocumentWhereItWas) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"deleted", [](const auto& file) { std::filesystem::remove(file); }},
        {"truncated", [](const auto& file) { std::filesystem::resize_file(file, 2); }},
        {"grown", [](const auto& file) { std::ofstream(file, std::ios::app) << "more"; }},
        {"invalid", [](const auto& file) { std::ofstream(file) << "ab\xFF"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        dialogs.shown.clear();
        open("abc");
        apply(std::make_shared<UpperCaseFilter>(), 0, 2);
        ASSERT_EQ(undoFiles().size(), 1u);
        c.spoil(undoFiles()[0]);
        const auto point = document->hmGetHistoryPoint();
        undo();
        EXPECT_EQ(text(), "ABc");
        EXPECT_EQ(document->hmGetHistoryPoint(), point);
        EXPECT_EQ(document->GetTextSelection().Finish, 2);
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back(), "This task could not be restored due to an error reading "
                                     "the associated undo file.");
        close();
    }
}

TEST_F(TextDocumentTest, AnUnwritableCacheKeepsTheTextInMemoryAndSaysSoOnce) {
    struct Case {
        const char* name;
        ReplacementFile::Step step;
        int code;
    };
    for (const Case& c : {Case{"full", ReplacementFile::Step::Create, ENOSPC},
                          Case{"refused", ReplacementFile::Step::Create, EACCES},
                          Case{"part-way", ReplacementFile::Step::Commit, EIO}}) {
        SCOPED_TRACE(c.name);
        reset();
        dialogs.shown.clear();
        ReplacementFile::SetFaultHook(
            [&](ReplacementFile::Step step) { return step == c.step ? c.code : 0; });
        open("abc");
        apply(std::make_shared<UpperCaseFilter>(), 0, 1);
        apply(std::make_shared<UpperCaseFilter>(), 1, 2);
        apply(std::make_shared<UpperCaseFilter>(), 2, 3);
        EXPECT_TRUE(undoFiles().empty());
        EXPECT_EQ(messages(), (std::vector<std::string>{"The last action could not be saved in "
                                                        "the file's history due to a history "
                                                        "cache file error."}));
        undo();
        EXPECT_EQ(text(), "ABc");
        undo();
        undo();
        EXPECT_EQ(text(), "abc");
        redo();
        redo();
        redo();
        EXPECT_EQ(text(), "ABC");
        ReplacementFile::SetFaultHook(nullptr);
        close();
    }
}

TEST_F(TextDocumentTest, TextsKeptInMemoryStayWithinTheCapTheOldestDroppedFirst) {
    constexpr int32_t kText = 1'000'000;
    UndoMemory& memory = UndoMemory::Program();
    const int64_t cap = memory.Cap();
    memory.SetCap(3'500'000);
    // A full cache: no undo file can be made.
    ReplacementFile::SetFaultHook([](ReplacementFile::Step step) {
        return step == ReplacementFile::Step::Create ? ENOSPC : 0;
    });
    open(std::string(size_t(kText), 'a'));
    for (int i = 1; i <= 5; ++i)
        apply(std::make_shared<UpperCaseFilter>(), i - 1, i, std::to_string(i));
    // Five superseded texts of a million bytes; three fit.
    EXPECT_EQ(names(), (std::vector<std::string>{"2", "3", "4", "5"}));
    int64_t kept = 0;
    for (const auto& point : document->GetHistory())
        kept += point->HasPrivateCopy() ? point->Block->GetSize() : 0;
    EXPECT_EQ(kept, 3 * kText);
    EXPECT_EQ(memory.Held(), kept);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "The last action could not be saved in the file's history due to a history "
                  "cache file error.",
                  "The history kept in memory while the history cache cannot be written has "
                  "reached its limit, so its oldest steps were dropped. Undo now reaches back 3 "
                  "steps in this document."}));
    // Going back keeps the text it leaves as well, and the oldest copy goes for it.
    for (const int upper : {4, 3, 3}) {
        undo();
        const std::string now = text();
        EXPECT_EQ(now.size(), size_t(kText));
        EXPECT_EQ(std::count(now.begin(), now.end(), 'A'), upper);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_LE(memory.Held(), memory.Cap());
    ReplacementFile::SetFaultHook(nullptr);
    close();
    EXPECT_EQ(memory.Held(), 0);
    memory.SetCap(cap);
}

TEST_F(TextDocumentTest, ACacheThatCannotBeMadeSwitchesTheHistoryOffAndCommandsStillRun) {
    // The cache's parent is a regular file, so no folder can be made in it (ENOTDIR).
    close();
    std::filesystem::remove_all(folders.Root() / "cache" / "Kelmorn Works");
    std::ofstream(folders.Root() / "cache" / "Kelmorn Works") << "in the way";
    reset();
    open("abc");
    EXPECT_TRUE(dialogs.shown.empty());
    apply(std::make_shared<UpperCaseFilter>(), 0, 3);
    EXPECT_EQ(text(), "ABC");
    EXPECT_FALSE(document->CanUndo());
    EXPECT_EQ(messages().size(), 1u);
    undo();
    EXPECT_EQ(text(), "ABC");
    apply(std::make_shared<UpperCaseFilter>(), 0, 3);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(TextDocumentTest, TheStartUpSweepRemovesFoldersOfKilledRunsAndKeepsLiveOnes) {
    open("abc");
    apply(std::make_shared<UpperCaseFilter>(), 0, 3);
    const auto cache = historyFolder().parent_path();
    std::filesystem::create_directories(cache / "killed run");
    std::ofstream(cache / "killed run" / "Window Lock");
    std::ofstream(cache / "killed run" / "Undo File 2020-01-01 00-00-00 1") << "old";
    std::filesystem::create_directories(cache / "never locked");
    SweepUndoCache(cache);
    EXPECT_FALSE(std::filesystem::exists(cache / "killed run"));
    EXPECT_FALSE(std::filesystem::exists(cache / "never locked"));
    EXPECT_EQ(undoFiles().size(), 1u);
    undo();
    EXPECT_EQ(text(), "abc");
}

TEST_F(TextDocumentTest, OnlyTextsAboveFourMebibytesReportTheirUndoFileProgress) {
    struct Case {
        int32_t size;
        bool progress;
    };
    for (const Case& c : {Case{5'000'000, true}, Case{4'194'304, false}}) {
        SCOPED_TRACE(c.size);
        reset();
        open(std::string(size_t(c.size), 'a'));
        RecordingReporter reporter;
        document->GetHistory()[0]->Reporter = &reporter;
        apply(std::make_shared<UpperCaseFilter>(), 0, 1);
        EXPECT_EQ(!reporter.Steps.empty(), c.progress);
        // The writer ends its own display; the save clears the status line again.
        EXPECT_EQ(reporter.Clears, c.progress ? 2 : 1);
        undo();
        EXPECT_EQ(text(), std::string(size_t(c.size), 'a'));
        close();
    }
}

TEST_F(TextDocumentTest, AKeyRunIsOnePointWhoseTextIsKeptWhenTheNextPointBegins) {
    open("abc");
    document->PostHistory("Typing...", true);
    // Keys change the buffer's text in place, as the control does while a run goes on.
    buffer().InsertText("xy", 3, 3, false, true);
    buffer().SetSelection(5, 5, false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Typing..."}));
    EXPECT_EQ(undoFiles().size(), 1u);
    document->PostHistory("Deleting...", false);
    buffer().InsertText("", 0, 1, false, true);
    EXPECT_EQ(text(), "bcxy");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Typing...", "Deleting..."}));
    // The run's text went to its file as the run left it, with the caret of that moment.
    EXPECT_EQ(undoFiles().size(), 2u);
    undo();
    EXPECT_EQ(text(), "abcxy");
    EXPECT_EQ(document->GetTextSelection().Start, 5);
    EXPECT_EQ(document->GetTextSelection().Finish, 5);
    undo();
    EXPECT_EQ(text(), "abc");
    redo();
    redo();
    EXPECT_EQ(text(), "bcxy");
    EXPECT_TRUE(owner->Dirty);
}

TEST_F(TextDocumentTest, NoKeyPointWhileBusyAndACommandThatChangesNothingLeavesNoPoint) {
    open("a12");
    owner->SetIsBusy(true);
    document->PostHistory("Typing...", true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Original"}));
    owner->SetIsBusy(false);
    apply(std::make_shared<UpperCaseFilter>(), 0, 1, "Upper");
    undo();
    // Upper-casing digits changes no byte: the history stays as it was, redo points included.
    apply(std::make_shared<UpperCaseFilter>(), 1, 3, "Digits");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Upper"}));
    redo();
    EXPECT_EQ(text(), "A12");
}

TEST_F(TextDocumentTest, APointThatOutlivesItsDocumentNeverCallsBackIntoIt) {
    // A full cache: superseded texts are kept in memory, where making room calls their document.
    ReplacementFile::SetFaultHook([](ReplacementFile::Step step) {
        return step == ReplacementFile::Step::Create ? ENOSPC : 0;
    });
    open("abc");
    apply(std::make_shared<UpperCaseFilter>(), 0, 1);
    const auto points = document->GetHistory();
    ASSERT_TRUE(points[0]->HasPrivateCopy());
    ASSERT_GT(UndoMemory::Program().Held(), 0);
    document.reset();
    for (const auto& point : points) {
        EXPECT_EQ(point->Editor, nullptr);
        EXPECT_EQ(point->Controller, nullptr);
        EXPECT_FALSE(point->HasPrivateCopy());
    }
    EXPECT_EQ(UndoMemory::Program().Held(), 0);
}

// The undo files of all documents share a cap on disk (lowered here): past it the oldest points
// of the largest history lose their files first, never a smaller history's and never the newest
// file; a point that lost its file stays listed, says so, and cannot be gone back to; the user is
// told once in the program.
TEST_F(TextDocumentTest, PastTheCapOnDiskTheOldestPointsOfTheLargestHistoryLoseTheirFiles) {
    UndoDisk& disk = UndoDisk::Program();
    ASSERT_EQ(disk.Held(), 0);
    const int64_t cap = disk.Cap();
    disk.SetCap(250);
    PlainDocumentOwner otherOwner;
    TextDocument other(otherOwner, undoCache(), "Other");
    otherOwner.Document = &other;
    const auto otherIdle = [&] {
        for (int pass = 0; pass < 100000 && otherOwner.Busy; ++pass)
            Universals::Yield();
        return !otherOwner.Busy;
    };
    other.SetText(std::string(10, 'b'));
    other.PostOriginal();
    ASSERT_TRUE(otherIdle());
    ASSERT_TRUE(FilterTestTask::Post(other, std::make_shared<UpperCaseFilter>(), 0, 1));
    ASSERT_TRUE(otherIdle());
    ASSERT_EQ(undoFilesIn(undoCache() / "Other").size(), 1u);

    open(std::string(100, 'a'));
    apply(std::make_shared<UpperCaseFilter>(), 0, 1, "One");
    apply(std::make_shared<UpperCaseFilter>(), 1, 2, "Two");
    EXPECT_EQ(messages(), std::vector<std::string>{});
    // Original, One and the other document's file hold 210 bytes; Two's file passes the cap.
    apply(std::make_shared<UpperCaseFilter>(), 2, 3, "Three");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original (can no longer be restored)", "One",
                                                 "Two", "Three"}));
    EXPECT_EQ(undoFiles().size(), 2u);
    EXPECT_EQ(undoFilesIn(undoCache() / "Other").size(), 1u);
    EXPECT_LE(disk.Held(), 250);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("limit on disk"), std::string::npos) << messages()[0];
    std::vector<std::string> lost;
    document->hmGetLostPoints(lost);
    EXPECT_EQ(lost, std::vector<std::string>{document->GetHistory()[0]->UUID});

    // Past the cap again: One goes next, and nobody is told again.
    apply(std::make_shared<UpperCaseFilter>(), 3, 4, "Four");
    EXPECT_EQ(names()[1], "One (can no longer be restored)");
    EXPECT_EQ(messages().size(), 1u);

    // Going back writes the text left, which passes the cap again: Two goes, Three is reached.
    // One step further the document stays where it is and says why.
    undo();
    EXPECT_EQ(text(), "AAA" + std::string(97, 'a'));
    EXPECT_EQ(names()[2], "Two (can no longer be restored)");
    undo();
    EXPECT_EQ(text(), "AAA" + std::string(97, 'a'));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_NE(messages()[1].find("can no longer be restored"), std::string::npos) << messages()[1];

    other.ClearHistory();
    close();
    EXPECT_EQ(disk.Held(), 0);
    disk.SetCap(cap);
}

// A key run's point is superseded while its file is still being written: the keys that follow
// edit the very block the writer reads, undo and redo before the file is there give back the
// points' texts, and the files then hold exactly those texts.
TEST_F(TextDocumentTest, UndoBeforeAKeyPointsFileIsWrittenGivesBackItsTextAndTheFileFollows) {
    open("abcdef");
    HeldWriters held;
    document->PostHistory("Typing...", true);
    buffer().InsertText("XY", 2, 2, false, true);
    buffer().InsertText("", 0, 1, false, true);
    buffer().InsertText("Z", 3, 5, false, true);
    EXPECT_EQ(text(), "bXYZef");
    EXPECT_TRUE(undoFilesIn(historyFolder()).empty());
    undo();
    EXPECT_EQ(text(), "abcdef");
    redo();
    EXPECT_EQ(text(), "bXYZef");
    EXPECT_TRUE(undoFilesIn(historyFolder()).empty());
    held.release();
    const auto files = undoFiles();
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(undoTextsOf(document->GetHistory()), (std::vector<std::string>{"abcdef", "bXYZef"}));
    for (const auto& file : files) {
        struct stat status {};
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(held.state->cancelled, 0);
    EXPECT_TRUE(messages().empty());
}

// A key point's file that cannot be made, or that fails once written, leaves the point's text
// in memory as it was when the point was superseded, and the user is told once.
TEST_F(TextDocumentTest, AKeyPointsFileThatFailsKeepsItsTextInMemoryAndSaysSoOnce) {
    struct Case {
        const char* name;
        ReplacementFile::Step step;
        int code;
    };
    for (const Case& c : {Case{"full", ReplacementFile::Step::Create, ENOSPC},
                          Case{"failing once written", ReplacementFile::Step::Commit, EIO}}) {
        SCOPED_TRACE(c.name);
        reset();
        ReplacementFile::SetFaultHook(
            [&](ReplacementFile::Step step) { return step == c.step ? c.code : 0; });
        open("abc");
        {
            HeldWriters held;
            document->PostHistory("Typing...", true);
            buffer().InsertText("x", 3, 3, false, true);
            document->PostHistory("Deleting...", false);
            buffer().InsertText("", 0, 2, false, true);
            EXPECT_EQ(text(), "cx");
            held.release();
            EXPECT_TRUE(undoFiles().empty());
        }
        EXPECT_EQ(messages(), (std::vector<std::string>{"The last action could not be saved in "
                                                        "the file's history due to a history "
                                                        "cache file error."}));
        undo();
        EXPECT_EQ(text(), "abcx");
        undo();
        EXPECT_EQ(text(), "abc");
        redo();
        redo();
        EXPECT_EQ(text(), "cx");
        ReplacementFile::SetFaultHook(nullptr);
        close();
        EXPECT_EQ(UndoMemory::Program().Held(), 0);
    }
}

// Closing the document while a key point's file is being written stops the writer and leaves
// nothing of the file behind.
TEST_F(TextDocumentTest, ClosingWhileAKeyPointsFileIsWrittenStopsTheWriterAndLeavesNothing) {
    open(std::string(3'000'000, 'a'));
    HeldWriters held;
    document->PostHistory("Typing...", true);
    buffer().InsertText("x", 0, 0, false, true);
    const auto points = document->GetHistory();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(points[0]->UndoFile);
    close();
    EXPECT_EQ(held.state->cancelled, 1);
    EXPECT_FALSE(std::filesystem::exists(historyFolder()));
    EXPECT_EQ(UndoDisk::Program().Held(), 0);
    for (const auto& point : points)
        EXPECT_FALSE(point->UndoFile);
}

// A cut larger than the edits keep of a text being written waits for the write instead, and the
// point's file still holds the text as it was.
TEST_F(TextDocumentTest, ALargeCutOfATextBeingWrittenWaitsForItsFile) {
    const std::string before = std::string(2'000'000, 'a') + std::string(1'000'000, 'b');
    open(before);
    document->PostHistory("Deleting...", false);
    buffer().InsertText("", 0, 2'000'000, false, true);
    EXPECT_EQ(text(), std::string(1'000'000, 'b'));
    EXPECT_EQ(undoFilesIn(historyFolder()).size(), 1u);
    undo();
    EXPECT_EQ(text(), before);
    EXPECT_EQ(undoTextsOf(document->GetHistory())[0], before);
}

// Keys on both sides of the gap the last ones left, a selection across it typed over, then a
// filter over the whole text: undo and redo give back every state, and each point's file holds
// its text as it was, also when the files were written while the keys moved the gap.
TEST_F(TextDocumentTest, EditsAroundTheGapUndoRedoAndAWholeTextFilterKeepEveryState) {
    std::string original;
    for (int line = 0; line < 25000; ++line)
        original += "ab\xC3\xA9 line " + std::to_string(line) + "\r\n";
    const int32_t at = int32_t(original.size()) / 2;
    for (const bool writersHeld : {false, true}) {
        SCOPED_TRACE(writersHeld ? "files written behind the keys" : "files written at once");
        reset();
        open(original);
        std::vector<std::string> states = {original};
        std::string model = original;
        const auto key = [&](const std::string& typed, int32_t start, int32_t finish) {
            buffer().InsertText(typed, start, finish, false, true);
            // The buffer moves offsets inside a character to its start.
            EditorOffsets::Normalize(model, start, finish);
            model.replace(size_t(start), size_t(finish - start), typed);
        };
        {
            std::optional<HeldWriters> held;
            if (writersHeld)
                held.emplace();
            document->PostHistory("Typing...", true);
            key("X", at, at);
            key("Y", at + 1, at + 1);
            states.push_back(model);
            document->PostHistory("Deleting...", false);
            key("", at - 50, at - 40);
            key("\xE2\x82\xAC", at + 500, at + 500);
            states.push_back(model);
            document->PostHistory("Typing...", true);
            key("\r\n", at - 300, at + 300);
            states.push_back(model);
            // A selection across the gap reads around its ends, and a reader of the whole run
            // (a save) closes the gap, moving far more than its room, before the files are
            // written.
            buffer().SetSelection(at - 310, at - 290, false);
            const BlockReadLock whole(*document->GetTextBlock(false));
            EXPECT_TRUE(whole.text() == model);
        }
        apply(std::make_shared<UpperCaseFilter>(), 0, int32_t(model.size()));
        std::string upper = model;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(text() == upper);
        for (size_t state = states.size(); state-- > 0;) {
            undo();
            EXPECT_TRUE(text() == states[state]) << state << " " << text().size();
        }
        for (size_t state = 1; state < states.size(); ++state) {
            redo();
            EXPECT_TRUE(text() == states[state]) << state << " " << text().size();
        }
        redo();
        EXPECT_TRUE(text() == upper);
        const std::vector<std::string> files = undoTextsOf(document->GetHistory());
        ASSERT_GE(files.size(), states.size());
        for (size_t state = 0; state < states.size(); ++state)
            EXPECT_TRUE(files[state] == states[state]) << state;
        EXPECT_TRUE(owner->Failures.empty());
    }
}
