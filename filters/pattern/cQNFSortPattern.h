// The Sort Pattern filter: its record pattern cuts a range into records (the successive matches)
// and Apply puts them back in ascending order, one directly after the other. When the key
// pattern has parts, the first key match inside each record is what is compared, and records
// without a key are dropped; otherwise whole records are compared. Texts compare character by
// character by code point after the symbol mask's translation; shorter first on a common start.
// Text of the range that no record covers is dropped. Fewer than two records (keyed records in
// key mode) and a cancelled run leave the range as it was. The inherited text pattern is the
// record pattern, so counting, finding and extracting work on records.
#pragma once

#include "core/text/binding/NativeRecordList.h"
#include "filters/model/cSymbolMask.h"
#include "filters/pattern/cQNFReplacePattern.h"

namespace Runemill {
class YieldSteps;
}

class cQNFSortPattern : public cQNFReplacePattern {
public:
    cQNFSortPattern();

    std::string GetUserType() override { return "Sort Pattern"; }
    std::string GetXmlType() const override { return "sort pattern filter"; }
    std::shared_ptr<cQNFilter> Clone() override;

    // The filter's own objects, not copies.
    std::shared_ptr<cSymbolMask> GetSymbolMask() const { return SymbolMask; }
    void SetSymbolMask(std::shared_ptr<cSymbolMask> mask) { SymbolMask = std::move(mask); }
    std::shared_ptr<cTextPattern> GetKeyPattern() const { return KeyPattern; }
    void SetKeyPattern(std::shared_ptr<cTextPattern> pattern) { KeyPattern = std::move(pattern); }
    std::shared_ptr<cTextPattern> GetRecordPattern() const { return RecordPattern; }
    // Also makes it the inherited text pattern.
    void SetRecordPattern(std::shared_ptr<cTextPattern> pattern);

protected:
    // Sorts the records of [start, finish); finish and the cursor offset move by the size
    // change of the range.
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
                    iProgressReporter& reporter) override;
    void CopyTo(cQNFilter& target) override;
    // The common elements, then the mask, the key pattern and the record pattern.
    void PropertiesToStream(XmlStreamer& streamer, XmlNode& node) override;
    void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) override;

private:
    // The type's own stored fields, which copies, writes and reads walk.
    static auto storedFields();
    // The two modes of Apply over [start, finish): false when they left the range as it was.
    // Their own passes over the records yield through steps.
    bool sortKeyed(osMemoryBlock& text, int32_t start, int32_t& finish,
                   const Runemill::NativePattern& records, const std::string& from,
                   const std::string& to, Runemill::YieldSteps& steps);
    bool sortRecords(osMemoryBlock& text, int32_t start, int32_t& finish,
                     const Runemill::NativePattern& records, const std::string& from,
                     const std::string& to, Runemill::YieldSteps& steps);
    // Puts the copied bytes of sorted in place of [start, finish).
    static void placeSorted(osMemoryBlock& text, int32_t start, int32_t& finish,
                            osMemoryBlock& sorted, int32_t copied);

    std::shared_ptr<cTextPattern> KeyPattern;
    std::shared_ptr<cSymbolMask> SymbolMask;
    std::shared_ptr<cTextPattern> RecordPattern;
};
