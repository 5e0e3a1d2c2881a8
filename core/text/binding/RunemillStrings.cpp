#include "core/text/binding/RunemillStrings.h"

#include "runemill.h"

#include <climits>
#include <string_view>

namespace Runemill {

namespace {

// Offsets and counts cross the library as Int32.
constexpr size_t kMaxStringBytes = INT32_MAX;

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A character is a byte that is not a continuation byte with the continuation bytes after it.
// This never splits a sequence the library reads as one, and it gives at least as many pieces
// as the library decodes characters, so a mask made from it always covers the packed array.
std::vector<std::string_view> splitCharacters(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start < text.size()) {
        size_t next = start + 1;
        while (next < text.size() && isContinuation(text[next]))
            ++next;
        pieces.push_back(text.substr(start, next - start));
        start = next;
    }
    return pieces;
}

} // namespace

void DecodeStringMask(std::string& text, std::vector<bool>& mask) {
    const std::string source = text;
    const auto characters = splitCharacters(source);
    if (characters.size() < 2)
        return;
    text.clear();
    mask.clear();
    bool escaped = false;
    for (size_t i = 0; i < characters.size(); ++i) {
        const std::string_view c = characters[i];
        const bool last = i + 1 == characters.size();
        if (!escaped && c == "\\" && !last) {
            escaped = true;
            continue;
        }
        text += c;
        mask.push_back(escaped || c != "*");
        escaped = false;
    }
}

bool StringToLongArray(const std::string& text, std::vector<int32_t>& block, int32_t& count,
                       bool sorted) {
    // One value per byte is always room enough, also for text that is not well-formed.
    block.assign(text.size(), 0);
    count = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (text.empty() || text.size() > kMaxStringBytes ||
        !utf8_StringToLongArray(bytes, 0, int32_t(text.size()), nullptr, nullptr, 0, block.data(),
                                &count)) {
        block.clear();
        count = 0;
        return false;
    }
    block.resize(size_t(count));
    if (sorted)
        SortLongs(block.data(), 0, count);
    return true;
}

} // namespace Runemill
