/*
 * Checks the settings the filter keeps rather than what it does to text: defaults, setters that
 * overwrite other settings, cloning and the way through XML. filterWithEverything supplies the
 * clone and XML tests with a filled-in filter. rowsOf turns a mask into plain strings, so two
 * masks can be compared by content while their pointers are compared for identity.
 */
#include "filters/text/cQNFReplaceText.h"

#include "filters/text/TextFilterTestSupport.h"
#include "filters/text/WordBreaks.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::pair<std::string, std::string>> rowsOf(const cSymbolMask& mask) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& pair : mask.GetLookupTable())
        rows.emplace_back(pair->GetFind(), pair->GetReplace());
    return rows;
}

std::shared_ptr<cQNFReplaceText> filterWithEverything() {
    auto filter = std::make_shared<cQNFReplaceText>();
    filter->SetName("Swap");
    filter->SetFindString("a\\*b*");
    filter->SetReplaceString("\xC3\xA9*");
    // This turns EndBreak on and NotBreak off, so both are set after it. NotBreak on and EndBreak
    // off beside a filled break table is a mix SetWholeWord cannot leave behind, so a copy that
    // derived the flags from the table would be noticed.
    filter->SetWholeWord(true);
    filter->SetNotBreak(true);
    filter->SetEndBreak(false);
    filter->GetSymbolMask()->SetAsMask("AB\xC3\x89", "ab\xC3\xA9");
    return filter;
}

} // namespace

TEST(cQNFReplaceText, NewFilterDefaults) {
    cQNFReplaceText filter;
    EXPECT_EQ(filter.GetFindString(), "");
    EXPECT_EQ(filter.GetReplaceString(), "");
    EXPECT_EQ(filter.GetBreakTable(), "");
    ASSERT_TRUE(filter.GetSymbolMask());
    EXPECT_FALSE(filter.GetSymbolMask()->HasLookupTable());
    EXPECT_FALSE(filter.GetEndBreak() || filter.GetNotBreak());
    EXPECT_EQ(filter.GetCategory(), "Misc");
    EXPECT_EQ(filter.GetUserType(), "Replace Text");
    EXPECT_EQ(filter.GetXmlType(), "replace text filter");
    EXPECT_EQ(filter.GetXmlVersion(), 1);
    EXPECT_TRUE(filter.CanFilter() && filter.CanCount() && filter.CanSearch() &&
                filter.CanExtract() && filter.IsEditable() && filter.IsPublicFilter());
    filter.SetName("Tidy");
    EXPECT_EQ(filter.GetProgressMessage(), "Processing Replace Text Filter: Tidy");
}

// Either setting installs a new mask and leaves the old one as it was, so a holder of an earlier
// mask keeps its rows.
TEST(cQNFReplaceText, CaseSensitivityReplacesTheMask) {
    cQNFReplaceText filter;
    const auto before = filter.GetSymbolMask();
    filter.SetIsCaseSensitive(false);
    const auto lower = filter.GetSymbolMask();
    ASSERT_NE(lower, before);
    EXPECT_FALSE(before->HasLookupTable());
    const auto rows = rowsOf(*lower);
    // Two rows are looked for, one ASCII and one two-byte; the rest of the table is not fixed
    // here.
    EXPECT_NE(std::find(rows.begin(), rows.end(), std::pair<std::string, std::string>("A", "a")),
              rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        std::pair<std::string, std::string>("\xC3\x89", "\xC3\xA9")),
              rows.end());

    filter.SetIsCaseSensitive(true);
    EXPECT_NE(filter.GetSymbolMask(), lower);
    EXPECT_FALSE(filter.GetSymbolMask()->HasLookupTable());
    EXPECT_EQ(rowsOf(*lower), rows);
}

TEST(cQNFReplaceText, WholeWordSetsTheBreakTable) {
    cQNFReplaceText filter;
    filter.SetNotBreak(true);
    filter.SetWholeWord(true);
    const std::string& table = filter.GetBreakTable();
    // The 31 control characters with codes 1 to 31 and the six characters of " ,.?;:" make 37.
    // There is no zero byte, so code 9 sits at index 8 and the space at index 31.
    ASSERT_EQ(table.size(), 37u);
    for (int code = 1; code < 32; ++code)
        EXPECT_EQ(table[code - 1], char(code)) << code;
    EXPECT_EQ(table.substr(31), " ,.?;:");
    EXPECT_EQ(table, kWordBreakCharacters);
    EXPECT_TRUE(filter.GetEndBreak());
    EXPECT_FALSE(filter.GetNotBreak());

    // Switching off is not the reverse of switching on: it empties the table but leaves EndBreak
    // on, where a new filter has it off, and it drops NotBreak again.
    filter.SetNotBreak(true);
    filter.SetWholeWord(false);
    EXPECT_EQ(filter.GetBreakTable(), "");
    EXPECT_TRUE(filter.GetEndBreak());
    EXPECT_FALSE(filter.GetNotBreak());
}

