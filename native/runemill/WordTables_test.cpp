/*
 * Checks the word look-up through its two exports, utf8_WordTableReplace and
 * WordTable_FillReplaceTable. Small fixtures build a table, a translation and a pattern for
 * blank-separated words; the tests pass them to an export and compare the resulting text, end
 * offsets or records. Two tests on random words set the results against a plain scan of the
 * entries in table order, which is the rule the trie has to reproduce. The others pin down the
 * edges: ranges, locked texts, refused arguments, empty tables and cancelling.
 */
#include "TextFixtures_test.h"
#include "YieldProbe_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A word table made from (find, replacement) strings, in order.
class TestTable {
public:
    TestTable(std::initializer_list<std::pair<std::string, std::string>> pairs) {
        for (const auto& [find, replacement] : pairs)
            add(find, replacement);
    }
    void add(const std::string& find, const std::string& replacement) {
        // The entry is filled in after its strings have reached their place on the heap, because
        // it points into them. A short string may keep its bytes inside the object, so moving it
        // afterwards would leave the entry pointing at the old place.
        auto stored = std::make_unique<Stored>(Stored{find, packedChars(find), replacement, {}});
        stored->entry = {stored->characters.data(), int32_t(stored->characters.size()),
                         bytes(stored->replacement), int32_t(stored->replacement.size())};
        pointers_.push_back(&stored->entry);
        stored_.push_back(std::move(stored));
    }
    // The pointer holds until the next add, which may make the vector reallocate.
    RmWordTable entries() const { return pointers_.data(); }
    int32_t count() const { return int32_t(pointers_.size()); }
    const std::string& find(int32_t i) const { return stored_[size_t(i)]->find; }

private:
    // Owns what its entry points at, so the entry is valid as long as the table is.
    struct Stored {
        std::string find;
        std::vector<int32_t> characters;
        std::string replacement;
        LookupEntry entry;
    };
    // Held through pointers so that the entries keep their addresses, which pointers_ repeats,
    // while the vector grows.
    std::vector<std::unique_ptr<Stored>> stored_;
    std::vector<const LookupEntry*> pointers_;
};

struct Translation {
    std::vector<int32_t> from, to;
    Translation(const std::string& f, const std::string& t)
        : from(packedChars(f)), to(packedChars(t)) {
        // from and to pass through utf8_SortMask together, so the pairs may be written in whatever
        // order reads best. The number of pairs is the count of characters, not bytes:
        // "AB\xC3\x89" gives 3.
        utf8_SortMask(from.data(), to.data(), 0, int32_t(from.size()));
    }
};

// A single part built on space and newline. The tests rely on it to find the runs of other
// characters between them, from one letter up to the long words of the random texts.
TestPattern nonBlankWords() {
    TestPattern words;
    words.part(" \n", 1, 0, false);
    return words;
}

// table comes first so that a case reads as table, text, expected result.
struct TableCase {
    TestTable table;
    std::string text, expected;
};

TEST(WordTables, FirstEntryThatBeginsTheWordReplacesIt) {
    const TestPattern words = nonBlankWords();
    // A match replaces the whole word and not just the characters of the entry: "cats" becomes
    // "dog", and "&amp;&amp;" becomes a single "&". "ca" stays, being shorter than the entry
    // "cat". In the third case "cat" passes through the node of "ca", entry 1, and still has to
    // reach entry 0 below it.
    const TableCase cases[] = {
        {{{"cat", "dog"}}, "cat cats ca", "dog dog ca"},
        {{{"ca", "x"}, {"cat", "y"}}, "cat", "x"}, // the shorter entry shadows the longer
        {{{"cat", "y"}, {"ca", "x"}}, "cat ca cow", "y x cow"},
        {{{"&amp;", "&"}, {"<", "&lt;"}}, "&amp; < &amp;&amp; <<x", "& &lt; & &lt;"},
        {{{"", "*"}, {"a", "b"}}, "a bc", "* *"}, // an empty entry matches every word
        {{{"zz", "x"}}, "a b", "a b"},
        {{{"\xC3\xA9t\xC3\xA9", "summer"}}, "\xC3\xA9t\xC3\xA9s ete", "summer ete"},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.text);
        RmHandle text = makeText(c.text);
        const RmHandle original = text;
        // end goes in as the old end and comes out as the new one; newEnd starts at -1 to show
        // that the call wrote it.
        int32_t end = int32_t(c.text.size()), newEnd = -1;
        ASSERT_TRUE(utf8_WordTableReplace(&text, 0, &end, words.parts(), words.count(),
                                          c.table.entries(), c.table.count(), nullptr, nullptr, 0,
                                          &newEnd, 0, nullptr));
        // The text is changed behind the handle the caller already has, so the handle itself must
        // stay the same.
        EXPECT_EQ(text, original);
        EXPECT_EQ(blockText(text), c.expected);
        // The range covers the whole text, so its new end is the new length.
        EXPECT_EQ(end, int32_t(c.expected.size()));
        EXPECT_EQ(newEnd, end);
        DisposeBlock(text);
    }
}

