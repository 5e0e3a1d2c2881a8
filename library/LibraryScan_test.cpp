// The scan against the document reader: whatever text the scan accepts, the reader accepts as
// well and finds the same items with the same names and texts; what the reader refuses, the
// scan never accepts.
#include "library/LibraryScan.h"

#include "common/CaseFold.h"
#include "filters/model/XmlDocumentReader.h"
#include "filters/model/XmlStreamer.h"
#include "library/LibraryTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

// The items as the document reader finds them when a file is read on demand: the outline's
// items, each named by its "name" as the reader reads a string.
std::optional<Items> readerItems(const std::string& text) {
    // Items stand at the third element level: the root, its filters list, the item. The outline
    // pairs each outlined node with its source text, which is what the scan's Text is compared
    // with further down.
    auto outline = XmlDocumentReader::ReadOutline(QByteArray(text.data(), qsizetype(text.size())),
                                                  3, QStringLiteral("name"));
    // A refusal comes back as nullopt, which differs from any list of items, even an empty one. A
    // text that the scan accepts and the reader refuses therefore fails the comparison in the
    // tests.
    if (!outline)
        return std::nullopt;
    XmlStreamer streamer = XmlStreamer::OfDocument(outline->Document);
    const XmlNode list = streamer.FindNode(streamer.GetRoot(), "filters");
    Items items;
    // A root without a list, or with one of another type, is a readable library with no items, so
    // the result is an empty list and not nullopt. The type is compared without regard to case.
    if (list.isNull() ||
        !CaseFold::Equal(list.attribute(QStringLiteral("type")).toStdString(), "list"))
        return items;
    auto source = outline->Outlined.begin();
    for (XmlNode item = list.firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        // Outlined may also hold elements that are not in this list, such as the children of a
        // second "filters" element; they are passed over here. The walk relies on each child of
        // the list being in Outlined, in document order, as nothing else stops it.
        while (source->first != item)
            ++source;
        // A missing name, or one whose value is not a string, counts as an empty name, the same
        // way Item::Name shows it.
        const Variant name = streamer.GetData(item, "name");
        items.emplace_back(name.IsString() ? name.StringBytes() : "", source->second.toStdString());
    }
    return items;
}

