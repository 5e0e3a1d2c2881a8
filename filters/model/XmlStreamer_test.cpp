/*
 * Exercises the XML persistence layer from both directions: values written and read back, the
 * exact text they are stored as, and hand-written documents given to the reader. Round trips hand
 * a value to RoundTrip and compare what returns, while the reading tests wrap XML text with
 * documentOf and ask GetData for a child by name. Failures come in two kinds, and the tests keep
 * them apart: a broken list item reads as nil and leaves an entry in GetReadProblems, while a
 * malformed or too deeply nested document raises a RuntimeException. Each test builds its own
 * streamers, so problems recorded in one never show up in another.
 */
#include "filters/model/XmlStreamer.h"

#include "filters/model/ModelTestSupport.h"
#include "filters/model/StoredEncoding.h"
#include "filters/model/cHotTrigger.h"
#include "filters/model/cSymbolMask.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Compared with ToString output character for character, so the written document has no line break
// between the declaration and the top element.
const std::string kDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

QDateTime at(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A document whose top element holds the given XML.
XmlStreamer documentOf(const std::string& inner) {
    // Passing the test factories keeps these documents independent of the application's registry,
    // which the streamer falls back on when no factory is given.
    return XmlStreamer("<root>" + inner + "</root>", &TestFactories());
}

// Every byte value once, in order. The result holds a NUL and is not valid UTF-8, so it survives
// only if nothing on the way treats it as text to be converted or cut short.
std::string allBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes;
}

} // namespace

TEST(XmlStreamer, NewDocumentIsAnEmptyRoot) {
    XmlStreamer streamer;
    // The top element exists from the start and is written as an empty tag without indentation;
    // the exact comparisons further down rely on this bare form.
    EXPECT_EQ(streamer.ToString(), kDeclaration + "<root/>");
    EXPECT_EQ(streamer.GetRoot().tagName(), "root");
}

TEST(XmlStreamer, EveryValueKindRoundTrips) {
    // Gathers what plain XML text would damage: CR LF, markup characters, both kinds of quote,
    // two- and three-byte UTF-8 sequences and a NUL. The 80 trailing letters make the Base64 form
    // longer than one 76-character line, so wrapping is part of the round trip too.
    const std::string longText =
        "line one\r\nline two\n& <tag> \"quoted\" 'single' \xC3\xA9\xE2\x82\xAC " +
        std::string(1, '\0') + std::string(80, 'x');
    // The numbers sit at the edges of their types: both int32 limits, 0.1, which has no exact
    // binary form, and 5e-324, the smallest positive double. They compare equal only if the
    // written digits identify the very same double.
    const Variant values[] = {
        Nil{},
        int32_t(0),
        int32_t(-5),
        std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max(),
        0.75,
        0.1,
        -1e300,
        5e-324,
        std::numeric_limits<double>::infinity(),
        at(2024, 5, 6, 7, 8, 9),
        std::string(),
        longText,
        // A U+FEFF at a value's start is its first character, not a mark to drop.
        std::string("\xEF\xBB\xBF"),
        std::string("\xEF\xBB\xBF"
                    "b and b"),
        std::string("x\xEF\xBB\xBFy"),
        true,
        false,
        Rgb{255, 128, 0},
        VariantList{},
        VariantList{int32_t(1), "two", VariantList{3.5}, Nil{}},
    };
    for (const Variant& value : values)
        EXPECT_EQ(RoundTrip(value), value) << WriteValue(value);
}

TEST(XmlStreamer, ByteStringsKeepEveryByte) {
    // Bytes carry no encoding of their own, so they are marked UTF-8 and read back as a text of
    // exactly the same bytes; nothing is converted either way.
    const Variant back = RoundTrip(ByteString{allBytes()});
    ASSERT_TRUE(back.Is<std::string>());
    EXPECT_EQ(back.StringBytes(), allBytes());
}