TEST(WordTables, TranslationAppliesToTheTextOnly) {
    const TestPattern words = nonBlankWords();
    const Translation lower("CAT", "cat");
    const TestTable lowerEntry{{"cat", "dog"}};
    const TestTable upperEntry{{"CAT", "dog"}};
    // Both words start with "cat" once translated. The entry "cat" therefore matches them, while
    // "CAT" matches nothing, not even the word spelled the same way, because the entries are not
    // translated.
    for (const TestTable* table : {&lowerEntry, &upperEntry}) {
        RmHandle text = makeText("CAT Cats");
        int32_t end = 8, newEnd = -1;
        ASSERT_TRUE(utf8_WordTableReplace(&text, 0, &end, words.parts(), words.count(),
                                          table->entries(), table->count(), lower.from.data(),
                                          lower.to.data(), 3, &newEnd, 0, nullptr));
        EXPECT_EQ(blockText(text), table == &lowerEntry ? "dog dog" : "CAT Cats");
        DisposeBlock(text);
    }
}

TEST(WordTables, OnlyWordsInsideTheRangeChange) {
    const TestPattern words = nonBlankWords();
    const TestTable table{{"a", "xyz"}};
    RmHandle text = makeText("a a a a");
    // The range [2, 5) holds the second and third "a". Each grows by two bytes, which moves the
    // end from 5 to 9; the words on either side stay.
    int32_t end = 5, newEnd = -1;
    ASSERT_TRUE(utf8_WordTableReplace(&text, 2, &end, words.parts(), words.count(), table.entries(),
                                      table.count(), nullptr, nullptr, 0, &newEnd, 0, nullptr));
    EXPECT_EQ(blockText(text), "a xyz xyz a");
    EXPECT_EQ(end, 9);
    EXPECT_EQ(newEnd, 9);
    DisposeBlock(text);
}

TEST(WordTables, FillReplaceTableSetsKinds) {
    const std::string text = "cat kitten dog";
    const TestTable table{{"cat", "feline"}, {"kit", "cub"}, {"do", "do"}};
    // The ranges cover "cat", "kitten", "dog" and "ki". The last lies inside the second, to try a
    // word that ends before its entry does.
    ReplaceRecord records[] = {{0, 3, nullptr, 0, 9},
                               {4, 10, nullptr, 0, 9},
                               {11, 14, nullptr, 0, 9},
                               {4, 6, nullptr, 0, 9}};
    ReplaceRecord* addresses[] = {&records[0], &records[1], &records[2], &records[3]};
    ASSERT_TRUE(WordTable_FillReplaceTable(addresses, 4, table.entries(), table.count(),
                                           bytes(text), nullptr, nullptr, 0));
    // "feline" has 6 bytes for 3, "cub" 3 for 6 and "do" 2 for 3.
    EXPECT_EQ(records[0].kind, RmReplaceLonger);
    EXPECT_EQ(records[0].length, 6);
    EXPECT_EQ(records[1].kind, RmReplaceShorter);
    EXPECT_EQ(records[2].kind, RmReplaceShorter);
    EXPECT_EQ(records[3].kind, RmReplaceKeep); // "ki" is shorter than the entry "kit"
    EXPECT_EQ(records[3].replacement, nullptr);

    RmHandle block = makeText(text);
    // Only the first three records are inserted, since the fourth overlaps the second. This shows
    // that filled records can go to InsertMultiple as they are.
    ASSERT_TRUE(InsertMultiple(&block, addresses, 3));
    EXPECT_EQ(blockText(block), "feline cub do");
    DisposeBlock(block);
}