std::optional<Items> scannedItems(const std::string& text) {
    const auto scanned = LibraryScan::Scan(text);
    if (!scanned)
        return std::nullopt;
    Items items;
    // Item::Text is only a view of the scanned text. Copying it gives the pairs their own bytes,
    // so they compare by content with what readerItems returns.
    for (const LibraryScan::Item& item : *scanned)
        items.emplace_back(item.Name, std::string(item.Text));
    return items;
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Node for node: kind, name, value, attributes (held beside the model), and the children in
// order.
void expectSameNodes(const ElementAttributes& kept, const QDomNode& made, const QDomNode& read,
                     const std::string& where) {
    // An ASSERT leaves only the current call. A mismatch here ends the comparison of this node and
    // what is below it, while the caller goes on with the next sibling.
    ASSERT_EQ(made.nodeType(), read.nodeType()) << where;
    EXPECT_EQ(utf8(made.nodeName()), utf8(read.nodeName())) << where;
    EXPECT_EQ(utf8(made.nodeValue()), utf8(read.nodeValue())) << where;
    // The model's own nodes must carry no attributes, since ElementAttributes holds them. An
    // attribute present in both places would otherwise go unnoticed.
    EXPECT_EQ(made.attributes().count(), 0) << where;
    const auto attributes = kept.Of(made);
    // Equal counts together with the lookup of each kept name show that the two sets are the same.
    // The "(none)" default tells an absent attribute from one with an empty value.
    ASSERT_EQ(qsizetype(attributes.size()), read.attributes().count()) << where;
    for (const auto& [name, value] : attributes)
        EXPECT_EQ(utf8(value), utf8(read.toElement().attribute(name, QStringLiteral("(none)"))))
            << where;
    // Both child lists are walked in step. The check inside the loop catches a model with more
    // children than the reader's node, the one after it a model with fewer.
    QDomNode other = read.firstChild();
    for (QDomNode child = made.firstChild(); !child.isNull(); child = child.nextSibling()) {
        ASSERT_FALSE(other.isNull()) << where;
        expectSameNodes(kept, child, other, where);
        other = other.nextSibling();
    }
    EXPECT_TRUE(other.isNull()) << where;
}

// Each item the scan finds is modelled as the reader models it, where it is modelled.
void expectModelledAsRead(const std::string& text) {
    // The result is used unchecked, so callers must pass a text that the scan is already known to
    // accept. Items for which Model returns nothing are skipped.
    const auto scanned = LibraryScan::Scan(text);
    for (const LibraryScan::Item& item : *scanned)
        if (const auto model = LibraryScan::Model(item.Text))
            expectSameNodes(
                model->Attributes, model->Document,
                XmlDocumentReader::Read(QByteArray(item.Text.data(), qsizetype(item.Text.size()))),
                std::string(item.Text));
}

bool readerRefuses(const std::string& text) {
    try {
        // The reader reports a refusal by throwing; the document it returns otherwise is not
        // needed.
        XmlDocumentReader::Read(QByteArray(text.data(), qsizetype(text.size())));
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// The root of a library whose list holds the items given.
std::string body(const std::string& items) {
    // The count stays 9 however many items are given. readerItems walks the elements themselves,
    // so the attribute does not affect what is compared.
    return R"(<root type="Vorlane Filters" version="1" application="Vorlane")"
           R"( applicationversion="3"><filters type="list" version="1" count="9">)" +
           items + "</filters></root>";
}

std::string library(const std::string& items) {
    // The declaration is a string_view and has to become a std::string before the rest can be
    // appended with +.
    return std::string(kDeclaration) + "\n" + body(items) + "\n";
}

// For depth 2 this gives <d><d></d></d>. Placed in a library it lies below the root and the list,
// so nested(1030) puts its innermost element at level 1032.
std::string nested(int depth) {
    std::string elements;
    for (int i = 0; i < depth; ++i)
        elements += "<d>";
    for (int i = 0; i < depth; ++i)
        elements += "</d>";
    return elements;
}

// The inside goes in as raw XML, so a case can pass ill-formed content. All items share the
// element name item0, because they are told apart by their place in the list.
std::string item(const std::string& inside) {
    return R"(<item0 type="replace text filter" version="1">)" + inside + "</item0>";
}

// Nothing is escaped: the name is XML text, so "Fish &amp; Chips" stands for Fish & Chips, and a
// bare "&" reaches the parsers as it is.
std::string named(const std::string& name) {
    return item(R"(<name type="string" version="1">)" + name + "</name>");
}

TEST(LibraryScan, FindsTheItemsAndNamesTheReaderFinds) {
    const struct {
        const char* label;
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"shipped set",
         ReadFile(std::filesystem::path(VORLANE_TESTDATA) /
                  "../resources/Libraries/Original Filters.xml"),
         {}},
        {"entities and CDATA in a name",
         library(named("Fish &amp; <![CDATA[<Chips> &#10;]]>x")),
         {"Fish & <Chips> &#10;x"}},
        {"references elsewhere",
         library(item(R"(<find type="string" a='&#x1F600;&quot;'>&#9;&lt;</find>)"
                      "\r\n" +
                      std::string(R"(<name type="String">Bare</name>)"))),
         {"Bare"}},
        {"as the program writes it",
         TestLibrary::LibraryText({NamedFilter("Fish & <Chips> \xC3\xBC"), NamedFilter("")}),
         {"Fish & <Chips> \xC3\xBC", ""}},
        {"names in base 64",
         library(item("<name type='base64string' encoding='134217984'>\nRmlz\naA==\n</name>") +
                 item("<name type='Base64String'>w7w=</name>") +
                 item("<name type='base64string' encoding='134217984'/>")),
         {"Fish", "\xC3\xBC", ""}},
        {"no name, an empty name, two names",
         library(item("<other/>") + named("") + item("<name type='string'/>") +
                 item("<Name type='string'>First</Name><name type='x'>Second</name>")),
         {"", "", "", "First"}},
        {"blanks, comments and an empty item",
         "\xEF\xBB\xBF" + std::string(kDeclaration) + "<!-- a -->\n" +
             body("\n <!-- b --> <item0 type=\"nil\"/>\t") + "<!-- c -->\n",
         {""}},
        {"a declaration that stands alone",
         "<?xml version='1.0' standalone='yes' ?>" + body(named("One")),
         {"One"}},
        {"a list of another type",
         "<root><filters type='table'>" + named("X") + "</filters><filters type='list'>" +
             named("Y") + "</filters></root>",
         {}},
    };
    for (const auto& c : cases) {
        const auto scanned = scannedItems(c.text);
        // This has to stop the test on failure, because the lines below, and expectModelledAsRead,
        // dereference the scan's result.
        ASSERT_TRUE(scanned) << c.label;
        EXPECT_EQ(scanned, readerItems(c.text)) << c.label;
        expectModelledAsRead(c.text);
        // Agreement with the reader alone would not show that both found the right name, so the
        // leading names are also checked against literals. A case with an empty names list, such
        // as the shipped set, rests on the comparison alone.
        for (size_t i = 0; i < c.names.size() && i < scanned->size(); ++i)
            EXPECT_EQ((*scanned)[i].first, c.names[i]) << c.label;
        // Each item's text, scanned alone, is the item it was in its place.
        for (const auto& [name, text] : *scanned) {
            const auto alone = LibraryScan::ScanItem(text);
            ASSERT_TRUE(alone) << c.label << ": " << text;
            EXPECT_EQ(alone->Name, name) << c.label;
            EXPECT_EQ(alone->Text, text) << c.label;
        }
    }
}

TEST(LibraryScan, ATextThatIsNotOneItemIsNoItem) {
    const std::string one = named("One");
    // The first four texts fail at their edges: an item runs exactly from its start tag to its end
    // tag, so a second item, a blank on either side or a missing final ">" rules it out. Some of
    // the others hold a single item that breaks a rule inside, such as an attribute given twice.
    for (const std::string& text :
         {one + one, one + " ", " " + one, one.substr(0, one.size() - 1), "x" + one,
          std::string("<item0><name type='string'>A\rB</name></item0>"),
          std::string("<item0><name type='base64string' encoding='0'>QQ==</name></item0>"),
          std::string("<item0 a='1' a='2'/>"), std::string("</item0>"), std::string()})
        EXPECT_FALSE(LibraryScan::ScanItem(text)) << text;
}

TEST(LibraryScan, AnItemWhoseTextTheReaderTranslatesIsLeftToIt) {
    // XML normalizes only line breaks and blanks written literally. A tab or CR written as a
    // character reference reaches the document unchanged, so this text can be modelled, while the
    // literal ones below cannot.
    EXPECT_TRUE(LibraryScan::Model("<a b='&#9;&#13;'>x&#13;</a>"));
    for (const char* text : {"<a>x\r\ny</a>", "<a b='x\ty'/>", "<a b='x\ny'/>"})
        EXPECT_FALSE(LibraryScan::Model(text)) << text;
}

// Well-formed or not, a text out of the plain form is left to the reader.
TEST(LibraryScan, LeavesEveryOtherTextToTheReader) {
    // The scan must return nothing for each case. The refused flag is the reader's own verdict:
    // false marks a text that the reader accepts although it is out of the plain form, true one
    // that neither takes.
    const struct {
        const char* label;
        std::string text;
        bool refused;
    } cases[] = {
        {"a document type", "<!DOCTYPE root>" + body(named("A")), false},
        {"a processing instruction", library("<?keep this?>" + named("A")), false},
        {"another encoding",
         R"(<?xml version="1.0" encoding="ISO-8859-1"?><root><filters type="list"/></root>)",
         false},
        {"a character reference in a name", library(named("A&#65;")), false},
        {"a name in base 64 of another encoding",
         library(item("<name type='base64string' encoding='0'>QQ==</name>")), false},
        {"a name of another letter", library(item("<name type='\xC5\xBFtring'>A</name>")), false},
        {"a comment in a name", library(named("A<!-- b -->")), false},
        {"a CR in a name", library(named("A\rB")), false},
        {"a name that is not ASCII", library("<\xC3\xA9l>" + named("A") + "</\xC3\xA9l>"), false},
        {"an element deeper than the reader goes", library(nested(1030)), true},
        {"tags that do not match", library("<item0><name>A</nam></item0>"), true},
        {"an element left open", "<root><filters type='list'>" + named("A"), true},
        {"an attribute twice", library("<item0 a='1' a='2'/>"), true},
        {"attributes without a blank", library("<item0 a='1'b='2'/>"), true},
        {"a '<' in an attribute", library("<item0 a='<'/>"), true},
        {"a bare '&'", library(named("A & B")), true},
        {"an unknown entity", library(named("A &nbsp; B")), true},
        {"a character reference to nothing", library("<item0>&#0;</item0>"), true},
        {"']]>' in a text", library(named("A ]]> B")), true},
        {"'--' in a comment", library("<!-- a -- b -->"), true},
        {"text after the root", library(named("A")) + "tail", true},
        {"a second root", library(named("A")) + "<root/>", true},
        {"a control character", library(named("A\x01")), true},
        {"a byte that is not UTF-8", library(named("A\xFF")), true},
        {"no root", std::string(kDeclaration), true},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(LibraryScan::Scan(c.text)) << c.label;
        // Checking the reader too keeps the cases honest: where refused is false, the scan's
        // refusal cannot be put down to ill-formed XML.
        EXPECT_EQ(readerRefuses(c.text), c.refused) << c.label;
    }
}

// Damaged one byte at a time (replaced, left out or doubled) at every place, a library is
// scanned only where the reader reads it alike.
TEST(LibraryScan, ADamagedTextIsScannedOnlyAsTheReaderReadsIt) {
    // The text mixes a declaration, a comment, an entity, a reference in an attribute and a CDATA
    // section, so the damage falls on each of these constructs.
    const std::string original =
        "<?xml version=\"1.0\"?>\n<!-- x -->" +
        body(named("Fish &amp; Chips") + item("<find a='&lt;'>x<![CDATA[y]]>z</find>"));
    constexpr std::string_view kBytes = "<>&;/!-?=\"' ]x\r\n#";
    size_t scanned = 0;
    for (size_t at = 0; at < original.size(); ++at) {
        for (size_t k = 0; k < kBytes.size(); ++k) {
            std::string damaged = original;
            // Adding the place to the byte's index varies the damage. At place 0 the indexes 0, 3,
            // 6 and so on replace, 1, 4, 7 leave out and 2, 5, 8 double. Place 1 replaces with
            // indexes 2, 5, 8 and place 2 with 1, 4, 7, so three neighbouring places together try
            // all 17 bytes.
            switch ((at + k) % 3) {
            case 0:
                damaged[at] = kBytes[k];
                break;
            case 1:
                damaged.erase(at, 1);
                break;
            default:
                damaged.insert(at, 1, damaged[at]);
                break;
            }
            // The rule runs one way: the scan may decline any damaged text, but what it accepts
            // must match the reader.
            const auto items = scannedItems(damaged);
            if (!items)
                continue;
            // Each attempt counts, even where two give the same text. With 17 attempts at each
            // place, the final check asks for more than one accepted on average.
            ++scanned;
            ASSERT_EQ(items, readerItems(damaged)) << damaged;
            expectModelledAsRead(damaged);
        }
    }
    // Enough damage leaves a library that still reads for the comparison to mean something.
    EXPECT_GT(scanned, original.size());
}

} // namespace
