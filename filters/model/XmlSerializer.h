// Writes a document as XML text the same way every time: a UTF-8 declaration, no whitespace of
// its own, and each element's attributes in a fixed order ("type", "version", "count",
// "encoding", then the others by name), so that writing the same values twice gives the same
// bytes. Text that XML cannot hold (control characters other than tab, line feed and carriage
// return) raises a RuntimeException instead of making a file that no reader could parse.
#pragma once

#include <QDomDocument>

#include <string>

namespace XmlSerializer {

std::string ToText(const QDomDocument& document);

} // namespace XmlSerializer
