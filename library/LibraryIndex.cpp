/*
 * Builds and searches a binary index that lies beside a library file, so that a filter's bytes can
 * be found by name without scanning the whole text. Entries turns the text into names and byte
 * ranges, and Write packs these together with the library's stamp of size, modification time and
 * inode. Index::Read accepts the bytes only while that stamp still matches and the structure and
 * checksum hold; Find then searches the sorted records. An empty optional means that the index or
 * file cannot be used, which differs from a name that is not found.
 */
#include "library/LibraryIndex.h"

#include "common/CaseFold.h"
#include "library/LibraryScan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

// The layout: the header, one record per item sorted by key and then position, the names one
// after another, and the checksum of all that precedes it. Numbers are in the machine's order:
// the index never leaves the machine that wrote it, and one read elsewhere describes no file.
constexpr char kMagic[16] = {'V', 'o', 'r', 'l', 'a', 'n', 'e', ' ',
                             'i', 'n', 'd', 'e', 'x', ' ', '2', '\n'};

// Copied to and from the file as raw memory, so its fields are the format itself. A change to
// them, to Record or to the hashing needs another kMagic, or an index already on disk would be
// misread.
struct Header {
    char Magic[16];
    uint64_t Size;
    int64_t ModifiedNanoseconds;
    uint64_t Inode;
    uint64_t Count;
    uint64_t NameBytes;
};

struct Record {
    uint64_t Key;
    uint64_t Offset;
    uint64_t Length;
    uint32_t Position;
    // Counted from the start of the names, not of the file.
    uint32_t NameStart;
    uint32_t NameLength;
    // Fills the record to 40 bytes, a multiple of eight. As a named field it is written as zero,
    // where padding would put undefined bytes into the file and its checksum.
    uint32_t Unused;
};

constexpr size_t kChecksumBytes = sizeof(uint64_t);

// Four lanes of eight bytes at a time, so that checking an index of many thousand names stays
// far below the cost of reading the library; it tells a torn or edited index from the one written.
uint64_t checksum(std::string_view bytes) {
    constexpr uint64_t kMultiplier = 0xFF51AFD7ED558CCD;
    uint64_t lanes[4] = {0x9E3779B97F4A7C15 ^ bytes.size(), 0xC2B2AE3D27D4EB4F, 0x165667B19E3779F9,
                         0x27D4EB2F165667C5};
    const auto mix = [](uint64_t hash, uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        return hash ^ (hash >> 29);
    };
    size_t i = 0;
    // Whole blocks of 32 bytes go through the lanes and the remainder byte by byte: 70 bytes make
    // two blocks and six single steps. The length is part of the first lane's start value.
    for (; i + 32 <= bytes.size(); i += 32) {
        uint64_t words[4];
        std::memcpy(words, bytes.data() + i, 32);
        for (int lane = 0; lane < 4; ++lane)
            lanes[lane] = mix(lanes[lane], words[lane]);
    }
    uint64_t hash = mix(mix(mix(lanes[0], lanes[1]), lanes[2]), lanes[3]);
    for (; i < bytes.size(); ++i)
        hash = mix(hash, static_cast<unsigned char>(bytes[i]));
    return hash;
}

// The key of a name: names equal without regard to letter case have equal keys.
uint64_t keyOf(std::string_view name) {
    // Different names can share a key, so a match is only a candidate until Find compares the
    // names themselves.
    uint64_t hash = 0xCBF29CE484222325;
    for (const char c : CaseFold::Fold(name)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3;
    }
    return hash;
}

// Joins seconds and nanoseconds in one number, so 5 s and 7 ns give 5000000007 and two writes
// within one second can still differ.
LibraryIndex::Stamp stampOf(const struct stat& status) {
    return {uint64_t(status.st_size),
            int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
            uint64_t(status.st_ino)};
}

// Copies because a value inside the string need not be aligned for its type. The range is not
// checked here: the caller must know that offset plus the size of Value lies within bytes.
template <class Value> Value at(const std::string& bytes, size_t offset) {
    Value value;
    std::memcpy(&value, bytes.data() + offset, sizeof(Value));
    return value;
}

} // namespace

