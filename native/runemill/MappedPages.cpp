// The pages move in pieces that end on huge-page bounds, each by one call that changes only page
// tables; the new mapping lies as the old one does against those bounds, so that a huge page
// stays whole. A piece the system does not move (a mapping split by someone else, an older
// system) is copied instead.
#include "MappedPages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

namespace runemill {

namespace {

void* mapped(void* at, size_t length, int flags) {
    return ::mmap(at, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
}

// Moves count bytes of whole pages to to, whose pages are mapped.
void movePiece(std::byte* from, std::byte* to, size_t count, bool huge) {
    if (::mremap(from, count, count, MREMAP_MAYMOVE | MREMAP_FIXED, to) != MAP_FAILED)
        return;
    // A move that fails may have unmapped its destination first.
    if (mapped(to, count, MAP_FIXED) == MAP_FAILED) {
        std::fputs("Runemill: no memory left to map a text's pages\n", stderr);
        std::abort();
    }
    ::madvise(to, count, huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    std::memcpy(to, from, count);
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
        const size_t bound =
            (uintptr_t(bytes) + from) / kHugePage * kHugePage + kHugePage - uintptr_t(bytes);
        size_t to = std::min(used, bound);
        if (from < at && to > at)
            to = at;
        movePiece(bytes + from, moved + from + (from < at ? 0 : room), to - from, huge);
        from = to;
    }
    ::munmap(bytes, length);
    return moved;
}

} // namespace runemill
