/*
 * Holds one pattern step and hands it on in three forms: text for list columns, XML, and a native
 * record for the string library. One field table drives copying, writing and reading, so these
 * stay in step. The native record points into memory that the caller's block list keeps alive.
 */
#include "filters/model/cPatternPart.h"

#include "common/CaseFold.h"
#include "core/text/binding/RunemillStrings.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"

void cPatternPart::Build(std::string table, int32_t min, int32_t max, bool doMatch) {
    Table = std::move(table);
    Min = min;
    Max = max;
    DoMatch = doMatch;
}

std::string cPatternPart::GetDisplayText(const std::string& columnName) const {
    if (CaseFold::Equal(columnName, "domatch"))
        return DoMatch ? "Yes" : "No";
    if (CaseFold::Equal(columnName, "max"))
        return std::to_string(Max);
    if (CaseFold::Equal(columnName, "min"))
        return std::to_string(Min);
    if (CaseFold::Equal(columnName, "table"))
        return Table;
    return {};
}

bool cPatternPart::IsEqualTo(const Variant& other) const {
    // A Nil or an object of another type gives null here and so compares as unequal.
    const auto part = other.ObjectAs<cPatternPart>();
    return part && part->DoMatch == DoMatch && part->Max == Max && part->Min == Min &&
           part->Table == Table;
}

std::shared_ptr<cPatternPart> cPatternPart::Clone() const {
    auto clone = std::make_shared<cPatternPart>();
    CopyTo(*clone);
    return clone;
}

// The order of the rows is the order of the elements in the XML. The body must stay above its
// callers because its return type is deduced.
auto cPatternPart::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"domatch", &cPatternPart::DoMatch},
        Field{"max", &cPatternPart::Max},
        Field{"min", &cPatternPart::Min},
        Field{"table", &cPatternPart::Table},
    };
}

void cPatternPart::CopyTo(cPatternPart& target) const {
    storedFields().Copy(*this, target);
}

const PatternPartRecord* cPatternPart::GetAsCStructure(NativeBlocks& blocks) const {
    auto characters = std::make_shared<std::vector<int32_t>>();
    int32_t count = 0;
    // Leaves before anything is appended, so a failed conversion does not change blocks.
    if (!Runemill::StringToLongArray(Table, *characters, count, true))
        return nullptr;
    // The address of the characters is taken only after the vector is filled, since growing it
    // could move them.
    auto record = std::make_shared<PatternPartRecord>(
        PatternPartRecord{characters->data(), count, Min, Max, uint8_t(DoMatch ? 1 : 0)});
    blocks.push_back(record);
    // Moving the shared pointer does not move the vector's contents, so the record's pointer stays
    // valid. Both entries must live as long as the record is used.
    blocks.push_back(std::move(characters));
    return record.get();
}

void cPatternPart::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                               XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    storedFields().Write(streamer, node, *this);
}

void cPatternPart::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    storedFields().Read(streamer, node, *this);
    // Kept as read, so nothing is lost, but such a part matches nothing and cannot run.
    if (Table.empty())
        streamer.ReportProblem(node, "A pattern part has an empty table.");
}
