// Seeded random texts for cross-checks of the chunked scans: runs of ASCII long enough to fill
// chunks, mixed with spaces, CR, LF, CR LF, well-formed sequences and malformed UTF-8 (stray
// continuation bytes, leads cut short or followed by a line break, overlong forms, surrogates,
// values past U+10FFFF, 0xC0, 0xC1 and 0xF5 to 0xFF).
#pragma once

#include <random>
#include <string>

inline std::string randomUtf8(std::mt19937& rng, size_t size) {
    static const char* const kPieces[] = {
        " ",    "\r",       "\n",    "\r\n",     "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\x80", "\xBF\xBF", "\xC3",  "\xE2\x82", "\xF0\x9F", "\xFF",         "\xF8\x80",
        "  ",   "\xC3 ",    "\xE2\n", "\xC3\r\n", "\xE6\x97\xA5", "\xE0\x80\xAF", "\xED\xA0\x80",
        "\xF4\x90\x80\x80", "\xC0\xAF", "\xC1\xBF", "\xF5\x80\x80\x80", "\xE0\xA4\xB9", "\xF0\x80\x80",
        "\xE6\x97\r"};
    constexpr int kPieceCount = int(sizeof kPieces / sizeof *kPieces);
    std::string s;
    while (s.size() < size) {
        const int pick = std::uniform_int_distribution<int>(0, kPieceCount + 3)(rng);
        if (pick < kPieceCount) {
            s += kPieces[pick];
            continue;
        }
        const int run = std::uniform_int_distribution<int>(1, 40)(rng);
        for (int i = 0; i < run; ++i)
            s += char('a' + i % 26);
    }
    return s;
}
