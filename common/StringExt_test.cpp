/*
 * Checks the text operations with short samples whose positions can be counted by hand. Samples
 * with two- and three-byte characters show that positions count characters and not bytes, and
 * others fix the answers for empty texts, positions out of range and missing finds.
 */
#include "common/StringExt.h"

#include <gtest/gtest.h>

using namespace StringExt;

namespace {
// "é" and "€" are two and three bytes; positions count them as one character each.
constexpr const char* kWide = "\xC3\xA9x\xE2\x82\xACy\xC3\xA9";
} // namespace

TEST(StringExt, MidRangeCountsCharacters) {
    EXPECT_EQ(MidRange("abcdef", 2, 4), "bcd");
    EXPECT_EQ(MidRange(kWide, 2, 3), "x\xE2\x82\xAC");
    // The text has five characters, so the finish of 9 is clipped to 5.
    EXPECT_EQ(MidRange(kWide, 5, 9), "\xC3\xA9");
    EXPECT_EQ(MidRange("abc", 3, 2), "");
    EXPECT_EQ(MidRange("abc", 0, 1), "a");
}

TEST(StringExt, LeftCutLast) {
    EXPECT_EQ(LeftCutLast("/x/y/z", "/", 1, true), "/x/y/");
    EXPECT_EQ(LeftCutLast("/x/y/z", "/", 1, false), "/x/y");
    EXPECT_EQ(LeftCutLast("xyz", "/", 1, true), "xyz");
    // The start lies past the end, so nothing is searched and the text comes back whole.
    EXPECT_EQ(LeftCutLast("/x", "/", 3, true), "/x");
    EXPECT_EQ(LeftCutLast("\xC3\xA9::\xC3\xA9::z", "::", 1, true), "\xC3\xA9::\xC3\xA9::");
}

TEST(StringExt, MergeDataReplacesInNumberOrder) {
    EXPECT_EQ(MergeData("^0 and ^1", {"A", "B"}), "A and B");
    EXPECT_EQ(MergeData("^0 and ^1", {}), "^0 and ^1");
    // The inserted "^1" stays, because there is no second value to replace it.
    EXPECT_EQ(MergeData("^0^0", {"^1"}), "^1^1");
    // The first pass gives "^1^1 ^1"; the second replaces all three, two of which came from a
    // value.
    EXPECT_EQ(MergeData("^0^0 ^1", {"^1", "x"}), "xx x");
    EXPECT_EQ(MergeData("^10", {"a", "b"}), "b0");
}

TEST(StringExt, InStrNthCountsOverlappingFinds) {
    EXPECT_EQ(InStrNth("a,b,c", ",", 2), 4);
    EXPECT_EQ(InStrNth("a,b,c", ",", 3), 0);
    EXPECT_EQ(InStrNth("aaa", "aa", 2), 2);
    EXPECT_EQ(InStrNth("aaa", "aa", 0), 0);
    EXPECT_EQ(InStrNth(kWide, "\xC3\xA9", 2), 5);
    EXPECT_EQ(InStrNth("abc", "", 1), 0);
}

TEST(StringExt, SearchesNeverFindHalfACharacter) {
    // The lone continuation byte occurs inside "é" but is not a character of the text there.
    EXPECT_EQ(InStrNth("\xC3\xA9\xA9", "\xA9", 1), 2);
    // The first 0x82 belongs to the three-byte character at position 1; the lone one is character
    // 2.
    EXPECT_EQ(FindAny("\xE2\x82\xAC\x82", "\x82", 1), 2);
}

TEST(StringExt, MakeStringPattern) {
    EXPECT_EQ(MakeStringPattern("ab", 5), "ababa");
    EXPECT_EQ(MakeStringPattern("abc", 2), "ab");
    EXPECT_EQ(MakeStringPattern("abc", 3), "abc");
    EXPECT_EQ(MakeStringPattern("", 4), "");
    EXPECT_EQ(MakeStringPattern("ab", 0), "");
    EXPECT_EQ(MakeStringPattern("\xC3\xA9-", 3), "\xC3\xA9-\xC3\xA9");
}

TEST(StringExt, FindAny) {
    // ";" is at 6 and the space at 7; the smaller position wins, whatever the order of the
    // characters sought.
    EXPECT_EQ(FindAny("hello; x", ";, ", 1), 6);
    EXPECT_EQ(FindAny("hello; x", ";, ", 7), 7);
    EXPECT_EQ(FindAny("hello", ";", 1), 0);
    EXPECT_EQ(FindAny("", ";", 1), 0);
    EXPECT_EQ(FindAny("a;", "", 1), 0);
    EXPECT_EQ(FindAny("a;", ";", 3), 0);
    // "y" is sought first and found at 4, but the euro sign at 3 comes earlier in the text.
    EXPECT_EQ(FindAny(kWide, "y\xE2\x82\xAC", 1), 3);
}

TEST(StringExt, IsAlphaNumericAndAscList) {
    EXPECT_FALSE(IsAlphaNumeric(""));
    EXPECT_TRUE(IsAlphaNumeric("a1Z"));
    EXPECT_FALSE(IsAlphaNumeric("a\xC3\xA9"));
    EXPECT_FALSE(IsAlphaNumeric("a b"));
    EXPECT_EQ(AscList("A\xC3\xA9"), (std::vector<int32_t>{65, 233}));
    EXPECT_TRUE(AscList("").empty());
}
