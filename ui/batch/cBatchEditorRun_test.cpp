/*
 * Drives the filter run of a real batch window over small files and checks the bytes left on disk,
 * the boxes shown, the status line and what a temporary batch tells its request. FilterApply only
 * posts the run, which advances as the test yields, so results are read after waiting for the
 * window to be idle or gone. Boxes are normally answered by a script that also records them.
 * Special filters let a test act from inside a run: they call back at a chosen file, hold a file
 * under way, or note the threads used.
 */
#include "app/application/FilterRequest.h"
#include "app/application/iBatchServices.h"
#include "common/CommonDialogs.h"
#include "common/Universals.h"
#include "filters/search/cSearchSet.h"
#include "platform/testing/ModalAnswer.h"
#include "ui/batch/BatchTestSupport.h"
#include "ui/dialogs/MessageBoxPresenter.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/encodings/cEncodingPopupMenu.h"
#include "ui/search/SearchWindowServicesTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

// FilterApply takes library names or filter objects. Wrapping an object this way lets a test use a
// filter that is not in the library.
Variant filterValue(std::shared_ptr<cQNFilter> filter) {
    return Variant(std::move(filter));
}

// Another program's request as a temporary batch sees it: it wants the run until told not to,
// and records how the run ended and how many boxes had shown by then.
class RecordingRequest : public iBatchRequest {
public:
    // Only a reference is kept, so the scripted dialogs must outlive the request.
    explicit RecordingRequest(const ScriptedDialogs& dialogs) : dialogs_(dialogs) {}
    bool FilterContinue(cQNFilter*, int32_t) override { return wanted; }
    void Ended(const std::string& failures) override {
        ended.push_back(failures);
        // Taken at the moment of the call: 0 shows that the request was told before the summary
        // box appeared.
        boxesAtEnd = dialogs_.shown.size();
    }
    bool wanted = true;
    // A list rather than one string, so that a second report would show up and a report of an
    // empty string differs from none at all.
    std::vector<std::string> ended;
    size_t boxesAtEnd = 0;

private:
    const ScriptedDialogs& dialogs_;
};

// Appends "+" and notes the threads it ran on, in a set its clones share.
class ThreadNotingFilter : public cQNFilter {
public:
    // The lock is needed because clones may run on several threads at once and all write to the
    // same set.
    struct Threads {
        std::mutex Lock;
        std::set<std::thread::id> Seen;
    };
    explicit ThreadNotingFilter(std::shared_ptr<Threads> threads) : threads_(std::move(threads)) {}
    bool CanFilter() override { return true; }
    // This answer permits the run to filter files away from the window's thread, which is what the
    // test using this filter looks for.
    bool CanRunOnAnyThread() override { return true; }
    std::shared_ptr<cQNFilter> Clone() override {
        return std::make_shared<ThreadNotingFilter>(threads_);
    }

protected:
    void applyRange(osMemoryBlock& text, int32_t&, int32_t& finish, int32_t&,
                    iProgressReporter&) override {
        // The text is inserted at the end of the range, and finish then moves by one so that the
        // range covers the new character.
        text.InsertText("+", finish, finish);
        finish += 1;
        const std::lock_guard hold(threads_->Lock);
        threads_->Seen.insert(std::this_thread::get_id());
    }

private:
    std::shared_ptr<Threads> threads_;
};

