/*
 * Checks the display columns, equality, cloning and XML form of a pattern part, and the problem
 * reported for an empty table. Most tests build a part with MakePart in the order table, minimum,
 * maximum and match flag, and compare whole parts through IsEqualTo, so a fault in that comparison
 * would affect them too.
 */
#include "filters/model/cPatternPart.h"

#include "filters/model/ModelTestSupport.h"
#include "filters/model/cStringPair.h"
#include "filters/model/cTextPattern.h"

#include <gtest/gtest.h>

// The backslash in the table must come back unchanged, and a column the part does not know gives
// empty text.
TEST(cPatternPart, DisplayTextByColumnName) {
    const auto p = MakePart("a\\*", 1, 0, true);
    EXPECT_EQ(p->GetDisplayText("TABLE"), "a\\*");
    EXPECT_EQ(p->GetDisplayText("Min"), "1");
    EXPECT_EQ(p->GetDisplayText("max"), "0");
    EXPECT_EQ(p->GetDisplayText("domatch"), "Yes");
    EXPECT_EQ(MakePart("", 0, 0, false)->GetDisplayText("DoMatch"), "No");
    EXPECT_EQ(p->GetDisplayText("find"), "");
}

// Each unequal part differs from p in a single value, so leaving one out of the comparison fails a
// line of its own. The table differs only in letter case.
TEST(cPatternPart, IsEqualToComparesAllFourValues) {
    const auto p = MakePart("abc", 1, 3, true);
    EXPECT_TRUE(p->IsEqualTo(MakePart("abc", 1, 3, true)));
    EXPECT_FALSE(p->IsEqualTo(MakePart("abc", 1, 4, true)));
    EXPECT_FALSE(p->IsEqualTo(MakePart("abc", 0, 3, true)));
    EXPECT_FALSE(p->IsEqualTo(MakePart("abc", 1, 3, false)));
    EXPECT_FALSE(p->IsEqualTo(MakePart("ABC", 1, 3, true)));
    EXPECT_FALSE(p->IsEqualTo(std::make_shared<cStringPair>()));
    EXPECT_FALSE(p->IsEqualTo(Nil{}));
}

// The second list item is a text pattern whose one part has no table element, so its table stays
// empty. The first item has a table and must not be reported.
TEST(cPatternPart, AnEmptyTableIsReportedUnderTheItemBeingRead) {
    XmlStreamer reader("<root><v type=\"list\" count=\"1\">"
                       "<item0 type=\"pattern part\" version=\"1\">"
                       "<table type=\"string\">ab</table></item0>"
                       "<item1 type=\"text pattern\" version=\"1\">"
                       "<textpattern type=\"list\" count=\"0\">"
                       "<item0 type=\"pattern part\" version=\"1\"/>"
                       "</textpattern></item1></v></root>",
                       &TestFactories());
    VariantList values;
    reader.GetData(reader.GetRoot(), "v", values);
    ASSERT_EQ(values.size(), 2u);
    // The problem does not discard the value: the text pattern is still in the list.
    EXPECT_TRUE(values[1].ObjectAs<cTextPattern>());
    ASSERT_EQ(reader.GetReadProblems().size(), 1u);
    // The part passes its own node, item0, but the problem is recorded under item1, the outer
    // list's item, with that item's type.
    EXPECT_EQ(reader.GetReadProblems()[0].Node.tagName(), "item1");
    EXPECT_EQ(reader.GetReadProblems()[0].Type, "text pattern");
    EXPECT_EQ(reader.GetReadProblems()[0].Message, "A pattern part has an empty table.");
}

TEST(cPatternPart, XmlRoundTripInTheDocumentedOrder) {
    // The table holds a two-byte UTF-8 character, a blank and a tab. The expected text shows it
    // stored as a base64string, and the comparison after reading proves that the bytes survive.
    const auto p = MakePart("\xC3\xA9 \t", 2, 9, true);
    EXPECT_NE(
        WriteValue(p).find(R"(<value type="pattern part" version="1"><domatch type="boolean" )"
                           R"(version="1">true</domatch><max type="integer" version="1">9</max>)"
                           R"(<min type="integer" version="1">2</min><table type="base64string")"),
        std::string::npos);
    const auto back = RoundTrip(p).ObjectAs<cPatternPart>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsEqualTo(p));
}

TEST(cPatternPart, ReadingKeepsValuesOfMissingOrMistypedElements) {
    const auto back = ReadValue(R"(<root><value type="pattern part"><max type="string">7</max>)"
                                R"(<min type="integer">3</min></value></root>)")
                          .ObjectAs<cPatternPart>();
    ASSERT_TRUE(back);
    // The maximum stays 0 because its element is of type string, although its text is 7. The
    // missing table and match flag keep their defaults too, and only the minimum is taken.
    EXPECT_TRUE(back->IsEqualTo(MakePart("", 3, 0, false)));
}

TEST(cPatternPart, CloneIsIndependent) {
    const auto p = MakePart("x", 1, 2, true);
    const auto clone = p->Clone();
    // Changed after cloning, so a shared table would show in the clone.
    p->SetTable("y");
    EXPECT_TRUE(clone->IsEqualTo(MakePart("x", 1, 2, true)));
}
