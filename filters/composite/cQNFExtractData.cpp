/*
 * Cuts a range down to what the member filters find and wraps each kept piece in the two stored
 * texts. applyRange passes the work to extractRange, which picks merged or sequential extraction,
 * and both modes end in keepPieces, where the range is replaced and finish is moved. Finding and
 * merging of matches, stop questions and member chains come from the MultiFilter base. The cursor
 * is corrected last, from the change in text size.
 */
#include "filters/composite/cQNFExtractData.h"

#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/CopyTarget.h"
#include "filters/model/ExtractMatches.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace {

// Pieces gathered between two questions to the controller.
constexpr size_t kPiecesPerYield = 10000;

// count is the number of Int32 values, not of pieces: two pieces give count 4, laid out as start,
// end, start, end. It must not be negative, which keepPieces ensures before calling.
std::vector<int32_t> boundsOf(osMemoryBlock& selections, int32_t count) {
    std::vector<int32_t> bounds(static_cast<size_t>(count));
    const auto bytes = int32_t(bounds.size() * sizeof(int32_t));
    selections.GetBytes(std::span<char>(reinterpret_cast<char*>(bounds.data()), size_t(bytes)), 0,
                        bytes);
    return bounds;
}

} // namespace

std::shared_ptr<cQNFilter> cQNFExtractData::Clone() {
    auto clone = std::make_shared<cQNFExtractData>();
    CopyTo(*clone);
    return clone;
}

// The return type is deduced, so this definition has to stay above the methods that use it.
auto cQNFExtractData::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"aftertext", &cQNFExtractData::AfterText},
        Field{"beforetext", &cQNFExtractData::BeforeText},
        Field{"issequential", &cQNFExtractData::IsSequential},
    };
}

void cQNFExtractData::CopyTo(cQNFilter& target) {
    cQNFMultiFilter::CopyTo(target);
    storedFields().Copy(*this, copyTarget<cQNFExtractData>(target));
}

void cQNFExtractData::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    cQNFMultiFilter::PropertiesToStream(streamer, node);
    storedFields().Write(streamer, node, *this);
}

void cQNFExtractData::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFMultiFilter::PropertiesFromStream(streamer, node);
    storedFields().Read(streamer, node, *this);
}

void cQNFExtractData::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                 int32_t& cursorOffset, iProgressReporter& reporter) {
    const int32_t oldSize = text.GetSize();
    extractRange(text, start, finish, reporter);
    cursorOffset = AdjustOffset(text, oldSize, text.GetSize(), cursorOffset);
}

void cQNFExtractData::extractRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                   iProgressReporter& reporter) {
    // An empty or reversed range leaves before any member is built or progress is set up.
    if (finish <= start)
        return;
    if (IsSequential)
        ExtractSequentially(text, start, finish, reporter);
    else
        ExtractAll(text, start, finish, reporter);
}

void cQNFExtractData::ExtractAll(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                 iProgressReporter& reporter) {
    // The result of keepPieces can be ignored here: when it is false, neither text nor finish has
    // changed.
    extractMatches(text, start, finish, reporter, [&](osMemoryBlock* matches, int32_t count) {
        keepPieces(text, start, finish, matches, count);
    });
}

// Each member searches what the previous one kept. With "ab" then "b" on "abxab", the first leaves
// "abab" and finish 4, and the second searches only those four bytes and leaves "bb".
void cQNFExtractData::ExtractSequentially(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                          iProgressReporter& reporter) {
    const auto members = runMembers(true);
    if (members.empty())
        return;
    reporter.ProgressSetup(int32_t(members.size()), 0, GetProgressMessage());
    // Every member changes the text at once; a stop puts the range back as it was.
    const int32_t originalFinish = finish;
    const std::string original = text.GetText(start, finish - start);
    int32_t done = 0;
    for (const auto& member : members) {
        std::shared_ptr<osMemoryBlock> found;
        int32_t count = 0;
        bool completed = false;
        runMember(*member, [&] {
            completed = member->FindAll(text, start, finish, reporter, found, count);
        });
        bool stopped = stopRequested(finish);
        // A member with no match is passed over, because keepPieces would empty the range on count
        // 0. So "q" then "b" on "abxab" still gives "bb", while merged mode with "q" alone empties
        // its range.
        if (!stopped && completed && count > 0)
            stopped = !keepPieces(text, start, finish, found.get(), count);
        if (stopped) {
            // finish must still be the end of the current, already altered range here; resetting
            // it first would replace the wrong stretch of text.
            text.InsertText(original, start, finish);
            finish = originalFinish;
            break;
        }
        // A member that fails without a stop ends the loop, but what earlier members extracted
        // stays.
        if (!completed)
            break;
        reporter.ProgressStep(++done);
        Universals::Yield();
    }
    reporter.ProgressClear();
}

bool cQNFExtractData::keepPieces(osMemoryBlock& text, int32_t start, int32_t& finish,
                                 osMemoryBlock* selections, int32_t count) {
    if (!selections || count <= 0) {
        text.InsertText({}, start, finish);
        finish = start;
        return true;
    }
    if (BeforeText.empty() && AfterText.empty()) {
        KeepOnlyMatches(text, start, finish, selections, count);
        return true;
    }
    const std::vector<int32_t> bounds = boundsOf(*selections, count);
    const size_t pieces = bounds.size() / 2;
    // The sum is made in 64 bits and checked before anything changes. Two one-byte pieces wrapped
    // in "<" and ">" need 2 * 2 + 2 = 6 bytes; replacing 4 bytes of a 10-byte text gives 10 - 4 +
    // 6 = 12.
    int64_t keptSize = int64_t(pieces) * int64_t(BeforeText.size() + AfterText.size());
    for (size_t i = 0; i < pieces; ++i)
        keptSize += int64_t(bounds[2 * i + 1]) - bounds[2 * i];
    if (int64_t(text.GetSize()) - (finish - start) + keptSize > std::numeric_limits<int32_t>::max())
        Universals::ThrowError("File too large: a text holds at most 2,147,483,647 bytes.");
    std::string kept;
    kept.reserve(size_t(keptSize));
    for (size_t i = 0; i < pieces; ++i) {
        const int32_t pieceStart = bounds[2 * i];
        kept += BeforeText;
        kept += text.GetText(pieceStart, bounds[2 * i + 1] - pieceStart);
        kept += AfterText;
        // The text is replaced only after this loop, so a stop here has nothing to undo.
        if ((i + 1) % kPiecesPerYield == 0 && !YieldTime(pieceStart))
            return false;
    }
    text.InsertText(kept, start, finish);
    finish = start + int32_t(kept.size());
    return true;
}
