// Reads XML text into the document model. Qt's own DOM parser drops text nodes that hold only
// white space, which would lose a stored value of blanks or line breaks; this reader builds the
// model from QXmlStreamReader's tokens and keeps every text as written. It checks the nesting in
// the same pass, so a hostile document never reaches the model.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace XmlDocumentReader {

// The deepest element nesting that is read or written; far more than any stored object uses.
constexpr int kMaxElementDepth = 1024;

// The document of the text. A text that is not well-formed XML, or that nests elements deeper
// than kMaxElementDepth, raises a RuntimeException naming the line and column.
QDomDocument Read(const QByteArray& bytes);

// A document whose elements at one depth hold only some of their children, each with its whole
// text kept so that it can be read in full when it is needed: a large document of which a few
// parts are used is checked whole but modelled only where it is used.
struct Outline {
    QDomDocument Document;
    // The elements outlined, in document order, each with its text from its start tag to its
    // end tag (a document of its own).
    std::vector<std::pair<QDomElement, QString>> Outlined;
};

// The outline of the text: every element `depth` levels deep (the top element is at 1) is
// modelled with only its children named kept (letter case ignored). None for a text that is
// not UTF-8, declares another encoding or a document type, or is not well-formed: Read then
// gives its model or its error.
std::optional<Outline> ReadOutline(const QByteArray& bytes, int depth, const QString& kept);

} // namespace XmlDocumentReader
