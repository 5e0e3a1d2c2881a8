// Runs over lists of files, with workers and without: the same results in the order given, a
// stop that leaves the file under way and the later ones as they were, and filters that must run
// on the caller's thread kept there.
#include "app/batchrun/BatchFileRun.h"

#include "core/text/encodings/EncodingServer.h"
#include "core/text/streams/FileClaim.h"
#include "core/text/streams/KilledWriteTestSupport.h"
#include "core/text/streams/ReplacementFile.h"
#include "filters/composite/CompositeFilterTypes.h"
#include "filters/model/FactoryRegistry.h"
#include "filters/model/FilterStopSwitch.h"
#include "filters/model/ModelFactories.h"
#include "filters/pattern/PatternFilterTypes.h"
#include "filters/text/ReplaceTextTestSupport.h"
#include "filters/text/TextFilterTypes.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/LibraryDocument.h"
#include "platform/runtime/RuntimeException.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

const TextEncoding& utf8() {
    static const TextEncoding encoding = *EncodingServer::GetEncodingByName("UTF8");
    return encoding;
}

std::shared_ptr<cQNFilter> catToDog() {
    return MakeReplaceText({.Find = "cat", .Replace = "dog", .CaseSensitive = true});
}

std::string read(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// A folder of numbered files, each "cat <n>\n" unless given another text to number.
struct Folder {
    explicit Folder(size_t count, const std::string& text = "cat ") {
        for (size_t i = 0; i < count; ++i)
            Put(i, text + std::to_string(i) + "\n");
    }
    std::filesystem::path File(size_t i) const {
        return std::filesystem::path(folder.path().toStdString()) / ("f" + std::to_string(i));
    }
    void Put(size_t i, const std::string& bytes) const {
        std::ofstream(File(i), std::ios::binary | std::ios::trunc) << bytes;
    }
    size_t Entries() const {
        const auto entries = std::filesystem::directory_iterator(folder.path().toStdString());
        return size_t(std::distance(begin(entries), end(entries)));
    }
    QTemporaryDir folder;
};

// Answers "go on" to its first calls, then "stop".
class StopAfter : public iFilterController {
public:
    explicit StopAfter(int calls) : left_(calls) {}
    bool FilterContinue(cQNFilter*, int32_t) override { return left_-- > 0; }

private:
    int left_;
};

// A filter that changes nothing and records the system threads its runs are on.
class ThreadRecorder : public cQNFilter {
public:
    struct Seen {
        std::mutex lock;
        std::set<std::thread::id> threads;
    };
    ThreadRecorder(bool anyThread, std::shared_ptr<Seen> seen)
        : anyThread_(anyThread), seen_(std::move(seen)) {}

    bool CanFilter() override { return true; }
    bool CanRunOnAnyThread() override { return anyThread_; }
    std::shared_ptr<cQNFilter> Clone() override {
        return std::make_shared<ThreadRecorder>(anyThread_, seen_);
    }

protected:
    void applyRange(osMemoryBlock&, int32_t&, int32_t&, int32_t&, iProgressReporter&) override {
        const std::lock_guard hold(seen_->lock);
        seen_->threads.insert(std::this_thread::get_id());
    }

private:
    bool anyThread_;
    std::shared_ptr<Seen> seen_;
};

} // namespace

