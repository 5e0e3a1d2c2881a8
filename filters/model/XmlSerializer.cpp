/*
 * Walks a DOM tree in document order and appends its text to one QString, which becomes UTF-8 only
 * at the end. ToText hands each top-level node to appendNode; appendNode and appendElement then
 * call each other down the tree, passing the element depth along. Attribute values and texts go
 * through appendEscaped. An error raised on the way leaves the caller with no partial text.
 */
#include "filters/model/XmlSerializer.h"

#include "common/QtText.h"
#include "common/Universals.h"
#include "filters/model/XmlDocumentReader.h"

#include <QDomNamedNodeMap>
#include <QList>

#include <algorithm>
#include <vector>

namespace XmlSerializer {

namespace {

const char* const kLeadingAttributes[] = {"type", "version", "count", "encoding"};

// Names outside the list share the rank 4, so appendElement's comparison decides between them by
// name.
int attributeRank(const QString& name) {
    for (int i = 0; i < int(std::size(kLeadingAttributes)); ++i)
        if (name == QLatin1String(kLeadingAttributes[i]))
            return i;
    return int(std::size(kLeadingAttributes));
}

bool storable(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Escapes what the reader would otherwise change: markup characters, and in attributes also the
// white space that attribute normalisation would turn into blanks.
void appendEscaped(QString& out, const QString& text, bool attribute) {
    // Taken by code point, because a character beyond U+FFFF is two surrogates in a QString and
    // storable would refuse each half.
    for (const char32_t c : text.toUcs4()) {
        if (!storable(c))
            Universals::ThrowError("The character U+" +
                                   QtText::toUtf8(QString::number(uint(c), 16).toUpper()) +
                                   " cannot be stored in XML.");
        switch (c) {
        case '&':
            out += u"&amp;";
            break;
        case '<':
            out += u"&lt;";
            break;
        // Escaped so that "]]>" in a text does not appear as such, which XML forbids there.
        case '>':
            out += u"&gt;";
            break;
        case '"':
            out += attribute ? u"&quot;" : u"\"";
            break;
        // Escaped in plain text too, since a parser turns a bare carriage return, or one before a
        // line feed, into a line feed.
        case '\r':
            out += u"&#13;";
            break;
        case '\n':
            out += attribute ? u"&#10;" : u"\n";
            break;
        case '\t':
            out += attribute ? u"&#9;" : u"\t";
            break;
        default:
            out += QtText::fromCodePoint(c);
        }
    }
}

void appendNode(QString& out, const QDomNode& node, int depth);

void appendElement(QString& out, const QDomElement& element, int depth) {
    // A document that the reader would refuse is never written.
    if (depth > XmlDocumentReader::kMaxElementDepth)
        Universals::ThrowError("The document is nested more than " +
                               std::to_string(XmlDocumentReader::kMaxElementDepth) +
                               " elements deep and cannot be stored.");
    out += QLatin1Char('<') + element.tagName();
    const QDomNamedNodeMap map = element.attributes();
    std::vector<QDomAttr> attributes;
    // Copied out to be sorted, as the map promises no order.
    for (int i = 0; i < map.count(); ++i)
        attributes.push_back(map.item(i).toAttr());
    std::sort(attributes.begin(), attributes.end(), [](const QDomAttr& a, const QDomAttr& b) {
        const int x = attributeRank(a.name()), y = attributeRank(b.name());
        return x != y ? x < y : a.name() < b.name();
    });
    for (const QDomAttr& attribute : attributes) {
        out += QLatin1Char(' ') + attribute.name() + QLatin1String("=\"");
        appendEscaped(out, attribute.value(), true);
        out += QLatin1Char('"');
    }
    if (!element.hasChildNodes()) {
        out += u"/>";
        return;
    }
    out += QLatin1Char('>');
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        appendNode(out, child, depth);
    out += QLatin1String("</") + element.tagName() + QLatin1Char('>');
}

// Only elements add to the depth. A CDATA section is written as escaped text, and kinds not named
// here, such as a document type, are written as nothing.
void appendNode(QString& out, const QDomNode& node, int depth) {
    if (node.isElement()) {
        appendElement(out, node.toElement(), depth + 1);
    } else if (node.isText() || node.isCDATASection()) {
        appendEscaped(out, node.nodeValue(), false);
    } else if (node.isComment()) {
        out += QLatin1String("<!--") + node.nodeValue() + QLatin1String("-->");
    } else if (node.isProcessingInstruction()) {
        const QDomProcessingInstruction instruction = node.toProcessingInstruction();
        // Qt can keep a parsed XML declaration as an instruction with this target; ToText has
        // written its own, and a second one would not parse.
        if (instruction.target() != QLatin1String("xml"))
            out += QLatin1String("<?") + instruction.target() + QLatin1Char(' ') +
                   instruction.data() + QLatin1String("?>");
    }
}

} // namespace

std::string ToText(const QDomDocument& document) {
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // The top element thus gets depth 1, as in the reader's count, so both apply the limit alike.
    for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling())
        appendNode(out, child, 0);
    return QtText::toUtf8(out);
}

} // namespace XmlSerializer
