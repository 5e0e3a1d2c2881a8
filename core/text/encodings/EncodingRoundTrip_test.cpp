// Every named encoding either carries a text of its repertoire through a file opened and saved
// again, byte for byte, or is offered nowhere: the file's bytes are read into the text, and
// saving that text writes the same bytes. The bytes are those the encodings' published tables
// give (as Python's and Perl's codecs of the same code pages give them).
#include "core/text/TextTestSupport.h"
#include "core/text/encodings/EncodingDisplayName.h"
#include "core/text/encodings/EncodingServer.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/TextBlockStreamUniversals.h"

#include <QTemporaryDir>

#include <algorithm>
#include <set>
#include <sstream>

namespace TB = TextBlockStreamUniversals;

namespace {

struct Case {
    const char* name;
    const char* text;
    // The file's bytes in hex; nullptr where they depend on the system or the byte order.
    const char* bytes;
};

constexpr Case kServed[] = {
    {"ASCII", "Hello, world ~", "48 65 6C 6C 6F 2C 20 77 6F 72 6C 64 20 7E"},
    {"DOSArabic", "٣٤٥ ﺑ", "B3 B4 B5 20 C8"},
    {"DOSBalticRim", "Ąčęėįšųūž", "B5 D1 D2 D3 D4 D5 D6 D7 D8"},
    {"DOSCanadianFrench", "Ça été à l'île", "80 61 20 82 74 82 20 85 20 6C 27 8C 6C 65"},
    {"DOSChineseSimplif", "中文简体", "D6 D0 CE C4 BC F2 CC E5"},
    {"DOSChineseTrad", "中文繁體", "A4 A4 A4 E5 C1 63 C5 E9"},
    {"DOSCyrillic", "Привет", "DD E1 B7 EB A8 E5"},
    {"DOSGreek", "Καλημέρα", "89 98 A2 9E A3 E2 A8 98"},
    {"DOSGreek1", "ΑΒΓ αβγ", "A4 A5 A6 20 D6 D7 D8"},
    {"DOSGreek2", "Καλημέρα", "B5 D6 E5 E1 E6 9D EB D6"},
    {"DOSHebrew", "שלום", "99 8C 85 8D"},
    {"DOSIcelandic", "Þórður Æ", "8D A2 72 8C 75 72 20 92"},
    {"DOSJapanese", "日本語のテキスト", "93 FA 96 7B 8C EA 82 CC 83 65 83 4C 83 58 83 67"},
    {"DOSKorean", "한국어", "C7 D1 B1 B9 BE EE"},
    {"DOSLatin1", "Straße ÄÖÜ ñ", "53 74 72 61 E1 65 20 8E 99 9A 20 A4"},
    {"DOSLatin2", "Łódź Černý", "9D A2 64 AB 20 AC 65 72 6E EC"},
    {"DOSLatinUS", "Ç ü é ½ ░", "80 20 81 20 82 20 AB 20 B0"},
    {"DOSNordic", "Æøå ñ", "92 9B 86 20 A4"},
    {"DOSPortuguese", "São Ação", "53 84 6F 20 41 87 84 6F"},
    {"DOSRussian", "Привет мир", "8F E0 A8 A2 A5 E2 20 AC A8 E0"},
    {"DOSThai", "ภาษาไทย", "C0 D2 C9 D2 E4 B7 C2"},
    {"DOSTurkish", "Işık ğüşöç", "49 9F 8D 6B 20 A7 81 9F 94 87"},
    {"ISOLatin1", "Straße café ñ", "53 74 72 61 DF 65 20 63 61 66 E9 20 F1"},
    {"ISO-8859-1", "Straße café ñ", "53 74 72 61 DF 65 20 63 61 66 E9 20 F1"},
    {"ISOLatin2", "Łódź Černý", "A3 F3 64 BC 20 C8 65 72 6E FD"},
    {"ISOLatin3", "Ħ ĝ ŝ ż", "A1 20 F8 20 FE 20 BF"},
    {"ISOLatin4", "Ā ē ī ķ", "C0 20 BA 20 EF 20 F3"},
    {"ISOLatin5", "Işık ğ", "49 FE FD 6B 20 F0"},
    {"ISOLatin6", "Ŋ ŧ ā", "AF 20 BB 20 E0"},
    {"ISOLatin7", "Ąčė ’", "C0 E8 EB 20 FF"},
    {"ISOLatin8", "Ŵ ŷ ḃ", "D0 20 FE 20 A2"},
    {"ISOLatin9", "€ œ Š", "A4 20 BD 20 A6"},
    {"ISOLatinArabic", "مرحبا", "E5 D1 CD C8 C7"},
    {"ISOLatinCyrillic", "Привет", "BF E0 D8 D2 D5 E2"},
    {"ISOLatinGreek", "Καλημέρα", "CA E1 EB E7 EC DD F1 E1"},
    {"ISOLatinHebrew", "שלום", "F9 EC E5 ED"},
    {"KOI8_R", "Привет", "F0 D2 C9 D7 C5 D4"},
    {"MacArabic", "مرحبا ١٢٣", "E5 D1 CD C8 C7 20 B1 B2 B3"},
    {"MacCentralEurRoman", "Łódź Černý", "FC 97 64 90 20 89 65 72 6E F9"},
    {"MacChineseSimp", "中文简体", "D6 D0 CE C4 BC F2 CC E5"},
    {"MacChineseTrad", "中文繁體", "A4 A4 A4 E5 C1 63 C5 E9"},
    {"MacCroatian", "Čćđšž", "C8 E6 F0 B9 BE"},
    {"MacCyrillic", "Привет", "8F F0 E8 E2 E5 F2"},
    {"MacDingbats", "✓✔✈", "33 34 28"},
    {"MacGreek", "Καλημέρα", "BA E1 EC E8 ED DB F2 E1"},
    {"MacHebrew", "שלום", "F9 EC E5 ED"},
    {"MacIcelandic", "Þórður Æ", "DE 97 72 DD 75 72 20 AE"},
    {"MacJapanese", "日本語のテキスト", "93 FA 96 7B 8C EA 82 CC 83 65 83 4C 83 58 83 67"},
    {"MacKorean", "한국어", "C7 D1 B1 B9 BE EE"},
    {"MacRoman", "café ™ ƒ", "63 61 66 8E 20 AA 20 C4"},
    {"MacRomanian", "ĂăÂâÎî", "AE BE E5 89 EB 94"},
    {"MacSymbol", "αβγ∑", "61 62 67 E5"},
    {"MacThai", "ภาษาไทย", "C0 D2 C9 D2 E4 B7 C2"},
    {"MacTurkish", "Işık ğ", "49 DF DD 6B 20 DB"},
    {"ShiftJIS", "日本語", "93 FA 96 7B 8C EA"},
    {"SystemDefault", "plain", nullptr},
    {"UTF16", "Mixed 中 😀", nullptr},
    {"UTF8", "Mixed 中 😀", "4D 69 78 65 64 20 E4 B8 AD 20 F0 9F 98 80"},
    {"WindowsANSI", "€ café", "80 20 63 61 66 E9"},
    {"WindowsArabic", "مرحبا", "E3 D1 CD C8 C7"},
    {"WindowsBalticRim", "Ąčė", "C0 E8 EB"},
    {"WindowsCyrillic", "Привет", "CF F0 E8 E2 E5 F2"},
    {"WindowsGreek", "Καλημέρα", "CA E1 EB E7 EC DD F1 E1"},
    {"WindowsHebrew", "שלום", "F9 EC E5 ED"},
    {"WindowsKoreanJohab", "한국어 \\", "D0 65 8A 82 B4 E1 20 5C"},
    {"WindowsLatin1", "€ café", "80 20 63 61 66 E9"},
    {"WindowsLatin2", "Łódź Černý", "A3 F3 64 9F 20 C8 65 72 6E FD"},
    {"WindowsLatin5", "Işık ğ", "49 FE FD 6B 20 F0"},
    {"WindowsVietnamese", "Vi\u00EA\u0323t", "56 69 EA F2 74"},
};

// The Mac OS script encodings for which this system has no converter and no published table.
constexpr const char* kUnserved[] = {
    "MacArmenian",  "MacBengali", "MacBurmese",   "MacCeltic",    "MacDevanagari", "MacEthiopic",
    "MacExtArabic", "MacGaelic",  "MacGeorgian",  "MacGujarati",  "MacGurmukhi",   "MacKannada",
    "MacKhmer",     "MacLaotian", "MacMalayalam", "MacMongolian", "MacOriya",      "MacRomanLatin1",
    "MacSinhalese", "MacTamil",   "MacTelugu",    "MacTibetan",   "MacVietnamese",
};

std::string fromHex(const char* hex) {
    std::string bytes;
    std::istringstream in(hex);
    for (std::string pair; in >> pair;)
        bytes += char(std::stoi(pair, nullptr, 16));
    return bytes;
}

class EncodingRoundTrip : public ::testing::Test {
protected:
    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(folder.path().toStdString()) / name;
    }

