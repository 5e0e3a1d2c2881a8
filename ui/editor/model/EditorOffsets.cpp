/*
 * Turns raw byte offsets into usable ones: Normalize clamps and orders a pair, then CharacterStart
 * moves each end back out of a UTF-8 sequence. The string_view functions hold the rules, and the
 * osMemoryBlock ones lock what they read and call them. OutsideCrLf is a separate step that
 * Normalize does not take.
 */
#include "ui/editor/model/EditorOffsets.h"

#include "common/Utf8Text.h"
#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"

#include <algorithm>

namespace EditorOffsets {

namespace {

constexpr int32_t kLongestSequence = 4;

bool isContinuation(char byte) {
    return (uint8_t(byte) & 0xC0) == 0x80;
}

// Clamps, orders and moves both ends by characterStart.
template <class Start>
void normalizeWith(int32_t size, int32_t& start, int32_t& finish, Start characterStart) {
    start = std::clamp(start, 0, size);
    finish = std::clamp(finish, 0, size);
    if (finish < start)
        std::swap(start, finish);
    start = characterStart(start);
    finish = characterStart(finish);
}

} // namespace

int32_t CharacterStart(std::string_view text, int32_t offset) {
    if (offset <= 0 || offset >= int32_t(text.size()) || !isContinuation(text[size_t(offset)]))
        return offset;
    // Goes back three bytes at most. Offset 6 in a euro sign at bytes 4 to 6 passes byte 5 and
    // finds the lead at 4.
    for (int32_t lead = offset - 1; lead >= 0 && offset - lead < kLongestSequence; --lead) {
        if (isContinuation(text[size_t(lead)]))
            continue;
        char32_t code;
        const size_t length = Utf8Text::Decode(text.substr(size_t(lead)), code);
        // The sequence must reach over offset: length 3 is more than 6 - 4, so 4 is the answer. In
        // C3 A9 A9, offset 2 is not covered by length 2 and stays.
        return int32_t(length) > offset - lead ? lead : offset;
    }
    return offset;
}

void Normalize(std::string_view text, int32_t& start, int32_t& finish) {
    normalizeWith(int32_t(text.size()), start, finish,
                  [&](int32_t offset) { return CharacterStart(text, offset); });
}

int32_t OutsideCrLf(std::string_view text, int32_t offset) {
    if (offset > 0 && size_t(offset) < text.size() && text[size_t(offset) - 1] == '\r' &&
        text[size_t(offset)] == '\n')
        return offset + 1;
    return offset;
}

int32_t CharacterStart(osMemoryBlock& text, int32_t offset) {
    // The search reads a sequence's length back and forward.
    BlockReadLock lock(text, offset - kLongestSequence, offset + kLongestSequence);
    return CharacterStart(lock.text(), offset);
}

void Normalize(osMemoryBlock& text, int32_t& start, int32_t& finish) {
    // std::clamp needs an upper bound that is not below 0.
    normalizeWith(std::max(text.GetSize(), 0), start, finish,
                  [&](int32_t offset) { return CharacterStart(text, offset); });
}

int32_t OutsideCrLf(osMemoryBlock& text, int32_t offset) {
    BlockReadLock lock(text, offset - 1, offset + 1);
    return OutsideCrLf(lock.text(), offset);
}

} // namespace EditorOffsets
