/*
 * Stores key and value pairs in a vector and finds them by a linear search that every lookup,
 * change and removal by key goes through. Because the vector keeps its order, entries are written
 * as item0, item1 and so on in the order of first storing, and reading merges them back through
 * SetValue.
 */
#include "filters/model/ckwDictionary.h"

#include "common/CaseFold.h"
#include "filters/model/XmlStreamer.h"

#include <algorithm>

namespace {

bool sameKey(const Variant& a, const Variant& b) {
    const auto* x = a.GetIf<std::string>();
    const auto* y = b.GetIf<std::string>();
    return x && y ? CaseFold::Equal(*x, *y) : a == b;
}

} // namespace

std::vector<std::pair<Variant, Variant>>::const_iterator
ckwDictionary::Find(const Variant& key) const {
    return std::find_if(Entries.begin(), Entries.end(),
                        [&](const auto& entry) { return sameKey(entry.first, key); });
}

bool ckwDictionary::HasKey(const Variant& key) const {
    return Find(key) != Entries.end();
}

Variant ckwDictionary::Lookup(const Variant& key, const Variant& fallback) const {
    const auto found = Find(key);
    return found == Entries.end() ? fallback : found->second;
}

// Only the value is replaced: after "Width" and then "WIDTH" there is one entry, still spelled
// "Width".
void ckwDictionary::SetValue(const Variant& key, Variant value) {
    const auto found = Find(key);
    if (found == Entries.end())
        Entries.emplace_back(key, std::move(value));
    else
        Entries[size_t(found - Entries.begin())].second = std::move(value);
}

bool ckwDictionary::Remove(const Variant& key) {
    const auto found = Find(key);
    if (found == Entries.end())
        return false;
    Entries.erase(found);
    return true;
}

void ckwDictionary::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                                XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    // The count is the highest item index, so -1 when empty; the cast to a signed type comes
    // before the subtraction, which would otherwise wrap at zero.
    node.setAttribute(QStringLiteral("count"), QString::number(qlonglong(Entries.size()) - 1));
    for (size_t i = 0; i < Entries.size(); ++i) {
        XmlNode item = streamer.AppendNode(node, "item" + std::to_string(i));
        streamer.AppendData(item, "key", Entries[i].first);
        streamer.AppendData(item, "value", Entries[i].second);
    }
}

void ckwDictionary::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    // Walks the child elements in order without reading count or their names, so a repeated key
    // ends with its last value.
    for (XmlNode item = node.firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        streamer.ReadItem(item, [&] {
            Variant key = streamer.GetData(item, "key");
            if (!key.IsNil())
                SetValue(key, streamer.GetData(item, "value"));
        });
    }
}

Variant ckwDictionary::CreateInstance(const std::string& typeName) {
    if (CaseFold::Equal(typeName, GetXmlType()))
        return std::make_shared<ckwDictionary>();
    return Nil{};
}
