/*
 * Reads, counts and translates UTF-8 characters in a buffer through the string library. The three
 * character readers share readCharacter, and the caret steps build on two of them, with their own
 * handling of CR LF pairs and unreadable bytes. The translations check their table first, then
 * check the text out. They return it before they ask the block for its size or edit it, so the
 * inner scopes in them matter.
 */
#include "core/text/binding/RunemillCharacters.h"

#include "core/text/binding/CheckedOutBlock.h"
#include "core/text/binding/LibraryCall.h"
#include "core/text/binding/TranslationTable.h"
#include "core/text/binding/YieldFrame.h"
#include "runemill.h"

#include <algorithm>

namespace Runemill {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// A character step reads no further from offset than two characters' bytes either way.
constexpr int32_t kCharacterReach = 8;

// Runs one of the three reader exports, which share a signature. A range outside the text leaves
// the outputs untouched, whereas a failure inside the library may still set nextOffset, as it does
// at either end of the text.
template <class Export>
bool readCharacter(Export exportFunction, osMemoryBlock& block, int32_t offset, int32_t end,
                   int32_t& charStart, int32_t& value, int32_t& nextOffset) {
    // A window: a step near an editor's gap moves at most the window's bytes.
    BlockReadLock lock(block, offset - kCharacterReach, offset + kCharacterReach);
    // Offsets stay absolute: data() stands for byte 0 of the text and not for the start of the
    // window, so the window must cover whatever the export reads around offset.
    return readable(block, offset, end) &&
           exportFunction(reinterpret_cast<const uint8_t*>(lock.text().data()), offset, end,
                          &charStart, &value, &nextOffset);
}

} // namespace

bool GetChar(osMemoryBlock& block, int32_t offset, int32_t end, int32_t& charStart, int32_t& value,
             int32_t& nextOffset) {
    return readCharacter(utf8_GetCharAsLong, block, offset, end, charStart, value, nextOffset);
}

bool GetNextChar(osMemoryBlock& block, int32_t offset, int32_t end, int32_t& charStart,
                 int32_t& value, int32_t& nextOffset) {
    return readCharacter(utf8_GetNextCharAsLong, block, offset, end, charStart, value, nextOffset);
}

bool GetPrevChar(osMemoryBlock& block, int32_t offset, int32_t end, int32_t& charStart,
                 int32_t& value, int32_t& nextOffset) {
    return readCharacter(utf8_GetPrevCharAsLong, block, offset, end, charStart, value, nextOffset);
}

bool CountChars(osMemoryBlock& block, int32_t start, int32_t end, int32_t& count,
                iYieldCallback& yieldObject) {
    return withYield(yieldObject, [&](YieldFrame& frame) {
        BlockLock lock(block);
        return readable(block, start, end) &&
               utf8_CountCharactersTask(textAddress(lock), start, end, &count, frame.context(),
                                        frame.callback());
    });
}

// count is both input and output: it brings the steps wanted and returns the steps made. Asking
// for 9 in a text of 6 characters returns false with count at 6.
bool CountToOffset(osMemoryBlock& block, int32_t start, int32_t end, int32_t& count,
                   int32_t& offset) {
    BlockLock lock(block);
    return readable(block, start, end) &&
           utf8_CountToOffset(textAddress(lock), start, end, &count, &offset);
}

int32_t GetPrevCharOffset(osMemoryBlock& block, int32_t offset, bool crLfAsOne) {
    if (offset <= 0)
        return 0;
    const int32_t size = block.GetSize();
    // An offset past the end counts as the end, so 14 in a text of 9 bytes steps back from 9.
    offset = std::min(offset, size);
    // Tested before the character reader, which would stop between the two bytes: with CR LF at 6
    // and 7, offset 8 goes to 6 instead of 7.
    if (crLfAsOne && offset >= 2 && block.GetText(offset - 2, 2) == kCrLf)
        return offset - 2;
    int32_t charStart = 0, value = 0, next = 0;
    if (GetPrevChar(block, offset, size, charStart, value, next))
        return charStart;
    // Reached when no well-formed character ends here. The lower bound matters for an empty text,
    // where the clamp above has made offset 0.
    return std::max(offset - 1, 0);
}

