/*
 * Checks how a request's strings and files are shared out and how its failures come back. With
 * batch windows, the request runs on a cooperative thread of its own, and the test plays the
 * window: it yields until the batch has been handed over, questions the request it received, then
 * ends the run and yields until the thread is done. Without batch windows, the request filters
 * real files in a temporary folder, directly on the test's own thread of control. The Library must
 * be made first in each test, since the filter names are looked up in it.
 */
#include "app/application/FilterLibraryTestSupport.h"
#include "app/application/FilterRequest.h"
#include "app/application/iBatchServices.h"
#include "common/Universals.h"
#include "core/text/streams/ReplacementFile.h"
#include "filters/model/FilterStopSwitch.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/FunctionThread.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include <functional>
#include <optional>

namespace {

// A batch window that takes the files and does nothing more: the run is not ended here, so the
// request stays waiting until the test calls Ended.
struct RecordingBatch : iBatchServices {
    void UserNewBatchEditor() override {}
    void FilterDocuments(const std::vector<std::string>& filterNames,
                         const std::vector<std::filesystem::path>& files,
                         std::shared_ptr<iBatchRequest> given) override {
        names.push_back(filterNames);
        handed.push_back(files);
        // Set last, since the tests wait for request to be non-null and then read names and
        // handed. The shared pointer also keeps the request alive after Run has returned, so it
        // can still be asked whether the run should go on.
        request = std::move(given);
    }
    std::vector<std::vector<std::string>> names;
    std::vector<std::vector<std::filesystem::path>> handed;
    std::shared_ptr<iBatchRequest> request;
};

using Items = std::vector<FilterRequest::Item>;

// Runs the cooperative threads until the condition holds, within a bound only a fault reaches.
bool runUntil(const std::function<bool()>& condition) {
    // The condition is tried before the first yield and once more after the last, so one that
    // already holds costs no pass. If it never holds, the result is false and the test fails
    // instead of hanging.
    for (int pass = 0; pass < 10000 && !condition(); ++pass)
        Universals::Yield();
    return condition();
}

// A request served on a thread of its own, as the D-Bus service serves it.
struct RequestOnThread {
    // The thread is started in the body, when answer and failure already exist. It holds this
    // object's address and references to the batch and controller, so all three must stay where
    // they are until the thread has ended; only the items are copied.
    RequestOnThread(Items items, iBatchServices& batch, iFilterController& controller) {
        thread = FunctionThread::Start([this, items, &batch, &controller] {
            // Exactly one of the two results is set: the items returned, or the message of the
            // RuntimeException. Ended alone does not tell which.
            try {
                answer = FilterRequest::Run({"Cat To Dog"}, items, &batch, &controller);
            } catch (const RuntimeException& e) {
                failure = e.Message();
            }
        });
    }
    bool Ended() const { return thread->State() == Thread::ThreadStates::NotRunning; }

