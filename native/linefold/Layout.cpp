// Lays out one display line: measures character after character, reports each one, and ends
// the line at a line break or, when the width runs out, after the last space or tab.
#include "Layout.h"

namespace linefold {

namespace {

LineEnd scan(const uint8_t* text, int32_t start, int32_t textEnd, int64_t x, int32_t maxWidth,
             const Widths& measure, LfCellCallback cell) {
    auto report = [&](int32_t code, int32_t w, int32_t offset, int32_t length) {
        if (cell)
            cell(measure.context, code, w, offset, length);
    };
    LineEnd placed{start, 0}; // the last character that stays on the line; none yet
    int32_t space = -1;
    int32_t position = start;
    while (position < textEnd) {
        const Char c = decodeAt(text, position, textEnd);
        const int32_t w = measure.of(c.code);
        report(c.code, w, c.start, c.length);
        x += w;
        const bool first = placed.length == 0;
        if (x > maxWidth) {
            if (first)
                return {c.start, c.length}; // too wide for any line: alone on this one
            return space >= 0 ? LineEnd{space, 1} : placed;
        }
        const uint8_t b = text[c.start];
        if (b == kLF)
            return {c.start, 1};
        if (b == kCR) {
            if (c.next >= textEnd || text[c.next] != kLF)
                return {c.start, 1};
            const int32_t lfWidth = measure.table[kLF];
            // The pair is one line break: it opens the next line, or, first on this one, stays
            // whole on it however narrow the line, so no line starts at its LF.
            if (!first && x + lfWidth > maxWidth)
                return placed;
            report(kLF, lfWidth, c.next, 1);
            return {c.next, 1};
        }
        if (isBreakOpportunity(b))
            space = c.start;
        placed = {c.start, c.length};
        position = c.next;
    }
    return placed;
}

} // namespace

LineEnd layoutLine(const uint8_t* text, int32_t start, int32_t textEnd, int32_t x, int32_t maxWidth,
                   const Widths& measure, LfCellCallback cell) {
    if (start >= textEnd)
        return {start, 0};
    if (x > maxWidth)
        return {start + 1, 0};
    return scan(text, start, textEnd, x, maxWidth, measure, cell);
}

} // namespace linefold

void cLayoutLine(const uint8_t* text, int32_t start, int32_t textEnd, int32_t x, int32_t maxWidth,
                 intptr_t context, LfWidthCallback width, const int32_t* widths,
                 LfCellCallback cell, int32_t* lineEnd, int32_t* lastLength) {
    using namespace linefold;
    if (!lineEnd || !lastLength)
        return;
    const bool valid = text && widths && width && cell && start >= 0;
    const LineEnd result =
        valid ? layoutLine(text, start, textEnd, x, maxWidth, Widths{widths, width, context}, cell)
              : LineEnd{start, 0};
    *lineEnd = result.end;
    *lastLength = result.length;
}
