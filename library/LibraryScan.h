// A library file read for a run that uses a few of its filters: one pass over the bytes checks
// that the whole text is well-formed XML and finds the items of its filters list with the names
// they store, modelling nothing. It reads only the plain form of the format (what the program
// writes, and hand edits that keep to it): UTF-8, element and attribute names of ASCII letters,
// digits, '_', '-' and '.', no document type and no processing instruction, names stored as
// plain strings. A text of any other form, well-formed or not, gets no scan: the document
// reader decides about it, so that a scan never accepts what the reader would refuse and finds
// the items and names the reader finds.
#pragma once

#include "filters/model/ElementAttributes.h"

#include <QDomDocument>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LibraryScan {

struct Item {
    // The name stored in the item; empty when it stores none.
    std::string Name;
    // The item's text from its start tag to its end tag, a document of its own.
    std::string_view Text;
};

// The items of the text's filters list in document order (none when the root holds no
// "filters" list of type "list"); nothing when the text is not of the plain form.
std::optional<std::vector<Item>> Scan(std::string_view text);

// The item that the text is, read as the scan reads it in its place in the list; nothing when
// the text is not one item of the plain form.
std::optional<Item> ScanItem(std::string_view text);

// The document of an item's text from a scan, node for node the one the document reader builds
// of it, its elements' attributes held beside it (a streamer over both reads what it would read
// of the reader's document); nothing when the text holds a line break of CR or a blank other
// than a space in an attribute, which the reader translates.
struct Modelled {
    QDomDocument Document;
    ElementAttributes Attributes;
};
std::optional<Modelled> Model(std::string_view text);

} // namespace LibraryScan
