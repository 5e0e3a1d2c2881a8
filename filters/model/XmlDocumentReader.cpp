#include "filters/model/XmlDocumentReader.h"

#include "common/QtText.h"
#include "common/Universals.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <string>

namespace XmlDocumentReader {

namespace {

std::string position(const QXmlStreamReader& reader) {
    return "line " + std::to_string(reader.lineNumber()) + ", column " +
           std::to_string(reader.columnNumber());
}

// Text tokens that follow each other (split by the reader at entities or CDATA) become one node,
// so the first child of a value element holds its whole text.
void appendText(QDomDocument& document, QDomNode& parent, const QString& text) {
    QDomNode last = parent.lastChild();
    if (last.isText())
        last.setNodeValue(last.nodeValue() + text);
    else
        parent.appendChild(document.createTextNode(text));
}

// What an outline asks of the reading: the depth outlined, the children kept, and the text
// read (the outlined elements' texts are cut from it).
struct Outlining {
    int Depth;
    const QString& Kept;
    const QString& Text;
    std::vector<std::pair<QDomElement, QString>>& Outlined;
};

// Builds the document from the reader's tokens; with an outline, leaves out the children it
// does not keep. False when an outline cannot be made of the text.
bool build(QXmlStreamReader& reader, QDomDocument& document, Outlining* outline) {
    QDomNode current = document;
    reader.setNamespaceProcessing(false);
    int depth = 0;
    // The depth of an element left out with everything in it; 0 while elements are modelled.
    int skipped = 0;
    qint64 outlinedStart = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument: {
            const QString encoding = reader.documentEncoding().toString();
            if (outline && !encoding.isEmpty() &&
                encoding.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) != 0)
                return false;
            break;
        }
        case QXmlStreamReader::DTD:
            if (outline)
                return false;
            break;
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxElementDepth)
                Universals::ThrowError("The document is nested more than " +
                                       std::to_string(kMaxElementDepth) + " elements deep (" +
                                       position(reader) + ").");
            if (skipped)
                break;
            if (outline && depth == outline->Depth + 1 &&
                reader.qualifiedName().compare(outline->Kept, Qt::CaseInsensitive) != 0) {
                skipped = depth;
                break;
            }
            QDomElement element = document.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.setAttribute(attribute.qualifiedName().toString(),
                                     attribute.value().toString());
            current = current.appendChild(element);
            // The reader stands past the start tag, which begins at its one "<" (attribute values
            // hold none).
            if (outline && depth == outline->Depth)
                outlinedStart = outline->Text.lastIndexOf(u'<', reader.characterOffset() - 1);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (skipped) {
                if (depth-- == skipped)
                    skipped = 0;
                break;
            }
            if (outline && depth == outline->Depth)
                outline->Outlined.emplace_back(
                    current.toElement(),
                    outline->Text.mid(outlinedStart, reader.characterOffset() - outlinedStart));
            current = current.parentNode();
            --depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Blanks around the top element are no part of the document, and an outlined
            // element holds only the children kept.
            if (depth > 0 && !skipped && !(outline && depth == outline->Depth))
                appendText(document, current, reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
            if (!skipped)
                current.appendChild(document.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (!skipped)
                current.appendChild(document.createProcessingInstruction(
                    reader.processingInstructionTarget().toString(),
                    reader.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        if (outline)
            return false;
        Universals::ThrowError("The text is not well-formed XML (" + position(reader) + ": " +
                               QtText::toUtf8(reader.errorString()) + ").");
    }
    return true;
}

} // namespace

QDomDocument Read(const QByteArray& bytes) {
    // A document made with a name has its model from the start, so current can refer to it.
    QDomDocument document{QString()};
    QXmlStreamReader reader(bytes);
    build(reader, document, nullptr);
    return document;
}

std::optional<Outline> ReadOutline(const QByteArray& bytes, int depth, const QString& kept) {
    // Read from decoded text, so that the outlined elements' texts are cut where the reader's
    // offsets say; a byte-order mark is no part of the text.
    const QByteArray mark("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(mark) ? bytes.mid(mark.size()) : bytes;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(body);
    if (decoder.hasError())
        return std::nullopt;
    Outline outline{QDomDocument{QString()}, {}};
    Outlining outlining{depth, kept, text, outline.Outlined};
    QXmlStreamReader reader(text);
    if (!build(reader, outline.Document, &outlining))
        return std::nullopt;
    return outline;
}

} // namespace XmlDocumentReader
