/*
 * Checks how a font style is made, written, read and cloned, comparing all five fields at once
 * through fieldsOf. Reading cases start from either a default or a blank style, because what an
 * element does not supply is kept from the style it is read into. Text passes through an
 * XmlStreamer that uses the shared test factories.
 */
#include "app/values/cFontStyle.h"

#include "app/values/FontStyleTestSupport.h"
#include "app/values/ValuesTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A style element holding the given children, read into a style that starts as given.
FontStyleFields readInto(cFontStyle style, const std::string& children, const char* version = "1") {
    // The style arrived by value, so the caller's object is untouched. The element is named "s"
    // because ReadElement looks for that name.
    const std::string text = std::string("<root><s type=\"font style\" version=\"") + version +
                             "\">" + children + "</s></root>";
    ReadElement(style, text);
    return fieldsOf(style);
}

} // namespace

TEST(cFontStyle, FactoryMakesBlankStylesOnlyForItsType) {
    cFontStyle factory;
    const auto made = factory.CreateInstance("font style").ObjectAs<cFontStyle>();
    ASSERT_TRUE(made);
    EXPECT_EQ(fieldsOf(*made), (FontStyleFields{"", 0, false, false, false}));
    // The first style is still held by made, so its address cannot be reused and a different
    // pointer really means a new object.
    EXPECT_NE(factory.CreateInstance("font style").ObjectAs<cFontStyle>(), made);
    made->SetToDefault();
    EXPECT_EQ(fieldsOf(*made), (FontStyleFields{"System", 12, false, false, false}));
    for (const char* other : {"hot trigger", "", "vorlane print layout"})
        EXPECT_TRUE(factory.CreateInstance(other).IsNil()) << other;
}

TEST(cFontStyle, WritesAllFiveChildrenInOrder) {
    cFontStyle style = defaultFontStyle();
    XmlStreamer writer({}, &ValueFactories());
    XmlNode node;
    style.ToXmlStream(writer, writer.GetRoot(), "fontstyle", node);
    EXPECT_EQ(node.tagName(), "fontstyle");
    EXPECT_EQ(node.attribute("type"), "font style");
    EXPECT_EQ(node.attribute("version"), "1");
    const std::vector<std::pair<QString, QString>> expected = {{"bold", "boolean"},
                                                               {"italic", "boolean"},
                                                               {"textfont", "base64string"},
                                                               {"textsize", "integer"},
                                                               {"underline", "boolean"}};
    // Walks the siblings in step with the expected list, so a missing, extra or misplaced child
    // fails, not only a wrong type.
    XmlNode child = node.firstChildElement();
    for (const auto& [name, type] : expected) {
        ASSERT_FALSE(child.isNull()) << name.toStdString();
        EXPECT_EQ(child.tagName(), name);
        EXPECT_EQ(child.attribute("type"), type);
        EXPECT_EQ(child.attribute("version"), "1");
        child = child.nextSiblingElement();
    }
    EXPECT_TRUE(child.isNull());
    // The font name is stored as "base64string", so it is read back through the streamer, which
    // decodes it, instead of comparing the raw text.
    EXPECT_EQ(writer.GetData(node, "textfont"), Variant("System"));
    EXPECT_EQ(writer.GetData(node, "textsize"), Variant(int32_t(12)));
    EXPECT_EQ(writer.GetData(node, "bold"), Variant(false));
}

// The name ends in a two-byte UTF-8 character and the size is negative: both must return
// unchanged, since neither setters nor reading limit the values.
TEST(cFontStyle, RoundTripKeepsEveryField) {
    auto style = std::make_shared<cFontStyle>();
    style->SetFontName("DejaVu Sans Mono \xC3\xA9");
    style->SetFontSize(-3);
    style->SetBold(true);
    style->SetUnderline(true);
    const auto back = ValueRoundTrip(Variant(style)).ObjectAs<cFontStyle>();
    ASSERT_TRUE(back);
    EXPECT_EQ(fieldsOf(*back), fieldsOf(*style));
}

// A child of the wrong kind is skipped, not converted: 14 stored as a float leaves the size at 12,
// and an integer 1 does not set bold. The last row shows that "TRUE" is accepted in capitals and
// that an unknown child does no harm.
TEST(cFontStyle, ReadingTakesOnlyChildrenOfTheRightKind) {
    struct Case {
        const char* what;
        std::string children;
        FontStyleFields expected;
    } cases[] = {
        {"only a size",
         R"(<textsize type="integer" version="1">14</textsize>)",
         {"System", 14, false, false, false}},
        {"size as float",
         R"(<textsize type="float" version="1">14</textsize>)",
         {"System", 12, false, false, false}},
        {"bold as integer",
         R"(<bold type="integer" version="1">1</bold>)",
         {"System", 12, false, false, false}},
        {"nil font", R"(<textfont type="nil" version="1"/>)", {"System", 12, false, false, false}},
        {"faces",
         R"(<italic type="boolean" version="1">TRUE</italic><extra/>)",
         {"System", 12, false, true, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readInto(defaultFontStyle(), c.children), c.expected) << c.what;
    // Starting blank, the font stays empty instead of turning into "System": reading never fills
    // in defaults.
    EXPECT_EQ(readInto(cFontStyle(), R"(<textsize type="integer" version="1">14</textsize>)"),
              (FontStyleFields{"", 14, false, false, false}));
    // The element claims version 2 while the class writes 1, and its children are still taken.
    EXPECT_EQ(readInto(cFontStyle(), R"(<bold type="boolean" version="1">true</bold>)", "2"),
              (FontStyleFields{"", 0, true, false, false}));
}

TEST(cFontStyle, CloneIsIndependent) {
    cFontStyle style = defaultFontStyle();
    const auto copy = style.Clone();
    copy->SetFontName("Other");
    copy->SetItalic(true);
    EXPECT_EQ(fieldsOf(style), (FontStyleFields{"System", 12, false, false, false}));
    EXPECT_EQ(fieldsOf(*copy), (FontStyleFields{"Other", 12, false, true, false}));
}

// This overload points the variable at a new object and does not write into the one it held. Other
// holders of the old object, here old, keep seeing it blank.
TEST(cFontStyle, CloneIntoAVariableReplacesItsObject) {
    cFontStyle style = defaultFontStyle();
    auto held = std::make_shared<cFontStyle>();
    const auto old = held;
    style.Clone(held);
    EXPECT_NE(held, old);
    EXPECT_EQ(fieldsOf(*held), fieldsOf(style));
    EXPECT_EQ(fieldsOf(*old), (FontStyleFields{"", 0, false, false, false}));
}
