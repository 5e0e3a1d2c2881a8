// The Extract Data filter: a MultiFilter whose apply keeps, of its range, only what its members
// find, each kept piece wrapped in a before and an after text. By default the matches of all
// members are merged and kept together; in sequential mode every member in turn extracts from
// what the member before kept.
//
// Only [start, finish) is ever replaced: the text outside it stays as it was, whatever the wrap
// texts, and with no match the range becomes empty. A run that is stopped leaves the text exactly
// as it was.
#pragma once

#include "filters/composite/cQNFMultiFilter.h"

#include <string>

class cQNFExtractData : public cQNFMultiFilter {
public:
    std::string GetUserType() override { return "Extract Data"; }
    std::string GetXmlType() const override { return "extract data filter"; }
    std::shared_ptr<cQNFilter> Clone() override;

    const std::string& GetAfterText() const { return AfterText; }
    void SetAfterText(std::string text) { AfterText = std::move(text); }
    const std::string& GetBeforeText() const { return BeforeText; }
    void SetBeforeText(std::string text) { BeforeText = std::move(text); }
    bool GetIsSequential() const { return IsSequential; }
    void SetIsSequential(bool sequential) { IsSequential = sequential; }

protected:
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
                    iProgressReporter& reporter) override;
    void extractRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                      iProgressReporter& reporter) override;
    void CopyTo(cQNFilter& target) override;
    void PropertiesToStream(XmlStreamer& streamer, XmlNode& node) override;
    void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) override;

    void ExtractAll(osMemoryBlock& text, int32_t& start, int32_t& finish,
                    iProgressReporter& reporter);
    void ExtractSequentially(osMemoryBlock& text, int32_t& start, int32_t& finish,
                             iProgressReporter& reporter);

private:
    // The type's own stored fields, which copies, writes and reads walk.
    static auto storedFields();
    // Replaces [start, finish) by the selected pieces (count Int32 values), each wrapped in the
    // two texts, or joined directly when both are empty; no piece empties the range. False, with
    // the text unchanged, when the run was stopped while the pieces were gathered.
    bool keepPieces(osMemoryBlock& text, int32_t start, int32_t& finish, osMemoryBlock* selections,
                    int32_t count);

    bool IsSequential = false;
    std::string BeforeText;
    std::string AfterText;
};
