// The shipped filter set "Original Filters.xml": it reads whole through the XML reader and the
// factories, every filter enters a library, the templates that editing commands fetch by name
// have the type and the members those commands fill in and do what the commands promise, and
// every other shipped filter does what its notes say.
#include "core/text/TestYield.h"
#include "filters/composite/CompositeFilterTypes.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/model/FilterTypes.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/cFilterFactory.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/pattern/PatternFilterTypes.h"
#include "filters/script/ScriptFilterTypes.h"
#include "filters/text/TextFilterTypes.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/cFilterManager.h"

#include <QChar>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

// Points into the resources folder beside the test data, so the tests read the set as it lies in
// the source tree and an edit to it is tested without a copying step.
const std::string kShippedSet =
    std::string(VORLANE_TESTDATA) + "/../resources/Libraries/Original Filters.xml";
// Built from a count and a character, because a string made from the literal "\0" would end at the
// NUL and be empty.
const std::string kNul(1, '\0');

// The shipped set as the library reads it: its filters in file order, the read problems and the
// number of item elements in its "filters" list.
struct Shipped {
    // Holds only what came out of the reader as a filter. Comparing its size with items shows
    // whether an element was lost on the way.
    FilterList filters;
    std::vector<std::string> problems;
    int items = 0;
    // The filter types of every element in the file, members included.
    std::set<std::string> types;
};

// Walks the descendants depth first and leaves out the type of the starting node itself. Each
// element adds its type, whether or not it is a filter, so the result answers whether a type
// occurs but is not a list of filter types.
void collectTypes(const XmlNode& node, std::set<std::string>& types) {
    for (XmlNode child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        types.insert(child.attribute("type").toStdString());
        collectTypes(child, types);
    }
}