// Good, unchanged, undecodable, missing, repeated and linked files, and a replacement that fails:
// with workers or without, each failure is reported at its file's place, every other file is
// written or left, and no temporary file stays.
TEST(BatchFileRunFiles, FailuresAreReportedInTheOrderGivenWithWorkersOrWithout) {
    constexpr size_t kFiles = 40;
    constexpr size_t kUnchanged = 4, kUndecodable = 9, kNul = 17, kLinked = 21, kFailing = 30;
    for (const int32_t workers : {0, 1, 4}) {
        Folder folder(kFiles);
        folder.Put(kUnchanged, "dog\n");
        folder.Put(kUndecodable, "cat \xff\xfe\n");
        folder.Put(kNul, std::string("cat\0", 4));
        std::vector<std::filesystem::path> files;
        for (size_t i = 0; i < kFiles; ++i)
            files.push_back(folder.File(i));
        const auto missing = folder.File(kFiles + 1);
        const auto link = folder.File(kFiles + 2);
        std::filesystem::create_symlink(folder.File(kLinked), link);
        // Named again after their first time: filtered once, nothing reported.
        files.insert(files.begin() + 12, files[3]);
        files.insert(files.begin() + 25, link);
        files.insert(files.begin() + 6, missing);
        // Replacements are made in order, so the one that fails is the same with any workers:
        // the 28th is f30's, since f4, f9 and f17 are not replaced.
        size_t commits = 0;
        ReplacementFile::SetFaultHook([&](ReplacementFile::Step step) {
            return step == ReplacementFile::Step::Commit && ++commits == kFailing - 2 ? ENOSPC : 0;
        });
        BatchFileRun run({catToDog()}, utf8(), utf8(), ReplacementFile::Batch::Commits::Deferred);
        FilterStopSwitch controller;
        const BatchFileRun::Report report = run.ProcessFiles(files, controller, workers);
        ReplacementFile::SetFaultHook(nullptr);

        EXPECT_FALSE(report.Stopped) << workers;
        ASSERT_EQ(report.Failures.size(), files.size());
        std::vector<std::string> failed;
        for (size_t i = 0; i < files.size(); ++i)
            if (!report.Failures[i].empty()) {
                EXPECT_EQ(report.Failures[i].rfind(files[i].string() + ": ", 0), 0u)
                    << workers << ": " << report.Failures[i];
                failed.push_back(files[i].filename().string());
            }
        // Three files that cannot be read or written whole and one whose replacement failed.
        EXPECT_EQ(failed, (std::vector<std::string>{"f41", "f9", "f17", "f30"})) << workers;
        for (size_t i = 0; i < kFiles; ++i) {
            const std::string expected = i == kUnchanged     ? "dog\n"
                                         : i == kUndecodable ? "cat \xff\xfe\n"
                                         : i == kNul         ? std::string("cat\0", 4)
                                         : i == kFailing     ? "cat 30\n"
                                                             : "dog " + std::to_string(i) + "\n";
            EXPECT_EQ(read(folder.File(i)), expected) << workers << ": f" << i;
        }
        EXPECT_EQ(folder.Entries(), kFiles + 1) << workers; // the files and the link
    }
}

// A stop, seen before or during the run: the file under way and the later ones are as they were,
// the files before it written, no temporary file left, and no file stays claimed.
TEST(BatchFileRunFiles, AStopLeavesTheFileUnderWayAndTheLaterOnesAsTheyWere) {
    constexpr size_t kFiles = 60;
    for (const int32_t workers : {0, 4}) {
        for (const int calls : {0, 3, 20}) {
            Folder folder(kFiles);
            std::vector<std::filesystem::path> files;
            for (size_t i = 0; i < kFiles; ++i)
                files.push_back(folder.File(i));
            StopAfter controller(calls);
            BatchFileRun::Report report;
            {
                BatchFileRun run({catToDog()}, utf8(), utf8(),
                                 ReplacementFile::Batch::Commits::Deferred);
                report = run.ProcessFiles(files, controller, workers);
            }
            const std::string label =
                std::to_string(workers) + " workers, " + std::to_string(calls) + " calls";
            ASSERT_TRUE(report.Stopped) << label;
            const size_t stopped = *report.Stopped;
            if (calls == 0) {
                EXPECT_EQ(stopped, 0u) << label;
            }
            for (size_t i = 0; i < kFiles; ++i) {
                EXPECT_TRUE(report.Failures[i].empty()) << label << ": f" << i;
                const std::string word = i < stopped ? "dog " : "cat ";
                EXPECT_EQ(read(folder.File(i)), word + std::to_string(i) + "\n")
                    << label << ": f" << i;
            }
            EXPECT_EQ(folder.Entries(), kFiles) << label;
            // Every claim was given back: another run takes the files.
            BatchFileRun again({catToDog()}, utf8(), utf8());
            FilterStopSwitch goOn;
            const BatchFileRun::Report rest = again.ProcessFiles(files, goOn, workers);
            EXPECT_FALSE(rest.Stopped) << label;
            for (size_t i = 0; i < kFiles; ++i)
                EXPECT_EQ(read(folder.File(i)), "dog " + std::to_string(i) + "\n")
                    << label << ": f" << i;
        }
    }
}

