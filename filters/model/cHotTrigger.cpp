/*
 * Decides whether a screen corner and a set of held keys fire a trigger, and stores that trigger
 * as XML. Both setters end in the same sort, and the key comparison in Test relies on it. The
 * flags are described once in a table that copying, writing and reading share, while the key list
 * is handled beside it.
 */
#include "filters/model/cHotTrigger.h"

#include "common/CaseFold.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"

#include <algorithm>
#include <cmath>

void cHotTrigger::GetHotKeys(VariantList& values) const {
    for (int32_t key : HotKeys)
        values.emplace_back(key);
}

void cHotTrigger::SetHotKeys(std::vector<int32_t> keys) {
    HotKeys = std::move(keys);
    std::sort(HotKeys.begin(), HotKeys.end());
}

void cHotTrigger::SetHotKeys(const VariantList& values) {
    std::vector<int32_t> keys;
    for (const Variant& value : values) {
        // A real number is cut to its whole part, 3.9 to 3. The finite and magnitude tests keep
        // the cast within the range of Int32.
        if (const auto* integer = value.GetIf<int32_t>())
            keys.push_back(*integer);
        else if (const auto* real = value.GetIf<double>();
                 real && std::isfinite(*real) && std::abs(*real) < 2147483648.0)
            keys.push_back(int32_t(*real));
    }
    SetHotKeys(std::move(keys));
}

bool cHotTrigger::CornerSet(int32_t corner) const {
    switch (corner) {
    case 1:
        return TopLeft;
    case 2:
        return TopRight;
    case 3:
        return BottomLeft;
    case 4:
        return BottomRight;
    default:
        return false;
    }
}

// With RequireBoth a missing corner ends the test and a set corner still needs the keys; without
// it a set corner is enough.
bool cHotTrigger::Test(int32_t corner, const std::vector<int32_t>& keys) const {
    const bool cornerSet = CornerSet(corner);
    if (RequireBoth && !cornerSet)
        return false;
    if (!RequireBoth && cornerSet)
        return true;
    // A trigger without keys must not match when no key is held, hence the test for empty. The
    // order counts: {55, 0} does not match the stored {0, 55}.
    return !HotKeys.empty() && keys == HotKeys;
}

bool cHotTrigger::HasTrigger() const {
    const bool anyCorner = TopLeft || TopRight || BottomLeft || BottomRight;
    const bool anyKey = !HotKeys.empty();
    return RequireBoth ? anyCorner && anyKey : anyCorner || anyKey;
}

std::vector<int32_t> cHotTrigger::KeysAlone() const {
    return RequireBoth ? std::vector<int32_t>() : HotKeys;
}

std::shared_ptr<cHotTrigger> cHotTrigger::Clone() const {
    auto clone = std::make_shared<cHotTrigger>();
    CopyTo(*clone);
    return clone;
}

// The return type is deduced, so this body must stay above the methods that call it. A flag added
// to the class needs a row here to be copied and stored.
auto cHotTrigger::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"requireboth", &cHotTrigger::RequireBoth},
        Field{"topleft", &cHotTrigger::TopLeft},
        Field{"topright", &cHotTrigger::TopRight},
        Field{"bottomleft", &cHotTrigger::BottomLeft},
        Field{"bottomright", &cHotTrigger::BottomRight},
    };
}

void cHotTrigger::CopyTo(cHotTrigger& target) const {
    // The keys are not in the field table, so they are copied separately.
    target.HotKeys = HotKeys;
    storedFields().Copy(*this, target);
}

void cHotTrigger::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                              XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    VariantList keys;
    GetHotKeys(keys);
    streamer.AppendData(node, "hotkeys", keys);
    storedFields().Write(streamer, node, *this);
}

void cHotTrigger::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    VariantList keys;
    streamer.GetData(node, "hotkeys", keys);
    // Going through the setter sorts the keys again, whatever their order in the XML.
    SetHotKeys(keys);
    storedFields().Read(streamer, node, *this);
}

Variant cHotTrigger::CreateInstance(const std::string& typeName) {
    if (CaseFold::Equal(typeName, GetXmlType()))
        return std::make_shared<cHotTrigger>();
    return Nil{};
}
