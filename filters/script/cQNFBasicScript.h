// The Basic Script filter: its work is done by a BASIC script that the user writes. Applying it
// runs the script in the engine against a fresh context holding the text, the range, the cursor
// offset and the reporter; the script reads and changes the text through the context, and the
// range and cursor offset it leaves are handed back, kept inside the text on character
// boundaries. A script that does not compile, or stops at a run-time error (a stop request
// included), fails the run with the engine's message and line, so that the caller keeps the text
// it had; a run that reaches this filter again through FilterApply stops with the
// circular-reference error.
#pragma once

#include "filters/model/cQNFilter.h"

#include <cstdint>
#include <string>

class cQNFBasicScript : public cQNFilter {
public:
    bool IsEditable() override { return true; }
    bool IsPublicFilter() override { return true; }
    bool CanFilter() override { return true; }
    std::string GetUserType() override { return "BASIC Script"; }
    std::string GetXmlType() const override { return "basic script filter"; }
    std::string GetProgressMessage() override;
    std::shared_ptr<cQNFilter> Clone() override;

    // Yields once and answers the controller's verdict; progress is the script's own affair.
    bool YieldTime(int32_t position) override;

    virtual const std::string& GetScript() const { return Script; }
    virtual void SetScript(std::string script) { Script = std::move(script); }

    // Stored and copied; nothing else reads it.
    int32_t FilterType = 0;
    // Set by the document's filter task when the user applied the filter to a selection; never
    // copied.
    bool HasSelection = false;

protected:
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
                    iProgressReporter& reporter) override;
    void CopyTo(cQNFilter& target) override;
    void PropertiesToStream(XmlStreamer& streamer, XmlNode& node) override;
    void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) override;

private:
    // The type's own stored fields, which copies, writes and reads walk.
    static auto storedFields();
    std::string Script;
};
