// One display line, as cLayoutLine lays it out; cFindLineOffset walks the same lines, so a
// line start it reports is always one the layout produces.
#pragma once

#include "LineScan.h"

namespace linefold {

struct LineEnd {
    int32_t end;              // start of the line's last character
    int32_t length;           // that character's byte length; 0 when nothing more could be laid out
};

// Lays out the line that begins at start; cell may be null when nobody draws.
LineEnd layoutLine(const uint8_t* text, int32_t start, int32_t textEnd, int32_t x, int32_t maxWidth,
                   const Widths& measure, LfCellCallback cell);

} // namespace linefold
