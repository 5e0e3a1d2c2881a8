// The XML reader against mutated and random documents: whatever a library or preferences file
// holds, reading it either succeeds (possibly with recorded problems) or raises a
// RuntimeException; it never crashes, hangs or leaks. Seeds are fixed, so a failure reproduces.
#include "filters/model/ModelTestSupport.h"
#include "filters/model/cHotTrigger.h"
#include "filters/model/cPatternPart.h"
#include "filters/model/cStringPair.h"
#include "filters/model/cSymbolMask.h"
#include "filters/model/cTextPattern.h"
#include "filters/model/ckwDictionary.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Writes one value of every kind a Variant can hold, so the mutations start from a document in
// which each branch of XmlStreamer::AppendData has left its element.
std::string corpusDocument() {
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetHotKeys(std::vector<int32_t>{55, 12});
    trigger->SetTopLeft(true);
    auto mask = std::make_shared<cSymbolMask>();
    mask->SetUppercase();
    auto pair = std::make_shared<cStringPair>();
    pair->SetFind("f\xC3\xA9nd");
    auto dictionary = std::make_shared<ckwDictionary>();
    dictionary->SetValue("key", VariantList{int32_t(1), "two", 3.5});
    dictionary->SetValue(int32_t(7), pair);
    auto pattern = std::make_shared<cTextPattern>();
    pattern->SetPattern(VariantList{std::make_shared<cPatternPart>()});

    XmlStreamer writer({}, &TestFactories());
    const VariantList items{Nil{},
                            int32_t(-3),
                            0.1,
                            true,
                            Rgb{1, 2, 3},
                            "text\r\n&<",
                            ByteString{std::string("\0\xFF", 2)},
                            QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)),
                            trigger,
                            mask,
                            pair,
                            dictionary,
                            pattern,
                            VariantList{VariantList{int32_t(1)}}};
    writer.AppendData(writer.GetRoot(), "items", items);
    // Stored outside a list, where XmlStreamer::ReadItem does not catch errors, so damage here can
    // raise instead of being recorded as a problem.
    writer.AppendData(writer.GetRoot(), "single", dictionary);
    return writer.ToString();
}

// Reads every value of the document the way the program's readers do.
struct ReadOutcome {
    // Set as soon as the constructor has parsed the text, so it stays true when a value raises
    // later.
    bool parsed = false;
    // Filled in last; a read that raises leaves it at 0 whatever was recorded before.
    size_t problems = 0;
};

ReadOutcome readEverything(const std::string& text) {
    ReadOutcome outcome;
    // Only RuntimeException is an accepted failure; any other exception leaves the function and
    // fails the test.
    try {
        XmlStreamer reader(text, &TestFactories());
        outcome.parsed = true;
        const XmlNode root = reader.GetRoot();
        for (XmlNode child = root.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const Variant value = reader.GetData(child);
            XmlStreamer writer({}, &TestFactories());
            writer.AppendData(writer.GetRoot(), "again", value);
            (void)writer.ToString();
        }
        VariantList items;
        // The loop may have read this list already, and problems add up until the next parse, so
        // one broken item can count twice.
        reader.GetData(root, "items", items);
        outcome.problems = reader.GetReadProblems().size();
    } catch (const RuntimeException&) {
    }
    return outcome;
}

// Bare syntax, cut-off characters and whole elements with awkward values: 99999999999 is beyond
// int32_t's 2147483647, and \xC3 opens a two-byte UTF-8 character without its second byte.
const char* const kFragments[] = {
    "<",
    ">",
    "</items>",
    " type=\"list\"",
    " type=\"symbol mask\" version=\"1\"",
    "&amp;",
    "&#0;",
    "\xC3",
    "\xF0\x9F\x98",
    "<x type=\"integer\">99999999999</x>",
    " version=\"-1\"",
    "<x type=\"base64string\" encoding=\"999\">@@</x>",
    "<x type=\"float\">1e99999</x>",
    "<x type=\"datetime\">9999-99-99</x>",
    "<x type=\"rgb\">1,2</x>",
    "<item0 type=\"text pattern\"/>",
    "<x type=\"asciilist\">1,2,300</x>",
    "<![CDATA[",
    "<!-- -->",
    "\"",
};

