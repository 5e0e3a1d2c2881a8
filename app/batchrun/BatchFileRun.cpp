#include "BatchFileRun.h"

#include "BlockProgress.h"
#include "ReplacementFile.h"
#include "RuntimeException.h"
#include "StringExt.h"
#include "Threads.h"
#include "Universals.h"
#include "cFilterManager.h"
#include "cProgressReporterStub.h"
#include "cQNFilter.h"
#include "cTextBlockStream.h"
#include "iFilterController.h"
#include "osMemoryBlock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>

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

// Holds a file's claim for the duration of its processing.
class Claim {
public:
    Claim(const std::filesystem::path& file, std::pair<uint64_t, uint64_t> identity)
        : identity_(identity) {
        if (!claimedFiles().insert(identity).second)
            refuse(file, "another batch run is processing this file.");
    }
    ~Claim() { claimedFiles().erase(identity_); }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

private:
    std::pair<uint64_t, uint64_t> identity_;
};

std::shared_ptr<osMemoryBlock> readText(const std::filesystem::path& file,
                                        const TextEncoding& encoding) {
    cTextBlockStream stream(file, encoding, std::nullopt, false, true, kFileBlockSize);
    std::shared_ptr<osMemoryBlock> text;
    stream.Open();
    stream.ReadAll(text);
    stream.Close();
    if (stream.GetReplacementCount() > 0)
        refuse(file, "it is not text in the encoding " + encoding.Name + ".");
    return text;
}

void writeText(const std::filesystem::path& file, osMemoryBlock& text, const TextEncoding& encoding,
               ReplacementFile::Batch& batch) {
    ReplacementFile replacement(file, &batch);
    cTextBlockStream stream(file, replacement.File(), encoding, std::nullopt, true, true,
                            kFileBlockSize);
    stream.Write(text.GetSize(), text, 0, 0);
    stream.Close();
    replacement.Commit();
}

// False when the controller asked to stop; the text is then only part-filtered.
bool applyFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters, osMemoryBlock& text,
                  const std::string& lineBreak, iFilterController* controller) {
    cProgressReporterStub reporter;
    int32_t start = 0;
    int32_t cursorOffset = 0;
    for (const auto& filter : cFilterManager::CloneFilters(filters)) {
        filter->Linebreak = lineBreak;
        filter->SetController(controller);
        int32_t finish = text.GetSize();
        filter->Apply(text, start, finish, cursorOffset, reporter);
        if (controller && !controller->FilterContinue(filter.get(), finish))
            return false;
        Threads::Yield();
    }
    return true;
}

} // namespace

BatchFileRun::BatchFileRun(std::vector<std::shared_ptr<cQNFilter>> filters,
                           TextEncoding openEncoding, TextEncoding saveEncoding)
    : filters_(std::move(filters)), openEncoding_(std::move(openEncoding)),
      saveEncoding_(std::move(saveEncoding)) {}

BatchFileRun::~BatchFileRun() = default;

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

BatchFileRun::Outcome BatchFileRun::ProcessFile(const std::filesystem::path& file,
                                                iFilterController* controller) {
    CheckFile(file);
    const auto identity = identityOf(file);
    if (processed_.count(identity))
        refuse(file, "it is the same file as one this run already filtered.");
    const Claim claim(file, identity);
    processed_.insert(identity);
    try {
        auto text = readText(file, openEncoding_);
        const std::string before = text->GetText(0, text->GetSize());
        if (before.find('\0') != std::string::npos)
            refuse(file, "it holds the character U+0000, so it is not text.");
        if (!applyFilters(filters_, *text, StringExt::FirstLineBreak(before, "\n"), controller))
            return Outcome::Stopped;
        if (openEncoding_ == saveEncoding_ && text->GetSize() == int32_t(before.size()) &&
            text->GetText(0, text->GetSize()) == before)
            return Outcome::Unchanged;
        writeText(file, *text, saveEncoding_, replacements_);
        return Outcome::Written;
    } catch (const RuntimeException& e) {
        if (e.Message().rfind(file.string(), 0) == 0)
            throw;
        refuse(file, e.Message());
    } catch (const std::exception& e) {
        refuse(file, e.what());
    }
}
