/*
 * Checks that a text pattern hands out its own parts but copies them in Clone, refuses elements of
 * other types, and survives being written and read as XML. The tests tell identity from equal
 * content: comparing the pointers shows that parts are shared or separate, while IsEqualTo
 * compares parts that were read back as new objects.
 */
#include "filters/model/cTextPattern.h"

#include "filters/model/ModelTestSupport.h"
#include "filters/model/cStringPair.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

TEST(cTextPattern, GettersAndSettersShareTheParts) {
    cTextPattern pattern;
    EXPECT_FALSE(pattern.HasPattern());
    const auto a = MakePart("a", 1, 0, true), b = MakePart("b", 0, 2, false);
    pattern.SetPattern(cTextPattern::Parts{a, b});
    EXPECT_TRUE(pattern.HasPattern());

    auto parts = pattern.GetPattern();
    // The list is a copy but its parts are shared, so the change shows through the pattern.
    parts[0]->SetMin(5);
    EXPECT_EQ(pattern.GetPattern()[0]->GetMin(), 5);
    pattern.SetPattern(parts);
    EXPECT_EQ(pattern.GetPattern(), (cTextPattern::Parts{a, b}));

    VariantList values{"first"};
    pattern.GetPattern(values);
    EXPECT_EQ(values, (VariantList{"first", a, b}));
}

TEST(cTextPattern, SettersRefuseWhatIsNotAPart) {
    const auto a = MakePart("a", 1, 0, true);
    cTextPattern pattern;
    EXPECT_THROW(pattern.SetPattern(
                     VariantList{a, std::make_shared<cStringPair>(), MakePart("c", 0, 0, true)}),
                 RuntimeException);
    // The first part was taken before the string pair raised the error, and "c" was never reached.
    EXPECT_EQ(pattern.GetPattern(), (cTextPattern::Parts{a}));
    EXPECT_THROW(pattern.SetPattern(VariantList{Nil{}}), RuntimeException);
    // A string pair can be a list box item too, so only the cast to a pattern part tells it apart.
    EXPECT_THROW(pattern.SetPattern(std::vector<std::shared_ptr<iObjectListBoxItem>>{
                     a, std::make_shared<cStringPair>()}),
                 RuntimeException);
    pattern.SetPattern(std::vector<std::shared_ptr<iObjectListBoxItem>>{a});
    EXPECT_EQ(pattern.GetPattern(), (cTextPattern::Parts{a}));
}

TEST(cTextPattern, CloneCopiesEveryPart) {
    cTextPattern pattern;
    pattern.SetPattern(cTextPattern::Parts{MakePart("a", 1, 0, true), MakePart("b", 0, 2, false)});
    const auto clone = pattern.Clone();
    ASSERT_EQ(clone->GetPattern().size(), 2u);
    clone->GetPattern()[1]->SetTable("changed");
    EXPECT_EQ(pattern.GetPattern()[1]->GetTable(), "b");
    EXPECT_NE(clone->GetPattern()[0], pattern.GetPattern()[0]);
}

TEST(cTextPattern, XmlRoundTrip) {
    auto pattern = std::make_shared<cTextPattern>();
    // An empty list is written with count -1, one less than its number of items.
    EXPECT_NE(
        WriteValue(pattern).find(R"(<value type="text pattern" version="1">)"
                                 R"(<textpattern type="list" version="1" count="-1"/></value>)"),
        std::string::npos);
    pattern->SetPattern(
        cTextPattern::Parts{MakePart("0123456789", 1, 0, true), MakePart(" ", 0, 1, false)});
    const auto back = RoundTrip(pattern).ObjectAs<cTextPattern>();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetPattern().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(back->GetPattern()[i]->IsEqualTo(pattern->GetPattern()[i]));
}

TEST(cTextPattern, ReadingAnElementWithoutPartsEmptiesThePattern) {
    XmlStreamer streamer(R"(<root><p type="text pattern"/></root>)", &TestFactories());
    cTextPattern pattern;
    // Filled first, so that an empty pattern afterwards can only come from the read.
    pattern.SetPattern(cTextPattern::Parts{MakePart("a", 1, 0, true)});
    ASSERT_TRUE(streamer.GetData(streamer.GetRoot(), "p", pattern));
    EXPECT_FALSE(pattern.HasPattern());
}