// Reads the file twice over: once as plain nodes, to count the items and gather the types, and
// once through GetData, which builds the filters. The node count does not depend on the factories,
// so a filter that fails to build makes the two disagree instead of vanishing unnoticed.
Shipped readShipped() {
    // Registered each time: another test of this binary registers a stand-in for a type.
    RegisterTextFilterTypes();
    RegisterPatternFilterTypes();
    RegisterCompositeFilterTypes();
    RegisterScriptFilterTypes();
    std::ifstream in(kShippedSet, std::ios::binary);
    EXPECT_TRUE(in) << kShippedSet;
    // The empty braces stand for the end-of-stream iterator, so the whole file is taken, byte for
    // byte as the binary stream gives it.
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    XmlStreamer reader(text, &TestFactories());
    const XmlNode list = reader.FindNode(reader.GetRoot(), "filters");
    EXPECT_EQ(list.attribute("type").toStdString(), "list");
    Shipped shipped;
    for (XmlNode item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        ++shipped.items;
    collectTypes(list, shipped.types);
    VariantList values;
    reader.GetData(reader.GetRoot(), "filters", values);
    for (const Variant& value : values)
        if (auto filter = value.ObjectAs<cQNFilter>())
            shipped.filters.push_back(std::move(filter));
    // Collected after GetData, so that problems met while building the filters are included.
    for (const XmlReadProblem& problem : reader.GetReadProblems())
        shipped.problems.push_back(problem.Type + ": " + problem.Message);
    return shipped;
}

// The library holding the shipped set, as a first run leaves it.
cFilterManager& library() {
    static cFilterManager manager;
    // Initialising a static runs the lambda on the first call only, after manager exists.
    // AddFilters returns the filters it refused, so an empty list means the whole set was
    // admitted.
    static const bool loaded = [] {
        EXPECT_TRUE(manager.AddFilters(readShipped().filters).empty());
        return true;
    }();
    (void)loaded;
    return manager;
}

struct Applied {
    std::string text;
    int32_t finish;
};

// Runs the filter over the whole text, with the range and cursor counted in bytes rather than
// characters. The line break is written into the filter and stays there, so callers pass a clone
// and not a filter of the shared library.
Applied applyWhole(cQNFilter& filter, const std::string& input,
                   const std::string& linebreak = "\n") {
    auto block = textBlock(input);
    int32_t start = 0;
    int32_t finish = int32_t(input.size());
    int32_t cursor = finish;
    cProgressReporterStub reporter;
    filter.Linebreak = linebreak;
    filter.Apply(*block, start, finish, cursor, reporter);
    // finish is returned as the filter left it, so a test can check that the range end followed a
    // text that grew or shrank.
    return {textOf(*block), finish};
}

// A clone of the library filter, as every command fetches it.
std::shared_ptr<cQNFilter> fetch(const std::string& name) {
    auto filter = library().GetFilterByName(name, true);
    EXPECT_TRUE(filter) << name;
    return filter;
}

// The embedded Replace Text step that a command fills in, taken from the template's own chain.
cQNFReplaceText* stepOf(cQNFilter& templateFilter, const std::string& step) {
    auto* multi = dynamic_cast<cQNFMultiFilter*>(&templateFilter);
    if (!multi)
        return nullptr;
    return dynamic_cast<cQNFReplaceText*>(multi->GetFilterByName(step, false).get());
}

// What the shift commands write into their copy of a template.
std::function<void(cQNFilter&)> shiftLeft(const std::string& c) {
    // Searches for the mark followed by the character, so a character goes only where a mark
    // stands right before it. With ">" the line ">>b" becomes ">b", and the ">" at the end of "c>"
    // stays. The character is captured by value because the function runs after the argument is
    // gone.
    return [c](cQNFilter& copy) { stepOf(copy, "Delete Marked Char")->SetFindString(kNul + c); };
}
std::function<void(cQNFilter&)> shiftRight(const std::string& c) {
    return [c](cQNFilter& copy) { stepOf(copy, "NUL To Char")->SetReplaceString(kNul + c); };
}

// What the delete and extract commands write into their copy: the search text (lowered when the
// search ignores case), for extraction a replacement that keeps the match and marks it, then the
// case sensitivity.
struct Search {
    // The defaults describe deletion with case ignored; a test names only the switch it changes.
    bool CaseSensitive = false;
    bool Extract = false;
};
// Fills the given step by name. It uses the result of stepOf unchecked, so the template must have
// that step as a Replace Text filter; the test of the templates' steps checks this.
std::function<void(cQNFilter&)> search(const std::string& step, const std::string& typed,
                                       Search how) {
    return [=](cQNFilter& copy) {
        cQNFReplaceText* mark = stepOf(copy, step);
        std::string find = typed;
        // Lowered byte by byte, which is enough for the ASCII search texts used in these tests.
        // "AR" becomes "ar".
        if (!how.CaseSensitive)
            for (char& c : find)
                c = char(std::tolower(static_cast<unsigned char>(c)));
        mark->SetFindString(find);
        // One asterisk for each byte of the search text, then the mark: for "ar" that is two
        // asterisks and a NUL. A deletion leaves the template's own replacement in place.
        if (how.Extract)
            mark->SetReplaceString(std::string(find.size(), '*') + kNul);
        mark->SetIsCaseSensitive(how.CaseSensitive);
    };
}

} // namespace

TEST(OriginalFilters, TheWholeSetReadsAndEntersTheLibrary) {
    const Shipped shipped = readShipped();
    EXPECT_TRUE(shipped.problems.empty()) << ::testing::PrintToString(shipped.problems);
    // Fails if an item of the list did not come out as a filter, even when the reader reported no
    // problem.
    EXPECT_EQ(int(shipped.filters.size()), shipped.items);
    cFilterManager manager;
    EXPECT_TRUE(manager.AddFilters(shipped.filters).empty());
    // CountFilters gives the index of the last filter, not the number of filters, hence the added
    // 1.
    EXPECT_EQ(manager.CountFilters() + 1, int(shipped.filters.size()));
}

TEST(OriginalFilters, EveryFilterTypeIsShipped) {
    // The types were gathered at every depth, so one that appears only as a step inside a
    // multifilter counts as shipped.
    const std::set<std::string> types = readShipped().types;
    for (const FilterType& type : FilterTypes::All())
        EXPECT_TRUE(types.count(type.XmlType)) << type.XmlType;
}

