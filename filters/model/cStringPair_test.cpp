/*
 * Checks the string pair through its public methods: display columns, equality, sort order,
 * cloning, the XML round trip and the factory. Most cases build their pairs with the helper below
 * and compare texts byte for byte, with accented letters written as UTF-8 escapes.
 */
#include "filters/model/cStringPair.h"

#include "filters/model/ModelTestSupport.h"
#include "filters/model/cPatternPart.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<cStringPair> pair(const std::string& find, const std::string& replace) {
    auto made = std::make_shared<cStringPair>();
    made->Setup(find, replace);
    return made;
}

} // namespace

TEST(cStringPair, DisplayTextByColumnName) {
    const auto p = pair("Ab\xC3\xA9", "");
    EXPECT_EQ(p->GetDisplayText("FiNd"), "Ab\xC3\xA9");
    EXPECT_EQ(p->GetDisplayText("replace"), "");
    EXPECT_EQ(p->GetDisplayText("UTFfind"), "65 98 233 ");
    EXPECT_EQ(p->GetDisplayText("utfreplace"), "");
    EXPECT_EQ(p->GetDisplayText("table"), "");
}

// A different letter case, an object of another class, a plain string and nil each have to compare
// unequal without an error.
TEST(cStringPair, IsEqualToComparesBothTextsExactly) {
    const auto p = pair("a", "b");
    EXPECT_TRUE(p->IsEqualTo(pair("a", "b")));
    EXPECT_FALSE(p->IsEqualTo(pair("a", "c")));
    EXPECT_FALSE(p->IsEqualTo(pair("A", "b")));
    EXPECT_FALSE(p->IsEqualTo(std::make_shared<cPatternPart>()));
    EXPECT_FALSE(p->IsEqualTo("a"));
    EXPECT_FALSE(p->IsEqualTo(Nil{}));
}

TEST(cStringPair, SortPutsLaterEqualKeysFirst) {
    const auto b1 = pair("b", "1"), a2 = pair("a", "2"), b3 = pair("b", "3"), bigA = pair("A", "4");
    std::vector<std::shared_ptr<cStringPair>> pairs = {b1, a2, b3, bigA};
    cStringPair::Sort(pairs);
    // The vectors compare by pointer, so this checks which pair object stands where, not just the
    // texts.
    EXPECT_EQ(pairs, (std::vector<std::shared_ptr<cStringPair>>{bigA, a2, b3, b1}));

    std::vector<std::shared_ptr<cStringPair>> one = {b1}, none;
    cStringPair::Sort(one);
    cStringPair::Sort(none);
    EXPECT_EQ(one.front(), b1);

    // The nil is found before anything moves. Had the list been reversed first, a2 would now be at
    // the front.
    std::vector<std::shared_ptr<cStringPair>> withNil = {b1, nullptr, a2};
    EXPECT_THROW(cStringPair::Sort(withNil), RuntimeException);
    EXPECT_EQ(withNil.front(), b1);
}

TEST(cStringPair, CloneCopiesTheTexts) {
    const auto p = pair("x", "y");
    const auto clone = p->Clone();
    p->SetFind("changed");
    EXPECT_EQ(clone->GetFind(), "x");
    EXPECT_EQ(clone->GetReplace(), "y");
}

TEST(cStringPair, XmlRoundTripKeepsTextsAndSkipsMistypedValues) {
    // "&lt;" must come back as four characters, not as "<", and the carriage return must survive
    // although XML parsers turn a plain CR LF into LF.
    const auto back = RoundTrip(pair("&lt;", "<\r\n")).ObjectAs<cStringPair>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFind(), "&lt;");
    EXPECT_EQ(back->GetReplace(), "<\r\n");

    // The find value is stored as an integer, so it is skipped and the new pair's empty text
    // remains, while the replace value after it is still read.
    const auto mistyped =
        ReadValue(R"(<root><value type="string pair"><find type="integer">5</find>)"
                  R"(<replace type="string">r</replace></value></root>)")
            .ObjectAs<cStringPair>();
    ASSERT_TRUE(mistyped);
    EXPECT_EQ(mistyped->GetFind(), "");
    EXPECT_EQ(mistyped->GetReplace(), "r");
}

TEST(cStringPair, FactoryAnswersOnlyItsOwnType) {
    cStringPair factory;
    EXPECT_TRUE(factory.CreateInstance("String Pair").ObjectAs<cStringPair>());
    EXPECT_TRUE(factory.CreateInstance("symbol mask").IsNil());
}
