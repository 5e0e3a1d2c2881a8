// The pages of a large block's mapping, moved rather than copied.
#pragma once

#include <cstddef>

namespace runemill {

constexpr size_t kPage = 4096;
// The huge pages that mappings of texts ask for: a move of their pages by whole huge pages moves
// each as one entry of the page table.
constexpr size_t kHugePage = size_t(2) << 20;

// Moves the pages of the mapping at bytes, length bytes long, to a new mapping of larger bytes:
// those before at keep their offsets, those from at up to used come room bytes later, and the
// rest of the new mapping is fresh. The old mapping is gone afterwards. All but larger are whole
// pages, and used + room <= larger. Null, with the old mapping as it was, when no new mapping can
// be had. huge asks the new mapping for huge pages.
std::byte* movedPages(std::byte* bytes, size_t length, size_t used, size_t at, size_t room,
                      size_t larger, bool huge);

} // namespace runemill
