/*
 * Checks the case mask texts and the symbol mask built on them: presets, mask strings, copying,
 * setters and both stored layouts. The helpers flatten a mask into text pairs, so that two masks
 * compare by content and not by pair object, and build a version 1 element to read back. Several
 * cases first fill the mask with a known row, so that a table left alone can be told from one that
 * was replaced.
 */
#include "filters/model/cSymbolMask.h"

#include "common/Utf8Text.h"
#include "filters/model/CaseMask.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/model/StoredEncoding.h"
#include "filters/model/cPatternPart.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

Rows rows(const cSymbolMask& mask) {
    Rows out;
    for (const auto& pair : mask.GetLookupTable())
        out.emplace_back(pair->GetFind(), pair->GetReplace());
    return out;
}

std::string macRomanCharacters() {
    std::string codes;
    for (int i = 0; i < 256; ++i)
        codes += char(i);
    return StoredEncoding::MacRomanToUtf8(codes);
}

// AppendNode is given version 1 explicitly, since ToXmlStream writes only the current layout. The
// text then goes through ReadValue, so the version attribute picks the reader.
Variant readVersion1(const std::string& stored) {
    XmlStreamer writer({}, &TestFactories());
    XmlNode node = writer.AppendNode(writer.GetRoot(), "value", "symbol mask", 1);
    writer.AppendData(node, "symbolmask", stored);
    return ReadValue(writer.ToString());
}

} // namespace

TEST(CaseMask, HoldsTheSixtyOnePairsInCodePageOrder) {
    std::string lower, upper;
    Globals::GetCaseMask(lower, upper);
    const auto lowers = Utf8Text::Split(lower);
    const auto uppers = Utf8Text::Split(upper);
    ASSERT_EQ(lowers.size(), 61u);
    ASSERT_EQ(uppers.size(), 61u);
    EXPECT_EQ(uppers.front(), "A");
    EXPECT_EQ(lowers.front(), "a");
    // Positions 0 to 25 are the plain letters A to Z, so 29 falls among the accented ones.
    EXPECT_EQ(uppers[29], "\xC5\xB8");    // Ÿ
    EXPECT_EQ(lowers[29], "\xC3\xBF");    // ÿ
    EXPECT_EQ(uppers.back(), "\xCE\xA9"); // Ω, once, at the end
    // Ω takes two bytes in UTF-8. Its first occurrence lies two bytes before the end, so there is
    // no earlier one.
    EXPECT_EQ(upper.find("\xCE\xA9"), upper.size() - 2);
    EXPECT_EQ(upper.find("\xC3\x97"), std::string::npos); // ×
}

TEST(cSymbolMask, PresetsMapCapitalsAndSmallLettersBothWays) {
    cSymbolMask mask;
    mask.SetLowercase();
    auto table = rows(mask);
    ASSERT_GE(table.size(), 26u);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(table[size_t(i)],
                  std::make_pair(std::string(1, char('A' + i)), std::string(1, char('a' + i))));
    const auto has = [&](const char* find, const char* replace) {
        return std::find(table.begin(), table.end(),
                         std::make_pair(std::string(find), std::string(replace))) != table.end();
    };
    EXPECT_TRUE(has("\xC3\x89", "\xC3\xA9")); // É to é
    EXPECT_FALSE(has("\xC4\xB0", "i"));       // capital I with dot above stays
    mask.SetUppercase();
    // The second preset replaces the first instead of adding to it, so the table now starts with a
    // to A.
    table = rows(mask);
    EXPECT_EQ(table.front(), std::make_pair(std::string("a"), std::string("A")));
}

TEST(cSymbolMask, MaskStringsAndCharacterCounts) {
    cSymbolMask mask;
    // The texts start out filled, to show that an empty mask clears them.
    std::string find = "stale", replace = "stale";
    mask.GetAsMask(find, replace);
    EXPECT_EQ(find, "");
    EXPECT_EQ(replace, "");

    // The find text has four bytes but three characters, so it matches "xyz" only when characters
    // are counted.
    mask.SetAsMask("ab\xC3\xA9", "xyz");
    EXPECT_EQ(rows(mask), (Rows{{"a", "x"}, {"b", "y"}, {"\xC3\xA9", "z"}}));
    // Two characters against one: the call does nothing, and the three rows from before remain.
    mask.SetAsMask("ab", "x");
    EXPECT_EQ(rows(mask).size(), 3u);
    mask.GetAsMask(find, replace);
    EXPECT_EQ(find, "ab\xC3\xA9");
    EXPECT_EQ(replace, "xyz");
    mask.SetAsMask("", "");
    EXPECT_FALSE(mask.HasLookupTable());
}