// Appends "+"; on the file whose text begins with its mark, says it has begun and waits, on
// whatever thread it runs, until it is let go (bounded, so that a fault fails instead of hanging).
class GateFilter : public cQNFilter {
public:
    // Open is guarded by Lock. Reached is atomic instead, because the test polls it without taking
    // the lock.
    struct Gate {
        std::mutex Lock;
        std::condition_variable Opened;
        std::atomic<bool> Reached{false};
        bool Open = false;
        // Open changes under the lock, so a filter between testing it and going to sleep cannot
        // miss the notification.
        void Release() {
            const std::lock_guard hold(Lock);
            Open = true;
            Opened.notify_all();
        }
    };
    GateFilter(std::shared_ptr<Gate> gate, std::string mark)
        : gate_(std::move(gate)), mark_(std::move(mark)) {}
    bool CanFilter() override { return true; }
    bool CanRunOnAnyThread() override { return true; }
    // Clones share the gate, so the test can hold and release whichever clone receives the marked
    // file.
    std::shared_ptr<cQNFilter> Clone() override {
        return std::make_shared<GateFilter>(gate_, mark_);
    }

protected:
    void applyRange(osMemoryBlock& text, int32_t&, int32_t& finish, int32_t&,
                    iProgressReporter&) override {
        // The mark is tested while the text is locked, and the lock is given back before the wait
        // and the insertion.
        const bool marked = text.LockForReading().starts_with(mark_);
        text.Unlock();
        if (marked) {
            gate_->Reached = true;
            std::unique_lock hold(gate_->Lock);
            // The condition is tested before sleeping and after each waking, so a gate already
            // open does not delay the filter and a spurious waking does not let it through.
            gate_->Opened.wait_for(hold, std::chrono::seconds(60), [&] { return gate_->Open; });
        }
        text.InsertText("+", finish, finish);
        finish += 1;
    }

private:
    std::shared_ptr<Gate> gate_;
    std::string mark_;
};

class BatchRun : public BatchTest {
protected:
    // Five files "one" to "five" holding their names; a filter appends "!" to each.
    std::vector<std::filesystem::path> fiveFiles() {
        std::vector<std::filesystem::path> files;
        for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt"})
            files.push_back(write(name, name));
        return files;
    }
    // Stops the run from inside the second filter on the third file.
    void runStopped(const std::function<void()>& stop) {
        const auto files = fiveFiles();
        // The counter is shared and counts files here, since the hook filter runs once on each.
        // Its third call therefore falls on the third file.
        auto calls = std::make_shared<int>(0);
        runOn(files, {filterValue(replaceFilter("Dot", ".", "-")),
                      filterValue(std::make_shared<HookFilter>(calls, 3, stop)),
                      filterValue(replaceFilter("Bang", "!", "?"))});
        // The first file goes from 1.txt to 1-txt, then to 1-txt! in the hook filter, and to
        // 1-txt? in the last filter. The third file had passed the first filter when the stop
        // came, yet nothing of that may reach the disk.
        EXPECT_EQ(read(files[0]), "1-txt?");
        EXPECT_EQ(read(files[1]), "2-txt?");
        for (size_t i = 2; i < 5; ++i)
            EXPECT_EQ(read(files[i]), std::to_string(i + 1) + ".txt");
        // Anything left behind by an unfinished write under another extension would be found here.
        for (const auto& entry : std::filesystem::directory_iterator(root()))
            EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
        EXPECT_EQ(window->st_Status()->text(), "Processing stopped. Idle.");
    }
};

TEST_F(BatchRun, TheQuestionNamesTheFirstTwoFilters) {
    const auto file = write("a.txt", "abc");
    window->AddFile(file, false);
    struct Case {
        std::vector<std::string> names;
        std::string question;
    };
    const std::vector<Case> cases = {
        {{"A"}, "Are you sure you want to apply the filter A to the batch? This cannot be undone."},
        {{"A", "B"},
         "Are you sure you want to apply the filters A, B, etc. to the batch? This cannot be "
         "undone."},
        {{"A", "B", "C"},
         "Are you sure you want to apply the filters A, B, etc. to the batch? This cannot be "
         "undone."},
    };
    // Answering 0 refuses the run, so the file still holds abc and serves for the next case too.
    for (const Case& c : cases) {
        VariantList filters;
        for (const std::string& name : c.names)
            filters.push_back(filterValue(replaceFilter(name, "b", "x")));
        dialogs.shown.clear();
        dialogs.answers = {0};
        window->FilterApply(filters, false);
        ASSERT_TRUE(waitIdle());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, "NY");
        EXPECT_EQ(dialogs.shown[0].message, c.question);
        EXPECT_EQ(read(file), "abc");
    }
    // The same question answered with 1 lets the run go ahead, which shows that the refusals above
    // were what kept the file unchanged.
    dialogs.answers = {1};
    window->FilterApply({filterValue(replaceFilter("A", "b", "x"))}, false);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(read(file), "axc");
}

