// A find string of the UTF-8 searches: packed characters, each literal or a one-character
// wildcard.
#pragma once

#include <cstdint>

namespace runemill {

struct FindString {
    const int32_t* codes = nullptr;
    int32_t count = 0;
    const uint8_t* mask = nullptr; // per character: 1 literal, anything else a wildcard

    bool valid() const { return codes && count >= 1; }
    bool literalAt(int32_t i) const { return !mask || mask[i] == 1; }
};

} // namespace runemill
