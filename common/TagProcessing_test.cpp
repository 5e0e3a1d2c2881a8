/*
 * Checks the element searches on small tagged texts, first each function alone and then whole
 * paths that combine them. The cases also fix what plain text search does with nested, unclosed
 * and similarly named elements, where a parser would answer differently.
 */
#include "common/TagProcessing.h"

#include <gtest/gtest.h>

using namespace TagProcessing;

TEST(TagProcessing, ExtractNthElement) {
    const char* text = "<b>hi</b><b>yo</b>";
    EXPECT_EQ(ExtractNthElement(text, "<b>", "</b>", 2, true), "<b>yo</b>");
    EXPECT_EQ(ExtractNthElement(text, "<b>", "</b>", 2, false), "yo");
    EXPECT_EQ(ExtractNthElement(text, "<b>", "</b>", 3, true), "");
    EXPECT_EQ(ExtractNthElement(text, "<b>", "</b>", 0, true), "");
    // Unclosed: no close marker after the open one.
    EXPECT_EQ(ExtractNthElement("<b>hi</b><b>yo", "<b>", "</b>", 2, true), "");
    // Multi-byte content and markers.
    EXPECT_EQ(ExtractNthElement("<\xC3\xA9>\xE2\x82\xAC</\xC3\xA9>", "<\xC3\xA9>", "</\xC3\xA9>", 1,
                                false),
              "\xE2\x82\xAC");
}

TEST(TagProcessing, ExtractElementContainingFindsTheInnermost) {
    // The first close marker ends the span, and its start moves up to the inner open marker.
    EXPECT_EQ(ExtractElementContaining("<a><a>x</a></a>", "<a", "</a>", "x"), "<a>x</a>");
    EXPECT_EQ(ExtractElementContaining("<i>a</i><i>b</i>", "<i", "</i>", "b"), "<i>b</i>");
    EXPECT_EQ(ExtractElementContaining("<i>a</i><i>b</i>", "<i", "</i>", "c"), "");
    // The second element is never closed, so it is no span and its "b" is not found.
    EXPECT_EQ(ExtractElementContaining("<i>a</i><i>b", "<i", "</i>", "b"), "");
    EXPECT_EQ(ExtractElementContaining("<i>\xC3\xA9</i><i>\xE2\x82\xAC</i>", "<i", "</i>",
                                       "\xE2\x82\xAC"),
              "<i>\xE2\x82\xAC</i>");
}

TEST(TagProcessing, FindMarkerNearFinish) {
    //                      1234567890123
    const char* text = "<a><a>x</a>";
    EXPECT_EQ(FindMarkerNearFinish(text, 1, 11, "<a"), 4);
    // The first marker covers 1 to 2 and just fits; the next, at 4, ends too late.
    EXPECT_EQ(FindMarkerNearFinish(text, 1, 2, "<a"), 1);
    // Both markers begin before 5, and "</a>" does not contain "<a".
    EXPECT_EQ(FindMarkerNearFinish(text, 5, 11, "<a"), 0);
    EXPECT_EQ(FindMarkerNearFinish(text, 1, 11, "<q"), 0);
}

TEST(TagProcessing, ExtractXmlByPath) {
    const char* xml = "<r><i>a</i><i>b</i></r>";
    // The path with 2.9 becomes the steps "r(1)", "i(2" and "9)", which find nothing. The index -1
    // is below the first element, and the long number is beyond the range of int32_t.
    const std::pair<const char*, const char*> cases[] = {
        {"r(1).i(2)", "<i>b</i>"},
        {"r(1).i(b)", "<i>b</i>"},
        {"r(1).i(3)", ""},
        // Every "." separates steps, also one inside parentheses.
        {"r(1).i(2.9)", ""},
        {"q(1).i(1)", ""},
        {"r(1).i(-1)", ""},
        {"r(1).i(99999999999)", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(ExtractXmlByPath(xml, path), expected) << path;

    const char* numbers = "<r><i>7</i><i>42</i></r>";
    // The quote makes 42 a text; as an index it would ask for a 42nd element.
    EXPECT_EQ(ExtractXmlByPath(numbers, "r(1).i('42)"), "<i>42</i>");
    // A bare 2 is an index, so it takes the second element, although that one's "42" also contains
    // the digit.
    EXPECT_EQ(ExtractXmlByPath(numbers, "r(1).i(2)"), "<i>42</i>");
    // The quotes are part of the text sought, and it is found in the attribute, inside the open
    // tag.
    EXPECT_EQ(ExtractXmlByPath("<r><i id='x'>1</i></r>", "r(1).i('x')"), "<i id='x'>1</i>");
    // Nested elements of one name: an index step runs from the outer open to the inner close.
    EXPECT_EQ(ExtractXmlByPath("<i><i>x</i></i>", "i(1)"), "<i><i>x</i>");
    // "<item" also opens at "<items>".
    EXPECT_EQ(ExtractXmlByPath("<items><item>a</item></items>", "item(1)"),
              "<items><item>a</item>");
}