// Workers run only filters that can run on any thread; a run with any other filter stays on the
// caller's thread, and so does a run without workers.
TEST(BatchFileRunFiles, FiltersThatMustStayOnTheCallersThreadKeepTheRunThere) {
    const struct {
        const char* label;
        std::vector<bool> anyThread;
        int32_t workers;
        bool onWorkers;
    } cases[] = {
        {"every filter on any thread", {true, true}, 4, true},
        {"one filter on the caller's thread", {true, false}, 4, false},
        {"no filter on any thread", {false}, 4, false},
        {"no workers", {true}, 0, false},
    };
    for (const auto& c : cases) {
        Folder folder(12);
        std::vector<std::filesystem::path> files;
        for (size_t i = 0; i < 12; ++i)
            files.push_back(folder.File(i));
        const auto seen = std::make_shared<ThreadRecorder::Seen>();
        std::vector<std::shared_ptr<cQNFilter>> filters;
        for (const bool anyThread : c.anyThread)
            filters.push_back(std::make_shared<ThreadRecorder>(anyThread, seen));
        BatchFileRun run(filters, utf8(), utf8(), ReplacementFile::Batch::Commits::Deferred);
        FilterStopSwitch controller;
        const BatchFileRun::Report report = run.ProcessFiles(files, controller, c.workers);
        EXPECT_FALSE(report.Stopped) << c.label;
        ASSERT_FALSE(seen->threads.empty()) << c.label;
        const bool onCaller = seen->threads.count(std::this_thread::get_id()) > 0;
        EXPECT_EQ(onCaller, !c.onWorkers) << c.label;
        if (!c.onWorkers) {
            EXPECT_EQ(seen->threads.size(), 1u) << c.label;
        }
    }
}

// Every shipped filter that can run on any thread writes the same files with workers as without:
// none of them shares what it changes with its clones.
TEST(BatchFileRunFiles, ShippedFiltersThatRunOnAnyThreadGiveTheSameFilesWithWorkers) {
    RegisterModelFactories(FactoryRegistry::Application());
    RegisterTextFilterTypes();
    RegisterPatternFilterTypes();
    RegisterCompositeFilterTypes();
    std::ifstream in(std::string(VORLANE_TESTDATA) +
                         "/../../resources/Libraries/Original Filters.xml",
                     std::ios::binary);
    const LibraryDocument::Contents shipped =
        LibraryDocument::Read({std::istreambuf_iterator<char>(in), {}});
    const std::string text = "The cat sat=on the MAT.\n  words, Words\tand   spaces  \n"
                             "<b>bold</b> \"quoted\" line three 3 2 1\n\nlast=first ";
    size_t tried = 0;
    for (const auto& filter : shipped.Filters) {
        if (!filter->CanFilter() || !filter->CanRunOnAnyThread())
            continue;
        ++tried;
        Folder alone(16, text);
        Folder together(16, text);
        std::vector<std::filesystem::path> aloneFiles;
        std::vector<std::filesystem::path> togetherFiles;
        for (size_t i = 0; i < 16; ++i) {
            aloneFiles.push_back(alone.File(i));
            togetherFiles.push_back(together.File(i));
        }
        FilterStopSwitch controller;
        BatchFileRun one({filter}, utf8(), utf8(), ReplacementFile::Batch::Commits::Deferred);
        BatchFileRun four({filter}, utf8(), utf8(), ReplacementFile::Batch::Commits::Deferred);
        const auto aloneReport = one.ProcessFiles(aloneFiles, controller, 0);
        const auto togetherReport = four.ProcessFiles(togetherFiles, controller, 4);
        for (size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(read(together.File(i)), read(alone.File(i)))
                << filter->GetName() << ": f" << i;
            EXPECT_EQ(togetherReport.Failures[i].empty(), aloneReport.Failures[i].empty())
                << filter->GetName() << ": f" << i;
        }
    }
    EXPECT_GT(tried, 20u);
}

