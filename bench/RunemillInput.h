// Inputs the string-library benchmarks share: packed characters, text blocks holding the
// generated text, and the pattern of its words (runs of characters that are not blanks).
#pragma once

#include "bench/BenchText.h"
#include "runemill.h"

#include <cstring>
#include <string>
#include <vector>

namespace bench {

inline const uint8_t* bytesOf(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

inline std::vector<int32_t> packedChars(const std::string& s) {
    std::vector<int32_t> out(s.size() + 1);
    int32_t n = 0;
    utf8_StringToLongArray(bytesOf(s), 0, int32_t(s.size()), nullptr, nullptr, 0, out.data(), &n);
    out.resize(size_t(n));
    return out;
}

// Puts text into block, which keeps its handle.
inline void fillBlock(RmHandle block, const std::string& text) {
    ResizeBlock(block, int32_t(text.size()));
    std::memcpy(LockBlock(block), text.data(), text.size());
    UnlockBlock(block);
}

inline std::string blockText(RmHandle block) {
    const auto* data = static_cast<const char*>(LockBlock(block));
    std::string text(data, size_t(GetBlockSize(block)));
    UnlockBlock(block);
    return text;
}

// One part: one or more characters that are neither a space nor a line feed.
struct WordPattern {
    WordPattern() = default;
    WordPattern(const WordPattern&) = delete; // the record points into this object
    WordPattern& operator=(const WordPattern&) = delete;

    std::vector<int32_t> blanks = {'\n', ' '};
    PatternPartRecord part{blanks.data(), 2, 1, 0, 0};
    const PatternPartRecord* parts[1] = {&part};
};

} // namespace bench
