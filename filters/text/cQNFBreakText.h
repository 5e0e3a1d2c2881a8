// The Break Text filter hard-wraps a range: it finds every break position first, after every
// so many characters (character mode) or after the last space that still fits a line of so many
// bytes (word mode), and then inserts its break string at all of them in one pass.
#pragma once

#include "filters/model/cQNFilter.h"

#include <string>

class cQNFBreakText : public cQNFilter {
public:
    bool IsEditable() override { return true; }
    bool IsPublicFilter() override { return true; }
    bool CanFilter() override { return true; }
    bool CanRunOnAnyThread() override { return true; }
    std::string GetUserType() override { return "Break Text"; }
    std::string GetXmlType() const override { return "break text filter"; }
    int32_t GetXmlVersion() const override { return 1; }
    std::string GetProgressMessage() override;
    std::shared_ptr<cQNFilter> Clone() override;

    // Characters between two breaks in character mode, bytes a line may span in word mode; below
    // 1 nothing is inserted.
    virtual int32_t GetBreakLength() const { return BreakLength; }
    virtual void SetBreakLength(int32_t length) { BreakLength = length; }
    // Inserted at every break as it stands (no wildcards or escapes).
    virtual const std::string& GetBreakString() const { return BreakString; }
    virtual void SetBreakString(std::string text) { BreakString = std::move(text); }
    // Word mode when set, character mode otherwise.
    virtual bool GetWordBreak() const { return WordBreak; }
    virtual void SetWordBreak(bool wordBreak) { WordBreak = wordBreak; }

protected:
    // A cancel shortens the list of breaks; the breaks found before it are inserted.
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
                    iProgressReporter& reporter) override;
    void CopyTo(cQNFilter& target) override;
    void PropertiesToStream(XmlStreamer& streamer, XmlNode& node) override;
    void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) override;

private:
    // The type's own stored fields, which copies, writes and reads walk.
    static auto storedFields();
    int32_t BreakLength = 0;
    std::string BreakString;
    bool WordBreak = false;
};
