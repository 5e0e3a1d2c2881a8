/*
 * Checks the word table filter from three sides: what it does to a text, what a cancelled run
 * leaves behind, and what survives cloning and the stored form. Most tests build a filter through
 * wordTable, run it with applyTo and compare the resulting text, finish and cursor. The settings
 * tests write a filter out and read it back, or read stored forms that are incomplete or damaged.
 */
#include "filters/pattern/cQNFWordTable.h"

#include "filters/pattern/PatternTestSupport.h"
#include "platform/runtime/RuntimeException.h"

#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Builds a filter whose words are runs of letters. The vector is copied into the filter but the
// pair objects are shared. With ignoreCase the filter's own mask is set to lower case, which folds
// the text only, so entries meant to match must be written in lower case.
std::shared_ptr<cQNFWordTable> wordTable(const Entries& entries, bool ignoreCase = false) {
    auto filter = std::make_shared<cQNFWordTable>();
    filter->SetTextPattern(patternOf({{kLetters, 1, 0, true}}));
    cQNFWordTable::Pairs pairs;
    for (const auto& [find, replace] : entries) {
        pairs.push_back(std::make_shared<cStringPair>());
        pairs.back()->Setup(find, replace);
    }
    filter->SetLookupTable(pairs);
    if (ignoreCase)
        filter->GetSymbolMask()->SetLowercase();
    return filter;
}

struct WordCase {
    const char* name;
    Entries entries;
    bool ignoreCase;
    std::string text;
    Applied expected;
};

// Each case runs a new filter over a whole text. In the first, "the cat and the sun" has 19 bytes;
// "dog" keeps the length and "moon" adds one, so finish and cursor are expected at 20. With "cat"
// removed the result is 19 - 3 + 1 = 17, and the two blanks around the word both stay. In the case
// of entries compared as stored, the text folds to "cat" while the entry remains "Cat", so nothing
// agrees.
TEST(WordTableApply, ReplacesTheWordsOfTheTable) {
    const Entries animals = {{"cat", "dog"}, {"sun", "moon"}};
    // clang-format off
    const WordCase cases[] = {
        {"two words", animals, false, "the cat and the sun", {"the dog and the moon", 20, 20}},
        {"an empty replacement removes the word", {{"cat", ""}, {"sun", "moon"}}, false,
         "the cat and the sun", {"the  and the moon", 17, 17}},
        {"case is kept without a mask", animals, false, "Cat CAT cat", {"Cat CAT dog", 11, 11}},
        {"the mask folds the text's case", animals, true, "Cat CAT cat\r\nSUN",
         {"dog dog dog\r\nmoon", 17, 17}},
        {"entries are compared as stored", {{"Cat", "dog"}}, true, "Cat CAT cat",
         {"Cat CAT cat", 11, 11}},
        {"an entry agrees with the start of a word", {{"cat", "dog"}, {"cats", "kittens"}}, false,
         "cats cat", {"dog dog", 7, 7}},
        {"the first entry that agrees wins", {{"cats", "kittens"}, {"cat", "dog"}}, false,
         "cats cat", {"kittens dog", 11, 11}},
        {"duplicate entries", {{"cat", "dog"}, {"cat", "cow"}}, false, "cat", {"dog", 3, 3}},
        {"multi-byte words folded", {{"ärger", "zorn"}, {"öl", "ol"}}, true, "Ärger\nÖl\röl",
         {"zorn\nol\rol", 10, 10}},
        {"no word in the table", animals, false, "a bird\nflies", {"a bird\nflies", 12, 12}},
        {"an entry without a find text matches nothing", {{"", "X"}, {"sun", "moon"}}, false,
         "a sun", {"a moon", 6, 6}},
    };
    // clang-format on
    for (const WordCase& c : cases) {
        // Names the case in a failure message, since the cases share the same expectations.
        SCOPED_TRACE(c.name);
        auto filter = wordTable(c.entries, c.ignoreCase);
        const Applied got = applyTo(*filter, c.text);
        EXPECT_EQ(got.text, c.expected.text);
        EXPECT_EQ(got.finish, c.expected.finish);
        EXPECT_EQ(got.cursor, c.expected.cursor);
    }
}