namespace {

// "cat <n>" lines over several of the pieces a write in place copies.
std::string manyCats() {
    std::string text;
    for (int i = 0; text.size() < (size_t(3) << 20); ++i)
        text += "cat " + std::to_string(i) + "\n";
    return text;
}

std::string dogsOf(std::string text) {
    for (size_t at = text.find("cat"); at != std::string::npos; at = text.find("cat", at))
        text.replace(at, 3, "dog");
    return text;
}

} // namespace

// A run killed while it writes a hard-linked file in place, at several points: the next run puts
// the old content back, says which file it restored, and only then filters it; no file is ever
// left mixed, and no kept copy stays.
TEST(BatchFileRunFiles, AFileKilledWhileWrittenInPlaceIsRestoredAndThenFiltered) {
    const std::string cats = manyCats();
    for (const int pieces : {1, 2, 4}) {
        SCOPED_TRACE(pieces);
        Folder folder(1);
        const auto file = folder.File(0);
        folder.Put(0, cats);
        const auto link = folder.File(1);
        std::filesystem::create_hard_link(file, link);
        ASSERT_TRUE(killedWhileWritingInPlace(pieces, [&] {
            BatchFileRun run({catToDog()}, utf8(), utf8());
            FilterStopSwitch controller;
            run.ProcessFile(file, controller);
        }));
        EXPECT_TRUE(read(file) != cats); // part or all of the new content is in

        BatchFileRun run({catToDog()}, utf8(), utf8(), ReplacementFile::Batch::Commits::Deferred);
        FilterStopSwitch controller;
        const BatchFileRun::Report report = run.ProcessFiles({file}, controller);
        EXPECT_EQ(report.Failures, std::vector<std::string>{""});
        ASSERT_EQ(report.Restored.size(), 1u);
        EXPECT_EQ(report.Restored[0].rfind(file.string() + ": ", 0), 0u) << report.Restored[0];
        EXPECT_TRUE(read(file) == dogsOf(cats));
        EXPECT_TRUE(read(link) == dogsOf(cats));
        EXPECT_EQ(folder.Entries(), 2u); // no kept copy, no killed save's temporary file
    }
}

// Another program appends to the file while it is filtered: its line stays and the run fails
// naming the file, on both roads of the replacement.
TEST(BatchFileRunFiles, AFileChangedByAnotherProgramDuringTheRunKeepsThatChange) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "hard-linked" : "renamed over");
        Folder folder(1);
        const auto file = folder.File(0);
        if (linked)
            std::filesystem::create_hard_link(file, folder.File(1));
        ReplacementFile::SetFaultHook([&](ReplacementFile::Step step) {
            if (step == ReplacementFile::Step::Commit)
                std::ofstream(file, std::ios::binary | std::ios::app) << "appended\n";
            return 0;
        });
        BatchFileRun run({catToDog()}, utf8(), utf8(), ReplacementFile::Batch::Commits::Deferred);
        FilterStopSwitch controller;
        const BatchFileRun::Report report = run.ProcessFiles({file}, controller);
        ReplacementFile::SetFaultHook(nullptr);
        ASSERT_EQ(report.Failures.size(), 1u);
        EXPECT_EQ(report.Failures[0].rfind(file.string() + ": another program changed it", 0), 0u)
            << report.Failures[0];
        EXPECT_EQ(read(file), "cat 0\nappended\n");
    }
}

