// The start of the display line that holds an offset: the lines are laid out forward from a
// known line start exactly as cLayoutLine lays them out, without reporting cells, so the
// answer always agrees with the rows drawn.
#include "Layout.h"

using namespace linefold;

int32_t cFindLineOffset(const uint8_t* text, int32_t start, int32_t target, int32_t textEnd,
                        int32_t maxWidth, intptr_t context, LfWidthCallback width,
                        const int32_t* widths) {
    if (start >= target || !text || !widths || !width || start < 0)
        return start;
    const Widths measure{widths, width, context};
    // A target at or past the end belongs to the line of the last byte.
    const int32_t limit = target < textEnd ? target : textEnd - 1;
    int32_t lineStart = start;
    for (;;) {
        const LineEnd line = layoutLine(text, lineStart, textEnd, 0, maxWidth, measure, nullptr);
        const int32_t next = line.end + line.length;
        if (line.length == 0 || next > limit)
            return lineStart;
        lineStart = next;
    }
}
