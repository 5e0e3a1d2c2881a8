#include "DocumentTestSupport.h"

#include "TextTestSupport.h"
#include "UndoMemory.h"
#include "cFileEditor_Task.h"
#include "iHistoryUpdate.h"

#include <fstream>
#include <sys/stat.h>

namespace {

struct CountingListener : iHistoryUpdate {
    void HistoryUpdate() override { ++updates; }
    int updates = 0;
};

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST_F(DocumentTest, PostUndoRedoAndTheRedoCutRestoreTextAndSelection) {
    open("abc def ghi");
    CountingListener listener;
    window->hmRegisterHistoryUpdate(&listener);
    window->hmRegisterHistoryUpdate(&listener);
    apply(std::make_shared<UpperCaseFilter>(), 0, 3, "One");
    apply(std::make_shared<UpperCaseFilter>(), 4, 7, "Two");
    EXPECT_EQ(text(), "ABC DEF ghi");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "One", "Two"}));
    EXPECT_EQ(listener.updates, 2);
    // Each superseded point was written once; the current one costs nothing.
    EXPECT_EQ(undoFiles().size(), 2u);

    undo();
    EXPECT_EQ(text(), "ABC def ghi");
    EXPECT_EQ(window->GetTextSelection().Start, 0);
    EXPECT_EQ(window->GetTextSelection().Finish, 3);
    undo();
    EXPECT_EQ(text(), "abc def ghi");
    EXPECT_EQ(window->hmGetHistoryPoint(), window->GetHistory()[0]->UUID);
    undo(); // at the first point: nothing
    EXPECT_EQ(text(), "abc def ghi");
    redo();
    redo();
    EXPECT_EQ(text(), "ABC DEF ghi");
    redo(); // at the last point: nothing
    EXPECT_EQ(text(), "ABC DEF ghi");
    EXPECT_EQ(undoFiles().size(), 3u);
    EXPECT_TRUE(window->GetIsDirty());

    undo();
    undo();
    apply(std::make_shared<UpperCaseFilter>(), 8, 11, "Three");
    EXPECT_EQ(text(), "abc def GHI");
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Three"}));
    // The files of the cut points went with them.
    EXPECT_EQ(undoFiles().size(), 1u);
    undo();
    EXPECT_EQ(text(), "abc def ghi");
    window->hmUnregisterHistoryUpdate(&listener);
    window->hmUnregisterHistoryUpdate(&listener);
}

TEST_F(DocumentTest, TheHistoryKeepsAtMostUndoLimitPointsAndAtLeastTheCurrentOne) {
    struct Case {
        int32_t limit;
        std::vector<std::string> kept;
    };
    for (const Case& c :
         {Case{3, {"2", "3", "4"}}, Case{1, {"4"}}, Case{0, {"4"}}, Case{-1, {"4"}}}) {
        SCOPED_TRACE(c.limit);
        window = std::make_unique<cTextFileEditor>();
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
        window->MakeClean();
        window->close();
    }
}

TEST_F(DocumentTest, WhileBusyUndoRedoAndHistoryChoicesChangeNothing) {
    open("abc");
    apply(std::make_shared<UpperCaseFilter>(), 0, 3);
    const auto original = window->GetHistory()[0]->UUID;
    // A long filter stepping a byte at a time keeps the window busy across yields.
    auto filter = std::make_shared<UpperCaseFilter>(1);
    window->SetText("xxxxxxxxxxxxxxxxxxxx");
    ASSERT_TRUE(FilterTestTask::Post(*window, filter, 0, 20));
    Threads::Yield();
    ASSERT_TRUE(window->GetIsBusy());
    const auto point = window->hmGetHistoryPoint();
    window->UserUndo();
    window->UserRedo();
    window->hmSetHistoryPoint(original);
    EXPECT_FALSE(FilterTestTask::Post(*window, std::make_shared<UpperCaseFilter>(), 0, 1));
    EXPECT_EQ(window->hmGetHistoryPoint(), point);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "XXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(window->GetHistory().size(), 3u);
}

TEST_F(DocumentTest, AStopRequestEndsTheRunningFilterAndNeverReachesTheNextTask) {
    open(std::string(100, 'a'));
    auto first = std::make_shared<UpperCaseFilter>(10);
    ASSERT_TRUE(FilterTestTask::Post(*window, first, 0, 100));
    Threads::Yield();
    EXPECT_TRUE(window->_mStopFiltering_Action());
    ASSERT_TRUE(waitIdle());
    EXPECT_LT(first->Steps, 10);
    EXPECT_EQ(text().substr(0, 10), std::string(10, 'A'));
    EXPECT_EQ(text().back(), 'a');
    // A stop left over from an earlier task is cleared when the next one is posted.
    window->_mStopFiltering_Action();
    auto second = std::make_shared<UpperCaseFilter>(10);
    apply(second, 0, 100);
    EXPECT_EQ(second->Steps, 10);
    EXPECT_EQ(text(), std::string(100, 'A'));
}

TEST_F(DocumentTest, AFilterThatRaisesLeavesItsTextAndShowsOneError) {
    open("abc");
    apply(std::make_shared<RaisingFilter>(), 1, 2);
    EXPECT_FALSE(window->GetIsBusy());
    EXPECT_EQ(text(), "a#c");
    EXPECT_EQ(messages(), (std::vector<std::string>{"42 The filter failed."}));
    undo();
    EXPECT_EQ(text(), "abc");
}

