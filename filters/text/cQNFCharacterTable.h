// The Symbol Table filter replaces characters by other characters: every character of a range
// passes its symbol mask (a character the mask maps becomes its image, any other stays). With a
// text pattern of at least one part only the characters inside the pattern's matches are
// translated. Images may differ from their characters in UTF-8 length, so the range may grow or
// shrink.
#pragma once

#include "filters/model/cQNFilter.h"
#include "filters/model/cSymbolMask.h"
#include "filters/model/cTextPattern.h"

#include <memory>
#include <string>

class cQNFCharacterTable : public cQNFilter {
public:
    cQNFCharacterTable();

    bool IsEditable() override { return true; }
    bool IsPublicFilter() override { return true; }
    bool CanFilter() override { return true; }
    bool CanRunOnAnyThread() override { return true; }
    std::string GetUserType() override { return "Symbol Table"; }
    std::string GetXmlType() const override { return "character table filter"; }
    std::string GetProgressMessage() override;
    std::shared_ptr<cQNFilter> Clone() override;

    // The filter's own objects, not copies; either may be none (no mask: Apply does nothing; no
    // pattern: the whole range is translated).
    virtual std::shared_ptr<cSymbolMask> GetSymbolMask() const { return SymbolMask; }
    virtual void SetSymbolMask(std::shared_ptr<cSymbolMask> mask) { SymbolMask = std::move(mask); }
    virtual std::shared_ptr<cTextPattern> GetTextPattern() const { return TextPattern; }
    virtual void SetTextPattern(std::shared_ptr<cTextPattern> pattern) {
        TextPattern = std::move(pattern);
    }

protected:
    // A cancel keeps what was translated so far; the rest of the range stays as it was.
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
                    iProgressReporter& reporter) override;
    void CopyTo(cQNFilter& target) override;
    void PropertiesToStream(XmlStreamer& streamer, XmlNode& node) override;
    void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) override;

private:
    // The type's own stored fields, which copies, writes and reads walk.
    static auto storedFields();
    // Translates the matches of the pattern in [start, finish); finish moves by the change of
    // size.
    void translateMatches(osMemoryBlock& text, int32_t start, int32_t& finish,
                          const std::string& from, const std::string& to);

    std::shared_ptr<cSymbolMask> SymbolMask;
    std::shared_ptr<cTextPattern> TextPattern;
};