namespace LibraryIndex {

// Describes the file that is open, even if its path has meanwhile come to name another one.
std::optional<Stamp> StampOf(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return stampOf(status);
}

std::optional<Stamp> StampOf(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return stampOf(status);
}

// "filters.xml" gives "filters.index" in the same directory.
std::filesystem::path Beside(const std::filesystem::path& library) {
    std::filesystem::path index = library;
    index.replace_extension(".index");
    return index;
}

std::optional<std::vector<Entry>> Entries(std::string_view text) {
    std::optional<std::vector<LibraryScan::Item>> items = LibraryScan::Scan(text);
    if (!items)
        return std::nullopt;
    std::vector<Entry> entries;
    entries.reserve(items->size());
    // The offset is a difference of pointers, which holds because each item's text is a view into
    // the text passed in.
    for (LibraryScan::Item& item : *items)
        entries.push_back({std::move(item.Name),
                           {uint64_t(item.Text.data() - text.data()), uint64_t(item.Text.size())}});
    return entries;
}

std::string Write(const Stamp& library, const std::vector<Entry>& entries) {
    std::vector<Record> records;
    records.reserve(entries.size());
    std::string names;
    // Names are packed in library order: "Trim" and "Zap" start at 0 and 4. Sorting the records
    // afterwards leaves them in place, as each record carries its own start.
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        records.push_back({keyOf(entry.Name), entry.Bytes.Offset, entry.Bytes.Length, uint32_t(i),
                           uint32_t(names.size()), uint32_t(entry.Name.size()), 0});
        names += entry.Name;
    }
    // Position breaks ties, so that filters of one name come out of Find in library order.
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Position < b.Position;
    });
    Header header{};
    std::memcpy(header.Magic, kMagic, sizeof(kMagic));
    header.Size = library.Size;
    header.ModifiedNanoseconds = library.ModifiedNanoseconds;
    header.Inode = library.Inode;
    header.Count = records.size();
    header.NameBytes = names.size();
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
    bytes += names;
    const uint64_t sum = checksum(bytes);
    bytes.append(reinterpret_cast<const char*>(&sum), sizeof(sum));
    return bytes;
}

std::optional<Index> Index::Read(std::string bytes, const Stamp& library) {
    if (bytes.size() < sizeof(Header) + kChecksumBytes)
        return std::nullopt;
    const Header header = at<Header>(bytes, 0);
    const uint64_t body = bytes.size() - sizeof(Header) - kChecksumBytes;
    // The order matters: Count is bounded by division first, so the multiplication after it cannot
    // overflow. Two records with 7 bytes of names need a body of exactly 2 * 40 + 7 = 87. The
    // checksum comes last because it reads everything. An index of no entries is refused as well.
    if (std::memcmp(header.Magic, kMagic, sizeof(kMagic)) != 0 ||
        Stamp{header.Size, header.ModifiedNanoseconds, header.Inode} != library ||
        header.Count == 0 || header.Count > body / sizeof(Record) ||
        header.Count * sizeof(Record) + header.NameBytes != body ||
        at<uint64_t>(bytes, bytes.size() - kChecksumBytes) !=
            checksum(std::string_view(bytes).substr(0, bytes.size() - kChecksumBytes)))
        return std::nullopt;
    return Index(std::move(bytes), library);
}

std::optional<std::vector<Found>> Index::Find(std::string_view name) const {
    const Header header = at<Header>(bytes_, 0);
    const size_t names = sizeof(Header) + header.Count * sizeof(Record);
    const auto record = [&](size_t i) {
        return at<Record>(bytes_, sizeof(Header) + i * sizeof(Record));
    };
    const uint64_t key = keyOf(name);
    // The first record of the key.
    size_t low = 0;
    size_t high = header.Count;
    // Ends at the first record whose key is not below the wanted one. For keys 3, 7, 7, 9 and key
    // 7, high falls to 2 and then 1, and low rises to 1.
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (record(middle).Key < key)
            low = middle + 1;
        else
            high = middle;
    }
    std::vector<Found> found;
    for (size_t i = low; i < header.Count; ++i) {
        const Record item = record(i);
        if (item.Key != key)
            break;
        // Subtracting instead of adding avoids overflow, and the length test before it keeps the
        // difference from going below zero. In a library of 100 bytes, length 30 at offset 70
        // passes and at 71 fails the whole search.
        if (item.Length == 0 || item.Length > library_.Size ||
            item.Offset > library_.Size - item.Length ||
            uint64_t(item.NameStart) + item.NameLength > header.NameBytes)
            return std::nullopt;
        if (CaseFold::Equal(
                std::string_view(bytes_).substr(names + item.NameStart, item.NameLength), name))
            found.push_back({item.Position, {item.Offset, item.Length}});
    }
    return found;
}

} // namespace LibraryIndex