TEST(cQNFReplaceText, CloneCopiesDeeply) {
    const auto filter = filterWithEverything();
    const auto clone = std::dynamic_pointer_cast<cQNFReplaceText>(filter->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetName(), "Swap");
    EXPECT_EQ(clone->GetFindString(), filter->GetFindString());
    EXPECT_EQ(clone->GetReplaceString(), filter->GetReplaceString());
    EXPECT_EQ(clone->GetBreakTable(), filter->GetBreakTable());
    EXPECT_EQ(clone->GetEndBreak(), filter->GetEndBreak());
    EXPECT_EQ(clone->GetNotBreak(), filter->GetNotBreak());
    ASSERT_NE(clone->GetSymbolMask(), filter->GetSymbolMask());
    EXPECT_EQ(rowsOf(*clone->GetSymbolMask()), rowsOf(*filter->GetSymbolMask()));
    // Changing a row of the clone shows whether the rows themselves were copied; a new mask
    // sharing the same row objects would pass the checks above.
    clone->GetSymbolMask()->GetLookupTable()[0]->SetReplace("z");
    EXPECT_EQ(rowsOf(*filter->GetSymbolMask())[0].second, "a");

    // Having no mask is a state of its own, which the clone has to keep.
    filter->SetSymbolMask(nullptr);
    const auto withoutMask = std::dynamic_pointer_cast<cQNFReplaceText>(filter->Clone());
    ASSERT_TRUE(withoutMask);
    EXPECT_EQ(withoutMask->GetSymbolMask(), nullptr);
    EXPECT_EQ(withoutMask->GetFindString(), filter->GetFindString());
}

TEST(cQNFReplaceText, XmlRoundTripKeepsEverySetting) {
    const auto filter = filterWithEverything();
    const std::string written = WriteValue(filter);
    std::vector<size_t> positions;
    for (const char* name :
         {"<editprotected ", "<breaktable ", "<symbolmask type=\"symbol mask\" version=\"2\"",
          "<findstring ", "<replacestring ", "<endbreak ", "<notinbreaklist "})
        positions.push_back(written.find(name));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << written;
    // The order check alone can overlook an absent last element, because npos is the largest
    // size_t and still sorts at the end.
    EXPECT_EQ(std::count(positions.begin(), positions.end(), std::string::npos), 0) << written;

    const auto back = xmlRoundTrip(filter);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetName(), "Swap");
    EXPECT_EQ(back->GetFindString(), "a\\*b*");
    EXPECT_EQ(back->GetReplaceString(), "\xC3\xA9*");
    EXPECT_EQ(back->GetBreakTable(), kWordBreakCharacters);
    EXPECT_FALSE(back->GetEndBreak());
    EXPECT_TRUE(back->GetNotBreak());
    EXPECT_EQ(rowsOf(*back->GetSymbolMask()), rowsOf(*filter->GetSymbolMask()));
}

TEST(cQNFReplaceText, ReadingSkipsMistypedChildren) {
    useTextFilterTypes();
    // Children of the wrong type leave the defaults in place: the mask has no table, EndBreak
    // stays false although its string decodes to 1, and the integer 5 does not become a find
    // string. Capitals in ReplaceString and in the type name do not matter, and eA== decodes to x.
    const auto back = ReadValue(R"(<root><value type="Replace Text Filter" version="1">)"
                                R"(<symbolmask type="string pair" version="1"/>)"
                                R"(<endbreak type="base64string">MQ==</endbreak>)"
                                R"(<notinbreaklist type="boolean">true</notinbreaklist>)"
                                R"(<findstring type="integer">5</findstring>)"
                                R"(<ReplaceString type="base64string">eA==</ReplaceString>)"
                                R"(</value></root>)")
                          .ObjectAs<cQNFReplaceText>();
    ASSERT_TRUE(back) << "the factory does not know the type";
    ASSERT_TRUE(back->GetSymbolMask());
    EXPECT_FALSE(back->GetSymbolMask()->HasLookupTable());
    EXPECT_FALSE(back->GetEndBreak());
    EXPECT_TRUE(back->GetNotBreak());
    EXPECT_EQ(back->GetFindString(), "");
    EXPECT_EQ(back->GetReplaceString(), "x");
}
