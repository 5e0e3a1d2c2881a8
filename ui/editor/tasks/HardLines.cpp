#include "ui/editor/tasks/HardLines.h"

#include "core/interfaces/iYieldCallback.h"
#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t kWindow = 1 << 20;
constexpr int32_t kBreaksPerYield = 1 << 16;

// The next occurrence of one byte, looked for within a window: when the window holds none, at
// is the window's end and hit is false, and every byte before at is known not to be the byte.
struct Cursor {
    char byte;
    const char* at = nullptr;
    bool hit = false;

    void seek(const char* from, const char* end) {
        const char* limit = from + std::min<int64_t>(end - from, kWindow);
        at = static_cast<const char*>(std::memchr(from, byte, size_t(limit - from)));
        hit = at != nullptr;
        if (!hit)
            at = limit;
    }
};

} // namespace

namespace HardLines {

int32_t FindBreak(osMemoryBlock& text, int32_t start, int32_t end, int32_t count,
                  iYieldCallback& yieldObject) {
    if (count <= 0)
        return start;
    if (start >= end)
        return -1;
    BlockReadLock lock(text);
    const char* base = lock.text().data();
    const char* at = base + start;
    const char* last = base + end;
    Cursor cr{'\r'};
    Cursor lf{'\n'};
    cr.seek(at, last);
    lf.seek(at, last);
    int32_t found = 0;
    while (at < last) {
        Cursor& next = cr.at <= lf.at ? cr : lf;
        if (!next.hit) {
            // No break before next.at: look on from there.
            at = next.at;
            if (!yieldObject.YieldTime(int32_t(at - base)))
                return -1;
            next.seek(at, last);
            continue;
        }
        const char* breakAt = next.at;
        if (++found == count)
            return int32_t(breakAt - base);
        at = breakAt + 1;
        if (*breakAt == '\r' && at < last && *at == '\n')
            ++at;
        if (cr.at < at)
            cr.seek(at, last);
        if (lf.at < at)
            lf.seek(at, last);
        if (found % kBreaksPerYield == 0 && !yieldObject.YieldTime(int32_t(at - base)))
            return -1;
    }
    return -1;
}

int32_t BreakLength(osMemoryBlock& text, int32_t offset) {
    BlockReadLock lock(text);
    const std::string_view bytes = lock.text();
    const auto at = size_t(offset);
    return at + 1 < bytes.size() && bytes[at] == '\r' && bytes[at + 1] == '\n' ? 2 : 1;
}

} // namespace HardLines
