// The filter type that works with Perl-compatible regular expressions: a find pattern, a
// replacement (a template, or a plain string in simple-replace mode) and the pattern compiled
// from the find string. The compiled pattern is made whenever the find string is set or read;
// its bytes are kept only to be written with the filter ("patternbinary", "patternextra") and
// are never run. All matching goes through pcreTools.
#pragma once

#include "filters/composite/regex/ReplaceTemplate.h"
#include "filters/composite/regex/pcreTools.h"
#include "filters/model/cQNFilter.h"

#include <memory>
#include <string>
#include <vector>

class cQNFRegularExpression : public cQNFilter {
public:
    bool IsEditable() override { return true; }
    bool IsPublicFilter() override { return true; }
    bool CanFilter() override { return true; }
    bool CanRunOnAnyThread() override { return true; }
    bool CanCount() override { return true; }
    bool CanSearch() override { return true; }
    bool CanExtract() override { return true; }
    std::string GetUserType() override { return "Regular Expression"; }
    std::string GetXmlType() const override { return "regular expression filter"; }
    std::string GetProgressMessage() override;
    std::shared_ptr<cQNFilter> Clone() override;

    const std::string& GetFindString() const { return FindString; }
    const std::string& GetReplaceString() const { return ReplaceString; }
    // Compiles and studies the pattern; on success it becomes the filter's pattern, on failure
    // the error fields tell why and the old pattern stays.
    virtual bool CompileFindString(const std::string& pattern);
    // Stored as given; a template is read only when the filter applies.
    virtual void SetReplaceString(const std::string& replacement) { ReplaceString = replacement; }
    // The pattern as PrepareFindString gives it is compiled; a caller that must know whether it
    // compiled checks the error fields.
    virtual void SetFindString(const std::string& pattern);
    // The text SetFindString compiles: NUL characters written as "\x00", since the pattern
    // travels as a zero-terminated string.
    static std::string PrepareFindString(const std::string& pattern);
    bool GetSimpleReplace() const { return SimpleReplace; }
    void SetSimpleReplace(bool value) { SimpleReplace = value; }

    // Why the last compile failed: PCRE's code (-1 for a failed study), message and offset.
    int32_t ErrorCode = 0;
    std::string ErrorMsg;
    int32_t ErrorOffset = 0;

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

    // The template-mode replace of [start, finish), in the text itself or by a new text that
    // takes its place. False, changing nothing, without a compiled pattern.
    [[nodiscard]] bool ReplaceAllRegEx(osMemoryBlock& text, int32_t start, int32_t finish);

    std::string FindString;
    std::string ReplaceString;
    std::string PatternBinary;
    std::string PatternExtra;
    bool SimpleReplace = false;
    // The template as the last template-mode Apply compiled it.
    std::vector<regex::ReplaceTemplate::Element> ReplaceElements;
    // None until a find string compiles.
    std::shared_ptr<const pcreTools::CompiledPattern> Pattern;

private:
    // The type's own stored fields, which copies, writes and reads walk.
    static auto storedFields();
    // Lists the matches of [start, finish) into list (count Int32 values); answers whether the
    // search ran to the end rather than being stopped.
    bool listMatches(osMemoryBlock& text, int32_t start, int32_t finish, Runemill::NewHandle& list,
                     int32_t& count);
    // Simple-replace mode: every match becomes ReplaceString, its wildcards decoded.
    void replaceMatchesSimply(osMemoryBlock& text, int32_t start, int32_t finish);
};