TEST(WordTables, LookUpAgreesWithTryingEveryEntryInOrder) {
    // Short random words over a small alphabet, so that entries share beginnings, some nodes
    // have many children and some entries are prefixes of others.
    const std::vector<std::string> letters = {"a",
                                              "b",
                                              "c",
                                              "d",
                                              "e",
                                              "f",
                                              "g",
                                              "h",
                                              "A",
                                              "B",
                                              "\xC3\xA9",
                                              "\xC3\x89",
                                              "\xF0\x9F\x98\x80"};
    // The fixed seed gives the same words on each run, so a failure can be repeated.
    std::mt19937 random(11);
    // Makes a word of 1 to longest letters; its length in bytes can be greater, as three of the
    // letters take two or four bytes.
    auto word = [&](int longest) {
        std::string w;
        for (int n = 1 + int(random() % uint32_t(longest)); n > 0; --n)
            w += letters[random() % letters.size()];
        return w;
    };
    // 300 entries over 13 letters give the root a good chance to pass the eight children that make
    // a node wide. Ten letters are ASCII and can then come from its array; the other three still
    // need the first child or the hash table. The replacement is the entry's index.
    TestTable table{};
    for (int i = 0; i < 300; ++i)
        table.add(word(4), std::to_string(i));
    const Translation lower("AB\xC3\x89", "ab\xC3\xA9");
    // Does on the bytes what the translation does on characters. The inner loop ends because no
    // replacement contains the sequence it replaces.
    auto translated = [](std::string w) {
        for (auto [from, to] :
             {std::pair<std::string, std::string>{"A", "a"}, {"B", "b"}, {"\xC3\x89", "\xC3\xA9"}})
            for (size_t at; (at = w.find(from)) != std::string::npos;)
                w.replace(at, from.size(), to);
        return w;
    };
    std::string text;
    std::vector<ReplaceRecord> records;
    for (int i = 0; i < 2000; ++i) {
        const std::string w = word(6);
        // The range is taken before the word is appended, so text.size() is its start; the blank
        // after it is left out.
        records.push_back({int32_t(text.size()), int32_t(text.size() + w.size()), nullptr, 0, 0});
        text += w + " ";
    }
    // Collected once records is complete, because its growth could move the records.
    std::vector<ReplaceRecord*> addresses;
    for (ReplaceRecord& r : records)
        addresses.push_back(&r);
    ASSERT_TRUE(WordTable_FillReplaceTable(addresses.data(), int32_t(addresses.size()),
                                           table.entries(), table.count(), bytes(text),
                                           lower.from.data(), lower.to.data(), 3));
    for (const ReplaceRecord& r : records) {
        const std::string w = translated(text.substr(size_t(r.start), size_t(r.end - r.start)));
        int32_t expected = -1;
        // Comparing bytes is enough here: words and entries are made of whole UTF-8 characters, so
        // equal bytes mean equal characters. A word shorter than the entry compares as different.
        for (int32_t i = 0; i < table.count() && expected < 0; ++i)
            if (w.compare(0, table.find(i).size(), table.find(i)) == 0)
                expected = i;
        SCOPED_TRACE(w);
        if (expected < 0) {
            EXPECT_EQ(r.kind, RmReplaceKeep);
        } else {
            // Compares addresses, not contents, so an entry with the same characters further down
            // the table would not pass for the first one.
            EXPECT_EQ(r.replacement, table.entries()[expected]->replacement);
        }
    }
}

