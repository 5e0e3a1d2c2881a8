// The one move of bytes inside memory that the library's long moves take.
#pragma once

#include <cstddef>

namespace runemill {

// Moves count bytes from source to destination, which may overlap; a move of LongMoveFrom bytes
// or more runs on a few threads.
void moveBytes(const std::byte* source, std::byte* destination, size_t count);

} // namespace runemill