TEST(WordTableApply, WorksInsideTheRangeOnly) {
    auto filter = wordTable({{"cat", "dog"}});
    // The range [4, 7) covers just the middle "cat", and the cursor stands at the end, 11. The new
    // word is as long as the old one, so neither finish nor the cursor may move.
    const Applied got = applyTo(*filter, "cat cat cat", 4, 7, 11);
    EXPECT_EQ(got.text, "cat dog cat");
    EXPECT_EQ(got.finish, 7);
    EXPECT_EQ(got.cursor, 11);
}

TEST(WordTableApply, CountsEveryWordOfThePattern) {
    auto filter = wordTable({{"cat", "dog"}});
    auto text = textBlock("the cat and the sun");
    cProgressReporterStub reporter;
    int32_t start = 0, finish = 19;
    // All five words count, although only "cat" is in the table: counting follows the text pattern
    // and does not consult the entries.
    EXPECT_EQ(filter->Count(*text, start, finish, reporter), 5);
}

TEST(WordTableApply, NothingToLookUpChangesNothing) {
    // Three ways to have nothing to do: no entries, an entry without a find text, which is left
    // out of the native table, and, set below, no text pattern. The first two end at the check for
    // a count of zero, the third at the check before it.
    std::vector<std::shared_ptr<cQNFWordTable>> filters = {wordTable({}), wordTable({{"", "X"}}),
                                                           wordTable({{"cat", "dog"}})};
    filters.back()->SetTextPattern(nullptr);
    for (const auto& filter : filters) {
        const Applied got = applyTo(*filter, "a cat");
        EXPECT_EQ(got.text, "a cat");
        EXPECT_EQ(got.finish, 5);
    }
}

TEST(WordTableCancel, ReplacesTheWordsFoundBeforeTheStop) {
    // The text has to be long enough for the stop to come before its end; otherwise the result
    // would equal the full one and the test would fail.
    const std::string original = manyLines(2000000);
    auto whole = wordTable({{"line", "row"}});
    // The result of an uninterrupted run is the yardstick for the part that the stopped run did
    // process.
    const std::string all = applyTo(*whole, original).text;

    auto filter = wordTable({{"line", "row"}});
    StoppingController controller(1);
    filter->SetController(&controller);
    const Applied got = applyTo(*filter, original);
    // Differing from the original proves that something was replaced, and differing from the full
    // result proves that the run stopped early. The last check then compares the result with both
    // texts.
    EXPECT_NE(got.text, original);
    EXPECT_NE(got.text, all);
    EXPECT_TRUE(processedThenUntouched(got.text, all, original));
}

TEST(WordTableSettings, CloneAndStoredFormKeepEverySetting) {
    // The entries cover a repeated find text, an empty replace text and a non-ASCII letter, so a
    // loss of order, of empty values or of encoding would show.
    auto filter = wordTable({{"cat", "dog"}, {"cat", ""}, {"é", "e"}}, true);
    filter->SetName("Words");
    const auto clone = std::dynamic_pointer_cast<cQNFWordTable>(filter->Clone());
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->GetLookupTable().size(), 3u);
    // Different addresses show that the clone has its own pairs, mask and pattern; the edit below
    // confirms it for the pairs.
    EXPECT_NE(clone->GetLookupTable()[0], filter->GetLookupTable()[0]);
    EXPECT_NE(clone->GetSymbolMask(), filter->GetSymbolMask());
    EXPECT_NE(clone->GetTextPattern(), filter->GetTextPattern());
    clone->GetLookupTable()[0]->SetReplace("cow");
    EXPECT_EQ(filter->GetLookupTable()[0]->GetReplace(), "dog");

    EXPECT_EQ(writeFilter(*filter).find("replacestring"), std::string::npos);
    const auto back = roundTrip<cQNFWordTable>(*filter);
    ASSERT_TRUE(back);
    const auto pairs = back->GetLookupTable();
    ASSERT_EQ(pairs.size(), 3u);
    // Compared index by index, because the order of entries decides which one wins.
    for (size_t i = 0; i < pairs.size(); ++i)
        EXPECT_TRUE(pairs[i]->IsEqualTo(filter->GetLookupTable()[i])) << i;
    std::string from, to, storedFrom, storedTo;
    filter->GetSymbolMask()->GetAsMask(from, to);
    back->GetSymbolMask()->GetAsMask(storedFrom, storedTo);
    EXPECT_EQ(storedFrom, from);
    EXPECT_EQ(storedTo, to);
    // Needs all three settings at once: the pattern finds the word, the mask folds "CAT" to "cat",
    // and the first of the two "cat" entries gives "dog" where the second would remove the word.
    EXPECT_EQ(applyTo(*back, "CAT").text, "dog");
}

