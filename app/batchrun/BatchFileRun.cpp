#include "app/batchrun/BatchFileRun.h"

#include "common/ScopeGuard.h"
#include "common/Universals.h"
#include "core/text/BlockLock.h"
#include "core/text/encodings/ByteOrderMark.h"
#include "core/text/encodings/EncodingDisplayName.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/BlockProgress.h"
#include "core/text/streams/FileClaim.h"
#include "core/text/streams/ReplacementFile.h"
#include "core/text/streams/cTextBlockStream.h"
#include "filters/model/FilterRun.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/threads/OrderedJobs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace {

// The message of a failure, beginning with the file's name once.
std::string naming(const std::filesystem::path& file, const std::string& message) {
    return message.starts_with(file.string()) ? message : file.string() + ": " + message;
}

[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& reason) {
    Universals::ThrowError(file.string() + ": " + reason);
}

[[noreturn]] void refuseRepeat(const std::filesystem::path& file) {
    refuse(file, "it is the same file as one this run already filtered.");
}

std::pair<uint64_t, uint64_t> identityOf(const struct stat& info) {
    return {uint64_t(info.st_dev), uint64_t(info.st_ino)};
}

// What the file is, as known already or asked now; raises unless it is a regular file.
struct stat regularStatus(const std::filesystem::path& file, const struct stat* known = nullptr) {
    struct stat info {};
    if (known) {
        info = *known;
    } else if (::stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            refuse(file, "the file does not exist.");
        refuse(file, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode))
        refuse(file, "it is not a regular file.");
    return info;
}

[[noreturn]] void refuseUnreadable(const std::filesystem::path& file, int code) {
    refuse(file, std::string("it cannot be read: ") + std::strerror(code));
}

// Replacing by renaming would ignore a missing write permission, and for root always. The
// program never changes its user.
void requireWritable(const std::filesystem::path& file, const struct stat& info) {
    static const uid_t user = ::geteuid();
    const bool writable = ::access(file.c_str(), W_OK) == 0 &&
                          (user != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)));
    if (!writable)
        refuse(file, "you may not write it.");
}

// A run deferring its replacements replaces its files in groups of this many at most.
constexpr size_t kWaitingMax = 256;

// Files filtered at once read at most about this many bytes between them (a file alone may be
// larger): each holds its text, and the filters' copies of it, until it is written.
constexpr int64_t kMostBytesAtOnce = int64_t(256) << 20;
// A text up to this many bytes is kept as read while it is filtered, to compare with what the
// filters make of it without reading the file again.
constexpr int32_t kKeptAsReadUpTo = int32_t(1) << 20;
// Files go to the workers in batches of about this many bytes (a larger file alone): for a small
// file, handing it from one thread to another costs more system calls than reading, filtering and
// writing it.
constexpr int64_t kBatchBytes = int64_t(64) << 10;
// Files admitted ahead of the one being placed, at most, for each worker: each of them holds an
// open temporary file until it is placed.
constexpr size_t kAheadPerWorker = 8;
// How often the controller is asked while a file is waited for, or its claim.
constexpr std::chrono::milliseconds kWaitSlice{10};

// The controller of the workers' runs: the run's own controller is asked on the caller's thread
// only, which stops them through this.
class WorkerStop : public iFilterController {
public:
    bool FilterContinue(cQNFilter*, int32_t) override {
        return !stopped_.load(std::memory_order_relaxed);
    }
    void Stop() { stopped_.store(true, std::memory_order_relaxed); }

private:
    std::atomic<bool> stopped_{false};
};

// Raises what the work raises as a RuntimeException whose message starts with the file's name.
template <class Work> auto namingFile(const std::filesystem::path& file, Work&& work) {
    try {
        return work();
    } catch (const RuntimeException& e) {
        if (e.Message().starts_with(file.string()))
            throw;
        refuse(file, e.Message());
    } catch (const std::exception& e) {
        Universals::ThrowError(naming(file, e.what()));
    }
}

// The encoding that the file's byte-order mark names, read from the open file; none without one.
std::optional<TextEncoding> markedEncoding(const PosixFile& source, int64_t length) {
    char head[3] = {};
    const size_t count = size_t(std::min<int64_t>(int64_t(sizeof head), length));
    readFileAt(source.Descriptor(), head, count, 0);
    return ByteOrderMark::EncodingOf(std::string_view(head, count));
}

