#include "ui/editor/model/EditorOffsets.h"

#include "common/Utf8Text.h"

#include <algorithm>

namespace EditorOffsets {

namespace {

constexpr int32_t kLongestSequence = 4;

bool isContinuation(char byte) {
    return (uint8_t(byte) & 0xC0) == 0x80;
}

} // namespace

int32_t CharacterStart(std::string_view text, int32_t offset) {
    if (offset <= 0 || offset >= int32_t(text.size()) || !isContinuation(text[size_t(offset)]))
        return offset;
    for (int32_t lead = offset - 1; lead >= 0 && offset - lead < kLongestSequence; --lead) {
        if (isContinuation(text[size_t(lead)]))
            continue;
        char32_t code;
        const size_t length = Utf8Text::Decode(text.substr(size_t(lead)), code);
        return int32_t(length) > offset - lead ? lead : offset;
    }
    return offset;
}

void Normalize(std::string_view text, int32_t& start, int32_t& finish) {
    const int32_t size = int32_t(text.size());
    start = std::clamp(start, 0, size);
    finish = std::clamp(finish, 0, size);
    if (finish < start)
        std::swap(start, finish);
    start = CharacterStart(text, start);
    finish = CharacterStart(text, finish);
}

int32_t OutsideCrLf(std::string_view text, int32_t offset) {
    if (offset > 0 && size_t(offset) < text.size() && text[size_t(offset) - 1] == '\r' &&
        text[size_t(offset)] == '\n')
        return offset + 1;
    return offset;
}

} // namespace EditorOffsets
