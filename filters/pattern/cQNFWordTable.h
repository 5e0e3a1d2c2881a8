// The Word Table filter: its text pattern says what a word is, and every word of a range that
// begins with the find text of a table entry is replaced, as a whole, by that entry's replace
// text (the first such entry in table order; an empty replace text removes the word). The
// symbol mask translates the text's characters before they are compared, so that the lookup
// can ignore case; the entries themselves are compared as stored. Counting, finding and
// extracting are the Replace Pattern filter's and see every word, listed or not.
#pragma once

#include "core/text/binding/NativeRecordList.h"
#include "filters/model/cStringPair.h"
#include "filters/model/cSymbolMask.h"
#include "filters/pattern/cQNFReplacePattern.h"

#include <vector>

class cQNFWordTable : public cQNFReplacePattern {
public:
    using Pairs = std::vector<std::shared_ptr<cStringPair>>;

    cQNFWordTable();

    std::string GetUserType() override { return "Word Table"; }
    std::string GetXmlType() const override { return "word table filter"; }
    std::shared_ptr<cQNFilter> Clone() override;

    // The filter's own mask, not a copy; none compares words exactly.
    std::shared_ptr<cSymbolMask> GetSymbolMask() const { return SymbolMask; }
    void SetSymbolMask(std::shared_ptr<cSymbolMask> mask) { SymbolMask = std::move(mask); }

    // The entries in lookup order; getters and setters pass the pair objects themselves.
    Pairs GetLookupTable() const { return LookupTable; }
    // Appends the entries after what values already holds.
    void GetLookupTable(VariantList& values) const;
    // Each setter empties the table and then takes the given entries in order; null pairs are
    // left out, and a value that is not a string pair raises an error, the entries before it
    // kept.
    void SetLookupTable(Pairs pairs);
    void SetLookupTable(const VariantList& values);

    // The table as the string library reads it, entries in table order. An entry with an empty
    // find text would agree with every word, so it is left out.
    Runemill::NativeWordTable GetLookupTableAsCStructure() const;

protected:
    // Replaces the words of [start, finish) in one pass; finish and the cursor offset move by
    // the change of length. A cancelled search still replaces the words found before the stop.
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
                    iProgressReporter& reporter) override;
    void CopyTo(cQNFilter& target) override;
    // The common elements, then the mask, the word pattern and the table; no replace string.
    void PropertiesToStream(XmlStreamer& streamer, XmlNode& node) override;
    void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) override;

private:
    // The type's own stored fields, which copies, writes and reads walk.
    static auto storedFields();
    void readLookupTable(XmlStreamer& streamer, const XmlNode& node);
    Pairs LookupTable;
    std::shared_ptr<cSymbolMask> SymbolMask;
};
