/*
 * Replaces, counts, finds and extracts the matches of a text pattern in a byte range. The
 * operations share one path: hasSearch turns away a range or pattern with nothing to do, RunScope
 * brackets the progress report, compilePattern builds the native pattern, and a Runemill call does
 * the search with the filter itself as its last argument. Applying also moves the cursor, and
 * extracting edits the text in a second step after a full search. Copying, writing and reading the
 * settings walk one shared field table.
 */
#include "filters/pattern/cQNFReplacePattern.h"

#include "core/text/binding/RunemillPatterns.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/CopyTarget.h"
#include "filters/model/ExtractMatches.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"
#include "filters/pattern/PatternRun.h"

// A new filter starts with a pattern without parts instead of a null pointer, so there is an
// object to edit or read into. SetTextPattern can still store null, which hasSearch must therefore
// accept.
cQNFReplacePattern::cQNFReplacePattern() : TextPattern(std::make_shared<cTextPattern>()) {}

std::string cQNFReplacePattern::GetProgressMessage() {
    return "Processing Replace Pattern Filter: " + GetName();
}

// A derived filter has to override this as well as CopyTo, or its clone would be a plain
// cQNFReplacePattern.
std::shared_ptr<cQNFilter> cQNFReplacePattern::Clone() {
    auto clone = std::make_shared<cQNFReplacePattern>();
    CopyTo(*clone);
    return clone;
}

// The return type is deduced, so this definition must stay above the functions that use it.
auto cQNFReplacePattern::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"replacestring", &cQNFReplacePattern::ReplaceString},
        Field{"textpattern", &cQNFReplacePattern::TextPattern, StoredFields::kCopiedWhenSet},
    };
}

void cQNFReplacePattern::CopyTo(cQNFilter& target) {
    cQNFilter::CopyTo(target);
    storedFields().Copy(*this, copyTarget<cQNFReplacePattern>(target));
}

void cQNFReplacePattern::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    // cQNFPatternInsert calls the cQNFilter version directly, so an element added here does not
    // reach that filter's stored form.
    cQNFilter::PropertiesToStream(streamer, node);
    storedFields().Write(streamer, node, *this);
}

void cQNFReplacePattern::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    storedFields().Read(streamer, node, *this);
}

void cQNFReplacePattern::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                    int32_t& cursorOffset, iProgressReporter& reporter) {
    if (!hasSearch(TextPattern, start, finish))
        return;
    // ReplacePatternAll moves finish, and the cursor shift needs both the old and the new value.
    // Replacing the digit runs of a12b345 with # takes finish from 7 to 4, and a cursor at 7 also
    // goes to 4.
    const int32_t oldFinish = finish;
    {
        RunScope run(*this, reporter, start, finish);
        const Runemill::NativePattern pattern = compilePattern(*TextPattern);
        // Nothing replaced leaves the text and finish as they were.
        if (Runemill::ReplacePatternAll(text, start, finish, pattern, ReplaceString, *this) < 0)
            return;
    }
    cursorOffset = AdjustOffset(text, oldFinish, finish, cursorOffset);
}

// Gives the number of matches, whereas findAllRange counts offsets: a12b345 has 2 digit runs here
// and a count of 4 there.
int32_t cQNFReplacePattern::countRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                       iProgressReporter& reporter) {
    if (!hasSearch(TextPattern, start, finish))
        return 0;
    RunScope run(*this, reporter, start, finish);
    const Runemill::NativePattern pattern = compilePattern(*TextPattern);
    return Runemill::CountPatternAll(text, start, finish, pattern, *this);
}

bool cQNFReplacePattern::findNextRange(osMemoryBlock& text, int32_t start, int32_t finish,
                                       iProgressReporter& reporter, int32_t& foundStart,
                                       int32_t& foundFinish) {
    if (!hasSearch(TextPattern, start, finish)) {
        // With nothing to search, both offsets land on the end a forward search runs towards; the
        // backward search uses start in the same way.
        foundStart = foundFinish = finish;
        return false;
    }
    RunScope run(*this, reporter, start, finish);
    const Runemill::NativePattern pattern = compilePattern(*TextPattern);
    return Runemill::FindPattern(text, start, finish, pattern, foundStart, foundFinish, *this) >= 0;
}

// The result is the match with the latest start, which can be shorter than the last one found
// going forward. For digit runs in a12b345 it is 6 to 7, not 4 to 7.
bool cQNFReplacePattern::findPreviousRange(osMemoryBlock& text, int32_t start, int32_t finish,
                                           iProgressReporter& reporter, int32_t& foundStart,
                                           int32_t& foundFinish) {
    if (!hasSearch(TextPattern, start, finish)) {
        foundStart = foundFinish = start;
        return false;
    }
    RunScope run(*this, reporter, start, finish);
    const Runemill::NativePattern pattern = compilePattern(*TextPattern);
    return Runemill::FindPatternPrev(text, start, finish, pattern, foundStart, foundFinish,
                                     *this) >= 0;
}

bool cQNFReplacePattern::findAllRange(osMemoryBlock& text, int32_t start, int32_t finish,
                                      iProgressReporter& reporter,
                                      std::shared_ptr<osMemoryBlock>& selections, int32_t& count) {
    if (!hasSearch(TextPattern, start, finish)) {
        // Clearing both outputs keeps a caller's old list from passing as a result. Having nothing
        // to find is still a success, so false is left to mean that the search failed.
        selections = nullptr;
        count = 0;
        return true;
    }
    RunScope run(*this, reporter, start, finish);
    const Runemill::NativePattern pattern = compilePattern(*TextPattern);
    return Runemill::FindPatternAll(text, start, finish, pattern, selections, count, *this) >= 0;
}

void cQNFReplacePattern::extractRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                      iProgressReporter& reporter) {
    if (!hasSearch(TextPattern, start, finish))
        return;
    RunScope run(*this, reporter, start, finish);
    const Runemill::NativePattern pattern = compilePattern(*TextPattern);
    std::shared_ptr<osMemoryBlock> matches;
    int32_t count = 0;
    // stop is how far the search got, or negative on failure, so the one comparison with finish
    // covers both.
    const int32_t stop =
        Runemill::FindPatternAll(text, start, finish, pattern, matches, count, *this);
    // A failed or cancelled search leaves the range as it was: deleting the complement of a
    // partial list would also delete the part of the range that was never searched.
    if (stop < finish)
        return;
    // Without a match the list is null and the range stays as it is instead of being emptied.
    // Otherwise finish shrinks to the end of the kept bytes: in x9 a1é2 y8 the range 3 to 8
    // becomes 12 and finish is 5.
    KeepOnlyMatches(text, start, finish, matches.get(), count);
}