TEST(OriginalFilters, EveryFilterHasACategoryAndNotes) {
    // The loop binds to a member of the temporary result, which keeps the whole result alive until
    // the loop ends.
    for (const auto& filter : readShipped().filters) {
        SCOPED_TRACE(filter->GetName());
        EXPECT_NE(filter->GetCategory(), "Misc");
        EXPECT_FALSE(filter->GetNotes().empty());
        // Reading a filter sets its members one after another; none of that may leave it marked as
        // changed by the user.
        EXPECT_FALSE(filter->GetIsUserModified());
    }
}

TEST(OriginalFilters, TheTemplatesHaveTheStepsTheirCommandsFillIn) {
    const struct {
        const char* name;
        const char* step;
    } templates[] = {
        {"Shift Line Left", "Delete Marked Char"},
        {"Shift Line Right", "NUL To Char"},
        {"Delete Words Template", "Mark Words"},
        {"Delete Paragraphs Template", "Mark Paragraphs"},
        {"Extract Words Template", "Mark Words"},
        {"Extract Paragraphs Template", "Mark Paragraphs"},
    };
    for (const auto& t : templates) {
        SCOPED_TRACE(t.name);
        const auto filter = fetch(t.name);
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->GetXmlType(), "multifilter");
        EXPECT_TRUE(stepOf(*filter, t.step));
        // Asked of the library's own filter, without cloning, since that is the one the protection
        // has to cover; the commands fill in a clone.
        EXPECT_TRUE(library().GetFilterByName(t.name, false)->GetEditProtected());
    }
    // These are used as shipped, with no step to fill in, so it is enough that they are found and
    // ready to run.
    for (const char* name : {"Quote Text L1", "Count Words", "Count Sentences", "Count Hard Lines",
                             "Count Paragraphs"}) {
        SCOPED_TRACE(name);
        const auto filter = fetch(name);
        ASSERT_TRUE(filter);
        EXPECT_TRUE(filter->CanFilter());
    }
}

