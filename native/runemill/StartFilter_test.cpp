// The literal searches rule offsets out before comparing; on random texts, malformed UTF-8
// included, they must find exactly what comparing at every offset finds.
#include "TextFixtures_test.h"
#include "runemill.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Pieces of text: ASCII, 2- and 4-byte characters, lone continuation bytes, a lead byte
// without its continuation, and a 2-byte sequence whose second byte is not a continuation.
const std::vector<std::string> kPieces = {
    "s",    "i",    "g",    "S",     "I",   " ", "\xC3\xA9", "\xC3\x89", "\xF0\x9F\x98\x80",
    "\x80", "\xA9", "\xC3", "\xC3s", "\xFF"};

// Packed characters of the find strings, the malformed ones among them.
const std::vector<int32_t> kCodes = {
    's', 'i', 'g', 'S', ' ', 0xA9C3, 0x89C3, int32_t(0x80989FF0), 0x73C3, 0x80, 0x1173};

struct Search {
    std::vector<int32_t> codes;
    std::vector<uint8_t> mask; // empty: all literal
    std::vector<int32_t> from, to;
    std::vector<int32_t> breaks;
    bool endBreak = false, notInBreakList = false;

    const uint8_t* maskData() const { return mask.empty() ? nullptr : mask.data(); }
};

// Whether the search accepts a match at p, comparing character by character.
bool matchesAt(const std::string& text, int32_t p, int32_t end, const Search& s, int32_t& next) {
    int32_t q = p;
    for (size_t i = 0; i < s.codes.size(); ++i) {
        int32_t c = 0;
        if (!readCharacter(text, q, end, c))
            return false;
        const int32_t translated =
            utf8_MaskChar(c, s.from.data(), s.to.data(), int32_t(s.from.size()), 1);
        if ((s.mask.empty() || s.mask[i] == 1) && translated != s.codes[i])
            return false;
    }
    next = q;
    if (s.breaks.empty())
        return true;
    RmBool before = 0, after = 0;
    utf8_TestBreakChars(bytes(text), end, p, q, s.from.data(), s.to.data(), int32_t(s.from.size()),
                        s.breaks.data(), int32_t(s.breaks.size()), s.endBreak, &before, &after);
    return s.notInBreakList ? !before && !after : before && after;
}

std::vector<int32_t> expectedAll(const std::string& text, int32_t start, int32_t end,
                                 const Search& s) {
    std::vector<int32_t> values;
    for (int32_t p = start; p < end;) {
        int32_t next = 0;
        if (referenceBeginsCharacter(bytes(text), start, p, end) &&
            matchesAt(text, p, end, s, next)) {
            values.insert(values.end(), {p, next});
            p = next;
        } else {
            ++p;
        }
    }
    return values;
}

std::vector<int32_t> foundAll(const std::string& text, int32_t start, int32_t end,
                              const Search& s) {
    RmHandle list = nullptr;
    int32_t values = 0, stop = 0;
    EXPECT_TRUE(utf8_FindStrAll(bytes(text), start, end, s.codes.data(), int32_t(s.codes.size()),
                                s.maskData(), s.from.data(), s.to.data(), int32_t(s.from.size()),
                                s.breaks.data(), int32_t(s.breaks.size()), s.endBreak,
                                s.notInBreakList, &list, &values, &stop, 0, nullptr));
    std::vector<int32_t> out;
    if (list) {
        const auto* v = static_cast<const int32_t*>(LockBlock(list));
        out.assign(v, v + values);
        DisposeBlock(list);
    }
    return out;
}

int32_t expectedPrevious(const std::string& text, int32_t start, int32_t end, const Search& s) {
    for (int32_t p = end - int32_t(s.codes.size()); p >= start; --p) {
        int32_t next = 0;
        if (referenceBeginsCharacter(bytes(text), start, p, end) &&
            matchesAt(text, p, end, s, next))
            return p;
    }
    return -1;
}

int32_t foundPrevious(const std::string& text, int32_t start, int32_t end, const Search& s) {
    int32_t matchStart = 0, matchEnd = 0;
    const bool found = utf8_FindStrPrev(
        bytes(text), start, end, s.codes.data(), int32_t(s.codes.size()), s.maskData(),
        s.from.data(), s.to.data(), int32_t(s.from.size()), s.breaks.data(),
        int32_t(s.breaks.size()), s.endBreak, s.notInBreakList, &matchStart, &matchEnd, 0, nullptr);
    return found ? matchStart : -1;
}

class RandomSearches {
public:
    explicit RandomSearches(uint32_t seed) : random_(seed) {}

    std::string text(int pieces) {
        std::string t;
        for (int i = 0; i < pieces; ++i)
            t += kPieces[pick(kPieces.size())];
        return t;
    }

    // Mostly a run of the text itself, so that there are matches to find.
    Search search(const std::string& text) {
        Search s;
        const int count = 1 + int(pick(4));
        int32_t q = int32_t(pick(text.size()));
        for (int i = 0; i < count; ++i) {
            int32_t c = 0;
            if (pick(4) == 0 || !readCharacter(text, q, int32_t(text.size()), c))
                c = kCodes[pick(kCodes.size())];
            s.codes.push_back(c);
        }
        if (pick(4) == 0)
            for (int i = 0; i < count; ++i)
                s.mask.push_back(pick(3) == 0 ? 0 : 1);
        if (pick(3) == 0) {
            // Upper to lower case, and é read as a plain e.
            s.from = {'I', 'S', int32_t(0x89C3), int32_t(0xA9C3)};
            s.to = {'i', 's', int32_t(0xA9C3), 'e'};
        }
        if (pick(3) == 0) {
            s.breaks = {' ', int32_t(0xA9C3)};
            s.endBreak = pick(2) == 0;
            s.notInBreakList = pick(3) == 0;
        }
        return s;
    }

    size_t pick(size_t n) { return size_t(random_() % n); }

private:
    std::mt19937 random_;
};

TEST(StartFilter, SearchesFindWhatComparingAtEveryOffsetFinds) {
    RandomSearches random(20261217);
    for (int round = 0; round < 400; ++round) {
        // Now and then a text long enough to cross the callback windows.
        const std::string text = random.text(round % 50 == 0 ? 12000 : 20 + int(random.pick(300)));
        const int32_t size = int32_t(text.size());
        const int32_t start = int32_t(random.pick(8));
        const int32_t end = size - int32_t(random.pick(8));
        if (end <= start)
            continue;
        const Search s = random.search(text);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(foundAll(text, start, end, s), expectedAll(text, start, end, s));
        EXPECT_EQ(foundPrevious(text, start, end, s), expectedPrevious(text, start, end, s));
    }
}

} // namespace
