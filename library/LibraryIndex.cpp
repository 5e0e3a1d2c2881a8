#include "library/LibraryIndex.h"

#include "library/LibraryScan.h"

#include <sys/stat.h>

#include <charconv>

namespace {

// The first line; a later layout changes its number, and older indexes are then rebuilt.
constexpr std::string_view kHeader = "Vorlane library index 1\n";
constexpr std::string_view kSuffix = ".index";

// FNV-1a, 64 bits: enough to tell a torn or edited index from the one written.
uint64_t checksum(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3;
    }
    return hash;
}

LibraryIndex::Stamp stampOf(const struct stat& status) {
    return {uint64_t(status.st_size),
            int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
            uint64_t(status.st_ino)};
}

// Reads the index text field by field; each read fails for good once one has.
class Fields {
public:
    explicit Fields(std::string_view text) : text_(text) {}

    // A decimal number followed by the separator.
    template <class Number> Number number(char separator) {
        Number value{};
        const char* end = text_.data() + text_.size();
        const auto [stop, error] = std::from_chars(text_.data() + pos_, end, value);
        if (error != std::errc() || stop == end || *stop != separator)
            failed_ = true;
        else
            pos_ = size_t(stop - text_.data()) + 1;
        return value;
    }

    // count bytes followed by a line break.
    std::string_view bytes(uint64_t count) {
        if (failed_ || count >= text_.size() - pos_ || text_[pos_ + count] != '\n') {
            failed_ = true;
            return {};
        }
        const std::string_view read = text_.substr(pos_, count);
        pos_ += count + 1;
        return read;
    }

    bool Failed() const { return failed_; }
    size_t Position() const { return pos_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    bool failed_ = false;
};

} // namespace

namespace LibraryIndex {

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

std::filesystem::path Beside(const std::filesystem::path& library) {
    std::filesystem::path index = library;
    index.replace_extension(kSuffix);
    return index;
}

std::optional<std::vector<Entry>> Entries(std::string_view text) {
    std::optional<std::vector<LibraryScan::Item>> items = LibraryScan::Scan(text);
    if (!items)
        return std::nullopt;
    std::vector<Entry> entries;
    entries.reserve(items->size());
    for (LibraryScan::Item& item : *items)
        entries.push_back({std::move(item.Name),
                           {uint64_t(item.Text.data() - text.data()), uint64_t(item.Text.size())}});
    return entries;
}

// The header, the library's state and the count, one line per entry (offset, length, the
// name's byte count and the name), and the checksum of all that precedes it.
std::string Write(const Stamp& library, const std::vector<Entry>& entries) {
    std::string text(kHeader);
    text += std::to_string(library.Size) + ' ' + std::to_string(library.ModifiedNanoseconds) + ' ' +
            std::to_string(library.Inode) + ' ' + std::to_string(entries.size()) + '\n';
    for (const Entry& entry : entries) {
        text += std::to_string(entry.Bytes.Offset) + ' ' + std::to_string(entry.Bytes.Length) +
                ' ' + std::to_string(entry.Name.size()) + ' ';
        text += entry.Name;
        text += '\n';
    }
    text += std::to_string(checksum(text)) + '\n';
    return text;
}

std::optional<std::vector<Entry>> Read(std::string_view text, const Stamp& library) {
    if (!text.starts_with(kHeader))
        return std::nullopt;
    Fields fields(text.substr(kHeader.size()));
    const Stamp described{fields.number<uint64_t>(' '), fields.number<int64_t>(' '),
                          fields.number<uint64_t>(' ')};
    const uint64_t count = fields.number<uint64_t>('\n');
    if (fields.Failed() || described != library)
        return std::nullopt;
    std::vector<Entry> entries;
    // Items follow each other in the file; each entry takes at least a line of the index.
    uint64_t end = 0;
    for (uint64_t i = 0; i < count && !fields.Failed() && fields.Position() < text.size(); ++i) {
        Entry entry;
        Range& bytes = entry.Bytes;
        bytes.Offset = fields.number<uint64_t>(' ');
        bytes.Length = fields.number<uint64_t>(' ');
        entry.Name = fields.bytes(fields.number<uint64_t>(' '));
        if (bytes.Offset < end || bytes.Length == 0 || bytes.Length > library.Size ||
            bytes.Offset > library.Size - bytes.Length)
            return std::nullopt;
        end = bytes.Offset + bytes.Length;
        entries.push_back(std::move(entry));
    }
    const size_t summed = kHeader.size() + fields.Position();
    if (fields.Failed() || entries.size() != count ||
        fields.number<uint64_t>('\n') != checksum(text.substr(0, summed)) || fields.Failed() ||
        kHeader.size() + fields.Position() != text.size())
        return std::nullopt;
    return entries;
}

} // namespace LibraryIndex
