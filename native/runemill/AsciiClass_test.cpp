// Pattern parts take runs of ASCII characters many bytes at a time; on random texts,
// malformed UTF-8 included, the searches must give what reading one character at a time gives.
#include "TextFixtures_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

// One step of a pattern: a run of characters that are in table, or outside it when match is false.
// The table must stay sorted because partAt looks characters up by binary search.
struct Part {
    std::vector<int32_t> table; // sorted
    int32_t minimum, maximum;
    bool match;
};

// The offset is a copy that readCharacter moves forward. When nothing can be read the answer is
// end, so the loops that step with it stop.
int32_t afterCharacter(const std::string& text, int32_t offset, int32_t end) {
    int32_t packed = 0;
    return readCharacter(text, offset, end, packed) ? offset : end;
}

// One part at offset, one character at a time; next is left alone when a character cannot be
// read.
bool partAt(const std::string& text, int32_t offset, int32_t end, const Part& part, int32_t& next) {
    // A maximum of 0 sets no bound on the run.
    const int32_t maximum = part.maximum == 0 ? INT32_MAX : part.maximum;
    int32_t taken = 0, q = offset, last = offset;
    bool lastIn = true;
    while (q < end && lastIn && taken < maximum) {
        int32_t after = q, packed = 0;
        if (!readCharacter(text, after, end, packed))
            return false;
        // The character that ends the run has been read too, so last keeps its start. With digits
        // on "7a", the 7 gives taken 1, then the a sets last to 1 and q to 2, and next becomes 1.
        // A run stopped by maximum or end keeps lastIn true and ends at q.
        lastIn = std::binary_search(part.table.begin(), part.table.end(), packed) == part.match;
        taken += lastIn;
        last = q;
        q = after;
    }
    next = lastIn ? q : last;
    return part.minimum <= taken && taken <= maximum;
}

// Each part takes as long a run as it can and gives nothing back: an unbounded part of "a"
// followed by a part that needs one "a" fails on "aa".
bool patternAt(const std::string& text, int32_t offset, int32_t end, const std::vector<Part>& parts,
               int32_t& next) {
    int32_t q = offset;
    for (const Part& part : parts) {
        if (!partAt(text, q, end, part, q)) {
            // A failed attempt resumes one character after its own start, not where the parts
            // stopped, since a match may begin in between.
            next = afterCharacter(text, offset, end);
            return false;
        }
    }
    next = q;
    return true;
}

// Every match of the repeated forward search, as pairs.
std::vector<int32_t> expectedAll(const std::string& text, int32_t start, int32_t end,
                                 const std::vector<Part>& parts) {
    const Part& first = parts[0];
    // The skip needs a first part that must take one given character. A low byte of the form
    // 10xxxxxx is excluded because the byte search could then land inside a multi-byte character.
    const bool skips = first.table.size() == 1 && first.minimum >= 1 && first.match &&
                       (first.table[0] & 0xC0) != 0x80;
    std::vector<int32_t> values;
    for (int32_t p = start; p < end;) {
        if (skips) {
            const size_t at = text.find(char(first.table[0] & 0xFF), size_t(p));
            if (at == std::string::npos || int32_t(at) >= end)
                break;
            p = int32_t(at);
        }
        int32_t next = 0;
        while (p < end && !patternAt(text, p, end, parts, next))
            p = next;
        if (p >= end)
            break;
        values.insert(values.end(), {p, next});
        // A match may be empty when every minimum is 0, and p must still advance. Digits with
        // minimum 0 on "ab" give the pairs 0,0 and 1,1.
        p = next > p ? next : afterCharacter(text, p, end);
    }
    return values;
}

int32_t expectedPrevious(const std::string& text, int32_t start, int32_t end,
                         const std::vector<Part>& parts) {
    // Starts are tried from the back, so the nearest start wins over the longest match: one or
    // more digits on "a77" answer 2, not 1.
    for (int32_t p = end - 1; p >= start; --p) {
        int32_t next = 0;
        if (referenceBeginsCharacter(bytes(text), start, p, end) &&
            patternAt(text, p, end, parts, next))
            return p;
    }
    return -1;
}

// The records point into the tables of parts, and pointers into records, so the object must
// outlive the searches, and a copy would still point into the original.
struct Compiled {
    std::vector<Part> parts;
    std::vector<PatternPartRecord> records;
    std::vector<const PatternPartRecord*> pointers;

