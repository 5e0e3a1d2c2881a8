// The Replace Pattern filter: every match of a text pattern in a range is replaced by one
// replace string, in which "*" takes the matched character at the same position and "\" makes
// the next character literal. It also counts, finds and extracts the matches. It is the base of
// the Pattern Insert, Word Table and Sort Pattern filters, which keep its text pattern, its
// counting, finding and extracting, and replace only Apply and their settings.
#pragma once

#include "filters/model/cQNFilter.h"
#include "filters/model/cTextPattern.h"

#include <cstdint>
#include <memory>
#include <string>

class cQNFReplacePattern : public cQNFilter {
public:
    cQNFReplacePattern();

    bool IsEditable() override { return true; }
    bool IsPublicFilter() override { return true; }
    bool CanFilter() override { return true; }
    bool CanRunOnAnyThread() override { return true; }
    bool CanCount() override { return true; }
    bool CanSearch() override { return true; }
    bool CanExtract() override { return true; }
    std::string GetUserType() override { return "Replace Pattern"; }
    std::string GetXmlType() const override { return "replace pattern filter"; }
    std::string GetProgressMessage() override;
    std::shared_ptr<cQNFilter> Clone() override;

    // Stored as given; it is decoded only when the filter runs.
    const std::string& GetReplaceString() const { return ReplaceString; }
    void SetReplaceString(std::string replace) { ReplaceString = std::move(replace); }
    // The filter's own pattern, not a copy; none makes every operation act as on an empty range.
    std::shared_ptr<cTextPattern> GetTextPattern() const { return TextPattern; }
    void SetTextPattern(std::shared_ptr<cTextPattern> pattern) { TextPattern = std::move(pattern); }

protected:
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
                    iProgressReporter& reporter) override;
    int32_t countRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                       iProgressReporter& reporter) override;
    bool findNextRange(osMemoryBlock& text, int32_t start, int32_t finish,
                       iProgressReporter& reporter, int32_t& foundStart,
                       int32_t& foundFinish) override;
    bool findPreviousRange(osMemoryBlock& text, int32_t start, int32_t finish,
                           iProgressReporter& reporter, int32_t& foundStart,
                           int32_t& foundFinish) override;
    bool findAllRange(osMemoryBlock& text, int32_t start, int32_t finish,
                      iProgressReporter& reporter, std::shared_ptr<osMemoryBlock>& selections,
                      int32_t& count) override;
    // Keeps only the matches of [start, finish), back to back from start; text outside the range
    // is never touched, and a cancelled extraction leaves the range as it was.
    void extractRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                      iProgressReporter& reporter) override;
    // Copies the common fields, the replace string and a clone of the text pattern into a
    // filter of this family; another type raises an error after the common fields.
    void CopyTo(cQNFilter& target) override;
    void PropertiesToStream(XmlStreamer& streamer, XmlNode& node) override;
    void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) override;

    std::shared_ptr<cTextPattern> TextPattern;
    std::string ReplaceString;

private:
    // The type's own stored fields, which copies, writes and reads walk.
    static auto storedFields();
};
