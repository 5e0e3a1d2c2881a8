#include "app/batchrun/BatchFileRun.h"

#include "common/Universals.h"
#include "core/text/encodings/ByteOrderMark.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/BlockProgress.h"
#include "core/text/streams/ReplacementFile.h"
#include "core/text/streams/cTextBlockStream.h"
#include "filters/model/FilterRun.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Files that some run is processing at this moment, program-wide.
std::set<std::pair<uint64_t, uint64_t>>& claimedFiles() {
    static std::set<std::pair<uint64_t, uint64_t>> claimed;
    return claimed;
}

[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& reason) {
    Universals::ThrowError(file.string() + ": " + reason);
}

std::pair<uint64_t, uint64_t> identityOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        refuse(file, std::strerror(errno));
    return {uint64_t(info.st_dev), uint64_t(info.st_ino)};
}

// Holds a file's claim for the duration of its processing, or until its replacement is made
// when it is kept.
class Claim {
public:
    Claim(const std::filesystem::path& file, std::pair<uint64_t, uint64_t> identity)
        : identity_(identity) {
        if (!claimedFiles().insert(identity).second)
            refuse(file, "another batch run is processing this file.");
    }
    ~Claim() {
        if (!kept_)
            claimedFiles().erase(identity_);
    }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    void Keep() { kept_ = true; }

private:
    std::pair<uint64_t, uint64_t> identity_;
    bool kept_ = false;
};

// A run deferring its replacements replaces its files in groups of this many at most.
constexpr size_t kWaitingMax = 256;

// The file's text, after its byte-order mark when it has one: the mark is a signature, not text.
std::shared_ptr<osMemoryBlock> readText(const std::filesystem::path& file,
                                        const TextEncoding& encoding, bool marked) {
    cTextBlockStream stream(file, encoding, std::nullopt, false, true, kFileBlockSize);
    std::shared_ptr<osMemoryBlock> text;
    stream.Open();
    stream.ReadAll(text);
    stream.Close();
    if (stream.GetReplacementCount() > 0)
        refuse(file, "it is not text in the encoding " + encoding.Name + ".");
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

// Writes the text in the encoding, after the byte-order mark when asked. False, with the file
// as it was, when the bytes that would be written are the file's own.
bool writeText(const std::filesystem::path& file, osMemoryBlock& text, const TextEncoding& encoding,
               bool marked, bool compare, ReplacementFile::Batch& batch) {
    ReplacementFile replacement(file, ReplacementFile::Kind::UserFile, &batch);
    cTextBlockStream stream(file, replacement.File(), encoding, std::nullopt, true, true,
                            kFileBlockSize);
    int32_t position = 0;
    if (marked) {
        osMemoryBlock mark(0, false);
        mark.PutText(ByteOrderMark::kUtf8, 0);
        stream.Write(mark.GetSize(), mark, 0, 0);
        position = stream.GetPosition();
    }
    if (text.GetSize() > 0 || !marked)
        stream.Write(text.GetSize(), text, 0, position);
    stream.Close();
    if (compare && replacement.SameAsTarget())
        return false;
    replacement.Commit();
    return true;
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
    const std::vector<std::optional<std::string>> outcomes = replacements_.Place();
    for (size_t i = 0; i < waiting_.size(); ++i) {
        const auto& [file, identity] = waiting_[i];
        claimedFiles().erase(identity);
        if (i < outcomes.size() && outcomes[i]) {
            failed_.emplace_back(file, file.string() + ": " + *outcomes[i]);
            continue;
        }
        // Replacing may have given the file a new inode: naming it again is the same file.
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0)
            processed_.insert({uint64_t(info.st_dev), uint64_t(info.st_ino)});
    }
    waiting_.clear();
}

std::vector<std::pair<std::filesystem::path, std::string>> BatchFileRun::Finish() {
    placeWaiting();
    return std::exchange(failed_, {});
}

void BatchFileRun::CheckFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        refuse(file, "the file does not exist.");
    if (!std::filesystem::is_regular_file(file, error))
        refuse(file, "it is not a regular file.");
    if (::access(file.c_str(), R_OK) != 0)
        refuse(file, std::string("it cannot be read: ") + std::strerror(errno));
    // Replacing by renaming would ignore a missing write permission, and for root always.
    struct stat info {};
    const bool writable = ::access(file.c_str(), W_OK) == 0 &&
                          (::geteuid() != 0 || (::stat(file.c_str(), &info) == 0 &&
                                                (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))));
    if (!writable)
        refuse(file, "you may not write it.");
}

bool BatchFileRun::HasProcessed(const std::filesystem::path& file) const {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 &&
           processed_.count({uint64_t(info.st_dev), uint64_t(info.st_ino)}) > 0;
}

BatchFileRun::Outcome BatchFileRun::ProcessFile(const std::filesystem::path& file,
                                                iFilterController& controller) {
    CheckFile(file);
    const auto identity = identityOf(file);
    if (processed_.count(identity))
        refuse(file, "it is the same file as one this run already filtered.");
    Claim claim(file, identity);
    processed_.insert(identity);
    try {
        // A file with a byte-order mark is read and written in the encoding the mark names.
        const auto marked = ByteOrderMark::EncodingOf(file);
        const TextEncoding& openEncoding = marked ? *marked : openEncoding_;
        const TextEncoding& saveEncoding = marked ? *marked : saveEncoding_;
        auto text = readText(file, openEncoding, marked.has_value());
        cProgressReporterStub reporter;
        FilterRun run(cFilterManager::CloneFilters(filters_), FilterRun::LineBreakOf(*text),
                      &controller, reporter);
        FilterRun::Range range = FilterRun::Whole(*text);
        const FilterRun::Result result = run.Apply(*text, range);
        switch (result.What) {
        case FilterRun::Outcome::Stopped:
            return Outcome::Stopped;
        case FilterRun::Outcome::Failed:
            refuse(file, result.Message);
        case FilterRun::Outcome::Unchanged:
            if (openEncoding == saveEncoding)
                return Outcome::Unchanged;
            break;
        case FilterRun::Outcome::Changed:
            break;
        }
        // A text changed and changed back is written only as far as needed to see that.
        if (!writeText(file, *text, saveEncoding, marked.has_value(), openEncoding == saveEncoding,
                       replacements_))
            return Outcome::Unchanged;
        if (replacements_.Queued() > waiting_.size()) {
            claim.Keep();
            waiting_.emplace_back(file, identity);
            if (waiting_.size() >= kWaitingMax)
                placeWaiting();
            return Outcome::Written;
        }
        // Replacing may have given the file a new inode: naming it again is the same file.
        processed_.insert(identityOf(file));
        return Outcome::Written;
    } catch (const RuntimeException& e) {
        if (e.Message().rfind(file.string(), 0) == 0)
            throw;
        refuse(file, e.Message());
    } catch (const std::exception& e) {
        refuse(file, e.what());
    }
}
