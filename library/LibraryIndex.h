// The index kept beside the library file: for each item of its filters list, the name it stores
// and the bytes it takes in the file, so that a call which needs a few filters reads only those
// items instead of the whole file. It is a cache of what a scan of the file found: written
// whenever the program writes the library or scans a file that has none, it describes one state
// of the file (its size, modification time and inode) and holds a checksum of itself. A lookup
// costs a binary search whatever the library's size: the items are held sorted by a hash of
// their folded names. An index of another state of the file, or one that does not read whole,
// is not used; each item read through it is checked again by the scan.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LibraryIndex {

// The state of the library file that an index describes.
struct Stamp {
    uint64_t Size = 0;
    int64_t ModifiedNanoseconds = 0;
    uint64_t Inode = 0;
    bool operator==(const Stamp&) const = default;
};

// The bytes of an item in the library file, from its start tag to its end tag.
struct Range {
    uint64_t Offset = 0;
    uint64_t Length = 0;
};

struct Entry {
    // The name stored in the item, as the scan reads it; empty when it stores none.
    std::string Name;
    Range Bytes;
};

// An item found by name: its position in the list and its bytes.
struct Found {
    size_t Position = 0;
    Range Bytes;
};

// The state of an open file; none when it cannot be had.
std::optional<Stamp> StampOf(int descriptor);
std::optional<Stamp> StampOf(const std::filesystem::path& file);

// Where the index of a library file lies.
std::filesystem::path Beside(const std::filesystem::path& library);

// The entries of a library text, the items of its filters list in order; none when the text is
// not of the plain form that the scan reads.
std::optional<std::vector<Entry>> Entries(std::string_view text);

// The index of the entries of a file in that state.
std::string Write(const Stamp& library, const std::vector<Entry>& entries);

// An index read for the file in that state.
class Index {
public:
    // None when the bytes do not read whole, name no item or describe anything else.
    static std::optional<Index> Read(std::string bytes, const Stamp& library);

    // The items whose names equal the name without regard to letter case, in list order; none
    // when the index names bytes outside the file.
    std::optional<std::vector<Found>> Find(std::string_view name) const;

private:
    Index(std::string bytes, const Stamp& library) : bytes_(std::move(bytes)), library_(library) {}
    std::string bytes_;
    Stamp library_;
};

} // namespace LibraryIndex