    explicit Compiled(std::vector<Part> p) : parts(std::move(p)) {
        for (const Part& part : parts)
            records.push_back({part.table.data(), int32_t(part.table.size()), part.minimum,
                               part.maximum, uint8_t(part.match)});
        // Addresses are taken only once records is complete, because push_back may move its
        // elements.
        for (const PatternPartRecord& record : records)
            pointers.push_back(&record);
    }
    RmPattern data() const { return pointers.data(); }
    int32_t count() const { return int32_t(pointers.size()); }
};

// Text pieces: ASCII, a 2- and a 4-byte character, stray continuation bytes, a lead byte
// without its continuation.
const std::vector<std::string> kPieces = {
    "a", "b", "z", "7", " ", " ", "\n", "-", "~", "\xC3\xA9", "\xF0\x9F\x98\x80", "\x80", "\xC3"};

// Classes: a few ranges (the vector path), scattered characters (the byte-by-byte path), one
// character (the skip to its byte), multi-byte members.
const std::vector<std::string> kTables = {
    "0123456789", kLetters, " \n", "aeiou-~\xC3\xA9z", "a", "\xC3\xA9", "b\xF0\x9F\x98\x80"};

std::vector<Part> randomPattern(std::mt19937& random) {
    std::vector<Part> parts(1 + random() % 3);
    for (Part& part : parts) {
        part.table = packedChars(kTables[random() % kTables.size()]);
        std::sort(part.table.begin(), part.table.end());
        part.minimum = int32_t(random() % 3);
        part.maximum = int32_t(random() % 4); // 0: no maximum
        // Keeps the range satisfiable: minimum 2 with maximum 1 becomes exactly 2.
        if (part.maximum != 0 && part.maximum < part.minimum)
            part.maximum = part.minimum;
        part.match = random() % 3 != 0;
    }
    return parts;
}

TEST(AsciiClass, PatternsFindWhatReadingOneCharacterAtATimeFinds) {
    // The fixed seed repeats the same rounds on every run, so a traced round number can be
    // reproduced.
    std::mt19937 random(20261217);
    for (int round = 0; round < 300; ++round) {
        // Now and then a text long enough to cross the callback windows.
        std::string text;
        for (int n = round % 60 == 0 ? 15000 : 1 + int(random() % 400); n > 0; --n)
            text += kPieces[random() % kPieces.size()];
        const int32_t size = int32_t(text.size());
        const int32_t start = int32_t(random() % 4) % size;
        // The range is never empty: with size 10 and start 3, end lies in 7 to 10. Both bounds may
        // cut a multi-byte character.
        const int32_t end = size - int32_t(random() % 4) % (size - start);
        const Compiled pattern(randomPattern(random));
        SCOPED_TRACE("round " + std::to_string(round));

        RmHandle list = nullptr;
        int32_t values = 0, stop = 0;
        ASSERT_TRUE(utf8_FindPatternAll(bytes(text), start, end, pattern.data(), pattern.count(),
                                        &list, &values, &stop, 0, nullptr));
        EXPECT_EQ(takeValues(list), expectedAll(text, start, end, pattern.parts));

        int32_t matchStart = -1, matchEnd = -1, at = -1;
        const bool found =
            utf8_FindPatternPrev(bytes(text), start, end, pattern.data(), pattern.count(),
                                 &matchStart, &matchEnd, &at, 0, nullptr);
        EXPECT_EQ(found ? matchStart : -1, expectedPrevious(text, start, end, pattern.parts));

        for (int i = 0; i < 8; ++i) {
            // The added 1 lets offset equal end, where no character is left to read.
            const int32_t offset = start + int32_t(random() % uint32_t(end - start + 1));
            const Part& part = pattern.parts[0];
            // Both begin at -7, which is no valid offset, so the comparison also shows whether
            // next was left unwritten in the same cases.
            int32_t next = -7, expectedNext = -7;
            EXPECT_EQ(utf8_CompareRangePart(&pattern.records[0], bytes(text), offset, end, &next),
                      partAt(text, offset, end, part, expectedNext));
            EXPECT_EQ(next, expectedNext);
        }
    }
}

} // namespace