TEST_F(BatchRun, EscapeAnswersNo) {
    MessageBoxPresenter presenter;
    // The real message box replaces the scripted dialogs for this test, so that an actual key
    // press is tried. The presenter is a local object and must be swapped out again before it is
    // destroyed.
    CommonDialogs::PresenterSlot.Install(&presenter);
    const auto file = write("a.txt", "abc");
    window->AddFile(file, false);
    // Set up before FilterApply, which does not return until the box has been answered.
    ModalAnswer answer([](QWidget* box) { pressKey(box, Qt::Key_Escape); });
    window->FilterApply({filterValue(replaceFilter("A", "b", "x"))}, false);
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(read(file), "abc");
    CommonDialogs::PresenterSlot.Install(&dialogs);
}

TEST_F(BatchRun, ReadsInOneEncodingAndWritesInTheOther) {
    // The accented letter is the two bytes C3 A9 in UTF-8 and the single byte E9 in the Windows
    // encoding, so the result shows that both settings were used.
    const auto file = write("a.txt", "caf\xC3\xA9 x");
    window->pm_OpenFileEncoding()->SetValue(Variant("UTF8"));
    window->pm_SaveFileEncoding()->SetValue(Variant("WindowsANSI"));
    runOn({file}, {filterValue(replaceFilter("X", "x", "y"))});
    EXPECT_EQ(read(file), "caf\xE9 y");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BatchRun, EachFileKeepsItsOwnLineBreaks) {
    const auto crlf = write("crlf.txt", "a\r\nb");
    const auto lf = write("lf.txt", "a\nb");
    const auto none = write("none.txt", "ab");
    runOn({crlf, lf, none}, {filterValue(std::make_shared<BreakFilter>())});
    // The break the filter puts in front follows the file: a file with \r\n gets \r\n, while one
    // with \n or with no break at all gets \n.
    EXPECT_EQ(read(crlf), "\r\na\r\nb");
    EXPECT_EQ(read(lf), "\na\nb");
    EXPECT_EQ(read(none), "\nab");
}

TEST_F(BatchRun, OneFileStepsFromZero) {
    const auto file = write("a.txt", "b");
    // The maximum is read from inside the filter because the bar is reset when the run ends. A
    // single file gives 0 during the run and 1 afterwards.
    std::vector<int> maxima;
    window->AddFile(file, false);
    window->cb_VerifyFilter()->setChecked(false);
    window->FilterApply({filterValue(std::make_shared<HookFilter>(
                            std::make_shared<int>(0), 1,
                            [&] { maxima.push_back(window->StatusBar()->maximum()); }))},
                        false);
    // Busy as soon as the request is posted, before the run has been waited for.
    EXPECT_TRUE(window->GetIsBusy());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(maxima, std::vector<int>{0});
    EXPECT_EQ(window->StatusBar()->maximum(), 1);
    EXPECT_EQ(window->StatusBar()->value(), 0);
}

TEST_F(BatchRun, AStopInsideAFileLeavesItAndTheRestAsTheyWere) {
    runStopped([this] { window->pb_Stop()->click(); });
}

