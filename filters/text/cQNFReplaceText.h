// The Replace Text filter: every occurrence of a find string in a range is replaced by a replace
// string. In both strings "*" is a one-character wildcard and "\" makes the next character
// literal. A symbol mask translates the text's characters before they are compared (the case
// table), and a set of break characters switches on the whole-word test. The filter also counts,
// finds and extracts its matches; the string library does the matching in place on the buffer.
#pragma once

#include "filters/model/cQNFilter.h"
#include "filters/model/cSymbolMask.h"

#include <memory>
#include <string>

class cQNFReplaceText : public cQNFilter {
public:
    cQNFReplaceText();

    bool IsEditable() override { return true; }
    bool IsPublicFilter() override { return true; }
    bool CanFilter() override { return true; }
    bool CanRunOnAnyThread() override { return true; }
    bool CanCount() override { return true; }
    bool CanSearch() override { return true; }
    bool CanExtract() override { return true; }
    std::string GetUserType() override { return "Replace Text"; }
    std::string GetXmlType() const override { return "replace text filter"; }
    std::string GetProgressMessage() override;
    std::shared_ptr<cQNFilter> Clone() override;

    // The strings are stored as given; wildcards and escapes are decoded only when a run starts.
    virtual const std::string& GetBreakTable() const { return BreakTable; }
    virtual void SetBreakTable(std::string breakTable) { BreakTable = std::move(breakTable); }
    // The filter's own mask, not a copy: changing it changes the filter. It may be none, which
    // means exact comparison.
    virtual std::shared_ptr<cSymbolMask> GetSymbolMask() const { return SymbolMask; }
    virtual void SetSymbolMask(std::shared_ptr<cSymbolMask> mask) { SymbolMask = std::move(mask); }
    virtual const std::string& GetFindString() const { return FindString; }
    virtual void SetFindString(std::string find) { FindString = std::move(find); }
    virtual const std::string& GetReplaceString() const { return ReplaceString; }
    virtual void SetReplaceString(std::string replace) { ReplaceString = std::move(replace); }
    virtual void SetEndBreak(bool endBreak) { EndBreak = endBreak; }
    virtual bool GetEndBreak() const { return EndBreak; }
    virtual bool GetNotBreak() const { return NotInBreakList; }
    virtual void SetNotBreak(bool notBreak) { NotInBreakList = notBreak; }
    // A new mask: empty (exact comparison) when sensitive, the lower-case preset otherwise. The
    // previous mask object is dropped, not changed.
    virtual void SetIsCaseSensitive(bool sensitive);
    // The word-break set and an edge that counts as a break, or no whole-word test at all.
    virtual void SetWholeWord(bool wholeWord);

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
    void extractRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                      iProgressReporter& reporter) override;
    void CopyTo(cQNFilter& target) override;
    void PropertiesToStream(XmlStreamer& streamer, XmlNode& node) override;
    void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) override;

private:
    // The type's own stored fields, which copies, writes and reads walk.
    static auto storedFields();
    // The two sides of the case table for one run; both empty without a mask.
    struct CaseStrings {
        std::string From;
        std::string To;
    };
    CaseStrings caseStrings() const;
    // Plain strings without a case table or whole-word test are replaced byte by byte.
    bool takesBytePath(const CaseStrings& table) const;
    // The end of the match that starts at matchStart, or -1 when none starts there.
    int32_t matchEndAt(osMemoryBlock& text, int32_t matchStart, int32_t finish,
                       const CaseStrings& table);

    std::string FindString;
    std::string ReplaceString;
    std::shared_ptr<cSymbolMask> SymbolMask;
    std::string BreakTable;
    bool EndBreak = false;
    bool NotInBreakList = false;
};
