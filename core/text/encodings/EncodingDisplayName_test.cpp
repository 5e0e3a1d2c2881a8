/*
 * Checks the names shown to users, both for chosen samples of each spelling rule and for the whole
 * encoding table, where two names must not become the same.
 */
#include "core/text/encodings/EncodingDisplayName.h"

#include "core/text/encodings/EncodingServer.h"

#include <gtest/gtest.h>

#include <set>

// "DOSGreek2" is cut before the G, a capital after capitals with a small letter next, and before
// the digit. "ISO-8859-1" has a hyphen and stays whole.
TEST(EncodingDisplayName, ReadsAsUsersKnowTheEncodings) {
    const std::pair<const char*, const char*> cases[] = {
        {"SystemDefault", "System Default"},
        {"UTF8", "UTF-8"},
        {"UTF16", "UTF-16"},
        {"ASCII", "ASCII"},
        {"ISO-8859-1", "ISO-8859-1"},
        {"ISOLatin1", "ISO Latin 1"},
        {"DOSArabic", "DOS Arabic"},
        {"DOSGreek2", "DOS Greek 2"},
        {"DOSChineseSimplif", "DOS Chinese Simplified"},
        {"MacCentralEurRoman", "Mac Central European Roman"},
        {"MacRomanLatin1", "Mac Roman Latin 1"},
        {"WindowsLatin1", "Windows Latin 1"},
        {"WindowsANSI", "Windows ANSI"},
        {"KOI8_R", "KOI8-R"},
        {"ShiftJIS", "Shift JIS"},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(EncodingDisplayName(name), shown) << name;
}

TEST(EncodingDisplayName, NoTwoEncodingsOfTheTableLookAlike) {
    std::set<std::string> shown;
    // insert reports false for a name already in the set, so the message gives the later of two
    // clashing encodings.
    for (const std::string& name : EncodingServer::GetEncodingNames())
        EXPECT_TRUE(shown.insert(EncodingDisplayName(name)).second) << name;
}
