// Moves of bytes whose source and destination may overlap. One thread moves about half the bytes
// a second that memory can take, so a long move is cut into parts that a few threads move at
// once. Where the parts overlap, each one's bytes that a neighbour writes over are saved before
// any is moved.
#include "MoveBytes.h"

#include "Workers.h"
#include "runemill_blocks.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

int32_t LongMoveFrom = int32_t(64) << 20;

namespace {

// More threads measured no faster: four already take what memory gives, and the rest of the
// machine keeps its processors.
constexpr int64_t kMostMoveWorkers = 4;
// A shift this long is saved in parts only up to this many bytes of copies.
constexpr size_t kMostSavedBytes = size_t(16) << 20;

} // namespace

namespace runemill {

void moveBytes(const std::byte* source, std::byte* destination, size_t count) {
    if (count == 0 || source == destination)
        return;
    const int32_t parts =
        count < size_t(LongMoveFrom) ? 1 : int32_t(std::min(kMostMoveWorkers, processorCount()));
    const bool right = destination > source;
    const size_t shift = right ? size_t(destination - source) : size_t(source - destination);
    const size_t part = count / size_t(parts);
    const auto range = [&](int32_t i) {
        const size_t first = size_t(i) * part;
        return std::pair{first, i == parts - 1 ? count : first + part};
    };
    if (parts > 1 && shift >= count) {
        runBlocks(parts, parts, [&](int32_t i) {
            const auto [first, last] = range(i);
            std::memcpy(destination + first, source + first, last - first);
        });
        return;
    }
    // Each part's bytes that its neighbour overwrites: its first ones in a move to the right,
    // its last ones in a move to the left. The rest of the part overlaps only itself, as long as
    // the shift is no longer than a part.
    std::unique_ptr<std::byte[]> saved;
    if (parts > 1 && shift <= part && shift * size_t(parts) <= kMostSavedBytes)
        saved.reset(new (std::nothrow) std::byte[shift * size_t(parts)]);
    if (!saved) {
        std::memmove(destination, source, count);
        return;
    }
    const auto savedAt = [&](int32_t i) {
        const auto [first, last] = range(i);
        return right ? first : last - shift;
    };
    for (int32_t i = 0; i < parts; ++i)
        std::memcpy(saved.get() + size_t(i) * shift, source + savedAt(i), shift);
    runBlocks(parts, parts, [&](int32_t i) {
        const auto [first, last] = range(i);
        const size_t rest = right ? first + shift : first;
        std::memmove(destination + rest, source + rest, last - first - shift);
        std::memcpy(destination + savedAt(i), saved.get() + size_t(i) * shift, shift);
    });
}

} // namespace runemill

void MoveBytes(const void* source, void* destination, int32_t count) {
    if (count > 0 && source && destination)
        runemill::moveBytes(static_cast<const std::byte*>(source),
                            static_cast<std::byte*>(destination), size_t(count));
}
