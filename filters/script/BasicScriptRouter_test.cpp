/*
 * Checks both functions against small tables of texts, with the text printed on failure. The
 * tables pair well-formed input with the near misses that must be left alone or refused.
 */
#include "filters/script/BasicScriptRouter.h"

#include <gtest/gtest.h>

namespace {

TEST(BasicScriptRouter, DecodeQuotedPrintable) {
    // The cases cover upper and lower case codes, soft breaks with CR LF and with LF alone, and an
    // "=" that starts neither: "=ZZ" has no hexadecimal digits, "=4" has one too few, and the last
    // "=" has nothing behind it.
    const std::pair<const char*, const char*> cases[] = {{"caf=C3=A9", "caf\xC3\xA9"},
                                                         {"a=3db", "a=b"},
                                                         {"soft=\r\nbreak", "softbreak"},
                                                         {"soft=\nbreak", "softbreak"},
                                                         {"=ZZ and =", "=ZZ and ="},
                                                         {"=4", "=4"},
                                                         {"", ""}};
    for (const auto& [text, decoded] : cases)
        EXPECT_EQ(BasicScriptRouter::mDecodeQuotedPrintable(text), decoded) << text;
}

TEST(BasicScriptRouter, IsNumeric) {
    for (const char* text : {"0", "-12", "+3.5", ".5", "5.", " 1e10 ", "2E-3"})
        EXPECT_TRUE(BasicScriptRouter::mIsNumeric(text)) << text;
    for (const char* text : {"", " ", "-", ".", "1e", "1.2.3", "12a", "0x10", "1 2"})
        EXPECT_FALSE(BasicScriptRouter::mIsNumeric(text)) << text;
}

} // namespace
