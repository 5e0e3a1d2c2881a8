/*
 * Checks a filter that translates the characters of a range through a symbol mask, either
 * throughout or just inside the matches of a text pattern. The helpers build a filter, Apply edits
 * a text block in place, and the tests compare the text, the range, the cursor and what the
 * reporter recorded. Later tests stop a run part way and send the filter through Clone and XML,
 * where mask and pattern have to survive or stay null.
 */
#include "filters/text/cQNFCharacterTable.h"

#include "filters/text/TextFilterTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// Pairs the two strings character by character, not byte by byte: in the shrinking case a two-byte
// and a three-byte character map to the single bytes "e" and "E".
std::shared_ptr<cSymbolMask> maskOf(const std::string& from, const std::string& to) {
    auto mask = std::make_shared<cSymbolMask>();
    mask->SetAsMask(from, to);
    return mask;
}

// The mask is set even when it is null, which gives a filter without one. A null pattern is not
// passed on, so the filter keeps the empty pattern it was constructed with.
std::shared_ptr<cQNFCharacterTable> translator(std::shared_ptr<cSymbolMask> mask,
                                               std::shared_ptr<cTextPattern> pattern = nullptr) {
    auto filter = std::make_shared<cQNFCharacterTable>();
    filter->SetName("Table");
    filter->SetSymbolMask(std::move(mask));
    if (pattern)
        filter->SetTextPattern(std::move(pattern));
    return filter;
}

std::shared_ptr<cSymbolMask> upperCase() {
    auto mask = std::make_shared<cSymbolMask>();
    mask->SetUppercase();
    return mask;
}

} // namespace

