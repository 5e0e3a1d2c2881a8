// A library built on demand: its items named, each built the first time a lookup asks for it.
// The user's library is named from the index beside it when that describes the file, so that a
// call reads the index and the items it builds, not the whole file; an item read through the
// index is checked to be the one the index names, and an index found wrong is dropped for the
// whole read, which writes it anew.
#include "common/CaseFold.h"
#include "filters/model/cQNFilter.h"
#include "library/LibraryMessages.h"
#include "library/LibraryScan.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"

bool cFilterManager::loadOnDemand(const std::filesystem::path& file, std::string& text) {
    indexedFile_.Close();
    indexedRanges_.clear();
    unbuilt_ = {};
    tried_.clear();
    const bool indexed = file == LocateFiltersFile();
    if (indexed && !indexRefused_ && openIndexed(file))
        return true;
    // Taken before the read: a change made after it leaves the index describing another state.
    const std::optional<LibraryIndex::Stamp> stamp = LibraryIndex::StampOf(file);
    LibraryDocument::Contents contents;
    if (!readFilterFile(file, contents, text, LibraryMessages::kUnreadKeptInLibrary,
                        LibraryDocument::Building::OnDemand) ||
        contents.Names.empty())
        return false;
    if (indexed)
        writeIndex(file, text, stamp);
    unbuiltFile_ = file;
    tried_.assign(contents.Names.size(), false);
    unbuilt_ = std::move(contents);
    return true;
}

bool cFilterManager::openIndexed(const std::filesystem::path& file) {
    PosixFile library = PosixFile::OpenForReading(file);
    const std::optional<LibraryIndex::Stamp> stamp =
        library.IsOpen() ? LibraryIndex::StampOf(library.Descriptor()) : std::nullopt;
    if (!stamp)
        return false;
    std::string text;
    try {
        text = readWhole(LibraryIndex::Beside(file));
    } catch (const RuntimeException&) {
        return false;
    }
    std::optional<std::vector<LibraryIndex::Entry>> entries = LibraryIndex::Read(text, *stamp);
    if (!entries || entries->empty())
        return false;
    LibraryDocument::Contents contents;
    for (LibraryIndex::Entry& entry : *entries) {
        contents.Names.push_back(std::move(entry.Name));
        indexedRanges_.push_back(entry.Bytes);
    }
    contents.Sources.resize(contents.Names.size());
    indexedFile_ = std::move(library);
    unbuiltFile_ = file;
    tried_.assign(contents.Names.size(), false);
    unbuilt_ = std::move(contents);
    return true;
}

void cFilterManager::writeIndex(const std::filesystem::path& file, const std::string& text,
                                const std::optional<LibraryIndex::Stamp>& stamp) {
    const std::filesystem::path index = LibraryIndex::Beside(file);
    const std::optional<std::vector<LibraryIndex::Entry>> entries =
        stamp && stamp->Size == text.size() ? LibraryIndex::Entries(text) : std::nullopt;
    if (entries) {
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

bool cFilterManager::readIndexedItem(size_t position) {
    std::string& source = unbuilt_.Sources[position];
    if (indexedRanges_.empty() || !source.empty())
        return true;
    const LibraryIndex::Range& range = indexedRanges_[position];
    try {
        source.resize(size_t(range.Length));
        readFileAt(indexedFile_.Descriptor(), source.data(), source.size(), int64_t(range.Offset));
    } catch (const RuntimeException&) {
        source.clear();
        return false;
    }
    const std::optional<LibraryScan::Item> item = LibraryScan::ScanItem(source);
    if (item && item->Name == unbuilt_.Names[position])
        return true;
    source.clear();
    return false;
}

int32_t cFilterManager::buildOnDemand(const std::string& name) {
    for (size_t i = 0; i < tried_.size(); ++i) {
        if (tried_[i] || !CaseFold::Equal(unbuilt_.Names[i], name))
            continue;
        if (!readIndexedItem(i)) {
            // The file is not what its index says: it is read again as it has no index.
            indexRefused_ = true;
            LoadFilterLibrary();
            return buildOnDemand(name);
        }
        tried_[i] = true;
        const std::shared_ptr<cQNFilter> filter = LibraryDocument::Build(unbuilt_, i);
        reportProblems(unbuiltFile_, unbuilt_.Problems, LibraryMessages::kUnreadKeptInLibrary);
        unbuilt_.Problems.clear();
        // Admitted as a load admits it; a filter of another name would be found by no lookup.
        if (filter && VerifyCategory(filter->GetCategory()) && VerifyName(filter->GetName()) &&
            CaseFold::Equal(filter->GetName(), name)) {
            Filters.push_back(filter);
            return int32_t(Filters.size()) - 1;
        }
    }
    return -1;
}
