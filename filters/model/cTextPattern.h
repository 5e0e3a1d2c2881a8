// An ordered list of pattern parts describing a run of text, which the pattern filters hand to the
// string library. Getters and setters pass the part objects themselves; only Clone copies them.
#pragma once

#include "filters/model/ModelEditors.h"
#include "filters/model/cPatternPart.h"
#include "filters/model/iObjectListBoxItem.h"
#include "filters/model/iXmlStreamObject.h"

#include <memory>
#include <vector>

class cTextPattern : public iXmlStreamObject {
public:
    using Parts = std::vector<std::shared_ptr<cPatternPart>>;

    // A pattern of its own, every part cloned.
    std::shared_ptr<cTextPattern> Clone() const;

    Parts GetPattern() const { return Pattern; }
    // Appends the parts after what values already holds.
    void GetPattern(VariantList& values) const;
    // Each setter empties the pattern and then takes the given parts in order. An element that is
    // not a pattern part raises an error; the parts before it are kept.
    void SetPattern(Parts parts);
    void SetPattern(const VariantList& values);
    void SetPattern(const std::vector<std::shared_ptr<iObjectListBoxItem>>& items);
    bool HasPattern() const { return !Pattern.empty(); }

    // The compiled pattern: the address array of the parts' records, in order, appended to blocks
    // after each part's own blocks, with count set to the number of parts. Null, with count and
    // blocks untouched, for a pattern without parts. A part whose table gives no characters
    // raises an error, since the string library needs a record for every part.
    RmPattern GetAsCStructure(int32_t& count, NativeBlocks& blocks) const;

    // A new editor window for patterns; null when there is none.
    std::unique_ptr<iTextPatternEditor> GetEditor() const;
    // Edits this pattern in its editor; true when the user saved.
    bool UserEdit();

    void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                     XmlNode& node) override;
    // An element without a "textpattern" list leaves the pattern empty.
    void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) override;
    std::string GetXmlType() const override { return "text pattern"; }
    int32_t GetXmlVersion() const override { return 1; }

private:
    void CopyTo(cTextPattern& target) const;
    void Append(std::shared_ptr<cPatternPart> part);

    Parts Pattern;
};
