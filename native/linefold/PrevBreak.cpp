// Where a line plausibly starts before an offset: the editor uses it to place its view without
// laying out the text from its beginning.
#include "LineScan.h"

using namespace linefold;

int32_t cFindPrevBreak(const uint8_t* text, int32_t low, int32_t position, int32_t textEnd) {
    if (position > textEnd)
        position = textEnd;
    if (!text || low < 0 || low >= position)
        return low;
    const int32_t bottom = low > 0 ? low - 1 : 0;
    int32_t leftmostSpace = -1;
    for (int32_t i = position - 1; i >= bottom; --i) {
        const uint8_t b = text[i];
        if (b == kLF)
            return i + 1;
        // A CR whose LF stands at position: position is inside this line break. At the end of
        // the text no LF can follow.
        if (b == kCR && !(i + 1 == position && position < textEnd && text[position] == kLF))
            return i + 1;
        if (isBreakOpportunity(b))
            leftmostSpace = i;
    }
    return leftmostSpace >= 0 ? leftmostSpace + 1 : low;
}