// Each case fills in a clone as the command would, then runs it over a whole text. The expected
// texts contain no NUL, so they also prove that a template removes its own marks again.
TEST(OriginalFilters, TheTemplatesDoWhatTheirCommandsPromise) {
    struct Case {
        const char* command;
        const char* name;
        std::function<void(cQNFilter&)> fill;
        std::string input, expected;
    };
    // The word cases show that a match inside a word takes the whole word: "ar" deletes "BAR"
    // together with a neighbouring space. Extraction puts each word on a line of its own and drops
    // the comma after "Bar". The paragraph cases do the same for whole lines, so "cat" also takes
    // "catfish".
    const Case cases[] = {
        {"Shift Right Tab", "Shift Line Right", shiftRight("\t"), "a\n\nb\n", "\ta\n\t\n\tb\n"},
        {"Shift Right >", "Shift Line Right", shiftRight(">"), "a\r\nb", ">a\r\n>b"},
        {"Shift Right /", "Shift Line Right", shiftRight("/"), "a\rb", "/a\r/b"},
        {"Shift Left Tab", "Shift Line Left", shiftLeft("\t"), "\t\ta\nb\n\tc", "\ta\nb\nc"},
        {"Shift Left >", "Shift Line Left", shiftLeft(">"), "> a\r\n>>b\r\nc>", " a\r\n>b\r\nc>"},
        {"Delete Words", "Delete Words Template", search("Mark Words", "ar", {}),
         "foo BAR baz\nbar qux\nfoo bar", "foo baz\nqux\nfoo"},
        {"Delete Words, case sensitive", "Delete Words Template",
         search("Mark Words", "ar", {.CaseSensitive = true}), "car BAR", "BAR"},
        {"Delete Paragraphs", "Delete Paragraphs Template", search("Mark Paragraphs", "Cat", {}),
         "a cat\r\ndog\r\ncatfish\r\nbird", "dog\r\nbird"},
        {"Extract Words", "Extract Words Template", search("Mark Words", "AR", {.Extract = true}),
         "foo Bar, baz\ncar", "Bar\ncar\n"},
        {"Extract Paragraphs", "Extract Paragraphs Template",
         search("Mark Paragraphs", "cat", {.CaseSensitive = true, .Extract = true}),
         "a cat\ndog\ncatfish\nCat", "a cat\ncatfish\n"},
        {"Paste Quote", "Quote Text L1", nullptr, "one\n\ntwo", "> one\n> \n> two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Fetched anew for each case, so that the character or search text of one command does not
        // remain for the next one that uses the same template.
        const auto copy = fetch(c.name);
        ASSERT_TRUE(copy);
        if (c.fill)
            c.fill(*copy);
        EXPECT_EQ(applyWhole(*copy, c.input).text, c.expected);
    }
}

TEST(OriginalFilters, TheCountingFiltersCountAndLeaveTheTextAlone) {
    // Paragraphs past the size where a pattern that backtracks runs out of room: 3 MB of short
    // lines, and one line of 3 MB.
    std::string manyLines;
    // Each line is 38 characters and a line feed, so 75,000 of them make 2,925,000 bytes. There is
    // no blank line among them, so they form a single paragraph.
    for (int line = 0; line < 75'000; ++line)
        manyLines += "a line of forty characters in a row...\n";
    const std::string oneLine(3'000'000, 'x');
    // A line break ends a line and does not start another: "a\n\n" has 2 lines, while
    // "a\nb\r\nc\rd" has 4 because its last line counts without a break. A run of dots ends one
    // sentence. In the large mixed case manyLines already ends in a line feed, so the added one
    // makes the blank line that separates it from oneLine.
    const struct {
        const char* name;
        std::string text;
        int32_t count;
    } cases[] = {
        {"Count Words", "Two words.\n  And three  more\t", 5},
        {"Count Words", "", 0},
        {"Count Sentences", "One. Two? Three!\n\nFour without an end", 4},
        {"Count Sentences", "Wait... what", 2},
        {"Count Hard Lines", "a\nb\r\nc\rd", 4},
        {"Count Hard Lines", "a\n\n", 2},
        {"Count Hard Lines", "last line ends\n", 1},
        {"Count Paragraphs", "one\nstill one\n\n  \ntwo\n\n\nthree", 3},
        {"Count Paragraphs", "\n\n", 0},
        {"Count Paragraphs", manyLines, 1},
        {"Count Paragraphs", "first\n\n" + manyLines + "\n" + oneLine, 3},
        {"Count Paragraphs", oneLine, 1},
    };
    for (const auto& c : cases) {
        // Only the first 80 bytes go into the trace, so a failure does not print megabytes of
        // text.
        SCOPED_TRACE(std::string(c.name) + " of \"" + c.text.substr(0, 80) + "\"");
        const auto filter = fetch(c.name);
        ASSERT_TRUE(filter);
        ASSERT_TRUE(filter->CanCount());
        auto block = textBlock(c.text);
        int32_t start = 0;
        int32_t finish = int32_t(c.text.size());
        cProgressReporterStub reporter;
        EXPECT_EQ(filter->Count(*block, start, finish, reporter), c.count);
        // Count ran on its own block above; this applies the same filter to a fresh one and checks
        // that the text comes back unchanged.
        EXPECT_EQ(applyWhole(*filter, c.text).text, c.text);
    }
}

TEST(OriginalFilters, TheScriptFiltersRun) {
    const auto force = fetch("Force Preferred Line Breaks");
    ASSERT_TRUE(force);
    EXPECT_EQ(force->GetXmlType(), "basic script filter");
    // Holds one break of each kind, so every run has at least one to keep and two to convert.
    const std::string mixed = "a\r\nb\rc\nd";
    EXPECT_EQ(applyWhole(*force, mixed, "\n").text, "a\nb\nc\nd");
    EXPECT_EQ(applyWhole(*force, mixed, "\r").text, "a\rb\rc\rd");
    const Applied crlf = applyWhole(*force, mixed, "\r\n");
    EXPECT_EQ(crlf.text, "a\r\nb\r\nc\r\nd");
    // The text grows from 8 to 10 bytes here, as two single-byte breaks become pairs, so the
    // script has to move the end of the range along with it.
    EXPECT_EQ(crlf.finish, int32_t(crlf.text.size()));
    const auto title = fetch("Title Case");
    ASSERT_TRUE(title);
    EXPECT_EQ(applyWhole(*title, "the QUICK brown fox").text, "The Quick Brown Fox");
}

TEST(OriginalFilters, TheStarterFiltersDoWhatTheirNotesSay) {
    // The wrapped line breaks after the space that follows "eiusmod": 71 characters and that space
    // make exactly 72. A tab becomes four spaces wherever it stands, not a jump to the next tab
    // stop. Sorting gives the last line a break it did not have, since it may no longer be last.
    // Decoding leaves entities it does not handle, such as &copy;, as they are.
    const struct {
        const char* name;
        std::string input, expected;
    } cases[] = {
        {"Wrap Lines at 72",
         "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
         "incididunt.",
         "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod \ntempor "
         "incididunt."},
        {"Join Lines", "one  \n two\r\nthree", "one two three"},
        {"Unwrap Paragraphs", "one\ntwo\n\nthree\nfour\n", "one two\n\nthree four\n"},
        {"Trim Line Ends", "a  \nb\t\r\nc ", "a\nb\r\nc"},
        {"Trim Line Starts", "  a\n\tb\r  c", "a\nb\rc"},
        {"Collapse Spaces", "a  b\t\tc d", "a b c d"},
        {"Replace Tabs With Spaces", "a\tb\t\tc", "a    b        c"},
        {"Remove Blank Lines", "a\n\n  \nb\r\n\r\nc", "a\nb\r\nc"},
        {"Collapse Blank Lines", "a\n\n\n\nb\n\nc", "a\n\nb\n\nc"},
        {"Unquote Text", "> a\n>> b\nc", "a\n> b\nc"},
        {"Remove Quoted Lines", "a\n> quoted\n>> more\nb", "a\nb"},
        {"Extract E-mail Addresses", "Write to ann@example.org or bob.smith@mail.example.com.",
         "ann@example.org\nbob.smith@mail.example.com\n"},
        {"Straighten Quotes", "“It’s ‘fine’”", "\"It's 'fine'\""},
        {"Enclose in Quotation Marks", "text", "\"text\""},
        {"Uppercase", "Ärger mit café", "ÄRGER MIT CAFÉ"},
        {"Lowercase", "ÄRGER mit CAFÉ", "ärger mit café"},
        {"Uppercase", "šœž ά", "ŠŒŽ Ά"},
        // Dotless i and long s become 1-byte letters: the text is rebuilt, not changed in place.
        {"Uppercase", "ſıt sit", "SIT SIT"},
        {"Lowercase", "ŠŒŽ Ά", "šœž ά"},
        {"Strip HTML Tags", "<p>Hello <b>world</b></p>", "Hello world"},
        {"Decode HTML Entities", "a &lt;b&gt; &amp; &quot;c&quot; &#39;d&#39; &copy;",
         "a <b> & \"c\" 'd' &copy;"},
        {"Encode HTML Special Characters", "a < b && c > d", "a &lt; b &amp;&amp; c &gt; d"},
        {"Remove XML Comments", "a<!-- one -->b<!--\ntwo\n-->c", "abc"},
        {"Sort Lines", "pear\nApple\n\nfig", "\nApple\nfig\npear\n"},
        {"Sort Lines by Second Field", "a\t3\tx\nb\t1\ty\nc\t2\n", "b\t1\ty\nc\t2\na\t3\tx\n"},
        {"Swap First Two Fields", "a\tb\tc\nd\te\n", "b\ta\tc\ne\td\n"},
        {"Add Bullets", "one\n\ntwo", "• one\n\n• two"},
        {"Remove Control Characters", "a\x01\tb\x1b[0m\x7f\n", "a\tb[0m\n"},
        {"Replace Non-Breaking Spaces", "a\u00a0b", "a b"},
        {"Remove Byte Order Marks", "\ufeffa\ufeff", "a"},
    };
    // Gathers the names tested so that the loop at the end can find a shipped filter without a
    // test. A filter tested elsewhere must be added to the list of names below by hand.
    std::set<std::string> tested;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tested.insert(c.name);
        const auto filter = fetch(c.name);
        ASSERT_TRUE(filter);
        EXPECT_EQ(applyWhole(*filter, c.input).text, c.expected);
    }
    // Every shipped filter is covered here, by the templates' or the counters' tests.
    for (const char* covered :
         {"Shift Line Left", "Shift Line Right", "Delete Words Template",
          "Delete Paragraphs Template", "Extract Words Template", "Extract Paragraphs Template",
          "Quote Text L1", "Count Words", "Count Sentences", "Count Hard Lines", "Count Paragraphs",
          "Force Preferred Line Breaks", "Title Case"})
        tested.insert(covered);
    // Goes through the library and not the cases, so adding a filter to the shipped set without a
    // test for it fails here.
    for (const auto& filter : library().GetFilters())
        EXPECT_TRUE(tested.count(filter->GetName())) << filter->GetName() << " is not tested";
}

// The case filters agree with Unicode's simple case mapping, as Qt gives it, on every character
// of the Latin-1 Supplement, Latin Extended-A and Greek blocks.
TEST(OriginalFilters, TheCaseFiltersMapLatinAndGreekLettersAsUnicodeDoes) {
    // Both ends are included, which gives 128, 128 and 144 code points. Those without a case, such
    // as controls and unassigned positions, are expected to map to themselves.
    const char32_t blocks[][2] = {{0x80, 0xFF}, {0x100, 0x17F}, {0x370, 0x3FF}};
    for (const bool upper : {true, false}) {
        QString text, expected;
        for (const auto& block : blocks) {
            for (char32_t c = block[0]; c <= block[1]; ++c) {
                text += QString::fromUcs4(&c, 1);
                // A simple mapping turns one character into exactly one, so the sharp s stays as
                // it is in uppercase. The result may lie outside the three blocks: U+00FF becomes
                // U+0178.
                const char32_t mapped = upper ? QChar::toUpper(c) : QChar::toLower(c);
                expected += QString::fromUcs4(&mapped, 1);
            }
        }
        const auto filter = fetch(upper ? "Uppercase" : "Lowercase");
        ASSERT_TRUE(filter);
        EXPECT_EQ(QString::fromStdString(applyWhole(*filter, text.toStdString()).text), expected)
            << (upper ? "Uppercase" : "Lowercase");
    }
}

TEST(OriginalFilters, EveryFilterAppliesAsShippedToASampleText) {
    // Mixes CR LF and LF breaks, blank lines, a quoted line, a tab, trailing spaces, markup, an
    // entity, curly quotes and tabbed fields, and ends without a break, to give many of the
    // filters something to act on.
    const std::string sample = "Dear Ann,\r\n\r\n> Quoted\tline  \n<p>It’s &amp; “here”.</p>\n"
                               "\n2\tbeta\n1\talpha";
    for (const auto& filter : library().GetFilters()) {
        SCOPED_TRACE(filter->GetName());
        // Cloned because applyWhole writes the line break into the filter, and the library is
        // shared between tests.
        const auto copy = filter->Clone();
        const Applied run = applyWhole(*copy, sample);
        // The range covered the whole text, so after the run its end must equal the new length in
        // bytes, whatever the filter added or removed.
        EXPECT_EQ(run.finish, int32_t(run.text.size()));
        // The templates run here with nothing filled in, and even then their marks must not remain
        // in the text.
        EXPECT_EQ(run.text.find('\0'), std::string::npos);
    }
}