TEST_F(DocumentTest, UndoFilesHoldThePointsExactBytesForTheOwnerAlone) {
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

TEST_F(DocumentTest, ARestoreThatCannotReadItsPointWholeKeepsTheDocumentWhereItWas) {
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
        window = std::make_unique<cTextFileEditor>();
        dialogs.shown.clear();
        open("abc");
        apply(std::make_shared<UpperCaseFilter>(), 0, 2);
        ASSERT_EQ(undoFiles().size(), 1u);
        c.spoil(undoFiles()[0]);
        const auto point = window->hmGetHistoryPoint();
        undo();
        EXPECT_EQ(text(), "ABc");
        EXPECT_EQ(window->hmGetHistoryPoint(), point);
        EXPECT_EQ(window->GetTextSelection().Finish, 2);
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back(), "This task could not be restored due to an error reading "
                                     "the associated undo file.");
        window->MakeClean();
        window->close();
    }
}

TEST_F(DocumentTest, AnUnwritableCacheKeepsTheTextInMemoryAndSaysSoOnce) {
    struct Case {
        const char* name;
        ReplacementFile::Step step;
        int code;
    };
    for (const Case& c : {Case{"full", ReplacementFile::Step::Create, ENOSPC},
                          Case{"refused", ReplacementFile::Step::Create, EACCES},
                          Case{"part-way", ReplacementFile::Step::Commit, EIO}}) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<cTextFileEditor>();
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
        window->MakeClean();
        window->close();
    }
}

TEST_F(DocumentTest, TextsKeptInMemoryStayWithinTheCapTheOldestDroppedFirst) {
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
    for (const auto& point : window->GetHistory())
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
    window->MakeClean();
    window->close();
    EXPECT_EQ(memory.Held(), 0);
    memory.SetCap(cap);
}

TEST_F(DocumentTest, ACacheThatCannotBeMadeSwitchesTheHistoryOffAndCommandsStillRun) {
    // The cache's parent is a regular file, so no folder can be made in it (ENOTDIR).
    window.reset();
    std::filesystem::remove_all(folders.Root() / "cache" / "Kelmorn Works");
    std::ofstream(folders.Root() / "cache" / "Kelmorn Works") << "in the way";
    window = std::make_unique<cTextFileEditor>();
    open("abc");
    EXPECT_TRUE(dialogs.shown.empty());
    apply(std::make_shared<UpperCaseFilter>(), 0, 3);
    EXPECT_EQ(text(), "ABC");
    EXPECT_FALSE(window->CanUndo());
    EXPECT_EQ(messages().size(), 1u);
    undo();
    EXPECT_EQ(text(), "ABC");
    apply(std::make_shared<UpperCaseFilter>(), 0, 3);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(DocumentTest, ClosingRemovesTheWindowsFolderOnly) {
    open("abc");
    apply(std::make_shared<UpperCaseFilter>(), 0, 3);
    auto other = std::make_unique<cTextFileEditor>();
    other->SetText("xyz");
    other->PostOriginal();
    for (int pass = 0; pass < 1000 && other->GetIsBusy(); ++pass)
        Threads::Yield();
    ASSERT_TRUE(FilterTestTask::Post(*other, std::make_shared<UpperCaseFilter>(), 0, 3));
    for (int pass = 0; pass < 1000 && other->GetIsBusy(); ++pass)
        Threads::Yield();
    const auto mine = historyFolder();
    const auto theirs = mine.parent_path() / other->GetUUID();
    ASSERT_TRUE(std::filesystem::is_directory(mine));
    ASSERT_TRUE(std::filesystem::is_directory(theirs));
    window->MakeClean();
    window->close();
    EXPECT_FALSE(std::filesystem::exists(mine));
    EXPECT_TRUE(std::filesystem::is_directory(theirs));
    other->MakeClean();
    other->close();
    EXPECT_FALSE(std::filesystem::exists(theirs));
    EXPECT_TRUE(std::filesystem::is_directory(mine.parent_path()));
}

TEST_F(DocumentTest, TheStartUpSweepRemovesFoldersOfKilledRunsAndKeepsLiveOnes) {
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

TEST_F(DocumentTest, OnlyTextsAboveFourMebibytesReportTheirUndoFileProgress) {
    struct Case {
        int32_t size;
        bool progress;
    };
    for (const Case& c : {Case{5'000'000, true}, Case{4'194'304, false}}) {
        SCOPED_TRACE(c.size);
        window = std::make_unique<cTextFileEditor>();
        open(std::string(size_t(c.size), 'a'));
        RecordingReporter reporter;
        window->GetHistory()[0]->Reporter = &reporter;
        apply(std::make_shared<UpperCaseFilter>(), 0, 1);
        EXPECT_EQ(!reporter.Steps.empty(), c.progress);
        // The writer ends its own display; the save clears the status line again.
        EXPECT_EQ(reporter.Clears, c.progress ? 2 : 1);
        undo();
        EXPECT_EQ(text(), std::string(size_t(c.size), 'a'));
        window->MakeClean();
        window->close();
    }
}
