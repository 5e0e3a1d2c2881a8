// Hard lines of a text: CR, LF and CR LF each end one line. The breaks are found with memchr,
// one cursor per break byte, each looking at most kWindow bytes ahead, so a text without CR
// costs one extra pass over the stretch searched and no more.
#pragma once

#include <cstdint>

class iYieldCallback;
class osMemoryBlock;

namespace HardLines {

// The offset of the count-th line break in [start, end) (the offset of its first byte), or -1
// when there are fewer. A count of 0 or less answers start. Yields through yieldObject every
// kWindow bytes without a break and every kBreaksPerYield breaks.
int32_t FindBreak(osMemoryBlock& text, int32_t start, int32_t end, int32_t count,
                  iYieldCallback& yieldObject);

// The byte length of the break at offset: 2 for CR LF, else 1.
int32_t BreakLength(osMemoryBlock& text, int32_t offset);

} // namespace HardLines