namespace {

// Lets a claim of the test go at its given call, as another run would when it ends.
class ReleasingController : public iFilterController {
public:
    ReleasingController(std::optional<FileClaim>& claim, int at) : claim_(claim), at_(at) {}
    bool FilterContinue(cQNFilter*, int32_t) override {
        if (++calls_ == at_)
            claim_.reset();
        return true;
    }
    int Calls() const { return calls_; }

private:
    std::optional<FileClaim>& claim_;
    int at_;
    int calls_ = 0;
};

} // namespace

// While another run holds a file, a run of one file at a time refuses it naming it, and a run
// over a list waits for it (holding no other file meanwhile) and then filters it.
TEST(BatchFileRunFiles, AFileThatAnotherRunHoldsIsRefusedOrWaitedFor) {
    Folder folder(3);
    std::optional<FileClaim> other = FileClaim::TryTake(folder.File(1));
    ASSERT_TRUE(other);
    EXPECT_FALSE(FileClaim::TryTake(folder.File(1)));
    {
        BatchFileRun run({catToDog()}, utf8(), utf8());
        FilterStopSwitch controller;
        try {
            run.ProcessFile(folder.File(1), controller);
            ADD_FAILURE() << "a held file was filtered";
        } catch (const RuntimeException& e) {
            EXPECT_EQ(e.Message(), FileClaim::HeldMessage(folder.File(1)));
        }
        EXPECT_EQ(read(folder.File(1)), "cat 1\n");
    }
    for (const int32_t workers : {0, 2}) {
        SCOPED_TRACE(workers);
        Folder files(3);
        other = FileClaim::TryTake(files.File(1));
        BatchFileRun run({catToDog()}, utf8(), utf8(), ReplacementFile::Batch::Commits::Deferred);
        ReleasingController controller(other, 20);
        const BatchFileRun::Report report =
            run.ProcessFiles({files.File(0), files.File(1), files.File(2)}, controller, workers);
        EXPECT_FALSE(other);
        EXPECT_FALSE(report.Stopped);
        EXPECT_EQ(report.Failures, (std::vector<std::string>{"", "", ""}));
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(read(files.File(i)), "dog " + std::to_string(i) + "\n");
    }
}

// Filters that change a text and change it back leave its file untouched, whether the run kept
// the text as read to see that (a small file, with a byte-order mark or without) or compared it
// with the file (a large one): the same inode and time, with workers or without.
TEST(BatchFileRunFiles, ATextChangedBackLeavesItsFileUntouched) {
    const std::vector<std::string> texts = {"cat 0\n",
                                            "\xEF\xBB\xBF"
                                            "cat 1\n",
                                            manyCats()};
    const auto dogToCat = MakeReplaceText({.Find = "dog", .Replace = "cat", .CaseSensitive = true});
    for (const int32_t workers : {0, 4}) {
        SCOPED_TRACE(workers);
        Folder folder(0);
        std::vector<std::filesystem::path> files;
        std::vector<struct stat> before(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            folder.Put(i, texts[i]);
            files.push_back(folder.File(i));
            // A time long past, which any write would replace.
            const struct timespec past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, files[i].c_str(), past, 0), 0);
            ::stat(files[i].c_str(), &before[i]);
        }
        BatchFileRun run({catToDog(), dogToCat}, utf8(), utf8(),
                         ReplacementFile::Batch::Commits::Deferred);
        FilterStopSwitch controller;
        const BatchFileRun::Report report = run.ProcessFiles(files, controller, workers);
        EXPECT_EQ(report.Failures, std::vector<std::string>(texts.size()));
        for (size_t i = 0; i < texts.size(); ++i) {
            struct stat after {};
            ::stat(files[i].c_str(), &after);
            EXPECT_TRUE(read(files[i]) == texts[i]) << i;
            EXPECT_EQ(after.st_ino, before[i].st_ino) << i;
            EXPECT_EQ(after.st_mtim.tv_sec, before[i].st_mtim.tv_sec) << i;
        }
        EXPECT_EQ(folder.Entries(), texts.size());
    }
}