// The file's text, read from its open claim, after its byte-order mark when it has one: the mark
// is a signature, not text.
std::shared_ptr<osMemoryBlock> readText(const std::filesystem::path& file, PosixFile& source,
                                        const TextEncoding& encoding, bool marked) {
    cTextBlockStream stream(file, source, encoding, std::nullopt, false, true, kFileBlockSize);
    std::shared_ptr<osMemoryBlock> text;
    stream.Open();
    stream.ReadAll(text);
    stream.Close();
    if (stream.GetReplacementCount() > 0)
        refuse(file, "it is not text in the encoding " + EncodingDisplayName(encoding.Name) + ".");
    const std::string_view bytes = text->LockForReading();
    const bool nul = bytes.find('\0') != std::string_view::npos;
    const bool startsWithMark = bytes.starts_with(ByteOrderMark::kUtf8);
    text->Unlock();
    if (nul)
        refuse(file, "it holds the character U+0000, so it is not text.");
    if (marked && startsWithMark)
        text->InsertText({}, 0, int32_t(ByteOrderMark::kUtf8.size()));
    return text;
}

// Writes the text in the encoding, after the byte-order mark when asked, beside the claimed file,
// which must still be the one read when it is replaced. None, with the file as it was, when the
// bytes that would be written are those of the file compared with.
std::optional<ReplacementFile> writeText(const std::filesystem::path& file, const FileClaim& claim,
                                         osMemoryBlock& text, const TextEncoding& encoding,
                                         bool marked, const PosixFile* compared,
                                         ReplacementFile::Batch& batch) {
    // The run found the file writable when it claimed it.
    ReplacementFile replacement(ReplacementFile::RealTarget{claim.RealPath()},
                                ReplacementFile::Kind::UserFile, &batch);
    // The new file is empty: each write goes on where the last ended.
    cTextBlockStream stream(file, replacement.File(), encoding, std::nullopt, true, true,
                            kFileBlockSize);
    if (marked) {
        osMemoryBlock mark(0, false);
        mark.PutText(ByteOrderMark::kUtf8, 0);
        stream.Write(mark.GetSize(), mark, 0);
    }
    if (text.GetSize() > 0 || !marked)
        stream.Write(text.GetSize(), text, 0);
    stream.Close();
    if (compared && replacement.SameAs(*compared))
        return std::nullopt;
    // Once written: a write would take the set-user and set-group bits off again.
    replacement.ExpectWithMetadata(claim.Status());
    return replacement;
}

} // namespace

BatchFileRun::BatchFileRun(std::vector<std::shared_ptr<cQNFilter>> filters,
                           TextEncoding openEncoding, TextEncoding saveEncoding,
                           ReplacementFile::Batch::Commits commits)
    : filters_(std::move(filters)), openEncoding_(std::move(openEncoding)),
      saveEncoding_(std::move(saveEncoding)), replacements_(commits) {}

BatchFileRun::~BatchFileRun() {
    placeWaiting();
}

void BatchFileRun::placeWaiting() {
    const std::vector<ReplacementFile::Batch::Placed> outcomes = replacements_.Place();
    for (size_t i = 0; i < waiting_.size() && i < outcomes.size(); ++i) {
        const auto& file = waiting_[i].first;
        if (outcomes[i].Failure) {
            failed_.emplace_back(file, naming(file, *outcomes[i].Failure));
            continue;
        }
        // Replacing may have given the file a new inode: naming it again is the same file.
        processed_.insert({uint64_t(outcomes[i].Device), uint64_t(outcomes[i].Inode)});
    }
    // The claims go with the files placed.
    waiting_.clear();
}

std::vector<std::pair<std::filesystem::path, std::string>> BatchFileRun::Finish() {
    placeWaiting();
    return std::exchange(failed_, {});
}

void BatchFileRun::CheckFile(const std::filesystem::path& file) {
    const struct stat info = regularStatus(file);
    if (::access(file.c_str(), R_OK) != 0)
        refuseUnreadable(file, errno);
    requireWritable(file, info);
}

// A file let in: claimed, with its size for the weight of its work.
struct BatchFileRun::Admitted {
    std::filesystem::path File;
    FileClaim Held;
    int64_t Size = 0;
};

// A file's new content written beside it and not yet committed (Written), or why there is none.
struct BatchFileRun::Prepared {
    Outcome What = Outcome::Unchanged;
    std::optional<ReplacementFile> Replacement;
};

std::optional<BatchFileRun::Admitted> BatchFileRun::admit(const std::filesystem::path& file,
                                                          const struct stat* known) {
    const struct stat status = regularStatus(file, known);
    const auto identity = identityOf(status);
    if (processed_.count(identity))
        refuseRepeat(file);
    // Whether the file may be read, its opening tells.
    std::optional<FileClaim> claim = namingFile(file, [&] {
        try {
            return FileClaim::TryTake(file);
        } catch (const RuntimeException& e) {
            if (e.ErrorNumber == EACCES)
                refuseUnreadable(file, EACCES);
            throw;
        }
    });
    requireWritable(file, status);
    if (!claim)
        return std::nullopt;
    // A write of it that was interrupted is undone before the file is read.
    if (auto message = namingFile(file, [&] {
            return replacements_.Restore(ReplacementFile::RealTarget{claim->RealPath()});
        })) {
        restored_.push_back(std::move(*message));
        // What the file was when read is what the restore left.
        namingFile(file, [&] { claim->Refresh(); });
    }
    processed_.insert(identity);
    return Admitted{file, std::move(*claim), status.st_size};
}

