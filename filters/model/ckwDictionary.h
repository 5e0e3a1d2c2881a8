// A dictionary of named values that streams itself (the preferences keep everything in one).
// Entries keep the order in which their keys were first stored. Text keys compare without regard
// to letter case, as names do everywhere; other keys compare by kind and value.
#pragma once

#include "filters/model/Variant.h"
#include "filters/model/iInstanceFactory.h"
#include "filters/model/iXmlStreamObject.h"

#include <utility>
#include <vector>

class ckwDictionary : public iXmlStreamObject, public iInstanceFactory {
public:
    size_t Count() const { return Entries.size(); }
    const Variant& Key(size_t index) const { return Entries.at(index).first; }
    bool HasKey(const Variant& key) const;
    // The value stored under key, or fallback when there is none.
    Variant Lookup(const Variant& key, const Variant& fallback = Variant()) const;
    // Stores the value under key, replacing the value a key already has in its place.
    void SetValue(const Variant& key, Variant value);
    bool Remove(const Variant& key);

    void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                     XmlNode& node) override;
    // Adds the stored entries; entries whose keys the element does not hold stay.
    void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) override;
    std::string GetXmlType() const override { return "primary key value list"; }
    int32_t GetXmlVersion() const override { return 1; }
    Variant CreateInstance(const std::string& typeName) override;

private:
    std::vector<std::pair<Variant, Variant>>::const_iterator Find(const Variant& key) const;

    std::vector<std::pair<Variant, Variant>> Entries;
};
