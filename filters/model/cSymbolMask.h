// A character-to-character table: the case table of matching (an empty mask matches exactly) and
// the mapping of the Symbol Table filter. Rows are string pairs, meant to hold one character on
// each side; the mask stores whatever it is given. Getters and setters pass the pair objects
// themselves; Clone and CopyTo copy them.
#pragma once

#include "filters/model/ModelEditors.h"
#include "filters/model/cStringPair.h"
#include "filters/model/iObjectListBoxItem.h"
#include "filters/model/iXmlStreamObject.h"

#include <memory>
#include <string>
#include <vector>

class cSymbolMask : public iXmlStreamObject {
public:
    using Pairs = std::vector<std::shared_ptr<cStringPair>>;

    Pairs GetLookupTable() const { return LookupTable; }
    // Appends the rows after what values already holds.
    void GetLookupTable(VariantList& values) const;
    // Takes the pairs in order; null pairs are left out.
    void SetLookupTable(Pairs pairs);
    // Takes the string pairs among the values in order; other values are left out.
    void SetLookupTable(const VariantList& values);
    // Takes the items in order; an item that is not a string pair raises an error, the rows
    // before it kept.
    void SetLookupTable(const std::vector<std::shared_ptr<iObjectListBoxItem>>& items);
    bool HasLookupTable() const { return !LookupTable.empty(); }

    // All find texts, and all replace texts, in table order: the two sides of the translation
    // table.
    void GetAsMask(std::string& findMask, std::string& replaceMask) const;
    // One row per character when both texts have the same number of characters; otherwise
    // nothing changes.
    void SetAsMask(const std::string& findMask, const std::string& replaceMask);
    // The presets of the default case table: capitals to small letters, and back.
    void SetLowercase();
    void SetUppercase();

    std::shared_ptr<cSymbolMask> Clone() const;
    // Appends a copy of every row to the target's rows.
    void CopyTo(cSymbolMask& target) const;

    // Edits this very mask in the case-table editor; true when the user saved.
    bool UserEdit();

    void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                     XmlNode& node) override;
    // Reads the layout the element's "version" names (none means the current one); an unknown
    // version leaves the table as it was.
    void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) override;
    std::string GetXmlType() const override { return "symbol mask"; }
    int32_t GetXmlVersion() const override { return 2; }

protected:
    void FromXmlStream2(XmlStreamer& streamer, const XmlNode& node);
    // The old layout: a "symbolmask" text whose character i is the image of the Mac Roman
    // character i. A text of fewer than 256 characters raises an error; the table is unchanged.
    void FromXmlStream1(XmlStreamer& streamer, const XmlNode& node);

private:
    Pairs LookupTable;
};
