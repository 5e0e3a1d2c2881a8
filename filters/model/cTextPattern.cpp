/*
 * Keeps a pattern's parts in order and turns them into what others need: shared lists, a deep
 * copy, an XML element or an array of record addresses for the string library. The setters clear
 * the list and pass every element through one check, so a null or an object of another type never
 * gets in that way. Reading from XML and saving an edit end in those same setters.
 */
#include "filters/model/cTextPattern.h"

#include "common/Universals.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/iFilterServices.h"

std::shared_ptr<cTextPattern> cTextPattern::Clone() const {
    auto clone = std::make_shared<cTextPattern>();
    CopyTo(*clone);
    return clone;
}

// Appends clones without clearing the target, so the target must start empty for a true copy, as
// the new one in Clone does.
void cTextPattern::CopyTo(cTextPattern& target) const {
    for (const auto& part : Pattern)
        target.Pattern.push_back(part->Clone());
}

void cTextPattern::GetPattern(VariantList& values) const {
    for (const auto& part : Pattern)
        values.emplace_back(part);
}

void cTextPattern::Append(std::shared_ptr<cPatternPart> part) {
    // Every use of a pattern (cloning, compiling, the editor) needs a real part in every place.
    if (!part)
        Universals::ThrowError("An element of the pattern is not a pattern "
                               "part.");
    Pattern.push_back(std::move(part));
}

void cTextPattern::SetPattern(Parts parts) {
    Pattern.clear();
    for (auto& part : parts)
        Append(std::move(part));
}

void cTextPattern::SetPattern(const VariantList& values) {
    Pattern.clear();
    // An object of another type, or a value that is no object, becomes null here and is refused by
    // Append.
    for (const Variant& value : values)
        Append(value.ObjectAs<cPatternPart>());
}

void cTextPattern::SetPattern(const std::vector<std::shared_ptr<iObjectListBoxItem>>& items) {
    Pattern.clear();
    for (const auto& item : items)
        Append(std::dynamic_pointer_cast<cPatternPart>(item));
}

std::unique_ptr<iTextPatternEditor> cTextPattern::GetEditor() const {
    iFilterServices* host = FilterServices::Slot.Get();
    return host ? host->NewTextPatternEditor() : nullptr;
}

bool cTextPattern::UserEdit() {
    const auto editor = GetEditor();
    if (!editor)
        return false;
    // The editor works on a copy, so that a cancelled edit leaves this pattern as it was,
    // whatever the window changed in place.
    const auto copy = Clone();
    editor->SetTextPattern(*copy);
    // Set before the window opens, so that closing it without an answer counts as cancelling.
    editor->SetResponse(false);
    editor->ShowModal();
    editor->Close();
    const bool saved = editor->GetResponse();
    // The edited clones replace the parts, so a part fetched from this pattern earlier no longer
    // belongs to it.
    if (saved)
        SetPattern(copy->GetPattern());
    return saved;
}

RmPattern cTextPattern::GetAsCStructure(int32_t& count, NativeBlocks& blocks) const {
    if (Pattern.empty())
        return nullptr;
    auto records = std::make_shared<std::vector<const PatternPartRecord*>>();
    for (size_t i = 0; i < Pattern.size(); ++i) {
        const PatternPartRecord* record = Pattern[i]->GetAsCStructure(blocks);
        if (!record)
            Universals::ThrowError("Part " + std::to_string(i + 1) +
                                   " of the pattern has no characters in its table.");
        records->push_back(record);
    }
    count = int32_t(records->size());
    // Taken before the move, which leaves records null; the array itself stays where it is, owned
    // by blocks.
    const RmPattern compiled = records->data();
    blocks.push_back(std::move(records));
    return compiled;
}

void cTextPattern::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                               XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    VariantList parts;
    GetPattern(parts);
    streamer.AppendData(node, "textpattern", parts);
}

void cTextPattern::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    VariantList parts;
    streamer.GetData(node, "textpattern", parts);
    SetPattern(parts);
}