BatchFileRun::Admitted BatchFileRun::admitNow(const std::filesystem::path& file) {
    std::optional<Admitted> admitted = admit(file);
    if (!admitted)
        Universals::ThrowError(FileClaim::HeldMessage(file));
    return std::move(*admitted);
}

std::vector<std::string> BatchFileRun::TakeRestored() {
    return std::exchange(restored_, {});
}

BatchFileRun::Prepared BatchFileRun::prepare(const std::filesystem::path& file, FileClaim& claim,
                                             const std::vector<std::shared_ptr<cQNFilter>>& filters,
                                             iFilterController& controller) {
    return namingFile(file, [&] {
        PosixFile& source = claim.File();
        // A file with a byte-order mark is read and written in the encoding the mark names.
        const auto marked = markedEncoding(source, claim.Status().st_size);
        const TextEncoding& openEncoding = marked ? *marked : openEncoding_;
        const TextEncoding& saveEncoding = marked ? *marked : saveEncoding_;
        auto text = readText(file, source, openEncoding, marked.has_value());
        // A text that a filter changes and another changes back comes out as it was read: a small
        // one is kept as read to see that, a larger one is compared with the file instead.
        const bool sameEncoding = openEncoding == saveEncoding;
        std::optional<std::string> asRead;
        if (sameEncoding && text->GetSize() <= kKeptAsReadUpTo) {
            const BlockReadLock lock(*text);
            asRead.emplace(lock.text());
        }
        cProgressReporterStub reporter;
        FilterRun run(cFilterManager::CloneFilters(filters), FilterRun::LineBreakOf(*text),
                      &controller, reporter);
        FilterRun::Range range = FilterRun::Whole(*text);
        const Result<FilterRun::Outcome> result = run.Apply(*text, range);
        if (!result)
            refuse(file, result.Failure->Message);
        switch (result.Value) {
        case FilterRun::Outcome::Stopped:
            return Prepared{Outcome::Stopped, std::nullopt};
        case FilterRun::Outcome::Unchanged:
            if (sameEncoding)
                return Prepared{Outcome::Unchanged, std::nullopt};
            break;
        case FilterRun::Outcome::Changed:
            if (asRead && *asRead == BlockReadLock(*text).text())
                return Prepared{Outcome::Unchanged, std::nullopt};
            break;
        }
        auto replacement = writeText(file, claim, *text, saveEncoding, marked.has_value(),
                                     sameEncoding && !asRead ? &source : nullptr, replacements_);
        if (!replacement)
            return Prepared{Outcome::Unchanged, std::nullopt};
        return Prepared{Outcome::Written, std::move(replacement)};
    });
}

BatchFileRun::Outcome BatchFileRun::settle(Admitted& admitted, Prepared prepared) {
    if (prepared.What != Outcome::Written)
        return prepared.What;
    const auto& file = admitted.File;
    return namingFile(file, [&] {
        prepared.Replacement->Commit();
        if (replacements_.Queued() > waiting_.size()) {
            waiting_.emplace_back(file, std::move(admitted.Held));
            if (waiting_.size() >= kWaitingMax)
                placeWaiting();
            return Outcome::Written;
        }
        // Replacing may have given the file a new inode: naming it again is the same file.
        struct stat status {};
        if (::stat(file.c_str(), &status) == 0)
            processed_.insert(identityOf(status));
        return Outcome::Written;
    });
}

BatchFileRun::Outcome BatchFileRun::ProcessFile(const std::filesystem::path& file,
                                                iFilterController& controller) {
    Admitted admitted = admitNow(file);
    return settle(admitted, prepare(file, admitted.Held, filters_, controller));
}

int32_t BatchFileRun::DefaultWorkers() {
    return int32_t(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMostWorkers));
}

bool BatchFileRun::runsOnAnyThread() const {
    return std::all_of(filters_.begin(), filters_.end(), [](const auto& filter) {
        return !filter->CanFilter() || filter->CanRunOnAnyThread();
    });
}

