// The library format: one XML document whose root "root" carries the four header attributes and
// holds one "filters" list, an element per filter. The user's library, its backups, the shipped
// set and exported files all share it.
//
// Reading never stops at one broken item: an item that does not re-create a filter (unknown
// type, bad value, nested too deep, an object of another kind) is left out of the filters and
// listed with its position, so that the library can keep its XML; only a document that is not
// well-formed or nests too deep is refused whole.
#pragma once

#include "filters/model/iXmlStreamObject.h"

#include <QDomDocument>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class XmlStreamer;
class cQNFilter;

namespace LibraryDocument {

// An item kept as the XML it was read from, in a document of its own. It is written after the
// first Position filters of the list.
struct KeptItem {
    size_t Position = 0;
    QDomDocument Element;
};

// Whether a read builds every filter at once, or only names the items so that each is built
// when it is asked for (a run that uses a few filters of a large library).
enum class Building { All, OnDemand };

struct Contents {
    // The parsed document, which the items below belong to.
    QDomDocument Document;
    // The filters read, in document order, each with its position in the list.
    std::vector<std::shared_ptr<cQNFilter>> Filters;
    std::vector<size_t> Positions;
    // For each filter read, the first problem of reading it, when there was one: such a filter
    // is kept as read, so that nothing is lost, but cannot be built to run. Empty otherwise.
    std::vector<std::string> FilterProblems;
    // The items of the list in document order; they live as long as the Contents.
    std::vector<XmlNode> Items;
    // The positions of the items that gave no filter.
    std::vector<size_t> Unread;
    // One line per item that could not be read as stored, for the user.
    std::vector<std::string> Problems;
    // Read on demand: no filter is built, and nothing is modelled but what finds the items by
    // name; the name stored in each item (empty when it has none that reads as a string), each
    // item's whole text to build it from, and the reader of the document. A text of the plain
    // form is only scanned (no Items, no reader); one that is not is outlined, the items holding
    // only their names; one that cannot be outlined is read whole (Items whole, no texts).
    std::vector<std::string> Names;
    std::vector<std::string> Sources;
    std::shared_ptr<XmlStreamer> Streamer;
};

// A new document with the root and its header attributes.
XmlStreamer NewStream();

// Reads a library-format text. Raises a RuntimeException for a text that is not well-formed or
// nests too deep. A document without a "filters" list of type "list" gives no items.
Contents Read(const std::string& text, Building building = Building::All);

// Builds the item at that position of contents read on demand; null when it gives no filter.
// The problems of reading it are added to the contents' Problems.
std::shared_ptr<cQNFilter> Build(Contents& contents, size_t position);

// A copy of an item in a document of its own, to be written after the first position filters.
KeptItem Keep(const XmlNode& item, size_t position);

// The text of a library holding the filters in order, each kept item (ascending by position)
// after the first Position filters; those beyond the end follow the filters.
std::string Write(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                  const std::vector<KeptItem>& kept);

} // namespace LibraryDocument
