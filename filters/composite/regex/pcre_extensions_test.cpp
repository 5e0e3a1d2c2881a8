/*
 * Checks the two C entry points that count or list every match, calling them directly with a raw
 * offset vector. The helpers compile a pattern, make the call and turn the returned block into a
 * vector of offsets, so most tests compare plain values. The same cases go through listing and
 * counting, which have to agree. Further tests cover a stop through the callback, a match limit
 * and unusable arguments, where the position output carries either the offset reached or an error
 * code.
 */
#include "filters/composite/regex/pcre_extensions.h"

#include "filters/composite/regex/testing/RegexTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace regex::testing;

namespace {

struct Listed {
    bool ok;
    std::vector<int32_t> pairs;
    // The offset where the search ended when ok is true, otherwise the negative PCRE error code.
    int32_t position;
};

Listed findAll(const std::string& pattern, const std::string& subject, int32_t start = 0,
               intptr_t context = 0, RmYieldCallback callback = nullptr) {
    const auto compiled = compile(pattern);
    const pcre_extra extra = compiled->matchExtra();
    int ovector[300];
    RmHandle list = nullptr;
    // The call resets the count to 0 even when it fails, so a -1 left here would show that it
    // returned too early.
    int32_t count = -1, position = 0;
    // PCRE's own UTF-8 check is switched off, so subjects given to this helper must be well
    // formed.
    const bool ok = pcre_find_all(compiled->code(), &extra, subject.data(), int32_t(subject.size()),
                                  start, PCRE_NO_UTF8_CHECK, ovector, 300, &list, &count, &position,
                                  context, callback);
    Listed result{ok, {}, position};
    // A block exists only when the count is above 0. The caller owns it, so the values are copied
    // out before it is disposed of; otherwise the handle must still be null.
    if (count > 0) {
        const auto* values = static_cast<const int32_t*>(LockBlock(list));
        result.pairs.assign(values, values + count);
        EXPECT_EQ(GetBlockSize(list), count * 4);
        DisposeBlock(list);
    } else {
        EXPECT_EQ(list, nullptr);
    }
    return result;
}

// Answers the number of matches, or the negative PCRE error code unchanged.
int32_t countAll(const std::string& pattern, const std::string& subject, int32_t start = 0,
                 intptr_t context = 0, RmYieldCallback callback = nullptr) {
    const auto compiled = compile(pattern);
    const pcre_extra extra = compiled->matchExtra();
    int ovector[300];
    return pcre_count_all(compiled->code(), &extra, subject.data(), int32_t(subject.size()), start,
                          PCRE_NO_UTF8_CHECK, ovector, 300, context, callback);
}

struct Case {
    const char* pattern;
    std::string subject;
    int32_t start;
    // Start and end offsets in turn, two values per match, so {1, 2, 3, 4} means two matches.
    std::vector<int32_t> pairs;
};

} // namespace

TEST(PcreExtensions, ListsAndCountsMatchesLeftToRightWithoutOverlap) {
    const Case cases[] = {
        {"a", "banana", 0, {1, 2, 3, 4, 5, 6}},
        {"a", "banana", 2, {3, 4, 5, 6}},
        {"aa", "aaa", 0, {0, 2}},
        {"z", "banana", 0, {}},
        // An empty match moves on one character; the end of the range has one too.
        {"x*", "axb", 0, {0, 0, 1, 2, 2, 2, 3, 3}},
        {"",
         "\xC3\xA9\xE2\x82\xAC"
         "a",
         0,
         {0, 0, 2, 2, 5, 5, 6, 6}},
        {"\xE2\x82\xAC+",
         "a\xE2\x82\xAC\xE2\x82\xAC"
         "b\xE2\x82\xAC",
         0,
         {1, 7, 8, 11}},
        // CR, LF and CR LF are line breaks, and no search starts inside a CR LF.
        {"(?m)^", "a\rb\nc\r\nd", 0, {0, 0, 2, 2, 4, 4, 7, 7}},
        {"(?m)$", "x\r\ny", 0, {1, 1, 4, 4}},
        {"(?m)^.", "ab\r\ncd", 0, {0, 1, 4, 5}},
        // Lookbehind sees the text before start.
        {"(?<=a)b", "ab", 1, {1, 2}},
        // \K may put PCRE's start before the search start or after the end: the list stays
        // ordered and inside the range.
        {"(?<=\\Ka)b", "abab", 1, {1, 2, 2, 4}},
        {"a(?=b\\K)", "ab", 0, {2, 2}},
        // \C takes one byte even of a longer character; the match still ends at a boundary.
        {"\\C", "a\xC3\xA9\xE2\x82\xAC", 0, {0, 1, 1, 3, 3, 6}},
    };
    // In the \K row on "abab" from 1, the first match would start at 0 and is listed from 1; the
    // second starts at 2, where its search began, and stays 2 to 4. In the \C row, the byte taken
    // at 1 would end at 2, inside a two-byte character, so the end moves to 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.subject);
        const Listed listed = findAll(c.pattern, c.subject, c.start);
        EXPECT_TRUE(listed.ok);
        EXPECT_EQ(listed.pairs, c.pairs);
        // A search that is not stopped ends at the subject's length, even when it found nothing.
        EXPECT_EQ(listed.position, int32_t(c.subject.size()));
        EXPECT_EQ(countAll(c.pattern, c.subject, c.start), int32_t(c.pairs.size() / 2));
    }
}