TEST(cQNFCharacterTable, ApplyTranslatesTheRange) {
    // A row whose sides differ in length, two characters against one. The expected result is
    // untouched text, though progress is still set up and cleared.
    auto oddPair = std::make_shared<cSymbolMask>();
    auto pair = std::make_shared<cStringPair>();
    pair->Setup("ab", "x");
    oddPair->SetLookupTable(cSymbolMask::Pairs{pair});
    // Offsets count bytes and finish is exclusive. Where images change size, finish moves by the
    // difference: "tee" with a two-byte image for each "e" grows from 3 to 5 bytes.
    struct Case {
        const char* name;
        std::shared_ptr<cSymbolMask> mask;
        std::shared_ptr<cTextPattern> pattern;
        std::string text;
        int32_t start, finish, cursor;
        std::string expected;
        // The cursor shifts by as much as finish and then settles on a character start. With "tee"
        // and cursor 0 the shift of 2 lands inside the character at bytes 1 and 2, so 1 is
        // expected.
        int32_t expectedFinish, expectedCursor;
    } cases[] = {
        {"two rows", maskOf("ac", "bd"), nullptr, "abcabc", 0, 6, 6, "bbdbbd", 6, 6},
        {"images grow", maskOf("e", "\xC3\xA9"), nullptr, "tee", 0, 3, 3, "t\xC3\xA9\xC3\xA9", 5,
         5},
        {"a cursor before the range moves onto a character", maskOf("e", "\xC3\xA9"), nullptr,
         "tee", 1, 3, 0, "t\xC3\xA9\xC3\xA9", 5, 1},
        {"images shrink", maskOf("\xC3\xA9\xE2\x82\xAC", "eE"), nullptr,
         "caf\xC3\xA9 5\xE2\x82\xAC", 0, 10, 10, "cafe 5E", 7, 7},
        {"upper case over every line break", upperCase(), nullptr, "caf\xC3\xA9\r\nth\xC3\xA9\rx\n",
         0, 14, 0, "CAF\xC3\x89\r\nTH\xC3\x89\rX\n", 14, 0},
        {"only the range", upperCase(), nullptr, "abcdef", 2, 4, 6, "abCDef", 4, 6},
        {"only the pattern's matches", maskOf("abc", "ABC"), patternOf({{"abc", 2, 0, true}}),
         "a ab abc\nb", 0, 10, 0, "a AB ABC\nb", 10, 0},
        {"matches of multi-byte text", maskOf("\xC3\xA9", "\xC3\x89"),
         patternOf({{"\xC3\xA9", 2, 0, true}}), "\xC3\xA9 \xC3\xA9\xC3\xA9", 0, 7, 7,
         "\xC3\xA9 \xC3\x89\xC3\x89", 7, 7},
        {"a pattern without a match", upperCase(), patternOf({{"0123456789", 1, 0, true}}), "abc",
         0, 3, 0, "abc", 3, 0},
        {"a pattern without parts translates it all", upperCase(), std::make_shared<cTextPattern>(),
         "abc", 0, 3, 0, "ABC", 3, 0},
        {"rows of different lengths", oddPair, nullptr, "abab", 0, 4, 0, "abab", 4, 0},
        {"an empty mask", std::make_shared<cSymbolMask>(), nullptr, "abc", 0, 3, 1, "abc", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = translator(c.mask, c.pattern);
        auto text = textBlock(c.text);
        // Apply takes these by reference and may move them, so each case works on copies and the
        // table keeps the input values.
        int32_t start = c.start, finish = c.finish, cursor = c.cursor;
        RecordingReporter reporter;
        filter->Apply(*text, start, finish, cursor, reporter);
        EXPECT_EQ(textOf(*text), c.expected);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(finish, c.expectedFinish);
        EXPECT_EQ(cursor, c.expectedCursor);
        // One setup of 100 steps is expected in each case, even where no character changes, as
        // with the empty mask or the pattern without a match.
        EXPECT_EQ(reporter.Setups, (std::vector<std::pair<int32_t, int32_t>>{{100, 0}}));
        EXPECT_EQ(reporter.Message, "Processing Symbol Table Filter: Table");
        EXPECT_EQ(reporter.Clears, 1);
    }
}

TEST(cQNFCharacterTable, NothingToDoReportsNothing) {
    for (const auto& filter : {translator(upperCase()), translator(nullptr)}) {
        auto text = textBlock("abc");
        // Two separate reasons to do nothing: the filter with a mask gets the empty range 2 to 2,
        // the one without a mask gets the filled range 0 to 2. A null mask therefore differs from
        // an empty one, which does report progress.
        int32_t start = filter->GetSymbolMask() ? 2 : 0, finish = 2, cursor = 1;
        RecordingReporter reporter;
        filter->Apply(*text, start, finish, cursor, reporter);
        EXPECT_EQ(textOf(*text), "abc");
        EXPECT_EQ(std::make_pair(finish, cursor), std::make_pair(2, 1));
        EXPECT_TRUE(reporter.untouched());
    }
}

// A stop through the controller leaves the translated part and, behind it, the rest of the
// range as it was; nothing is lost.
TEST(cQNFCharacterTable, CancelKeepsTheRestUntranslated) {
    // The text has to be long enough for work to remain after the stop; a fully translated text
    // would hold none of the searched lower-case letters and fail the assertion below.
    const std::string original = largeText(40000);
    const int32_t size = int32_t(original.size());
    for (const auto& pattern :
         {std::shared_ptr<cTextPattern>(), patternOf({{"acest", 1, 0, true}})}) {
        SCOPED_TRACE(pattern ? "pattern" : "whole range");
        auto filter = translator(upperCase(), pattern);
        auto text = textBlock(original);
        int32_t start = 0, finish = size, cursor = 0;
        StoppingController controller(1);
        // The filter receives the address of a local object, so the controller must live until
        // Apply has returned.
        filter->SetController(&controller);
        RecordingReporter reporter;
        filter->Apply(*text, start, finish, cursor, reporter);
        EXPECT_TRUE(controller.stopped());
        const std::string result = textOf(*text);
        // Upper-casing C3 A9 gives C3 89, also two bytes, so even a half-translated text keeps its
        // size and its offsets can be compared with the original.
        ASSERT_EQ(result.size(), original.size());
        EXPECT_EQ(finish, size);
        // The first lower-case letter left over marks where translation ended. Offset 0 would mean
        // that nothing was translated before the stop.
        const size_t firstLower = result.find_first_of("acest");
        ASSERT_NE(firstLower, std::string::npos);
        EXPECT_GT(firstLower, 0u);
        EXPECT_EQ(result.substr(firstLower), original.substr(firstLower));
        // The translated part is turned back to lower case and compared with the original, which
        // shows that it differs in case alone. The cast matters because tolower is undefined for
        // negative char values.
        std::string lowered = result.substr(0, firstLower);
        for (char& byte : lowered)
            byte = char(std::tolower(static_cast<unsigned char>(byte)));
        // tolower works on single bytes, so the two-byte capital is restored by its second byte.
        // The changed byte no longer matches, which lets the search resume at the same offset and
        // still advance.
        for (size_t at = lowered.find("\xC3\x89"); at != std::string::npos;
             at = lowered.find("\xC3\x89", at))
            lowered[at + 1] = '\xA9';
        EXPECT_EQ(lowered, original.substr(0, firstLower));
    }
}

TEST(cQNFCharacterTable, ConstantsCloneAndXml) {
    cQNFCharacterTable fresh;
    ASSERT_TRUE(fresh.GetSymbolMask() && fresh.GetTextPattern());
    EXPECT_FALSE(fresh.GetSymbolMask()->HasLookupTable());
    EXPECT_FALSE(fresh.GetTextPattern()->HasPattern());
    EXPECT_EQ(fresh.GetUserType(), "Symbol Table");
    EXPECT_EQ(fresh.GetXmlType(), "character table filter");
    EXPECT_EQ(fresh.GetXmlVersion(), 1);
    EXPECT_TRUE(fresh.CanFilter() && fresh.IsEditable() && fresh.IsPublicFilter());
    EXPECT_FALSE(fresh.CanCount() || fresh.CanSearch() || fresh.CanExtract());

    const auto filter =
        translator(maskOf("a\xC3\xA9", "b\xC3\x89"), patternOf({{"xyz", 2, 0, true}}));
    const auto clone = std::dynamic_pointer_cast<cQNFCharacterTable>(filter->Clone());
    ASSERT_TRUE(clone);
    // The clone must own its mask and pattern; with shared objects, a change to one filter would
    // show in the other.
    EXPECT_NE(clone->GetSymbolMask(), filter->GetSymbolMask());
    EXPECT_NE(clone->GetTextPattern(), filter->GetTextPattern());
    for (const auto& copy : {clone, xmlRoundTrip(filter)}) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetName(), "Table");
        std::string from, to;
        copy->GetSymbolMask()->GetAsMask(from, to);
        EXPECT_EQ(from, "a\xC3\xA9");
        EXPECT_EQ(to, "b\xC3\x89");
        const auto parts = copy->GetTextPattern()->GetPattern();
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_TRUE(parts[0]->IsEqualTo(filter->GetTextPattern()->GetPattern()[0]));
    }
    // The positions in the written text must rise: editprotected first, then the mask, then the
    // pattern.
    const std::string written = WriteValue(filter);
    EXPECT_LT(written.find("<editprotected "),
              written.find(R"(<symbolmask type="symbol mask" version="2")"));
    EXPECT_LT(written.find("<symbolmask "),
              written.find(R"(<textpattern type="text pattern" version="1")"));

    // A new filter starts with both objects present, so a clone must carry the nulls over instead
    // of keeping those defaults.
    filter->SetSymbolMask(nullptr);
    filter->SetTextPattern(nullptr);
    const auto bare = std::dynamic_pointer_cast<cQNFCharacterTable>(filter->Clone());
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->GetSymbolMask(), nullptr);
    EXPECT_EQ(bare->GetTextPattern(), nullptr);
}

TEST(cQNFCharacterTable, ReadingWithoutAPatternKeepsAnEmptyOne) {
    useTextFilterTypes();
    // The pattern element names the type of a mask, and there is no mask element at all. Reading
    // must still leave both objects in place, with the pattern empty.
    const auto back = ReadValue(R"(<root><value type="character table filter" version="1">)"
                                R"(<textpattern type="symbol mask" version="2"/>)"
                                R"(</value></root>)")
                          .ObjectAs<cQNFCharacterTable>();
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->GetSymbolMask() && back->GetTextPattern());
    EXPECT_FALSE(back->GetTextPattern()->HasPattern());
}
