// The Pattern Insert filter: every match of its text pattern gets the before text in front of
// it and the after text behind it, both taken literally; the matched text stays. Counting,
// finding and extracting are the Replace Pattern filter's.
#pragma once

#include "filters/pattern/cQNFReplacePattern.h"

class cQNFPatternInsert : public cQNFReplacePattern {
public:
    std::string GetUserType() override { return "Pattern Insert"; }
    std::string GetXmlType() const override { return "pattern insert filter"; }
    std::shared_ptr<cQNFilter> Clone() override;

    const std::string& GetBeforeText() const { return BeforeText; }
    void SetBeforeText(std::string text) { BeforeText = std::move(text); }
    const std::string& GetAfterText() const { return AfterText; }
    void SetAfterText(std::string text) { AfterText = std::move(text); }

protected:
    // Wraps every match found in [start, finish); finish and the cursor offset move by the
    // bytes inserted. A cancelled search wraps the matches found before the stop.
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
                    iProgressReporter& reporter) override;
    void CopyTo(cQNFilter& target) override;
    // The common elements, then the two texts and the pattern; no replace string.
    void PropertiesToStream(XmlStreamer& streamer, XmlNode& node) override;
    void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) override;

private:
    // The type's own stored fields, which copies, writes and reads walk.
    static auto storedFields();
    std::string BeforeText;
    std::string AfterText;
};