    // The text the file reads as, after its bytes are written; fails the case on a failure or
    // a replacement.
    std::string open(const std::string& bytes, const TextEncoding& encoding) {
        writeFile(path("opened"), bytes);
        int32_t replaced = -1;
        const auto loaded = TB::LoadTextBlock(path("opened"), encoding, nullptr, replaced);
        EXPECT_EQ(failureText(loaded), "");
        EXPECT_EQ(replaced, 0);
        if (!loaded)
            return {};
        return loaded.Value->GetText(0, loaded.Value->GetSize());
    }

    // The bytes that saving the text writes over an existing file.
    std::string save(const std::string& text, const TextEncoding& encoding) {
        writeFile(path("saved"), "old");
        osMemoryBlock block;
        block.PutText(text, 0);
        EXPECT_EQ(failureText(TB::SaveTextBlock(path("saved"), block, encoding, nullptr)), "");
        return readFile(path("saved"));
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(EncodingRoundTrip, EveryServedEncodingOpensAndSavesItsFileUnchanged) {
    for (const Case& c : kServed) {
        SCOPED_TRACE(c.name);
        const auto encoding = EncodingServer::GetEncodingByName(c.name);
        ASSERT_TRUE(encoding && !encoding->Converter.empty());
        const std::string bytes = c.bytes ? fromHex(c.bytes) : save(c.text, *encoding);
        EXPECT_EQ(open(bytes, *encoding), c.text);
        EXPECT_EQ(save(c.text, *encoding), bytes);
    }
}

// Each of the 92 names is served, or is unserved and offered nowhere (while a stored name still
// finds its encoding, whose conversion fails with a clear message).
TEST_F(EncodingRoundTrip, EveryNameIsServedOrLeftOutOfTheOfferedNames) {
    std::set<std::string> listed;
    for (const Case& c : kServed)
        listed.insert(c.name);
    for (const char* name : kUnserved)
        EXPECT_TRUE(listed.insert(name).second) << name;
    const auto names = EncodingServer::GetEncodingNames();
    EXPECT_EQ(listed, std::set<std::string>(names.begin(), names.end()));

    std::vector<std::string> served;
    std::ranges::copy_if(names, std::back_inserter(served), [](const std::string& name) {
        return std::ranges::none_of(kUnserved, [&](const char* u) { return name == u; });
    });
    EXPECT_EQ(EncodingServer::GetServedEncodingNames(), served);

    for (const char* name : kUnserved) {
        const auto encoding = EncodingServer::GetEncodingByName(name);
        ASSERT_TRUE(encoding) << name;
        writeFile(path("unserved"), "text");
        int32_t replaced = 0;
        EXPECT_EQ(failureText(TB::LoadTextBlock(path("unserved"), *encoding, nullptr, replaced)),
                  std::string("3 The encoding \"") + EncodingDisplayName(name) +
                      "\" cannot be converted on this system.");
        EXPECT_EQ(readFile(path("unserved")), "text");
    }
}

// The tables of the program read a character cut off at the end of the file, bytes that stand
// for nothing and a lead byte before a byte that cannot follow it as replacements, each counted;
// the right-to-left twins of ASCII punctuation in Apple's Arabic and Hebrew read as those
// characters, ASCII as ASCII, and control characters as themselves. A character the encoding lacks stops a save and leaves the old
// file.
TEST_F(EncodingRoundTrip, TablesReplaceWhatTheyCannotReadAndRefuseWhatTheyCannotWrite) {
    const struct {
        const char* name;
        const char* bytes;
        const char* text;
        int32_t replaced;
    } reads[] = {
        {"MacJapanese", "61 93", "a\uFFFD", 1},
        {"MacJapanese", "93 0A 62", "\uFFFD\nb", 1},
        {"MacKorean", "B0 A1 B0", "가\uFFFD", 1},
        {"WindowsKoreanJohab", "88 61 84", "가\uFFFD", 1},
        {"MacThai", "41 FC", "A\uFFFD", 1},
        {"MacSymbol", "80 61", "\uFFFDα", 1},
        {"MacArabic", "61 20 A0 28 A8 25", "a  ((%", 0},
        {"MacHebrew", "31 2C 32 3F AC", "1,2?,", 0},
        {"MacCroatian", "09 7F 0D 0A", "\t\x7F\r\n", 0},
        {"MacJapanese", "7F 1B", "\x7F\x1B", 0},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(std::string(r.name) + " " + r.bytes);
        writeFile(path("read"), fromHex(r.bytes));
        int32_t replaced = 0;
        const auto loaded = TB::LoadTextBlock(
            path("read"), *EncodingServer::GetEncodingByName(r.name), nullptr, replaced);
        ASSERT_TRUE(loaded) << failureText(loaded);
        EXPECT_EQ(loaded.Value->GetText(0, loaded.Value->GetSize()), r.text);
        EXPECT_EQ(replaced, r.replaced);
    }

    writeFile(path("kept"), "old bytes");
    osMemoryBlock block;
    block.PutText("日本 Ω", 0);
    EXPECT_EQ(failureText(TB::SaveTextBlock(
                  path("kept"), block, *EncodingServer::GetEncodingByName("MacHebrew"), nullptr)),
              "4 The character \"日\" (U+65E5) cannot be saved in the "
              "encoding \"Mac Hebrew\".");
    EXPECT_EQ(readFile(path("kept")), "old bytes");
}
