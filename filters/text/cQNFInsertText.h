// The Insert Text filter: one fixed string put at fixed places of a range. Every insertion point
// names a stretch of the range by two byte offsets from an anchor (the range's start, middle or
// end); the stretch is replaced by the string, so equal offsets insert and an empty string
// deletes. Points apply one after the other in list order, each to the range as the points before
// it left it. Offsets outside the range are confined to it, never an error.
#pragma once

#include "filters/model/cQNFilter.h"

#include <string>

class cQNFInsertText : public cQNFilter {
public:
    bool IsEditable() override { return true; }
    bool IsPublicFilter() override { return true; }
    bool CanFilter() override { return true; }
    bool CanRunOnAnyThread() override { return true; }
    std::string GetUserType() override { return "Insert Text"; }
    std::string GetXmlType() const override { return "insert text filter"; }
    std::string GetProgressMessage() override;
    std::shared_ptr<cQNFilter> Clone() override;

    virtual const std::string& GetInsertString() const { return InsertString; }
    virtual void SetInsertString(std::string insert) { InsertString = std::move(insert); }
    // The points, one per line: start offset, finish offset and anchor, separated by TABs.
    virtual const std::string& GetInsertList() const { return InsertList; }
    virtual void SetInsertList(std::string list) { InsertList = std::move(list); }

    // Clamps both offsets into [lower, upper]; an inverted point collapses onto its finish.
    virtual void ConfinePoint(int32_t& pointStart, int32_t& pointFinish, int32_t lower,
                              int32_t upper);
    // Apply one point for its anchor; finish moves by the change of size.
    virtual void InsertStart(osMemoryBlock& text, const std::string& insert, int32_t start,
                             int32_t& finish, int32_t pointStart, int32_t pointFinish);
    virtual void InsertMiddle(osMemoryBlock& text, const std::string& insert, int32_t start,
                              int32_t& finish, int32_t pointStart, int32_t pointFinish);
    virtual void InsertFinish(osMemoryBlock& text, const std::string& insert, int32_t start,
                              int32_t& finish, int32_t pointStart, int32_t pointFinish);

protected:
    // Runs on the caller's thread with a turn for the other threads after every point; it
    // cannot be cancelled.
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
                    iProgressReporter& reporter) override;
    void CopyTo(cQNFilter& target) override;
    void PropertiesToStream(XmlStreamer& streamer, XmlNode& node) override;
    void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) override;

private:
    // The type's own stored fields, which copies, writes and reads walk.
    static auto storedFields();
    // Replaces the stretch [origin + pointStart, origin + pointFinish) once the offsets are
    // confined to [lower, upper] and moved to character boundaries inside the range.
    void replaceStretch(osMemoryBlock& text, const std::string& insert, int32_t start,
                        int32_t& finish, int32_t pointStart, int32_t pointFinish, int32_t lower,
                        int32_t upper, int32_t origin);

    std::string InsertString;
    std::string InsertList;
};
