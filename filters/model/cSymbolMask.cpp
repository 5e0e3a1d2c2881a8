/*
 * Keeps a table of string pairs and converts it to and from two parallel mask texts, lists of
 * values, the case presets and two XML layouts. The setters empty the table and fill it again,
 * whereas CopyTo adds to what the target holds. Rows are shared pointers, so a row from
 * GetLookupTable is the mask's own object; UserEdit therefore works on a clone. Both XML readers
 * end in SetLookupTable.
 */
#include "filters/model/cSymbolMask.h"

#include "common/QtText.h"
#include "common/Universals.h"
#include "common/Utf8Text.h"
#include "filters/model/CaseMask.h"
#include "filters/model/StoredEncoding.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/XmlText.h"
#include "filters/model/iFilterServices.h"

namespace {

// Mac Roman is a single-byte set, so it has one character for each byte value from 0 to 255.
constexpr size_t kMacRomanCount = 256;

} // namespace

void cSymbolMask::GetLookupTable(VariantList& values) const {
    for (const auto& pair : LookupTable)
        values.emplace_back(pair);
}

// The list is taken by value, so clearing the table can't empty the rows being set, even when they
// came from this mask.
void cSymbolMask::SetLookupTable(Pairs pairs) {
    LookupTable.clear();
    for (auto& pair : pairs)
        if (pair)
            LookupTable.push_back(std::move(pair));
}

void cSymbolMask::SetLookupTable(const VariantList& values) {
    LookupTable.clear();
    for (const Variant& value : values)
        if (auto pair = value.ObjectAs<cStringPair>())
            LookupTable.push_back(std::move(pair));
}

// The old rows are cleared before the first item is checked, so an error doesn't bring them back.
// A null item fails the cast and raises the same error.
void cSymbolMask::SetLookupTable(const std::vector<std::shared_ptr<iObjectListBoxItem>>& items) {
    LookupTable.clear();
    for (const auto& item : items) {
        auto pair = std::dynamic_pointer_cast<cStringPair>(item);
        if (!pair)
            Universals::ThrowError("A row of the mask is not a string pair.");
        LookupTable.push_back(std::move(pair));
    }
}

// Row borders are lost in the joined texts. SetAsMask rebuilds the same rows only if every pair
// holds one character on each side.
void cSymbolMask::GetAsMask(std::string& findMask, std::string& replaceMask) const {
    findMask.clear();
    replaceMask.clear();
    for (const auto& pair : LookupTable) {
        findMask += pair->GetFind();
        replaceMask += pair->GetReplace();
    }
}

void cSymbolMask::SetAsMask(const std::string& findMask, const std::string& replaceMask) {
    const auto find = Utf8Text::Split(findMask);
    const auto replace = Utf8Text::Split(replaceMask);
    // Characters are counted, not bytes: "abé" and "xyz" both count three and give the rows a-x,
    // b-y and é-z. Two empty texts match as well and clear the table.
    if (find.size() != replace.size())
        return;
    LookupTable.clear();
    for (size_t i = 0; i < find.size(); ++i) {
        auto pair = std::make_shared<cStringPair>();
        pair->Setup(std::string(find[i]), std::string(replace[i]));
        LookupTable.push_back(std::move(pair));
    }
}

// GetCaseMask fills the small letters first and the capitals second; the capitals are passed on as
// the find side here, and the small letters in SetUppercase.
void cSymbolMask::SetLowercase() {
    std::string lower, upper;
    Globals::GetCaseMask(lower, upper);
    SetAsMask(upper, lower);
}

void cSymbolMask::SetUppercase() {
    std::string lower, upper;
    Globals::GetCaseMask(lower, upper);
    SetAsMask(lower, upper);
}

std::shared_ptr<cSymbolMask> cSymbolMask::Clone() const {
    auto clone = std::make_shared<cSymbolMask>();
    CopyTo(*clone);
    return clone;
}

void cSymbolMask::CopyTo(cSymbolMask& target) const {
    for (const auto& pair : LookupTable)
        target.LookupTable.push_back(pair->Clone());
}

bool cSymbolMask::UserEdit() {
    iFilterServices* host = FilterServices::Slot.Get();
    const auto editor = host ? host->NewCaseTableEditor() : nullptr;
    if (!editor)
        return false;
    // The editor works on a copy, so that a cancelled edit leaves this mask as it was, whatever
    // the window changed in place.
    const auto copy = Clone();
    editor->SetSymbolMask(*copy);
    // Cleared before the window opens, so that closing it without saving reads as false.
    editor->SetResponse(false);
    editor->ShowModal();
    editor->Close();
    const bool saved = editor->GetResponse();
    // The mask takes over the copy's pair objects, so after a save the pointers a caller got
    // earlier from GetLookupTable are no longer rows of this mask.
    if (saved)
        SetLookupTable(copy->GetLookupTable());
    return saved;
}

void cSymbolMask::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                              XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    VariantList rows;
    // GetLookupTable appends, so rows has to start empty.
    GetLookupTable(rows);
    streamer.AppendData(node, "lookuptable", rows);
}

void cSymbolMask::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    const QString attribute = streamer.GetAttribute(node, QStringLiteral("version"));
    const int32_t version =
        attribute.isEmpty() ? GetXmlVersion() : XmlText::LeadingInteger(QtText::toUtf8(attribute));
    if (version == 2)
        FromXmlStream2(streamer, node);
    else if (version == 1)
        FromXmlStream1(streamer, node);
}

void cSymbolMask::FromXmlStream2(XmlStreamer& streamer, const XmlNode& node) {
    VariantList rows;
    streamer.GetData(node, "lookuptable", rows);
    SetLookupTable(rows);
}

void cSymbolMask::FromXmlStream1(XmlStreamer& streamer, const XmlNode& node) {
    const Variant value = streamer.GetData(node, "symbolmask");
    const auto stored = Utf8Text::Split(value.StringBytes());
    // Checked before any row is built, because the loop below reads stored up to index 255.
    // Characters past the 256th are ignored.
    if (stored.size() < kMacRomanCount)
        Universals::ThrowError("The stored mask has " + std::to_string(stored.size()) +
                               " characters instead of 256.");
    // Converting every byte value from 0 to 255 in order gives the Mac Roman characters, so
    // original[i] is the character that stored[i] replaces.
    std::string codes(kMacRomanCount, '\0');
    for (size_t i = 0; i < kMacRomanCount; ++i)
        codes[i] = char(i);
    const std::string macRoman = StoredEncoding::MacRomanToUtf8(codes);
    const auto original = Utf8Text::Split(macRoman);
    Pairs rows;
    for (size_t i = 0; i < kMacRomanCount; ++i) {
        // Only changed characters become rows: with "a" stored at position 65, where Mac Roman has
        // "A", the one row is A to a.
        if (original[i] == stored[i])
            continue;
        auto pair = std::make_shared<cStringPair>();
        pair->Setup(std::string(original[i]), std::string(stored[i]));
        rows.push_back(std::move(pair));
    }
    SetLookupTable(std::move(rows));
}