BatchFileRun::Report BatchFileRun::ProcessFiles(const std::vector<std::filesystem::path>& files,
                                                iFilterController& controller, int32_t workers,
                                                Watcher* watcher) {
    if (files.size() < 2 || !runsOnAnyThread())
        workers = 0;
    workers = int32_t(std::min(size_t(std::max(workers, 0)), files.size()));
    Report report;
    report.Failures.resize(files.size());
    // Each worker clones the filters of its files from filters of its own.
    std::vector<std::vector<std::shared_ptr<cQNFilter>>> own;
    for (int32_t i = 0; i < workers; ++i)
        own.push_back(cFilterManager::CloneFilters(filters_));
    WorkerStop stop;
    std::optional<OrderedJobs<Prepared>> jobs;
    if (workers > 0)
        jobs.emplace(workers, kMostBytesAtOnce, kBatchBytes);
    // However the run ends, the files still being filtered stop soon.
    const ScopeGuard stopWorkers([&] { stop.Stop(); });

    // The files admitted and not yet settled, in the order given: each holds its claim, and
    // with workers its job is posted. A file that another run holds is waited for only once
    // every file before it is settled and this run holds no other claim, so that two runs
    // never wait for each other. An admitted file stays where it is while a worker reads it. A
    // file processed before is refused as a repeat, which only a watcher hears of.
    struct Entry {
        size_t Index = 0;
        std::unique_ptr<Admitted> File;
        std::exception_ptr Refused;
        bool Held = false;
        bool Repeat = false;
    };
    std::deque<Entry> admitted;
    std::map<std::filesystem::path, size_t> indexOf;
    size_t next = 0;
    const auto post = [&](Entry& entry) {
        if (jobs)
            jobs->Post(
                [this, &file = files[entry.Index], claim = &entry.File->Held, &own, &stop](
                    int32_t worker) { return prepare(file, *claim, own[size_t(worker)], stop); },
                entry.File->Size);
    };
    const auto admitOne = [&](const std::filesystem::path& file,
                              const struct stat* known) -> std::unique_ptr<Admitted> {
        std::optional<Admitted> let = admit(file, known);
        return let ? std::make_unique<Admitted>(std::move(*let)) : nullptr;
    };
    const auto admitNext = [&] {
        const size_t index = next++;
        const std::filesystem::path& file = files[index];
        // One look at the file tells whether it was processed and what it is.
        struct stat status {};
        const bool found = ::stat(file.c_str(), &status) == 0;
        Entry entry{index, nullptr, nullptr};
        entry.Repeat = found && processed_.count(identityOf(status));
        if (!entry.Repeat)
            indexOf.emplace(file, index);
        try {
            if (entry.Repeat)
                refuseRepeat(file);
            if (watcher)
                watcher->FileAdmit(file);
            entry.File = admitOne(file, found ? &status : nullptr);
            if (!entry.File && watcher)
                watcher->FileHeld(file);
            entry.Held = !entry.File;
        } catch (const RuntimeException&) {
            entry.Refused = std::current_exception();
        }
        if (entry.File)
            post(entry);
        admitted.push_back(std::move(entry));
    };
    const auto meanwhile = [&] {
        if (!controller.FilterContinue(nullptr, 0))
            stop.Stop();
        Universals::Yield();
    };
    // Waits, holding no other claim, until the run that holds the entry's file lets it go.
    const auto awaitClaim = [&](Entry& entry) {
        placeWaiting();
        while (!entry.File) {
            if (!controller.FilterContinue(nullptr, 0))
                return false;
            Universals::Yield();
            std::this_thread::sleep_for(kWaitSlice);
            entry.File = admitOne(files[entry.Index], nullptr);
        }
        post(entry);
        return true;
    };
    const size_t ahead = jobs ? kAheadPerWorker * size_t(workers) : 1;
    for (;;) {
        while (next < files.size() && admitted.size() < ahead &&
               (admitted.empty() || !admitted.back().Held))
            admitNext();
        if (admitted.empty())
            break;
        Entry entry = std::move(admitted.front());
        admitted.pop_front();
        if (watcher)
            watcher->FileBegin(entry.Index);
        std::optional<Outcome> done;
        try {
            if (entry.Refused)
                std::rethrow_exception(entry.Refused);
            if (entry.Held && !awaitClaim(entry)) {
                report.Stopped = entry.Index;
                break;
            }
            Prepared prepared =
                jobs ? jobs->TakeOldest(meanwhile, kWaitSlice)
                     : prepare(entry.File->File, entry.File->Held, filters_, controller);
            if (prepared.What == Outcome::Stopped || !controller.FilterContinue(nullptr, 0)) {
                report.Stopped = entry.Index;
                break;
            }
            done = settle(*entry.File, std::move(prepared));
        } catch (const RuntimeException& e) {
            if (!entry.Repeat)
                report.Failures[entry.Index] = e.Message();
            if (watcher)
                watcher->FileSkipped(entry.Index, e, entry.Repeat);
        }
        if (done && watcher)
            watcher->FileDone(entry.Index, *done);
        Universals::Yield();
    }
    // No worker writes beside the files while the last of them are placed.
    stop.Stop();
    jobs.reset();
    admitted.clear();
    for (const auto& [file, message] : Finish())
        report.Failures[indexOf.at(file)] = message;
    report.Restored = TakeRestored();
    return report;
}
