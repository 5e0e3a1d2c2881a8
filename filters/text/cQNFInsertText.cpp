/*
 * Edits a range by working through a list of insertion points. applyRange splits the list and
 * picks InsertStart, InsertMiddle or InsertFinish by anchor; each turns its anchor into an origin
 * with bounds and hands over to replaceStretch, which does the edit. finish travels by reference
 * through all of them, so each point measures the range its predecessors left. One table of stored
 * fields serves copying, writing and reading.
 */
#include "filters/text/cQNFInsertText.h"

#include "common/CaseFold.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/CopyTarget.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"
#include "filters/text/InsertPoints.h"

#include <algorithm>

namespace {

// Shows a run of count steps and takes the display down when the run ends, also by an error.
class StepProgress {
public:
    StepProgress(iProgressReporter& reporter, int32_t count, const std::string& message)
        : Reporter(reporter) {
        Reporter.ProgressSetup(count, 0, message);
    }
    // A copy would clear the same display a second time.
    StepProgress(const StepProgress&) = delete;
    StepProgress& operator=(const StepProgress&) = delete;
    ~StepProgress() { Reporter.ProgressClear(); }

private:
    iProgressReporter& Reporter;
};

} // namespace

std::string cQNFInsertText::GetProgressMessage() {
    return "Processing Insert Text Filter: " + GetName();
}

std::shared_ptr<cQNFilter> cQNFInsertText::Clone() {
    auto clone = std::make_shared<cQNFInsertText>();
    CopyTo(*clone);
    return clone;
}

// The return type is deduced, so this definition has to stand above the methods that call it.
auto cQNFInsertText::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"insertlist", &cQNFInsertText::InsertList},
        Field{"insertstring", &cQNFInsertText::InsertString},
    };
}

void cQNFInsertText::CopyTo(cQNFilter& target) {
    cQNFilter::CopyTo(target);
    storedFields().Copy(*this, copyTarget<cQNFInsertText>(target));
}

void cQNFInsertText::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    cQNFilter::PropertiesToStream(streamer, node);
    storedFields().Write(streamer, node, *this);
}

void cQNFInsertText::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    storedFields().Read(streamer, node, *this);
}

void cQNFInsertText::ConfinePoint(int32_t& pointStart, int32_t& pointFinish, int32_t lower,
                                  int32_t upper) {
    pointStart = std::max(pointStart, lower);
    pointFinish = std::max(pointFinish, lower);
    pointStart = std::min(pointStart, upper);
    pointFinish = std::min(pointFinish, upper);
    // The collapse comes after the clamping, so the result is ordered and within bounds: 5 and 2
    // in [0, 10] become 2 and 2.
    if (pointFinish < pointStart)
        pointStart = pointFinish;
}

void cQNFInsertText::replaceStretch(osMemoryBlock& text, const std::string& insert, int32_t start,
                                    int32_t& finish, int32_t pointStart, int32_t pointFinish,
                                    int32_t lower, int32_t upper, int32_t origin) {
    ConfinePoint(pointStart, pointFinish, lower, upper);
    // A position inside a character moves back to that character's first byte, never before
    // the range.
    const auto position = [&](int32_t offset) {
        return std::max(start, AdjustOffset(text, 0, 0, origin + offset));
    };
    // The change is measured on the block, not computed from the offsets, because moving to
    // character boundaries can widen the stretch. It may be negative: one byte in place of three
    // moves finish by -2.
    const int32_t oldSize = text.GetSize();
    text.InsertText(insert, position(pointStart), position(pointFinish));
    finish += text.GetSize() - oldSize;
}

void cQNFInsertText::InsertStart(osMemoryBlock& text, const std::string& insert, int32_t start,
                                 int32_t& finish, int32_t pointStart, int32_t pointFinish) {
    const int32_t length = finish - start;
    // Here -1 stands for the end of the range and must be resolved before confining, which would
    // clamp it to 0. For the other two anchors -1 is an ordinary offset.
    if (pointFinish == -1)
        pointFinish = length;
    replaceStretch(text, insert, start, finish, pointStart, pointFinish, 0, length, start);
}

void cQNFInsertText::InsertMiddle(osMemoryBlock& text, const std::string& insert, int32_t start,
                                  int32_t& finish, int32_t pointStart, int32_t pointFinish) {
    const int32_t length = finish - start;
    // Half rounds down, so an odd length leaves the extra byte behind the middle: nine bytes give
    // the origin start + 4 and the bounds -4 to 5.
    const int32_t half = length / 2;
    replaceStretch(text, insert, start, finish, pointStart, pointFinish, -half, length - half,
                   start + half);
}

void cQNFInsertText::InsertFinish(osMemoryBlock& text, const std::string& insert, int32_t start,
                                  int32_t& finish, int32_t pointStart, int32_t pointFinish) {
    const int32_t length = finish - start;
    // Offsets count back from the end, so -10 in a range of three bytes is confined to -3.
    replaceStretch(text, insert, start, finish, pointStart, pointFinish, -length, 0, finish);
}

void cQNFInsertText::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                int32_t& cursorOffset, iProgressReporter& reporter) {
    // Only an inverted range ends here; an empty one goes on, since a string can still be inserted
    // into it.
    if (finish < start)
        return;
    if (start < 0 || finish > text.GetSize())
        Universals::ThrowError("Insert Text Error: the range lies outside the text.");
    // The points move finish, and the cursor correction at the end needs the value from before.
    const int32_t oldFinish = finish;
    // Splitting comes before the progress display, so a list without usable lines leaves the
    // reporter untouched.
    const std::vector<std::string> lines = InsertPoints::Lines(InsertList);
    if (lines.empty())
        return;
    StepProgress progress(reporter, int32_t(lines.size()), GetProgressMessage());
    int32_t done = 0;
    for (const std::string& line : lines) {
        if (const auto point = InsertPoints::Read(line)) {
            if (CaseFold::Equal(point->Anchor, "Start"))
                InsertStart(text, InsertString, start, finish, point->Start, point->Finish);
            else if (CaseFold::Equal(point->Anchor, "Middle"))
                InsertMiddle(text, InsertString, start, finish, point->Start, point->Finish);
            else if (CaseFold::Equal(point->Anchor, "End"))
                InsertFinish(text, InsertString, start, finish, point->Start, point->Finish);
        }
        // Counted for skipped lines too, so the steps reach the total announced at setup.
        reporter.ProgressStep(++done);
        Universals::Yield();
    }
    // The cursor is corrected once by the total change: finish going from 3 to 5 takes a cursor at
    // 3 to 5. An error in a point skips this line.
    cursorOffset = AdjustOffset(text, oldFinish, finish, cursorOffset);
}