    std::shared_ptr<FunctionThread> thread;
    std::optional<Items> answer;
    std::string failure;
};

TEST(FilterRequest, WithWindowsTheFilesGoToATemporaryBatchWhoseEndAnswersTheRequest) {
    Library library;
    // The strings stand on both sides of the file to show that the order is kept. The file does
    // not exist, yet it must reach the batch, because Run hands files over unchecked.
    const Items items = {{false, "a cat"}, {true, "/no/such/file.txt"}, {false, "cat"}};
    struct Case {
        const char* label;
        std::string failures;
    };
    for (const Case& c : {Case{"every file done", ""},
                          Case{"a file skipped", "/no/such/file.txt: it does not exist."}}) {
        RecordingBatch batch;
        FilterStopSwitch stop;
        RequestOnThread request(items, batch, stop);
        ASSERT_TRUE(runUntil([&] { return batch.request != nullptr; })) << c.label;
        EXPECT_EQ(batch.names, std::vector<std::vector<std::string>>{{"Cat To Dog"}});
        EXPECT_EQ(batch.handed,
                  std::vector<std::vector<std::filesystem::path>>{{"/no/such/file.txt"}});
        // The request waits for the window's run, which goes on while the request wants it.
        Universals::Yield();
        EXPECT_FALSE(request.Ended()) << c.label;
        EXPECT_TRUE(batch.request->FilterContinue(nullptr, 0)) << c.label;
        batch.request->Ended(c.failures);
        ASSERT_TRUE(runUntil([&] { return request.Ended(); })) << c.label;
        // For the run without failures both sides are empty: nothing was raised, so failure was
        // never written.
        EXPECT_EQ(request.failure, c.failures) << c.label;
        if (c.failures.empty()) {
            EXPECT_EQ(request.answer,
                      (Items{{false, "a dog"}, {true, "/no/such/file.txt"}, {false, "dog"}}));
        }
        // A request that has its answer wants no more of the run.
        EXPECT_FALSE(batch.request->FilterContinue(nullptr, 0)) << c.label;
    }
}

TEST(FilterRequest, TheStopOfTheRequestStopsTheBatchRun) {
    Library library;
    RecordingBatch batch;
    FilterStopSwitch stop;
    RequestOnThread request({{true, "/a.txt"}}, batch, stop);
    ASSERT_TRUE(runUntil([&] { return batch.request != nullptr; }));
    // The stop reaches the run through the request, which asks this controller each time. It does
    // not wake the waiting thread: the request ends only when the window reports, here with the
    // text given to Ended.
    stop.Stop();
    EXPECT_FALSE(batch.request->FilterContinue(nullptr, 0));
    batch.request->Ended("The filtering was stopped.");
    ASSERT_TRUE(runUntil([&] { return request.Ended(); }));
    EXPECT_EQ(request.failure, "The filtering was stopped.");
}

TEST(FilterRequest, WithWindowsARequestWithoutFilesOpensNoBatch) {
    Library library;
    RecordingBatch batch;
    FilterStopSwitch stop;
    RequestOnThread request({{false, "cat"}}, batch, stop);
    ASSERT_TRUE(runUntil([&] { return request.Ended(); }));
    EXPECT_EQ(request.answer, (Items{{false, "dog"}}));
    EXPECT_TRUE(batch.handed.empty());
}

} // namespace

// Files are replaced together after they are filtered: a file whose replacement fails is named
// in its place among the failures, in the order given, and stays as it was; the files before
// and after it are written, and no temporary file stays behind.
TEST(FilterRequest, AFileWhoseReplacementFailsIsNamedInOrderAndTheOthersAreWritten) {
    Library library;
    QTemporaryDir folder;
    const auto file = [&](const char* name) { return folder.path().toStdString() + "/" + name; };
    const auto read = [](const std::string& name) {
        std::ostringstream text;
        text << std::ifstream(name, std::ios::binary).rdbuf();
        return text.str();
    };
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } files[] = {
        {"first.txt", "a cat", "a dog"},
        {"second.txt", "one cat", "one cat"},  // its replacement fails
        {"third.txt", "\xFF cat", "\xFF cat"}, // not UTF-8 text
        {"fourth.txt", "cat", "dog"},
    };
    Items items;
    for (const auto& f : files) {
        // The temporary stream is closed at the end of the statement, so the content is on the
        // disk before Run reads it.
        std::ofstream(file(f.name), std::ios::binary) << f.before;
        items.push_back({true, file(f.name)});
    }
    int commits = 0;
    // Lets every step pass except the second commit, which fails as if the disk were full. That is
    // second.txt: first.txt is the first commit, and third.txt cannot be decoded, so it never
    // comes to one.
    ReplacementFile::SetFaultHook([&](ReplacementFile::Step step) {
        return step == ReplacementFile::Step::Commit && ++commits == 2 ? ENOSPC : 0;
    });
    std::string failure;
    try {
        FilterRequest::Run({"Cat To Dog"}, items);
    } catch (const RuntimeException& e) {
        failure = e.Message();
    }
    // Taken out before the checks, because a failing ASSERT leaves the test at once and the hook
    // refers to the local commits.
    ReplacementFile::SetFaultHook(nullptr);
    const size_t lineBreak = failure.find('\n');
    ASSERT_NE(lineBreak, std::string::npos) << failure;
    // The report must be two lines exactly: second.txt at the very start, third.txt right after
    // the line break, and no further break. Although the replacement fails later than the
    // decoding, the order is that of the files given.
    EXPECT_EQ(failure.rfind(file("second.txt") + ": ", 0), 0u) << failure;
    EXPECT_EQ(failure.find(file("third.txt") + ": ", lineBreak + 1), lineBreak + 1) << failure;
    EXPECT_EQ(failure.find('\n', lineBreak + 1), std::string::npos) << failure;
    for (const auto& f : files)
        EXPECT_EQ(read(file(f.name)), f.after) << f.name;
    const auto entries = std::filesystem::directory_iterator(folder.path().toStdString());
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 4);
}