namespace {

// The context is the address of the caller's call counter. The first call raises it to 1 and
// answers 1 to go on; the second raises it to 2 and answers 0 to stop.
RmBool stopOnSecondCall(intptr_t context, int32_t) {
    return ++*reinterpret_cast<int*>(context) < 2 ? 1 : 0;
}

} // namespace

TEST(PcreExtensions, StopThroughTheCallbackKeepsWhatWasFound) {
    YieldMaxScope every(2);
    int calls = 0;
    // With a call every 2 matches, the stop on the second call comes after 4 matches, at offset 4
    // of 10. A stop is still a success, so the list is kept.
    const Listed listed =
        findAll("a", "aaaaaaaaaa", 0, reinterpret_cast<intptr_t>(&calls), &stopOnSecondCall);
    EXPECT_TRUE(listed.ok);
    EXPECT_EQ(listed.pairs, (std::vector<int32_t>{0, 1, 1, 2, 2, 3, 3, 4}));
    EXPECT_EQ(listed.position, 4);
    EXPECT_EQ(calls, 2);

    // The counter must start again at 0. Left at 2, the next call would raise it to 3 and stop the
    // count after only 2 matches.
    calls = 0;
    EXPECT_EQ(countAll("a", "aaaaaaaaaa", 0, reinterpret_cast<intptr_t>(&calls), &stopOnSecondCall),
              4);
}

TEST(PcreExtensions, MatchLimitEndsTheSearchWithAnError) {
    EXPECT_EQ(countAll("(a+)+$", kCatastrophicText), PCRE_ERROR_MATCHLIMIT);
    // The leading "b" is found before the next search hits the limit. An error discards that
    // match, unlike a stop, which would keep it.
    const Listed listed = findAll("b|(a+)+$", "b" + kCatastrophicText);
    EXPECT_FALSE(listed.ok);
    EXPECT_TRUE(listed.pairs.empty());
    EXPECT_EQ(listed.position, PCRE_ERROR_MATCHLIMIT);
}

TEST(PcreExtensions, MissingOrShortOutputsAreRefused) {
    const auto compiled = compile("a");
    const pcre_extra extra = compiled->matchExtra();
    const std::string subject = "banana";
    const int32_t length = int32_t(subject.size());
    // The -7 values show that a vector refused for its size is not written to.
    int small[2] = {-7, -7};
    const struct {
        const char* what;
        int* ovector;
        int32_t ovecsize;
        // A null vector is reported before its size is looked at, so null with size 0 gives
        // PCRE_ERROR_NULL. Two ints have room for the offsets but not for the third value PCRE
        // needs as work space.
        int fault;
    } vectors[] = {
        {"no vector", nullptr, 300, PCRE_ERROR_NULL},
        {"no vector and no size", nullptr, 0, PCRE_ERROR_NULL},
        {"empty", small, 0, PCRE_ERROR_BADCOUNT},
        {"one pair, no work space", small, 2, PCRE_ERROR_BADCOUNT},
        {"negative size", small, -3, PCRE_ERROR_BADCOUNT},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.what);
        EXPECT_EQ(pcre_count_all(compiled->code(), &extra, subject.data(), length, 0,
                                 PCRE_NO_UTF8_CHECK, v.ovector, v.ovecsize, 0, nullptr),
                  v.fault);
        RmHandle list = nullptr;
        int32_t count = -1, position = 0;
        EXPECT_EQ(pcre_find_all(compiled->code(), &extra, subject.data(), length, 0,
                                PCRE_NO_UTF8_CHECK, v.ovector, v.ovecsize, &list, &count, &position,
                                0, nullptr),
                  0);
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(count, 0);
        // The listing call answers just 0, so the reason for the refusal arrives through the
        // position.
        EXPECT_EQ(position, v.fault);
        EXPECT_EQ(small[0], -7);
        EXPECT_EQ(small[1], -7);
    }

    // Outputs that cannot be written: refused, nothing written.
    int ovector[3];
    RmHandle list = nullptr;
    int32_t count = -1, position = -1;
    // Each of the three calls lacks a different output pointer. That is checked before anything is
    // reset, so the outputs that were supplied also keep their values, and the count stays -1
    // instead of becoming 0.
    EXPECT_EQ(pcre_find_all(compiled->code(), &extra, subject.data(), length, 0, PCRE_NO_UTF8_CHECK,
                            ovector, 3, nullptr, &count, &position, 0, nullptr),
              0);
    EXPECT_EQ(pcre_find_all(compiled->code(), &extra, subject.data(), length, 0, PCRE_NO_UTF8_CHECK,
                            ovector, 3, &list, nullptr, &position, 0, nullptr),
              0);
    EXPECT_EQ(pcre_find_all(compiled->code(), &extra, subject.data(), length, 0, PCRE_NO_UTF8_CHECK,
                            ovector, 3, &list, &count, nullptr, 0, nullptr),
              0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(position, -1);

    // The smallest vector that will do finds every match.
    EXPECT_EQ(pcre_count_all(compiled->code(), &extra, subject.data(), length, 0,
                             PCRE_NO_UTF8_CHECK, ovector, 3, 0, nullptr),
              3);
}
