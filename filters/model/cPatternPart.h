// One step of a text pattern: a table of characters, whether the step takes characters in the
// table or not in it, and how few and how many it takes (a maximum of 0 means no limit).
#pragma once

#include "filters/model/NativeBlocks.h"
#include "filters/model/iObjectListBoxItem.h"
#include "filters/model/iXmlStreamObject.h"
#include "runemill_patterns.h"

#include <cstdint>
#include <memory>
#include <string>

class cPatternPart : public iXmlStreamObject, public iObjectListBoxItem {
public:
    const std::string& GetTable() const { return Table; }
    bool GetDoMatch() const { return DoMatch; }
    int32_t GetMin() const { return Min; }
    int32_t GetMax() const { return Max; }
    void SetTable(std::string table) { Table = std::move(table); }
    void SetDoMatch(bool doMatch) { DoMatch = doMatch; }
    void SetMin(int32_t min) { Min = min; }
    void SetMax(int32_t max) { Max = max; }
    void Build(std::string table, int32_t min, int32_t max, bool doMatch);

    // Columns "table", "min", "max" and "domatch" ("Yes" or "No"), names in any letter case;
    // empty for any other name.
    std::string GetDisplayText(const std::string& columnName) const override;
    // True for a part with the same four values, the table compared byte for byte.
    bool IsEqualTo(const Variant& other) const override;

    std::shared_ptr<cPatternPart> Clone() const;

    // The part as the string library reads it: the record, then its table's packed characters
    // sorted ascending, both appended to blocks. Null, with nothing appended, when the table
    // gives no characters.
    const PatternPartRecord* GetAsCStructure(NativeBlocks& blocks) const;

    void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                     XmlNode& node) override;
    void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) override;
    std::string GetXmlType() const override { return "pattern part"; }
    int32_t GetXmlVersion() const override { return 1; }

protected:
    void CopyTo(cPatternPart& target) const;

private:
    // The stored fields, which copies, writes and reads walk.
    static auto storedFields();
    std::string Table;
    bool DoMatch = false;
    int32_t Min = 0;
    int32_t Max = 0;
};
