#include "filters/model/XmlDocumentReader.h"

#include "common/Universals.h"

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

} // namespace

QDomDocument Read(const QByteArray& bytes) {
    // A document made with a name has its model from the start, so current can refer to it.
    QDomDocument document{QString()};
    QDomNode current = document;
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxElementDepth)
                Universals::ThrowError("XmlStreamer Error: the document is nested more than " +
                                       std::to_string(kMaxElementDepth) + " elements deep (" +
                                       position(reader) + ").");
            QDomElement element = document.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.setAttribute(attribute.qualifiedName().toString(),
                                     attribute.value().toString());
            current = current.appendChild(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            current = current.parentNode();
            --depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Blanks around the top element are no part of the document.
            if (depth > 0)
                appendText(document, current, reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
            current.appendChild(document.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            current.appendChild(document.createProcessingInstruction(
                reader.processingInstructionTarget().toString(),
                reader.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        Universals::ThrowError("XmlStreamer Error: the text is not well-formed XML (" +
                               position(reader) + ": " + reader.errorString().toStdString() + ").");
    return document;
}

} // namespace XmlDocumentReader
