#include "core/text/encodings/ByteOrderMark.h"

#include <fstream>

namespace ByteOrderMark {

std::optional<TextEncoding> EncodingOf(std::string_view head) {
    // The table knows one UTF-16; the byte order the mark names picks its converter.
    if (head.starts_with(kUtf8))
        return TextEncoding{"UTF8", "UTF-8"};
    if (head.starts_with("\xFF\xFE"))
        return TextEncoding{"UTF16", "UTF-16LE"};
    if (head.starts_with("\xFE\xFF"))
        return TextEncoding{"UTF16", "UTF-16BE"};
    return std::nullopt;
}

std::optional<TextEncoding> EncodingOf(const std::filesystem::path& file) {
    // Only a regular file is looked into: opening a FIFO would wait for a writer.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    char head[3] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(head, sizeof head);
    return EncodingOf(std::string_view(head, size_t(in.gcount())));
}

} // namespace ByteOrderMark