TEST_F(BatchRun, StoppingAllThreadsLeavesTheFileAsItWas) {
    bool reached = false;
    const auto files = fiveFiles();
    auto calls = std::make_shared<int>(0);
    for (const auto& file : files)
        window->AddFile(file, true);
    window->cb_VerifyFilter()->setChecked(false);
    window->FilterApply({filterValue(replaceFilter("Dot", ".", "-")),
                         filterValue(std::make_shared<HookFilter>(calls, 3,
                                                                  [&] {
                                                                      reached = true;
                                                                      // The hook never returns of its own accord, so the
                                                                      // run can end only by being stopped inside Yield.
                                                                      for (;;)
                                                                          Universals::Yield();
                                                                  })),
                         filterValue(replaceFilter("Bang", "!", "?"))},
                        false);
    // The wait is for the hook to be reached, not for idle, which would never come. The bound
    // turns a run that never gets there into a failure.
    for (int pass = 0; pass < 100000 && !reached; ++pass)
        Universals::Yield();
    ASSERT_TRUE(reached);
    Threads::StopAll();
    EXPECT_FALSE(window->GetIsBusy());
    EXPECT_EQ(read(files[1]), "2-txt?");
    // The third file was under way and the last two had not begun. All three must still hold their
    // own names.
    for (size_t i = 2; i < 5; ++i)
        EXPECT_EQ(read(files[i]), std::to_string(i + 1) + ".txt");
    for (const auto& entry : std::filesystem::directory_iterator(root()))
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
}

TEST_F(BatchRun, AStopFilteringCommandStopsLikeTheButton) {
    runStopped([this] { window->MenuAction("mStopFiltering", -1); });
}

TEST_F(BatchRun, ClosingJustAfterPostingStopsTheRun) {
    const auto files = fiveFiles();
    for (const auto& file : files)
        window->AddFile(file, true);
    window->cb_VerifyFilter()->setChecked(false);
    window->FilterApply({filterValue(replaceFilter("Dot", ".", "-"))}, false);
    // The window may be deleted during the test, and a QPointer turns null when that happens,
    // where the plain pointer would dangle.
    QPointer<cBatchEditor> watched(window);
    // Nothing yields between posting and closing, so the close meets a run that has only just been
    // requested.
    window->close();
    EXPECT_TRUE(dialogs.shown.empty());
    for (int pass = 0; pass < 100 && watched; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched);
    // Each file still holds its own name with the dot in place, so the filter wrote to none of
    // them.
    for (const auto& file : files)
        EXPECT_EQ(read(file), file.filename().string());
}