// The whole replacement on random texts: many distinct words, long ones that differ only after
// their first eight bytes, some longer than the words kept from one look-up to the next, one at
// the very end of the text, all against looking up every word of the pattern's list in order.
TEST(WordTables, ReplaceAgreesWithLookingUpEveryWordInOrder) {
    // The last letter is a lone continuation byte, which puts malformed UTF-8 into both the
    // entries and the texts.
    const std::vector<std::string> letters = {"a", "b", "c", "A", "\xC3\xA9", "\xC3\x89", "\x80"};
    std::mt19937 random(5);
    auto word = [&](int longest) {
        std::string w;
        for (int n = 1 + int(random() % uint32_t(longest)); n > 0; --n)
            w += letters[random() % letters.size()];
        return w;
    };
    const TestPattern words = nonBlankWords();
    const Translation lower("A\xC3\x89", "a\xC3\xA9");
    for (int round = 0; round < 20; ++round) {
        // In rounds 0, 5, 10 and 15 an empty entry stands first, so it has to win for every word.
        // The long entries come before the short ones, as a short entry such as "abc" at a lower
        // index would hide them. The short entries have replacements of 0 to 19 bytes, so words
        // vanish, shrink and grow.
        TestTable table{};
        if (round % 5 == 0)
            table.add("", "<all>");
        for (int i = 0; i < 10; ++i)
            table.add("abcabcab" + word(2), "<long " + std::to_string(i) + ">");
        for (int i = 0; i < 40; ++i)
            table.add(word(4), std::string(random() % 20, char('0' + i % 10)));
        std::string source;
        // Every fifth word begins with the eight bytes of the long entries, and every seventh has
        // up to 24 further letters.
        for (int i = 0; i < 3000; ++i)
            source += (i % 5 == 0 ? "abcabcab" : "") + word(i % 7 == 0 ? 24 : 6) +
                      (i % 11 == 0 ? "\n" : " ");
        source += word(3); // a last word without a blank after it
        const bool translated = round % 2 == 1;
        // Up to nine bytes are cut off at either end, so the range can begin or stop inside a word
        // or even inside a character.
        const int32_t start = int32_t(random() % 10);
        const int32_t end = int32_t(source.size()) - int32_t(random() % 10);

        std::string expected = source.substr(0, size_t(start));
        RmHandle list = nullptr;
        int32_t values = 0, stop = 0;
        // The expected text starts from the pattern's own list of words, so this test checks the
        // look-up and the rewriting, not where words begin and end.
        ASSERT_TRUE(utf8_FindPatternAll(bytes(source), start, end, words.parts(), words.count(),
                                        &list, &values, &stop, 0, nullptr));
        int32_t copied = start;
        const std::vector<int32_t> found = takeValues(list);
        // The list holds a start and an end for each word, hence the step of two.
        for (size_t i = 0; i < found.size(); i += 2) {
            for (int32_t e = 0; e < table.count(); ++e) {
                const std::vector<int32_t> find = packedChars(table.find(e));
                int32_t next = 0;
                // Compares by character and with the same translation, which a comparison of bytes
                // could not do for these texts.
                if (!utf8_CompareSubstring(
                        bytes(source), found[i], found[i + 1], find.data(), int32_t(find.size()),
                        nullptr, translated ? lower.from.data() : nullptr,
                        translated ? lower.to.data() : nullptr, translated ? 2 : 0, &next))
                    continue;
                const LookupEntry& entry = *table.entries()[e];
                // Copies what lies between the last replaced word and this one. Words without an
                // entry leave copied where it is, so they come along with a later gap or with the
                // rest of the text.
                expected += source.substr(size_t(copied), size_t(found[i] - copied));
                expected.append(reinterpret_cast<const char*>(entry.replacement),
                                size_t(entry.length));
                copied = found[i + 1];
                // Stopping at the first match is what gives the lowest index precedence.
                break;
            }
        }
        expected += source.substr(size_t(copied));

        SCOPED_TRACE("round " + std::to_string(round));
        RmHandle text = makeText(source);
        // The call overwrites the end it is given, so it gets a copy; end is needed again below.
        int32_t newEnd = -1, movedEnd = end;
        ASSERT_TRUE(utf8_WordTableReplace(
            &text, start, &movedEnd, words.parts(), words.count(), table.entries(), table.count(),
            translated ? lower.from.data() : nullptr, translated ? lower.to.data() : nullptr,
            translated ? 2 : 0, &newEnd, 0, nullptr));
        EXPECT_EQ(blockText(text), expected);
        // The changes lie inside the range, so its end moves by as much as the whole text grows or
        // shrinks.
        EXPECT_EQ(movedEnd, end + int32_t(expected.size()) - int32_t(source.size()));
        EXPECT_EQ(newEnd, movedEnd);
        DisposeBlock(text);
    }
}

// A text its caller holds locked cannot move: new bytes that fit where it is are copied there,
// and a text that would have to grow elsewhere is refused and left as it was.
TEST(WordTables, LockedTextChangesOnlyWhereItIs) {
    const TestPattern words = nonBlankWords();
    // "b" shrinks the text from 7 bytes to 3, which works in place. "longer" would need 13.
    struct Case {
        std::string replacement;
        bool ok;
        std::string expected;
    } cases[] = {{"b", true, "b b"}, {"longer", false, "aaa aaa"}};
    for (const Case& c : cases) {
        const TestTable table{{"aaa", c.replacement}};
        RmHandle text = makeText("aaa aaa");
        LockBlock(text);
        int32_t end = 7, newEnd = -1;
        EXPECT_EQ(utf8_WordTableReplace(&text, 0, &end, words.parts(), words.count(),
                                        table.entries(), table.count(), nullptr, nullptr, 0,
                                        &newEnd, 0, nullptr),
                  c.ok);
        EXPECT_EQ(blockText(text), c.expected);
        // A success gives the new end, 3. The refusal gives 7, the old end, which is stored before
        // the work starts.
        EXPECT_EQ(newEnd, int32_t(c.expected.size()));
        UnlockBlock(text);
        DisposeBlock(text);
    }
}