int32_t GetNextCharOffset(osMemoryBlock& block, int32_t offset, bool crLfAsOne) {
    if (offset < 0)
        return 0;
    const int32_t size = block.GetSize();
    offset = std::min(offset, size);
    // Subtracting from size keeps the test valid for texts shorter than two bytes, where the right
    // side is below any offset that gets here.
    if (crLfAsOne && offset <= size - 2 && block.GetText(offset, 2) == kCrLf)
        return offset + 2;
    int32_t charStart = 0, value = 0, next = 0;
    if (GetNextChar(block, offset, size, charStart, value, next))
        return next;
    // The end of the text is as far as a caret goes.
    return std::min(offset + 1, size);
}

// Tries a translation in place, then one into a new block. end changes only on the second path,
// because the first keeps the length.
bool MaskString(osMemoryBlock& block, int32_t start, int32_t& end, const std::string& caseFrom,
                const std::string& caseTo, iYieldCallback& filter) {
    const TranslationTable table(caseFrom, caseTo);
    if (!table.usable())
        return false;
    // Decided before the text is checked out, while its size can still be asked for.
    const bool wholeText = start == 0 && end == block.GetSize();
    return withYield(filter, [&](YieldFrame& frame) {
        NewHandle translated;
        {
            CheckedOutBlock loan(block);
            // Where every character keeps its length, the text is translated where it stands:
            // no second text, no page faults for one.
            int32_t done = 0;
            if (utf8_MaskStringInPlace(loan.handle(), start, end, table.from(), table.to(),
                                       table.count(), &done, frame.context(), frame.callback()))
                return true;
            int32_t unused = 0;
            if (!utf8_MaskString(loan.handle(), start, end, table.from(), table.to(), table.count(),
                                 translated.out(), &unused, frame.context(), frame.callback()))
                return false;
            // A translated whole text simply takes the place of the old one, which saves copying
            // it back. A part has to wait until the loan has ended.
            if (wholeText)
                loan.adopt(translated.release());
        }
        if (wholeText) {
            end = block.GetSize();
            return true;
        }
        // The new block holds just the translated range. For "aaXaaY" and [1, 5) with a becoming e
        // acute, the piece has 7 bytes, replaces 4, and end becomes 1 + 7 = 8.
        auto piece = translated.adopt();
        block.InsertBytes(*piece, start, end);
        end = start + piece->GetSize();
        return true;
    });
}

bool MaskStringSelection(osMemoryBlock& block, osMemoryBlock& list, int32_t count,
                         const std::string& caseFrom, const std::string& caseTo,
                         int32_t& sizeChange, iYieldCallback& filter) {
    const TranslationTable table(caseFrom, caseTo);
    // count is a number of Int32 values, not of ranges. Dividing the list's size, rather than
    // multiplying count, keeps a huge count from overflowing: a list of 16 bytes holds 4 values,
    // so 6 is refused.
    if (!table.usable() || count < 0 || count > list.GetSize() / int32_t(sizeof(int32_t)))
        return false;
    return withYield(filter, [&](YieldFrame& frame) {
        // Held around the whole call, since the library reads the ranges directly from the list's
        // memory.
        BlockLock listLock(list);
        const int32_t oldSize = block.GetSize();
        NewHandle translated;
        {
            CheckedOutBlock loan(block);
            if (!utf8_MaskStringSelection(loan.handle(),
                                          reinterpret_cast<const int32_t*>(listLock.bytes().data()),
                                          count, table.from(), table.to(), table.count(),
                                          translated.out(), frame.context(), frame.callback()))
                return false;
            // Unlike the partial case of MaskString, the result here is the complete text,
            // including what lies between the ranges.
            loan.adopt(translated.release());
        }
        // Taken after the loan has ended; a failed call returns earlier and leaves sizeChange as
        // it was.
        sizeChange = block.GetSize() - oldSize;
        return true;
    });
}

std::string BuildMenuSafeName(const std::string& text) {
    std::string safe;
    // Control characters are single bytes in UTF-8; every other byte is copied as it is.
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, pass the test for
        // codes below 32 and be escaped.
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127)
            safe += "\\0x" + std::to_string(code);
        else
            safe += c;
    }
    return safe;
}

} // namespace Runemill