class BatchSkips : public BatchRun {
protected:
    // An empty reason marks a file that is expected to be written. The entries are listed in the
    // order in which the run meets them.
    struct Entry {
        std::filesystem::path file;
        std::string content; // empty: not compared
        std::string reason;
    };
    // The files a run must leave alone, each with the words its reason holds; the last one is a
    // file that is written.
    std::vector<Entry> troubles() {
        std::vector<Entry> entries;
        entries.push_back({root() / "missing.txt", "", "does not exist"});
        const auto fifo = root() / "fifo.txt";
        ::mkfifo(fifo.c_str(), 0600);
        entries.push_back({fifo, "", "not a regular file"});
        // Permissions do not keep root from reading a file, so this case is left out when the
        // tests run as root.
        if (!runningAsRoot()) {
            const auto hidden = write("unreadable.txt", "b");
            std::filesystem::permissions(hidden, std::filesystem::perms::none);
            entries.push_back({hidden, "", "cannot be read"});
        }
        const auto locked = write("locked.txt", "b");
        std::filesystem::permissions(locked, std::filesystem::perms(0444));
        entries.push_back({locked, "b", "may not write"});
        const auto big = write("big.txt", "");
        // The size is 2147483648 bytes, one more than a signed 32-bit integer can hold. The shift
        // is done in uintmax_t because 1 << 31 does not fit into an int.
        std::filesystem::resize_file(big, uintmax_t(1) << 31);
        entries.push_back({big, "", "File too large"});
        // The byte FF never occurs in valid UTF-8.
        entries.push_back({write("invalid.txt", "b\xFF"), "b\xFF", "not text"});
        // The length is given because a string built from the bare literal would end at the zero
        // byte.
        entries.push_back(
            {write("nul.txt", std::string("b\0b", 3)), std::string("b\0b", 3), "U+0000"});
        // CE B1 is a Greek alpha in UTF-8. It can be read but not saved as ASCII, so the tests
        // using this entry must choose ASCII as the save encoding.
        entries.push_back({write("greek.txt", "b\xCE\xB1"), "b\xCE\xB1", "ASCII"});
        // Only written here. The test has to open it with openInDocument before the run, or it
        // would be filtered like an ordinary file.
        const auto open = write("open.txt", "b");
        entries.push_back({open, "b", "open in a document"});
        const auto linked = write("first.txt", "b");
        entries.push_back({linked, "x", ""});
        // Both names stay one file: the second is the same file, already written.
        std::filesystem::create_hard_link(linked, root() / "hard.txt");
        // Its content is x although it is refused, because the write to first.txt shows under both
        // names. It must therefore come after first.txt.
        entries.push_back({root() / "hard.txt", "x", "same file"});
        return entries;
    }
    void openInDocument(const std::filesystem::path& file) {
        document = std::make_unique<cTextFileEditor>();
        document->show();
        Globals::NoteFrontEditor(document.get());
        ASSERT_TRUE(document->OpenFile(file));
        ASSERT_TRUE(waitDocument());
    }
    bool waitDocument() {
        for (int pass = 0; pass < 100000 && document->GetIsBusy(); ++pass)
            Universals::Yield();
        return !document->GetIsBusy();
    }
    void TearDown() override {
        // The document is closed before the base fixture is torn down, and only if the test opened
        // one.
        if (document) {
            document->MakeClean();
            document->close();
        }
        BatchRun::TearDown();
    }
    void expectLeftAlone(const std::vector<Entry>& entries) {
        for (const Entry& entry : entries) {
            // Entries without content are not read, as some of them are missing or unreadable. The
            // big file is checked by its size instead of being read whole.
            if (!entry.content.empty() && entry.file.filename() != "big.txt") {
                EXPECT_EQ(read(entry.file), entry.content) << entry.file;
            }
        }
        EXPECT_EQ(std::filesystem::file_size(root() / "big.txt"), uintmax_t(1) << 31);
    }
    std::unique_ptr<cTextFileEditor> document;
};

TEST_F(BatchSkips, EachFileThatCannotBeProcessedIsLeftWithItsOwnBox) {
    const auto entries = troubles();
    openInDocument(root() / "open.txt");
    // Needed for the Greek file, which can be refused only if the save encoding has no alpha.
    window->pm_SaveFileEncoding()->setCurrentText("ASCII");
    std::vector<std::filesystem::path> files;
    for (const Entry& entry : entries)
        files.push_back(entry.file);
    runOn(files, {filterValue(replaceFilter("B", "b", "x"))});
    expectLeftAlone(entries);
    std::vector<Entry> refused;
    for (const Entry& entry : entries)
        if (!entry.reason.empty())
            refused.push_back(entry);
    const auto shown = messages();
    // One box for each refused file, in list order, so the two lists can be compared entry by
    // entry.
    ASSERT_EQ(shown.size(), refused.size());
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_NE(shown[i].find(refused[i].file.string()), std::string::npos) << shown[i];
        EXPECT_NE(shown[i].find(refused[i].reason), std::string::npos) << shown[i];
    }
}

TEST_F(BatchSkips, AFileOpenInADocumentIsRefusedAndCountedAsSkipped) {
    std::vector<std::filesystem::path> files;
    for (const char* name : {"a.txt", "open.txt", "c.txt", "d.txt"})
        files.push_back(write(name, "b"));
    openInDocument(files[1]);
    runOn(files, {filterValue(replaceFilter("B", "b", "x"))});
    EXPECT_EQ(read(files[0]), "x");
    EXPECT_EQ(read(files[1]), "b");
    EXPECT_EQ(read(files[2]), "x");
    EXPECT_EQ(read(files[3]), "x");
    EXPECT_EQ(messages(), std::vector<std::string>{window->GetFiles()[1].string() +
                                                   ": it is open in a document window."});
    // The refused file does not hold up the others: a.txt, c.txt and d.txt are the 3 written, and
    // open.txt is the 1 skipped.
    EXPECT_EQ(window->st_Status()->text(),
              "Finished processing: 3 written, 0 unchanged, 1 skipped. Idle.");
}