TEST(cSymbolMask, CopyToAppendsCopiesAndCloneIsIndependent) {
    cSymbolMask source, target;
    source.SetAsMask("ab", "AB");
    target.SetAsMask("xyz", "XYZ");
    source.CopyTo(target);
    // The three rows of the target stay, and the two of the source follow them.
    EXPECT_EQ(rows(target).size(), 5u);
    const auto clone = source.Clone();
    EXPECT_EQ(rows(*clone), rows(source));
    // Shared pointers compare by address: the clone has equal texts in pair objects of its own.
    EXPECT_NE(clone->GetLookupTable()[0], source.GetLookupTable()[0]);
}

TEST(cSymbolMask, SettersTakeOnlyStringPairs) {
    cSymbolMask mask;
    auto pair = std::make_shared<cStringPair>();
    pair->Setup("a", "b");
    // The list overload skips the integer and the pattern part. The overload for list box items,
    // called next, throws on the same kind of object.
    mask.SetLookupTable(VariantList{int32_t(3), pair, std::make_shared<cPatternPart>()});
    EXPECT_EQ(mask.GetLookupTable(), (cSymbolMask::Pairs{pair}));
    EXPECT_THROW(mask.SetLookupTable(std::vector<std::shared_ptr<iObjectListBoxItem>>{
                     pair, std::make_shared<cPatternPart>()}),
                 RuntimeException);
    // The failing call had already cleared the table and stored the first item, so the pair found
    // here is the one it put back.
    EXPECT_EQ(mask.GetLookupTable(), (cSymbolMask::Pairs{pair}));
}

TEST(cSymbolMask, Version2RoundTrip) {
    auto mask = std::make_shared<cSymbolMask>();
    // An empty mask still writes its list element.
    EXPECT_NE(
        WriteValue(mask).find(R"(<value type="symbol mask" version="2"><lookuptable type="list" )"
                              R"(version="1" count="-1"/></value>)"),
        std::string::npos);
    mask->SetLowercase();
    const auto back = RoundTrip(mask).ObjectAs<cSymbolMask>();
    ASSERT_TRUE(back);
    EXPECT_EQ(rows(*back), rows(*mask));
}

TEST(cSymbolMask, VersionAttributeChoosesTheReader) {
    const char* pairs =
        R"(<lookuptable type="list"><item0 type="string pair"><find type="string">A</find>)"
        R"(<replace type="string">a</replace></item0></lookuptable>)";
    for (const auto& [version, read] : {std::pair<std::string, bool>{"", true},
                                        {R"( version="2")", true},
                                        {R"( version="3")", false}}) {
        XmlStreamer streamer(R"(<root><m type="symbol mask")" + version + ">" + pairs +
                                 "</m></root>",
                             &TestFactories());
        cSymbolMask mask;
        // The q row shows whether the reader ran: versions 2 and none replace it, version 3 leaves
        // it in place.
        mask.SetAsMask("q", "Q");
        // GetData reports success for version 3 too, so an unknown version can't be told from its
        // result.
        ASSERT_TRUE(streamer.GetData(streamer.GetRoot(), "m", mask));
        const Rows expected = read ? Rows{{"A", "a"}} : Rows{{"q", "Q"}};
        EXPECT_EQ(rows(mask), expected) << version;
    }
}

TEST(cSymbolMask, Version1ReaderTakesTheDifferencesFromMacRoman) {
    // A stored text equal to Mac Roman itself maps each character to itself, which leaves no rows.
    const auto same = readVersion1(macRomanCharacters()).ObjectAs<cSymbolMask>();
    ASSERT_TRUE(same);
    EXPECT_FALSE(same->HasLookupTable());

    std::string changed = macRomanCharacters();
    // The first 128 Mac Roman characters are ASCII and take one byte each in UTF-8, so byte 65 is
    // also character 65, the "A".
    changed[65] = 'a';
    const auto one = readVersion1(changed + "ignored after 256").ObjectAs<cSymbolMask>();
    ASSERT_TRUE(one);
    EXPECT_EQ(rows(*one), (Rows{{"A", "a"}}));
}

TEST(cSymbolMask, Version1ReaderRefusesAShortMask) {
    XmlStreamer writer({}, &TestFactories());
    XmlNode node = writer.AppendNode(writer.GetRoot(), "m", "symbol mask", 1);
    // One character short of the 256 that the version 1 reader needs.
    writer.AppendData(node, "symbolmask", std::string(255, 'x'));
    cSymbolMask mask;
    mask.SetAsMask("q", "Q");
    EXPECT_THROW(writer.GetData(writer.GetRoot(), "m", mask), RuntimeException);
    // The error comes before the table is touched, so the q row is still there.
    EXPECT_EQ(rows(mask).size(), 1u);
}
