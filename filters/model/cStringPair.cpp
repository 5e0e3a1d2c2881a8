/*
 * Turns a find text and its replacement into the shapes other code asks for: display columns,
 * copies, XML fields and a native word-table entry. Copying, writing and reading all walk the
 * table from storedFields, so the two texts are listed in one place. The word-table entry points
 * into buffers held by the caller's blocks, not into the pair, so later changes to the pair don't
 * reach it.
 */
#include "filters/model/cStringPair.h"

#include "common/CaseFold.h"
#include "common/Universals.h"
#include "common/Utf8Text.h"
#include "core/text/binding/RunemillStrings.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"

#include <algorithm>

namespace {

std::string codeString(std::string_view text) {
    std::string codes;
    for (auto character : Utf8Text::Split(text)) {
        char32_t code = 0;
        // A character that doesn't decode still gets a number, the value of its first byte, so the
        // list keeps one number per character. "Abé" gives "65 98 233 ", with the blank after the
        // last number too.
        if (Utf8Text::Decode(character, code) == 0)
            code = char32_t(static_cast<unsigned char>(character.front()));
        codes += std::to_string(uint32_t(code)) + ' ';
    }
    return codes;
}

} // namespace

void cStringPair::Setup(std::string find, std::string replace) {
    Find = std::move(find);
    Replace = std::move(replace);
}

std::string cStringPair::GetDisplayText(const std::string& columnName) const {
    if (CaseFold::Equal(columnName, "find"))
        return Find;
    if (CaseFold::Equal(columnName, "replace"))
        return Replace;
    if (CaseFold::Equal(columnName, "utffind"))
        return GetFindAsUTFCodeString();
    if (CaseFold::Equal(columnName, "utfreplace"))
        return GetReplaceAsUTFCodeString();
    return {};
}

std::string cStringPair::GetFindAsUTFCodeString() const {
    return codeString(Find);
}

std::string cStringPair::GetReplaceAsUTFCodeString() const {
    return codeString(Replace);
}

// ObjectAs gives null for a value that isn't a string pair, which makes the answer false. Letter
// case counts here, unlike in Sort: "A" and "a" differ.
bool cStringPair::IsEqualTo(const Variant& other) const {
    const auto pair = other.ObjectAs<cStringPair>();
    return pair && pair->Find == Find && pair->Replace == Replace;
}

std::shared_ptr<cStringPair> cStringPair::Clone() const {
    auto clone = std::make_shared<cStringPair>();
    CopyTo(*clone);
    return clone;
}

// The return type is deduced, so this definition has to stand before CopyTo, ToXmlStream and
// FromXmlStream, which use it.
auto cStringPair::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"find", &cStringPair::Find},
        Field{"replace", &cStringPair::Replace},
    };
}

void cStringPair::CopyTo(cStringPair& target) const {
    storedFields().Copy(*this, target);
}

const LookupEntry* cStringPair::GetAsCLookupEntry(NativeBlocks& blocks) const {
    auto characters = std::make_shared<std::vector<int32_t>>();
    int32_t count = 0;
    // This test comes before the first push_back, so a failed conversion leaves blocks as it was.
    if (!Runemill::StringToLongArray(Find, *characters, count, false))
        return nullptr;
    auto replacement = Replace.empty() ? nullptr : std::make_shared<const std::string>(Replace);
    // The entry holds raw pointers into the two heap objects. Moving their shared pointers into
    // blocks moves neither buffer, so the addresses stay good as long as blocks keeps its
    // elements.
    auto entry = std::make_shared<LookupEntry>(
        LookupEntry{characters->data(), count,
                    replacement ? reinterpret_cast<const uint8_t*>(replacement->data()) : nullptr,
                    int32_t(Replace.size())});
    blocks.push_back(entry);
    blocks.push_back(std::move(characters));
    if (replacement)
        blocks.push_back(std::move(replacement));
    return entry.get();
}

void cStringPair::Sort(std::vector<std::shared_ptr<cStringPair>>& pairs) {
    // Checked before the list is reversed, so an error leaves the order untouched; the comparison
    // below dereferences both pairs.
    if (std::any_of(pairs.begin(), pairs.end(), [](const auto& pair) { return !pair; }))
        Universals::ThrowError("A string pair to sort is nil.");
    // Each pair goes before the equal ones already placed: a stable sort of the reversed list.
    std::reverse(pairs.begin(), pairs.end());
    // With b1, a2, b3, A4 the reversed list is A4, b3, a2, b1, and the stable sort makes it A4,
    // a2, b3, b1.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        return CaseFold::Compare(a->Find, b->Find) < 0;
    });
}

void cStringPair::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                              XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    storedFields().Write(streamer, node, *this);
}

void cStringPair::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    storedFields().Read(streamer, node, *this);
}

Variant cStringPair::CreateInstance(const std::string& typeName) {
    if (CaseFold::Equal(typeName, GetXmlType()))
        return std::make_shared<cStringPair>();
    return Nil{};
}