TEST(WordTables, RefusesBadTablesAndLeavesTheText) {
    const TestPattern words = nonBlankWords();
    const TestTable table{{"a", "b"}};
    const LookupEntry* missing[] = {nullptr};
    const LookupEntry noFind{nullptr, 2, bytes(std::string("x")), 1};
    const LookupEntry* badFind[] = {&noFind};
    const std::vector<int32_t> from = packedChars("A");
    // Each row has one thing wrong: no table, a negative count, a null entry, an entry that counts
    // two characters but has none, half a translation, and a pattern without parts. The rows with
    // a tableCount of 0 also pass from without to, which is accepted because a count of 0 means no
    // translation.
    struct Case {
        RmWordTable entries;
        int32_t count;
        const int32_t* to;
        int32_t tableCount;
        int32_t partCount;
    } cases[] = {
        {nullptr, 1, nullptr, 0, 1},         {table.entries(), -1, nullptr, 0, 1},
        {missing, 1, nullptr, 0, 1},         {badFind, 1, nullptr, 0, 1},
        {table.entries(), 1, nullptr, 1, 1}, // a table count without a to side
        {table.entries(), 1, nullptr, 0, 0}, // no pattern
    };
    for (const Case& c : cases) {
        RmHandle text = makeText("a a");
        int32_t end = 3, newEnd = -1;
        EXPECT_FALSE(utf8_WordTableReplace(&text, 0, &end, words.parts(), c.partCount, c.entries,
                                           c.count, from.data(), c.to, c.tableCount, &newEnd, 0,
                                           nullptr));
        EXPECT_EQ(blockText(text), "a a");
        // The old end is reported even for a refused call; the -1 from above must be gone.
        EXPECT_EQ(newEnd, 3);
        DisposeBlock(text);
    }
}

TEST(WordTables, NoEntriesIsDoneAndChangesNothing) {
    const TestPattern words = nonBlankWords();
    const TestTable table{{"a", "b"}};
    // With a count of 0 the table is not looked at, so a null pointer and a real table must give
    // the same result.
    for (const RmWordTable entries : {RmWordTable(nullptr), table.entries()}) {
        RmHandle text = makeText("a a");
        int32_t end = 3, newEnd = -1;
        EXPECT_TRUE(utf8_WordTableReplace(&text, 0, &end, words.parts(), 1, entries, 0, nullptr,
                                          nullptr, 0, &newEnd, 0, nullptr));
        EXPECT_EQ(blockText(text), "a a");
        EXPECT_EQ(end, 3);
        EXPECT_EQ(newEnd, 3);
        DisposeBlock(text);
    }
}

TEST(WordTables, CancelReplacesTheWordsFoundBeforeIt) {
    const TestPattern words = nonBlankWords();
    const TestTable table{{"a", "b"}};
    std::string source;
    // 40000 bytes of text give the search enough work to reach the callback well before the end.
    for (int i = 0; i < 20000; ++i)
        source += "a ";
    RmHandle text = makeText(source);
    int32_t end = int32_t(source.size()), newEnd = -1;
    YieldProbe probe;
    // The probe asks to stop at its first call.
    probe.stopAtCall = 1;
    // Stopping counts as success, so the call must return true.
    ASSERT_TRUE(utf8_WordTableReplace(&text, 0, &end, words.parts(), words.count(), table.entries(),
                                      table.count(), nullptr, nullptr, 0, &newEnd, probe.context(),
                                      YieldProbe::callback));
    // Once told to stop, the search must not call back again.
    EXPECT_EQ(probe.calls(), 1);
    const std::string result = blockText(text);
    // The words before the stop have become "b" and the rest are still "a". The first "a" marks
    // the border: something must come before it, and no "b" may follow it.
    const size_t firstLeft = result.find('a');
    EXPECT_GT(firstLeft, 0u);
    EXPECT_EQ(result.find('b', firstLeft), std::string::npos);
    DisposeBlock(text);
}

} // namespace