TEST_F(BatchSkips, ATemporaryBatchSaysItOnceAtTheEnd) {
    const auto entries = troubles();
    openInDocument(root() / "open.txt");
    window->pm_SaveFileEncoding()->setCurrentText("ASCII");
    // Comes to 9, or to 8 when running as root, since first.txt is written and hard.txt is not
    // counted.
    size_t skipped = 0;
    for (const Entry& entry : entries) {
        window->AddFile(entry.file, true);
        // A file named again under another name is passed over, as on the command line.
        skipped += entry.reason.empty() || entry.reason == "same file" ? 0 : 1;
    }
    QPointer<cBatchEditor> watched(window);
    const auto request = std::make_shared<RecordingRequest>(dialogs);
    window->FilterApplyTemp({filterValue(replaceFilter("B", "b", "x"))}, request);
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(watched);
    // Read without a yield, which could let the window close meanwhile.
    EXPECT_EQ(size_t(watched->lb_FileList()->selectionModel()->selectedRows().size()), skipped);
    // The window closes through a timer and is then deleted, so both the yields and the deferred
    // deletions are needed before it is gone.
    for (int pass = 0; pass < 1000 && watched; ++pass) {
        Universals::Yield();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(watched);
    expectLeftAlone(entries);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::string& summary = dialogs.shown[0].message;
    EXPECT_TRUE(summary.starts_with("Batch finished: 1 written, 0 unchanged, " +
                                    std::to_string(skipped) + " skipped.\n"))
        << summary;
    EXPECT_TRUE(dialogs.shown[0].onMainFiber);
    EXPECT_EQ(summary.find("same file"), std::string::npos) << summary;
    // The request heard the same, before the summary showed.
    ASSERT_EQ(request->ended.size(), 1u);
    EXPECT_EQ(request->boxesAtEnd, 0u);
    // The text after the first line equals the report because fewer than 20 files were skipped.
    // With more, the summary would be cut short and the report would not.
    EXPECT_EQ(summary.substr(summary.find('\n') + 1), request->ended[0]);
    for (const Entry& entry : entries) {
        if (!entry.reason.empty() && entry.reason != "same file") {
            EXPECT_NE(summary.find(entry.file.string() + ":"), std::string::npos) << entry.file;
        }
    }
}

TEST_F(BatchRun, ManyFilesComeOutAsFromTheCommandLineAndTheEndCountsThem) {
    // Each content twice, in the window's folder and in the command line's: a third of them
    // are left as they are by both filters.
    const std::vector<std::string> contents = {"mixed Case  \nline two \t\n", "ALREADY\nDONE",
                                               "tail\r\nbreaks \r\n"};
    constexpr int kFiles = 60;
    std::vector<std::filesystem::path> ours;
    std::vector<FilterRequest::Item> theirs;
    for (int i = 0; i < kFiles; ++i) {
        // The number at the end makes each file different, so a result placed in the wrong file
        // would be noticed.
        const std::string bytes = contents[size_t(i) % contents.size()] + std::to_string(i);
        ours.push_back(write("window/" + std::to_string(i) + ".txt", bytes));
        theirs.push_back({true, write("line/" + std::to_string(i) + ".txt", bytes).string()});
    }
    const std::vector<std::string> names = {"Uppercase", "Trim Line Ends"};
    runOn(ours, {Variant(names[0]), Variant(names[1])});
    // The command line's way of filtering serves as the yardstick: the same bytes and the same
    // filters must give the same files.
    FilterRequest::Run(names, theirs);
    for (int i = 0; i < kFiles; ++i) {
        EXPECT_EQ(read(ours[size_t(i)]), read(theirs[size_t(i)].Value)) << i;
        EXPECT_NE(read(ours[size_t(i)]).find(std::to_string(i)), std::string::npos) << i;
    }
    EXPECT_EQ(read(ours[1]), "ALREADY\nDONE1");
    EXPECT_EQ(read(ours[0]), "MIXED CASE\nLINE TWO\n0");
    EXPECT_TRUE(dialogs.shown.empty());
    // The files whose number leaves a remainder of 1 when divided by 3 hold text that is already
    // upper case and trimmed. That is 20 of the 60, which leaves 40 written.
    EXPECT_EQ(window->st_Status()->text(),
              "Finished processing: 40 written, 20 unchanged, 0 skipped. Idle.");
    EXPECT_EQ(window->StatusBar()->maximum(), 1);
    EXPECT_EQ(window->StatusBar()->value(), 0);
}

TEST_F(BatchRun, FilesAreFilteredOffTheWindowsThreadWhereTheFiltersAllowIt) {
    const auto threads = std::make_shared<ThreadNotingFilter::Threads>();
    const auto files = fiveFiles();
    runOn(files, {filterValue(std::make_shared<ThreadNotingFilter>(threads))});
    for (const auto& file : files)
        EXPECT_EQ(read(file), file.filename().string() + "+");
    // Without this the next check would also pass if the filter had never run, since an empty set
    // holds no thread.
    EXPECT_FALSE(threads->Seen.empty());
    EXPECT_EQ(threads->Seen.count(std::this_thread::get_id()), 0u);
    EXPECT_EQ(window->st_Status()->text(),
              "Finished processing: 5 written, 0 unchanged, 0 skipped. Idle.");
}

TEST_F(BatchRun, AStopWhileFilesAreFilteredAtOnceLeavesThemAllAsTheyWere) {
    const std::vector<std::pair<std::string, std::function<void(cBatchEditor&)>>> stops = {
        {"Stop", [](cBatchEditor& target) { target.pb_Stop()->click(); }},
        {"Stop Filtering", [](cBatchEditor& target) { target.MenuAction("mStopFiltering", -1); }},
    };
    // Each way of stopping gets a window of its own, and fiveFiles writes the files afresh, so the
    // second pass does not depend on the first.
    for (const auto& [name, stop] : stops) {
        cBatchEditor* target = newWindow();
        const auto files = fiveFiles();
        for (const auto& file : files)
            target->AddFile(file, true);
        target->cb_VerifyFilter()->setChecked(false);
        // The first file is held under way: nothing after it may be placed before it.
        const auto gate = std::make_shared<GateFilter::Gate>();
        target->FilterApply({filterValue(std::make_shared<GateFilter>(gate, "1.txt"))}, false);
        for (int pass = 0; pass < 100000 && !gate->Reached; ++pass)
            Universals::Yield();
        ASSERT_TRUE(gate->Reached) << name;
        // The stop must come before the gate is released. The other way round, the first file
        // could be finished and placed before the stop was noticed.
        stop(*target);
        gate->Release();
        ASSERT_TRUE(waitIdle(target)) << name;
        // Other files may have been filtered in memory while the first was held, but no added +
        // may have reached the disk.
        for (const auto& file : files)
            EXPECT_EQ(read(file), file.filename().string()) << name;
        for (const auto& entry : std::filesystem::directory_iterator(root()))
            EXPECT_EQ(entry.path().extension(), ".txt") << name << entry.path();
        EXPECT_EQ(target->st_Status()->text(), "Processing stopped. Idle.") << name;
        EXPECT_TRUE(dialogs.shown.empty()) << name;
    }
}

TEST_F(BatchRun, ATemporaryBatchStopsWhenItsRequestStopsAndSaysSo) {
    const auto files = fiveFiles();
    for (const auto& file : files)
        window->AddFile(file, true);
    auto request = std::make_shared<RecordingRequest>(dialogs);
    auto calls = std::make_shared<int>(0);
    // The request withdraws during the third file, so the first two are already written with their
    // ! and the third is given up.
    window->FilterApplyTemp({filterValue(std::make_shared<HookFilter>(
                                calls, 3, [request] { request->wanted = false; }))},
                            request);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(read(files[0]), "1.txt!");
    EXPECT_EQ(read(files[1]), "2.txt!");
    for (size_t i = 2; i < 5; ++i)
        EXPECT_EQ(read(files[i]), std::to_string(i + 1) + ".txt");
    // No file was skipped, so the stop is the only line. For the same reason no summary box
    // appears.
    EXPECT_EQ(request->ended, std::vector<std::string>{"The filtering was stopped."});
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BatchRun, ATemporaryBatchThatFiltersEveryFileTellsItsRequestSo) {
    const auto files = fiveFiles();
    for (const auto& file : files)
        window->AddFile(file, true);
    auto request = std::make_shared<RecordingRequest>(dialogs);
    window->FilterApplyTemp({filterValue(replaceFilter("Dot", ".", "-"))}, request);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(read(files[4]), "5-txt");
    // One empty string: the request was told exactly once, and there was no failure to name.
    EXPECT_EQ(request->ended, std::vector<std::string>{""});
}

TEST_F(BatchRun, AFileClaimedByAnotherRunIsSkipped) {
    const auto shared = write("shared.txt", "b");
    cBatchEditor* other = newWindow();
    other->AddFile(shared, true);
    other->cb_VerifyFilter()->setChecked(false);
    auto calls = std::make_shared<int>(0);
    // The second window's whole run takes place inside the first run's filter, while that run is
    // still working on the same file.
    runOn({shared}, {filterValue(std::make_shared<HookFilter>(calls, 1, [&] {
              other->FilterApply({filterValue(replaceFilter("B", "b", "x"))}, false);
              ASSERT_TRUE(waitIdle(other));
          }))});
    // The ! of the first run is there and the b is not replaced, so the second run did not touch
    // the file.
    EXPECT_EQ(read(shared), "b!");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("another run is filtering or saving this file"),
              std::string::npos);
}

