// Reads XML text into the document model. Qt's own DOM parser drops text nodes that hold only
// white space, which would lose a stored value of blanks or line breaks; this reader builds the
// model from QXmlStreamReader's tokens and keeps every text as written. It checks the nesting in
// the same pass, so a hostile document never reaches the model.
#pragma once

#include <QByteArray>
#include <QDomDocument>

namespace XmlDocumentReader {

// The deepest element nesting that is read or written; far more than any stored object uses.
constexpr int kMaxElementDepth = 1024;

// The document of the text. A text that is not well-formed XML, or that nests elements deeper
// than kMaxElementDepth, raises a RuntimeException naming the line and column.
QDomDocument Read(const QByteArray& bytes);

} // namespace XmlDocumentReader
