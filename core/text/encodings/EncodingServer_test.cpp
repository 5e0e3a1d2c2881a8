/*
 * Checks the encoding table through EncodingServer's public functions: the fixed order of the
 * names, their pairing with converters that open, the lookup by table name, IANA alias or
 * superset, and the equality of encodings. Converters are really opened, through
 * ProgramConverters, so the results also depend on the ICU linked in. The last test changes LC_ALL
 * for the whole process and puts it back afterwards.
 */
#include "core/text/encodings/EncodingServer.h"

#include "core/text/encodings/ProgramConverters.h"

#include <unicode/ucnv.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

TEST(EncodingServer, NamesInTableOrder) {
    const auto names = EncodingServer::GetEncodingNames();
    ASSERT_EQ(names.size(), 92u);
    EXPECT_EQ(names.front(), "ASCII");
    EXPECT_EQ(names.back(), "WindowsVietnamese");
    EXPECT_EQ(names[80], "UTF8");
    // Alphabetical without regard to case, except that "ISO-8859-1" follows "ISOLatin1".
    EXPECT_EQ(names[22], "ISOLatin1");
    EXPECT_EQ(names[23], "ISO-8859-1");
    auto others = names;
    // With the one name out of order gone, strict less-than between neighbours also rules out
    // names that differ only in case, which the lookup could not tell apart.
    others.erase(others.begin() + 23);
    for (size_t i = 1; i < others.size(); ++i)
        EXPECT_LT(lower(others[i - 1]), lower(others[i])) << others[i];
}

// Every converter named opens, ICU's own and the program's tables alike; the encodings without
// one are Mac OS script encodings (EncodingRoundTrip_test lists them).
TEST(EncodingServer, EncodingsPairWithNamesAndTheirConvertersOpen) {
    // The element already there shows that names are appended, so encodings[i] belongs to names[i
    // + 1].
    std::vector<std::string> names{"kept"};
    std::vector<TextEncoding> encodings;
    EncodingServer::GetEncodings(names, encodings);
    ASSERT_EQ(names.size(), 93u);
    ASSERT_EQ(encodings.size(), 92u);
    int withoutConverter = 0;
    for (size_t i = 0; i < encodings.size(); ++i) {
        EXPECT_EQ(encodings[i].Name, names[i + 1]);
        if (encodings[i].Converter.empty()) {
            ++withoutConverter;
            EXPECT_EQ(names[i + 1].substr(0, 3), "Mac");
            continue;
        }
        UErrorCode error = U_ZERO_ERROR;
        UConverter* converter = ProgramConverters::Open(encodings[i].Converter.c_str(), &error);
        EXPECT_TRUE(U_SUCCESS(error)) << names[i + 1] << " " << u_errorName(error);
        ucnv_close(converter);
    }
    // SystemDefault has no converter in the table either, but it takes the locale's or UTF-8 and
    // so is not counted.
    EXPECT_EQ(withoutConverter, 23);
}

// Table names are tried first, then IANA aliases, then supersets: "iso-8859-1" matches a table
// name, while "latin1" is spelled like no entry and gets ISOLatin1, the first with that converter.
TEST(EncodingServer, LookupByTableNameOrIanaAlias) {
    struct Case {
        const char* asked;
        const char* found; // nullptr: none
    } cases[] = {
        {"UTF8", "UTF8"},
        {"utf8", "UTF8"},
        {"UTF-8", "UTF8"},
        {"ISOLatin1", "ISOLatin1"},
        {"iso-8859-1", "ISO-8859-1"},
        {"latin1", "ISOLatin1"},
        {"windows-1252", "WindowsANSI"},
        {"cp1252", nullptr}, // an ICU alias, but not an IANA one
        {"Shift_JIS", "ShiftJIS"},
        {"shift_jis", "ShiftJIS"},
        {"KOI8-R", "KOI8_R"},
        {"macintosh", "MacRoman"},
        {"MacArmenian", "MacArmenian"},
        {"koi8-u", nullptr},
        {"vorlane-MacJapanese", nullptr}, // a converter of the program's, not a character set
        // Character sets that an entry serves through a superset.
        {"gb2312", "DOSChineseSimplif"},
        {"GB2312", "DOSChineseSimplif"},
        {"csGB2312", "DOSChineseSimplif"},
        {"euc-kr", "DOSKorean"},
        {"csEUCKR", "DOSKorean"},
        {"ks_c_5601-1987", "DOSKorean"},
        {"windows-874", "DOSThai"},
        {"", nullptr},
        {"no such encoding", nullptr},
    };
    for (const auto& c : cases) {
        const auto encoding = EncodingServer::GetEncodingByName(c.asked);
        if (!c.found) {
            EXPECT_FALSE(encoding) << c.asked;
            continue;
        }
        ASSERT_TRUE(encoding) << c.asked;
        EXPECT_EQ(encoding->Name, c.found) << c.asked;
    }
}

TEST(EncodingServer, SameEncodingUnderTwoNames) {
    const auto get = [](const char* name) { return *EncodingServer::GetEncodingByName(name); };
    EXPECT_EQ(get("ISO-8859-1"), get("ISOLatin1"));
    EXPECT_EQ(get("WindowsANSI"), get("WindowsLatin1"));
    // Neither has a converter, so the names decide.
    EXPECT_FALSE(get("MacArmenian") == get("MacCeltic"));
    EXPECT_FALSE(get("MacJapanese") == get("ShiftJIS"));
    EXPECT_FALSE(get("UTF8") == get("UTF16"));
}

TEST(EncodingServer, SystemDefaultIsTheLocaleCodesetAndCCountsAsUtf8) {
    const char* saved = std::getenv("LC_ALL");
    // A copy, because setenv may invalidate the string that getenv returned.
    const std::string restore = saved ? saved : "";
    // C and POSIX report an ASCII codeset, and a locale that is not installed cannot be opened;
    // both paths end in UTF-8.
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "xx_NOT.INSTALLED"}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_TRUE(EncodingServer::GetEncodingByName("SystemDefault")->IsUtf8()) << locale;
    }
    if (saved)
        setenv("LC_ALL", restore.c_str(), 1);
    else
        unsetenv("LC_ALL");
}
