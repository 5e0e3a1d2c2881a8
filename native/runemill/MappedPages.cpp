// The pages move in pieces that end on huge-page bounds, each by one call that changes only page
// tables; the new mapping lies as the old one does against those bounds, so that a huge page
// stays whole. What the system does not move in one call moves in smaller ones, and a page it
// does not move at all is copied.
#include "MappedPages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <vector>

namespace runemill {

namespace {

// The most bytes one call moves: each call costs about as much as moving a few huge pages.
constexpr size_t kPiece = size_t(64) << 20;

void* mapped(void* at, size_t length, int flags) {
    return ::mmap(at, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
}

// The offset from bytes of the first bound of align bytes after offset.
size_t boundAfter(const std::byte* bytes, size_t offset, size_t align) {
    return (uintptr_t(bytes) + offset) / align * align + align - uintptr_t(bytes);
}

bool remapped(std::byte* from, std::byte* to, size_t count) {
    return ::mremap(from, count, count, MREMAP_MAYMOVE | MREMAP_FIXED, to) != MAP_FAILED;
}

// Whether every page of [from, from + count) is still mapped here.
bool allMapped(std::byte* from, size_t count) {
    std::vector<unsigned char> resident((count + kPage - 1) / kPage);
    return ::mincore(from, count, resident.data()) == 0;
}

// Moves a page, or copies it where it cannot move.
void movePage(std::byte* from, std::byte* to, bool huge) {
    if (remapped(from, to, kPage))
        return;
    // A move that fails may have unmapped its destination first.
    if (mapped(to, kPage, MAP_FIXED) == MAP_FAILED) {
        std::fputs("Runemill: no memory left to map a text's pages\n", stderr);
        std::abort();
    }
    ::madvise(to, kPage, huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    std::memcpy(to, from, kPage);
}

// Moves count bytes of whole pages to to, inside the new mapping. A call the system refuses
// whole (a piece over several mappings, on a system that moves one at a time) is tried again a
// huge page at a time; one it refuses after moving part of the piece leaves that part at its
// destination, and the rest moves a page at a time.
void movePiece(std::byte* from, std::byte* to, size_t count, bool huge) {
    if (remapped(from, to, count))
        return;
    if (count > kHugePage && allMapped(from, count)) {
        for (size_t done = 0; done < count;) {
            const size_t next = std::min(count, boundAfter(from, done, kHugePage));
            movePiece(from + done, to + done, next - done, huge);
            done = next;
        }
        return;
    }
    for (size_t done = 0; done < count; done += kPage)
        if (allMapped(from + done, kPage))
            movePage(from + done, to + done, huge);
}

} // namespace

std::byte* movedPages(std::byte* bytes, size_t length, size_t used, size_t at, size_t room,
                      size_t larger, bool huge) {
    void* reserved = mapped(nullptr, larger + kHugePage, 0);
    if (reserved == MAP_FAILED)
        return nullptr;
    const auto first = uintptr_t(reserved);
    const uintptr_t start =
        first + (uintptr_t(bytes) % kHugePage + kHugePage - first % kHugePage) % kHugePage;
    if (start > first)
        ::munmap(reserved, start - first);
    ::munmap(reinterpret_cast<void*>(start + larger), first + kHugePage - start);
    auto* moved = reinterpret_cast<std::byte*>(start);
    ::madvise(moved, larger, huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    for (size_t from = 0; from < used;) {
        size_t to = std::min(used, boundAfter(bytes, from, kPiece));
        if (from < at && to > at)
            to = at;
        movePiece(bytes + from, moved + from + (from < at ? 0 : room), to - from, huge);
        from = to;
    }
    ::munmap(bytes, length);
    return moved;
}

} // namespace runemill
