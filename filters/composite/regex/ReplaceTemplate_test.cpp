/*
 * Compiles small replacement templates and compares each result with the exact list of elements it
 * must give: literal text, numbered or named group references, and the whole match.
 */
#include "filters/composite/regex/ReplaceTemplate.h"

#include <gtest/gtest.h>

using regex::ReplaceTemplate;
using Element = ReplaceTemplate::Element;

TEST(ReplaceTemplate, CompilesLiteralsGroupReferencesAndWholeMatch) {
    const auto literal = [](const char* text) { return Element{ReplaceTemplate::kLiteral, text}; };
    // The text stays empty and only the number counts; the eleven-digit case expects -1, since
    // 99999999999 does not fit an int32_t.
    const auto number = [](int32_t n) { return Element{ReplaceTemplate::kGroupNumber, {}, n}; };
    const auto name = [](const char* text) { return Element{ReplaceTemplate::kGroupName, text}; };
    const Element whole{ReplaceTemplate::kWholeMatch, {}};
    const struct {
        const char* text;
        std::vector<Element> elements;
    } cases[] = {
        {"", {}},
        {"x\\1y", {literal("x"), number(1), literal("y")}},
        {"\\0&", {number(0), whole}},
        {"\\12", {number(12)}},
        {"\\my_name", {name("my"), literal("_name")}},
        {"\\n\\t", {name("n"), name("t")}},
        {"\\1e3", {number(1), literal("e3")}},
        {"\\a1b", {name("a1b")}},
        {"\\99999999999", {number(-1)}},
        // Escapes: two backslashes are one; an ampersand right after a backslash is literal,
        // even when that backslash was the second of a pair.
        {"\\\\", {literal("\\")}},
        {"\\&", {literal("\\&")}},
        {"\\\\&", {literal("\\&")}},
        {"a\\-b\\", {literal("a\\-b\\")}},
        {"&&", {whole, whole}},
        {"\xC3\xA9\\1\xE2\x82\xAC", {literal("\xC3\xA9"), number(1), literal("\xE2\x82\xAC")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Lists must agree element for element, so neighbouring literal bytes have to come out
        // joined: "a\-b\" is one literal, not several.
        EXPECT_EQ(ReplaceTemplate::CompileReplaceString(c.text), c.elements);
    }
}