TEST(XmlStreamer, ObjectsRoundTripThroughTheirFactories) {
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetHotKeys(std::vector<int32_t>{55, 0});
    trigger->SetBottomLeft(true);
    const auto back = RoundTrip(trigger).ObjectAs<cHotTrigger>();
    ASSERT_TRUE(back);
    // Compares the pointers, not the contents: reading has to produce a new object, or the checks
    // below would merely inspect the one that was written.
    EXPECT_NE(back, trigger);
    // The keys were set as 55, 0 and are expected as 0, 55, so the order in which they were given
    // is not kept.
    EXPECT_EQ(back->GetHotKeys(), (std::vector<int32_t>{0, 55}));
    EXPECT_TRUE(back->GetBottomLeft());
}

// Kept apart from the other value kinds because NaN is unequal to itself, so comparing the two
// variants could not show that it came back.
TEST(XmlStreamer, NotANumberRoundTrips) {
    const Variant back = RoundTrip(std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(back.Is<double>());
    EXPECT_TRUE(std::isnan(back.Get<double>()));
}

// Pins the stored text itself, which a round trip cannot do: a change made to writer and reader
// alike would still round-trip but would no longer match existing documents. Note that a list's
// count is the index of its last item, so an empty list stores -1 and a list of one item stores 0.
TEST(XmlStreamer, WritesTheDocumentedForms) {
    struct Case {
        Variant value;
        const char* element;
    } cases[] = {
        {Nil{}, R"(<value type="nil" version="1"/>)"},
        {int32_t(-42), R"(<value type="integer" version="1">-42</value>)"},
        {0.75, R"(<value type="float" version="1">0.75</value>)"},
        {at(2009, 1, 2, 13, 4, 5),
         R"(<value type="datetime" version="1">2009-01-02 13:04:05</value>)"},
        {true, R"(<value type="boolean" version="1">true</value>)"},
        {Rgb{255, 128, 0}, R"(<value type="rgb" version="1">255,128,0</value>)"},
        {"Hi", R"(<value type="base64string" version="1" encoding="134217984">SGk=</value>)"},
        {VariantList{}, R"(<value type="list" version="1" count="-1"/>)"},
        {VariantList{int32_t(7)},
         R"(<value type="list" version="1" count="0"><item0 type="integer" version="1">7</item0></value>)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteValue(c.value), kDeclaration + "<root>" + c.element + "</root>");
}

TEST(XmlStreamer, Base64TextIsWrappedAt76Columns) {
    XmlStreamer streamer;
    // 100 bytes encode to 136 characters (34 groups of 4), giving one line of 76 and one of 60.
    // The second search finds nothing, so no line break follows the last line.
    const std::string text = streamer.ToXmlString(std::string(100, 'a'));
    const auto newline = text.find('\n');
    EXPECT_EQ(newline, 76u);
    EXPECT_EQ(text.find('\n', newline + 1), std::string::npos);
    EXPECT_EQ(streamer.FromXmlString(text), std::string(100, 'a'));
    // The break falls inside a group of four here, and CR LF is skipped as well as LF, so decoding
    // may not depend on where a line ends.
    EXPECT_EQ(streamer.FromXmlString("YW\r\nJj"), "abc");
}

// Numbers are taken from the leading part that parses: "12abc" gives 12, "abc" gives 0, and a
// value beyond int32 is clamped to its maximum. With a child element before the 5 the first child
// is not text, so the integer is 0. A boolean is true only for the word "true" in any letter case,
// so "1" is false. A colour without exactly three parts falls back to the default Rgb, and an
// unreadable date becomes nil.
TEST(XmlStreamer, ReadsStoredFormsLeniently) {
    struct Case {
        const char* element;
        Variant expected;
    } cases[] = {
        {R"(<v type="INTEGER">12abc</v>)", int32_t(12)},
        {R"(<v type="integer">abc</v>)", int32_t(0)},
        {R"(<v type="integer"> -7</v>)", int32_t(-7)},
        {R"(<v type="integer">99999999999</v>)", std::numeric_limits<int32_t>::max()},
        {R"(<v type="integer"><x/>5</v>)", int32_t(0)},
        {R"(<v type="Float">1.5e3</v>)", 1500.0},
        {R"(<v type="float">2.5 apples</v>)", 2.5},
        {R"(<v type="Boolean">TrUe</v>)", true},
        {R"(<v type="boolean">1</v>)", false},
        {R"(<v type="boolean"/>)", false},
        {R"(<v type="rgb">10, 20,30</v>)", Rgb{10, 20, 30}},
        {R"(<v type="rgb">1,2</v>)", Rgb{}},
        {R"(<v type="rgb">1,2,3,4</v>)", Rgb{}},
        {R"(<v type="datetime">2001-02-03 04:05:06</v>)", at(2001, 2, 3, 4, 5, 6)},
        {R"(<v type="datetime">yesterday</v>)", Nil{}},
        {R"(<v type="nil">ignored</v>)", Nil{}},
        {R"(<v type="string" encoding="134217984">plain &amp; simple</v>)", "plain & simple"},
        {R"(<v type="base64string">SGVs&#13;&#10;bG8=</v>)", "Hello"},
        {R"(<v type="base64string" encoding="0">gA==</v>)", "\xC3\x84"},        // Mac Roman 0x80
        {R"(<v type="base64string" encoding="1280">gA==</v>)", "\xE2\x82\xAC"}, // Windows 0x80
        {R"(<v type="base64string" encoding="77777">/w==</v>)", ByteString{"\xFF"}},
        {R"(<v type="asciilist">72 101 300 x 108</v>)", "Hel"},
        {R"(<v type="asciilist">138</v>)", "\xC3\xA4"},
        {R"(<v type="no such type"/>)", Nil{}},
        {R"(<v/>)", Nil{}},
    };
    // In the asciilist rows 72, 101 and 108 give "Hel", while 300, which is no byte, and "x" are
    // skipped without ending the text. Code 138 becomes ä, its Mac Roman meaning. An encoding
    // number that is not known leaves the raw bytes as a ByteString rather than guessing a text.
    for (const auto& c : cases) {
        XmlStreamer streamer = documentOf(c.element);
        EXPECT_EQ(streamer.GetData(streamer.GetRoot(), "v"), c.expected) << c.element;
    }
}

TEST(XmlStreamer, FindsChildrenByNameIgnoringCaseFirstOneWins) {
    XmlStreamer streamer = documentOf(R"(<Key type="integer">1</Key><KEY type="integer">2</KEY>)");
    // The name asked for matches neither spelling exactly, so the answer 1 comes from document
    // order and not from a closer match.
    EXPECT_EQ(streamer.GetData(streamer.GetRoot(), "key"), Variant(int32_t(1)));
    EXPECT_TRUE(streamer.FindNode(streamer.GetRoot(), "missing").isNull());
    EXPECT_TRUE(streamer.GetData(streamer.GetRoot(), "missing").IsNil());
}

// Element names compare as CaseFold compares names, whether or not they are ASCII.
TEST(XmlStreamer, FindsChildrenByNameAsNamesCompare) {
    // The find and findstring rows try a prefix in both directions, so a comparison that stops at
    // the shorter name fails one of them. The Kelvin sign is likewise tried as the stored name and
    // as the requested one, since both sides have to be folded. Accents still count: creme does
    // not find crème.
    const struct {
        const char* element;
        const char* name;
        bool found;
    } cases[] = {
        {"findString", "FINDSTRING", true}, {"find", "findstring", false},
        {"findstring", "find", false},      {"Ωmega", "ωMEGA", true},
        {"\u212Aey", "key", true}, // the Kelvin sign folds to k
        {"key", "\u212Aey", true},          {"crème", "CRÈME", true},
        {"creme", "crème", false},
    };
    for (const auto& c : cases) {
        XmlStreamer streamer =
            documentOf("<" + std::string(c.element) + R"( type="integer">7</)" + c.element + ">");
        EXPECT_EQ(!streamer.FindNode(streamer.GetRoot(), c.name).isNull(), c.found)
            << c.element << " / " << c.name;
    }
}

TEST(XmlStreamer, SetNodeTextAddsAndGetNodeTextTakesTheFirst) {
    XmlStreamer streamer;
    XmlNode node = streamer.AppendNode(streamer.GetRoot(), "n", "integer", 1);
    streamer.SetNodeText(node, "1");
    streamer.SetNodeText(node, "2");
    // The two texts stay separate nodes, which is why GetNodeText answers "1" and not "12": it
    // looks at the first child alone.
    EXPECT_EQ(node.childNodes().count(), 2);
    EXPECT_EQ(streamer.GetNodeText(node), "1");
    EXPECT_EQ(streamer.GetNodeText(streamer.AppendNode(streamer.GetRoot(), "empty")), "");
}

// The reader goes by the child elements themselves: count says 7 but three items are read, the
// name "anything" is as good as item2, and the white space between elements is no item. The
// unknown type still takes its place as nil, so later items keep their positions.
TEST(XmlStreamer, ListsAppendWhatTheirChildrenHold) {
    XmlStreamer streamer =
        documentOf(R"(<list type="List" count="7">)"
                   R"(<item0 type="integer">1</item0><item1 type="unknown thing"/>)"
                   "\n  "
                   R"(<anything type="boolean">true</anything></list>)"
                   R"(<notalist type="integer">3</notalist>)");
    // Starting with an item already in the list shows that reading appends and does not clear; a
    // caller who reuses a list has to empty it first.
    VariantList values{"already"};
    streamer.GetData(streamer.GetRoot(), "LIST", values);
    EXPECT_EQ(values, (VariantList{"already", int32_t(1), Nil{}, true}));

    VariantList untouched{int32_t(9)};
    streamer.GetData(streamer.GetRoot(), "notalist", untouched);
    streamer.GetData(streamer.GetRoot(), "missing", untouched);
    EXPECT_EQ(untouched, (VariantList{int32_t(9)}));
}

// The stored type matches although its letter case differs, and version 9 does not stop the
// reading. The two refused calls come first, so the check after them shows that a missing child or
// another type leaves the target as it was.
TEST(XmlStreamer, FillsAnExistingObjectOnlyOfItsOwnType) {
    XmlStreamer streamer =
        documentOf(R"(<t type="HOT TRIGGER" version="9"><topleft type="boolean">true</topleft></t>)"
                   R"(<other type="string pair"/>)");
    cHotTrigger trigger;
    EXPECT_FALSE(streamer.GetData(streamer.GetRoot(), "other", trigger));
    EXPECT_FALSE(streamer.GetData(streamer.GetRoot(), "missing", trigger));
    EXPECT_FALSE(trigger.GetTopLeft());
    EXPECT_TRUE(streamer.GetData(streamer.GetRoot(), "t", trigger));
    EXPECT_TRUE(trigger.GetTopLeft());
}

TEST(XmlStreamer, AttributesHeldBesideTheDocumentAreReadAsItsOwn) {
    // <root><n>7</n></root> with the attributes of "n" held beside the document.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    QDomElement number = document.createElement(QStringLiteral("n"));
    root.appendChild(number).appendChild(document.createTextNode(QStringLiteral("7")));
    ElementAttributes attributes;
    attributes.Add(number, QStringLiteral("type"), QStringLiteral("integer"));
    attributes.Add(number, QStringLiteral("version"), QStringLiteral("1"));
    XmlStreamer streamer = XmlStreamer::OfDocument(document, std::move(attributes));
    // The element itself carries no type, so 7 can only be read as an integer if the lookup goes
    // through the attributes held beside the document.
    EXPECT_EQ(streamer.GetData(root, "n").Get<int32_t>(), 7);
    EXPECT_EQ(streamer.GetAttribute(number, QStringLiteral("version")), QStringLiteral("1"));
    EXPECT_TRUE(streamer.GetAttribute(number, QStringLiteral("count")).isNull());
    // An element added afterwards holds its attributes itself.
    streamer.AppendData(root, "added", Variant(int32_t(8)));
    EXPECT_EQ(streamer.GetData(root, "added").Get<int32_t>(), 8);

    // One element's attributes come together: one added apart would be answered for another.
    ElementAttributes apart;
    apart.Add(root, QStringLiteral("type"), QStringLiteral("list"));
    apart.Add(number, QStringLiteral("type"), QStringLiteral("integer"));
    // The order matters: root's attributes ended when number's began, so coming back to root is
    // refused as a programming error.
    EXPECT_THROW(apart.Add(root, QStringLiteral("count"), QStringLiteral("1")), std::logic_error);
}

// Five items go in and five come out, with nil standing where one failed, so positions still match
// the document. The problems are listed in document order.
TEST(XmlStreamer, OneBrokenItemNeverStopsTheOthers) {
    // item1 is a version-1 symbol mask whose text is too short; item2's type is unknown; item3
    // is a text pattern holding something that is not a part, which fails the whole pattern.
    XmlStreamer streamer = documentOf(
        R"(<items type="list">)"
        R"(<item0 type="hot trigger"><topright type="boolean">true</topright></item0>)"
        R"(<item1 type="symbol mask" version="1"><symbolmask type="string">short</symbolmask></item1>)"
        R"(<item2 type="a filter from the future"/>)"
        R"(<item3 type="text pattern"><textpattern type="list"><item0 type="string pair"/></textpattern></item3>)"
        R"(<item4 type="symbol mask"><lookuptable type="list"/></item4>)"
        R"(</items>)");
    VariantList items;
    streamer.GetData(streamer.GetRoot(), "items", items);
    // Stops the test here on a wrong size, since the lines below index into the list and would run
    // past its end.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[0].ObjectAs<cHotTrigger>()->GetTopRight());
    EXPECT_TRUE(items[1].IsNil());
    EXPECT_TRUE(items[2].IsNil());
    EXPECT_TRUE(items[3].IsNil());
    EXPECT_TRUE(items[4].ObjectAs<cSymbolMask>());

    const auto& problems = streamer.GetReadProblems();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].Node.tagName(), "item1");
    EXPECT_EQ(problems[0].Type, "symbol mask");
    EXPECT_NE(problems[0].Message.find("256"), std::string::npos);
    EXPECT_EQ(problems[1].Node.tagName(), "item2");
    EXPECT_EQ(problems[1].Type, "a filter from the future");
    // The faulty part is the item0 inside the pattern, yet the problem is filed under item3: a
    // failure within an item travels up to the outermost one.
    EXPECT_EQ(problems[2].Node.tagName(), "item3");
}

TEST(XmlStreamer, RefusesWhatWouldMakeAnUnreadableDocument) {
    EXPECT_THROW(XmlStreamer("<root><unclosed></root>"), RuntimeException);
    XmlStreamer streamer;
    // Neither name is a legal XML element name: one holds a space, the other starts with a digit.
    // The final comparison shows that a refused name leaves no partial element behind.
    EXPECT_THROW(streamer.AppendData(streamer.GetRoot(), "two words", int32_t(1)),
                 RuntimeException);
    EXPECT_THROW(streamer.AppendData(streamer.GetRoot(), "1st", int32_t(1)), RuntimeException);
    EXPECT_EQ(streamer.ToString(), kDeclaration + "<root/>");
}

TEST(XmlStreamer, FromStringReplacesTheDocument) {
    XmlStreamer streamer;
    streamer.AppendData(streamer.GetRoot(), "a", int32_t(1));
    streamer.FromString(
        R"(<?xml version="1.0" encoding="UTF-8"?><top><b type="integer">2</b></top>)");
    EXPECT_EQ(streamer.GetRoot().tagName(), "top");
    EXPECT_TRUE(streamer.GetData(streamer.GetRoot(), "a").IsNil());
    EXPECT_EQ(streamer.GetData(streamer.GetRoot(), "b"), Variant(int32_t(2)));
}

// Two limits are at work. 600 nested lists pass the parser's limit on elements but exceed the
// reader's limit on nested values, so they cost one item; 50,000 exceed the parser's limit, so the
// whole document is refused.
TEST(XmlStreamer, DeeplyNestedValuesAreAReadProblemNotACrash) {
    const auto nested = [](int depth) {
        std::string inner;
        for (int i = 0; i < depth; ++i)
            inner += R"(<v type="list">)";
        for (int i = 0; i < depth; ++i)
            inner += "</v>";
        return inner;
    };
    XmlStreamer shallow = documentOf(nested(40));
    VariantList values;
    shallow.GetData(shallow.GetRoot(), "v", values);
    EXPECT_TRUE(shallow.GetReadProblems().empty());

    XmlStreamer deep = documentOf(nested(600));
    values.clear();
    deep.GetData(deep.GetRoot(), "v", values);
    // The outer list is read normally and its single child is the outermost item. The failure far
    // below turns that whole item into nil and is recorded once, not once for each level it
    // passes.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_TRUE(values[0].IsNil());
    ASSERT_EQ(deep.GetReadProblems().size(), 1u);
    EXPECT_NE(deep.GetReadProblems()[0].Message.find("nested"), std::string::npos);

    // A hostile document is refused before the DOM parser, whose time explodes with the depth.
    try {
        documentOf(nested(50000));
        ADD_FAILURE() << "a document 50,000 elements deep was accepted";
    } catch (const RuntimeException& e) {
        EXPECT_NE(e.Message().find("nested more than"), std::string::npos);
    }
}

// A text of nothing but blanks is content when it belongs to a string, unlike the white space
// between the items of a list. CR is stored as a character reference because an XML parser turns a
// literal CR or CR LF into LF.
TEST(XmlStreamer, TextsOfOnlyBlanksAndLineBreaksReadBackAsWritten) {
    const struct {
        const char* name;
        std::string stored;
        std::string text;
    } cases[] = {
        {"spaces", "   ", "   "},     {"a tab", "\t", "\t"},
        {"LF", "\n\n", "\n\n"},       {"CR", "&#13;", "\r"},
        {"CR LF", "&#13;\n", "\r\n"}, {"all of them", " \t&#13;\n ", " \t\r\n "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlStreamer plain = documentOf(R"(<v type="string">)" + c.stored + "</v>");
        EXPECT_EQ(plain.GetData(plain.GetRoot(), "v"), Variant(c.text));
        // The same text is read again as a list item, where blanks inside the item must survive
        // even though blanks around items are ignored.
        XmlStreamer listed = documentOf(R"(<v type="list" count="0"><item0 type="string">)" +
                                        c.stored + "</item0></v>");
        VariantList values;
        listed.GetData(listed.GetRoot(), "v", values);
        EXPECT_EQ(values, VariantList{Variant(c.text)});
    }
}

TEST(XmlStreamer, ATooDeepDocumentIsRefusedWithItsPositionAndNeverWritten) {
    std::string inner;
    for (int i = 0; i < 1100; ++i)
        inner += "<e>";
    for (int i = 0; i < 1100; ++i)
        inner += "</e>";
    try {
        documentOf(inner);
        ADD_FAILURE() << "a document 1,101 elements deep was read";
    } catch (const RuntimeException& e) {
        // The column is that of the closing bracket of the first element too deep. The top element
        // counts as level 1, so the 1,024th "e" is level 1,025, and its tag ends at 6 + 1024 * 3 =
        // 3078.
        EXPECT_EQ(e.Message(), "The document is nested more than 1024 elements "
                               "deep (line 1, column 3078).");
    }

    // Appending does not check the depth, so a document can grow too deep in memory; the refusal
    // comes when it is turned into text, which keeps the writer from producing what the reader
    // would reject.
    XmlStreamer streamer;
    XmlNode node = streamer.GetRoot();
    for (int i = 0; i < 1100; ++i)
        node = streamer.AppendNode(node, "e");
    EXPECT_THROW(streamer.ToString(), RuntimeException);
}