TEST_F(BatchRun, ATemporaryBatchWithNoFilterOfTheLibraryClosesAtOnce) {
    const auto file = write("a.txt", "b");
    window->AddFile(file, true);
    QPointer<cBatchEditor> watched(window);
    const auto request = std::make_shared<RecordingRequest>(dialogs);
    // An unknown name leaves no filter, so no thread is started. FilterApply itself reports to the
    // request and arranges the close.
    window->FilterApplyTemp({Variant("No Such Filter")}, request);
    for (int pass = 0; pass < 10 && watched; ++pass) {
        // Runs the zero timer that closes the window. The deletion that follows is sent separately
        // on the next line.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(watched);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(read(file), "b");
    EXPECT_EQ(request->ended,
              std::vector<std::string>{"None of the filters named is in the library."});
}

TEST_F(BatchRun, ReplaceAllOfTheSearchSetFiltersTheFiles) {
    const auto one = write("a.txt", "foo");
    const auto two = write("b.txt", "a foo");
    window->AddFile(one, true);
    window->AddFile(two, true);
    window->cb_VerifyFilter()->setChecked(false);
    SearchWindowServices host;
    const InstalledSearch installed(host);
    // The search set is given no window, so the batch window is noted as the front editor before
    // ReplaceAll is called.
    Globals::NoteFrontEditor(window);
    cSearchSet search;
    search.SetupSearch("foo", "bar", true, false);
    search.ReplaceAll();
    // The replacement goes through a batch run, so the files are read only once the window is idle
    // again.
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(read(one), "bar");
    EXPECT_EQ(read(two), "a bar");
}

} // namespace
