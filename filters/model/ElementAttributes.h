// The attributes of a document's elements, held beside the document instead of in it. Qt's
// document model gives every element that has an attribute a map of its own, which costs most of
// the time and memory of modelling a stored object; a document modelled only to re-create the
// objects it holds (a library item built on demand) keeps its attributes here, element by
// element, in the order they are stored. An element is known by the node it is, so the table
// holds for as long as the document does.
#pragma once

#include <QDomNode>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class ElementAttributes {
public:
    // Makes room for about that many elements, each with the two attributes most have.
    void Reserve(size_t elements);
    // Adds an attribute of the element; one element's attributes are added one after another.
    void Add(const QDomNode& element, const QString& name, const QString& value);
    // The value of the element's attribute of that name, null when it has none; nothing for an
    // element never added (one made after the document was modelled holds its own).
    std::optional<QString> Find(const QDomNode& element, const QString& name) const;
    // The element's attributes in the order stored; none for an element never added.
    std::vector<std::pair<QString, QString>> Of(const QDomNode& element) const;
    bool IsEmpty() const { return byElement_.empty(); }

private:
    // Where an element's attributes lie in attributes_.
    struct Span {
        uint32_t First = 0;
        uint32_t Count = 0;
    };
    const Span* spanOf(const QDomNode& element) const;

    std::unordered_map<const void*, Span> byElement_;
    std::vector<std::pair<QString, QString>> attributes_;
};
