// A library built on demand: its items named, each built the first time a lookup asks for it.
// The user's library is opened through the index beside it when that describes the file, so
// that a call reads the index and the items it builds, not the whole file; an item read through
// the index is checked to be one of the name asked for, and an index found wrong is dropped for
// the whole read, which writes it anew.
#include "common/CaseFold.h"
#include "filters/model/cQNFilter.h"
#include "library/LibraryMessages.h"
#include "library/LibraryScan.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"

#include <utility>

bool cFilterManager::loadOnDemand(const std::filesystem::path& file, std::string& text) {
    indexedFile_.Close();
    index_.reset();
    triedIndexed_.clear();
    unbuilt_ = {};
    tried_.clear();
    unbuiltFile_ = file;
    const bool indexed = file == LocateFiltersFile();
    if (indexed && !indexRefused_ && openIndexed(file))
        return true;
    // Taken before the read: a change made after it leaves the index describing another state.
    const std::optional<LibraryIndex::Stamp> stamp = LibraryIndex::StampOf(file);
    Result<FilterFile> read = readFilterFile(file, LibraryMessages::kUnreadKeptInLibrary,
                                             LibraryDocument::Building::OnDemand);
    if (!read) {
        reportUnloaded(*read.Failure);
        return false;
    }
    text = std::move(read.Value.Text);
    if (read.Value.Contents.Names.empty())
        return false;
    if (indexed)
        writeIndex(file, text, stamp);
    tried_.assign(read.Value.Contents.Names.size(), false);
    unbuilt_ = std::move(read.Value.Contents);
    return true;
}

bool cFilterManager::openIndexed(const std::filesystem::path& file) {
    PosixFile library = PosixFile::OpenForReading(file);
    const std::optional<LibraryIndex::Stamp> stamp =
        library.IsOpen() ? LibraryIndex::StampOf(library.Descriptor()) : std::nullopt;
    if (!stamp)
        return false;
    try {
        index_ = LibraryIndex::Index::Read(readWhole(LibraryIndex::Beside(file)), *stamp);
    } catch (const RuntimeException&) {
        return false;
    }
    if (index_)
        indexedFile_ = std::move(library);
    return index_.has_value();
}

void cFilterManager::writeIndex(const std::filesystem::path& file, const std::string& text,
                                const std::optional<LibraryIndex::Stamp>& stamp) {
    const std::filesystem::path index = LibraryIndex::Beside(file);
    const std::optional<std::vector<LibraryIndex::Entry>> entries =
        stamp && stamp->Size == text.size() ? LibraryIndex::Entries(text) : std::nullopt;
    if (entries && !entries->empty()) {
        try {
            LibraryFileWriter::Write(index, LibraryIndex::Write(*stamp, *entries), nullptr, {});
            return;
        } catch (const RuntimeException&) {
            // The index only spares reading: without one the library is read whole.
        }
    }
    std::error_code error;
    std::filesystem::remove(index, error);
}

int32_t cFilterManager::buildOnDemand(const std::string& name) {
    if (index_) {
        if (const std::optional<int32_t> built = buildIndexed(name))
            return *built;
        // The file is not what its index says: it is read again as if it had none.
        indexRefused_ = true;
        LoadFilterLibrary();
        return buildOnDemand(name);
    }
    for (size_t i = 0; i < tried_.size(); ++i) {
        if (tried_[i] || !CaseFold::Equal(unbuilt_.Names[i], name))
            continue;
        tried_[i] = true;
        const int32_t built = buildItem(unbuilt_, i, name);
        if (built >= 0)
            return built;
    }
    return -1;
}

std::optional<int32_t> cFilterManager::buildIndexed(const std::string& name) {
    const std::optional<std::vector<LibraryIndex::Found>> found = index_->Find(name);
    if (!found)
        return std::nullopt;
    for (const LibraryIndex::Found& item : *found) {
        if (triedIndexed_.contains(item.Position))
            continue;
        LibraryDocument::Contents one;
        std::string text(size_t(item.Bytes.Length), '\0');
        try {
            readFileAt(indexedFile_.Descriptor(), text.data(), text.size(),
                       int64_t(item.Bytes.Offset));
        } catch (const RuntimeException&) {
            return std::nullopt;
        }
        std::optional<LibraryScan::Item> scanned = LibraryScan::ScanItem(text);
        if (!scanned || !CaseFold::Equal(scanned->Name, name))
            return std::nullopt;
        triedIndexed_.insert(item.Position);
        one.Names.push_back(std::move(scanned->Name));
        one.Sources.push_back(std::move(text));
        const int32_t built = buildItem(one, 0, name);
        if (built >= 0)
            return built;
    }
    return -1;
}

int32_t cFilterManager::buildItem(LibraryDocument::Contents& contents, size_t position,
                                  const std::string& name) {
    const std::shared_ptr<cQNFilter> filter = LibraryDocument::Build(contents, position);
    const std::vector<std::string> problems = std::exchange(contents.Problems, {});
    reportProblems(unbuiltFile_, problems, LibraryMessages::kUnreadKeptInLibrary);
    // Admitted as a load admits it; a filter of another name would be found by no lookup.
    if (filter && VerifyCategory(filter->GetCategory()) && VerifyName(filter->GetName()) &&
        CaseFold::Equal(filter->GetName(), name)) {
        if (!problems.empty())
            unbuildable_.push_back({filter, problems.front()});
        Filters.push_back(filter);
        return int32_t(Filters.size()) - 1;
    }
    return -1;
}
