/*
 * Wraps a range by handing it to Runemill::InsertBreaks, then moves the caller's finish and cursor
 * by what the text grew. Cloning and XML storage both go through one table of the type's own
 * fields, after the base class has handled the common ones.
 */
#include "filters/text/cQNFBreakText.h"

#include "common/Universals.h"
#include "core/text/binding/RunemillBreaks.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/CopyTarget.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"

std::string cQNFBreakText::GetProgressMessage() {
    return "Processing Break Text Filter: " + GetName();
}

std::shared_ptr<cQNFilter> cQNFBreakText::Clone() {
    auto clone = std::make_shared<cQNFBreakText>();
    CopyTo(*clone);
    return clone;
}

// The return type is deduced, so this definition must stay above the methods that call it. The
// order of the entries is the order of the elements in the XML.
auto cQNFBreakText::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"breaklength", &cQNFBreakText::BreakLength},
        Field{"breakstring", &cQNFBreakText::BreakString},
        Field{"wordbreak", &cQNFBreakText::WordBreak},
    };
}

void cQNFBreakText::CopyTo(cQNFilter& target) {
    cQNFilter::CopyTo(target);
    storedFields().Copy(*this, copyTarget<cQNFBreakText>(target));
}

void cQNFBreakText::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    cQNFilter::PropertiesToStream(streamer, node);
    storedFields().Write(streamer, node, *this);
}

void cQNFBreakText::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    storedFields().Read(streamer, node, *this);
}

void cQNFBreakText::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                               int32_t& cursorOffset, iProgressReporter& reporter) {
    // Returning before the RunScope leaves the reporter untouched for an empty range.
    if (finish <= start)
        return;
    const int32_t oldSize = text.GetSize();
    RunScope run(*this, reporter, start, finish);
    // A line length below 1 has no breaks to insert.
    if (BreakLength > 0 &&
        !Runemill::InsertBreaks(text, start, finish, BreakLength, WordBreak, BreakString, *this))
        Universals::ThrowError("Break Text Error: the line breaks could not be inserted.");
    // The growth in size is the total length of the inserted strings: "abcdefg" broken every 3
    // characters by a CR grows from 7 to 9 bytes, so a finish of 7 becomes 9 and a cursor of 2
    // becomes 4.
    const int32_t newSize = text.GetSize();
    finish += newSize - oldSize;
    cursorOffset = AdjustOffset(text, oldSize, newSize, cursorOffset);
}