std::string mutate(std::string text, std::mt19937& random) {
    const int rounds = 1 + int(random() % 4);
    // A truncation at 0 or a long erase can empty the text; the check then ends the rounds before
    // the remainder by text.size() divides by zero.
    for (int round = 0; round < rounds && !text.empty(); ++round) {
        const size_t at = random() % text.size();
        // 1 to 40 bytes, cut at the end of the text: 3 bytes before the end, the span is at most
        // 3.
        const size_t span = std::min<size_t>(1 + random() % 40, text.size() - at);
        switch (random() % 5) {
        case 0:
            text[at] = char(random());
            break;
        case 1:
            text.erase(at, span);
            break;
        case 2:
            text.insert(at, text.substr(at, span));
            break;
        case 3:
            text.insert(at, kFragments[random() % std::size(kFragments)]);
            break;
        default:
            text.resize(at);
            break;
        }
    }
    return text;
}

// All the kinds that XmlStreamer::GetData decodes itself, and names that it passes on to the
// factories.
const char* const kTypes[] = {
    "nil",          "integer",      "float",        "datetime",
    "base64string", "boolean",      "rgb",          "list",
    "string",       "asciilist",    "hot trigger",  "symbol mask",
    "string pair",  "pattern part", "text pattern", "primary key value list",
    "unknown"};

// Each start tag gets its end tag and the content is plain digits, signs and commas, so the result
// is well-formed whatever the values mean. Elements at depth 4 get no children, which bounds the
// recursion.
void randomElement(std::string& out, std::mt19937& random, int depth) {
    const std::string name = std::string("e").append(std::to_string(random() % 4));
    out += "<" + name + " type=\"" + kTypes[random() % std::size(kTypes)] + "\"";
    if (random() % 3 == 0)
        out.append(" version=\"").append(std::to_string(int(random() % 4))).append("\"");
    out += ">";
    const int children = depth < 4 ? int(random() % 4) : 0;
    for (int i = 0; i < children; ++i)
        randomElement(out, random, depth + 1);
    if (children == 0)
        out += std::to_string(int(random())) + (random() % 2 ? ",7,8" : "");
    out += "</" + name + ">";
}

} // namespace

TEST(XmlReaderFuzz, MutatedDocumentsNeverCrash) {
    const std::string corpus = corpusDocument();
    // If the untouched corpus did not parse, the counts below would say nothing about the
    // mutations.
    ASSERT_TRUE(readEverything(corpus).parsed);
    std::mt19937 random(20261217);
    int parsed = 0;
    size_t problems = 0;
    for (int i = 0; i < 3000; ++i) {
        // Each pass mutates the corpus afresh, but the generator runs on, so a pass can only be
        // reproduced by running the passes before it.
        const ReadOutcome outcome = readEverything(mutate(corpus, random));
        parsed += outcome.parsed;
        problems += outcome.problems;
    }
    // Both paths were exercised: documents that still parse, and broken items among them.
    EXPECT_GT(parsed, 100);
    EXPECT_GT(problems, 0u);
}

TEST(XmlReaderFuzz, RandomDocumentsNeverCrash) {
    std::mt19937 random(42);
    for (int i = 0; i < 1500; ++i) {
        std::string text = "<root>";
        const int count = 1 + int(random() % 5);
        for (int j = 0; j < count; ++j)
            randomElement(text, random, 0);
        text += "</root>";
        // Only parsing is required: a value that raises afterwards leaves parsed true.
        EXPECT_TRUE(readEverything(text).parsed) << text;
    }
}