TEST(WordTableSettings, StoredFormsWithMissingOrForeignParts) {
    // The mask element holds another type and there is no table or pattern element. The filter
    // must still load, with an empty table, a mask that translates nothing and a text pattern.
    const auto plain = readFilter<cQNFWordTable>(
        "word table filter", "<symbolmask type=\"text pattern\" version=\"1\"/>");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->GetLookupTable().empty());
    ASSERT_TRUE(plain->GetSymbolMask());
    EXPECT_FALSE(plain->GetSymbolMask()->HasLookupTable());
    ASSERT_TRUE(plain->GetTextPattern());
}

TEST(WordTableSettings, ABrokenTableEntryIsSkippedAndReportedAlone) {
    // Nests 300 lists inside one entry to go past the depth the reader accepts.
    std::string tooDeep = "<item1 type=\"string pair\" version=\"1\">";
    for (int i = 0; i < 300; ++i)
        tooDeep += "<find type=\"list\">";
    for (int i = 0; i < 300; ++i)
        tooDeep += "</find>";
    tooDeep += "</item1>";
    const struct {
        const char* name;
        std::string item;
    } cases[] = {
        {"another kind of value", "<item1 type=\"integer\" version=\"1\">3</item1>"},
        {"a type no factory knows", "<item1 type=\"no such type\" version=\"1\"/>"},
        {"a value nested too deep", tooDeep},
    };
    // The two good entries are written as item0 and item1; each case starts again from this text.
    const std::string written = writeFilter(*wordTable({{"cat", "dog"}, {"sun", "moon"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second entry becomes item2 and the broken one takes its place as item1.
        std::string stored = written;
        const size_t second = stored.find("<item1 type=\"string pair\"");
        ASSERT_NE(second, std::string::npos);
        // The 6 characters replaced are "<item1", so the rest of the old opening tag now belongs
        // to item2.
        stored.replace(second, 6, c.item + "<item2");
        // The search starts behind the inserted entry, since that may carry an "</item1>" of its
        // own.
        const size_t end = stored.find("</item1>", second + c.item.size());
        ASSERT_NE(end, std::string::npos);
        stored.replace(end, 8, "</item2>");

        // Read as a library reads it: the filter is one item of a list.
        stored.replace(stored.find("<filter "), 8, "<filters type=\"list\" count=\"0\"><item0 ");
        // The last "</filter>" closes the filter itself, so its end tag becomes that of item0 and
        // the new list is closed after it.
        stored.replace(stored.rfind("</filter>"), 9, "</item0></filters>");
        XmlStreamer reader(stored, &PatternFactories());
        VariantList filters;
        reader.GetData(reader.GetRoot(), "filters", filters);
        ASSERT_EQ(filters.size(), 1u);
        const auto read = filters[0].ObjectAs<cQNFWordTable>();
        ASSERT_TRUE(read);
        // "cat" stood before the broken entry and "sun" after it, so both surviving shows that
        // reading went on past the damage.
        ASSERT_EQ(read->GetLookupTable().size(), 2u);
        EXPECT_EQ(read->GetLookupTable()[0]->GetFind(), "cat");
        EXPECT_EQ(read->GetLookupTable()[1]->GetFind(), "sun");
        // Reported once, under the filter it belongs to.
        ASSERT_EQ(reader.GetReadProblems().size(), 1u);
        // The problem names item0, the filter's own node in the list, not the item1 that failed.
        EXPECT_EQ(reader.GetReadProblems()[0].Node.tagName(), "item0");
        EXPECT_EQ(reader.GetReadProblems()[0].Type, "word table filter");
        EXPECT_NE(reader.GetReadProblems()[0].Message.find("lookup table"), std::string::npos);
    }
}

} // namespace
