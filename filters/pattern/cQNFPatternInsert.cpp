/*
 * Puts literal text around each pattern match in a byte range, and copies, writes and reads the
 * settings for that. An apply collects its match list before it edits anything, then inserts in
 * one call and moves finish and the cursor by the growth. The search and its setup are shared with
 * the base class, but the stored form bypasses that class and builds on cQNFilter.
 */
#include "filters/pattern/cQNFPatternInsert.h"

#include "common/Universals.h"
#include "core/text/binding/RunemillPatterns.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/CopyTarget.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"
#include "filters/pattern/PatternRun.h"

std::shared_ptr<cQNFilter> cQNFPatternInsert::Clone() {
    auto clone = std::make_shared<cQNFPatternInsert>();
    CopyTo(*clone);
    return clone;
}

auto cQNFPatternInsert::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"aftertext", &cQNFPatternInsert::AfterText},
        Field{"beforetext", &cQNFPatternInsert::BeforeText},
        // Copied with the replace pattern's fields.
        Field{"textpattern", &cQNFPatternInsert::TextPattern, StoredFields::kNotCopied},
    };
}

void cQNFPatternInsert::CopyTo(cQNFilter& target) {
    cQNFReplacePattern::CopyTo(target);
    storedFields().Copy(*this, copyTarget<cQNFPatternInsert>(target));
}

void cQNFPatternInsert::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    // Going past the direct base keeps replacestring out of the XML and stops textpattern from
    // being written twice.
    cQNFilter::PropertiesToStream(streamer, node);
    storedFields().Write(streamer, node, *this);
}

void cQNFPatternInsert::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    storedFields().Read(streamer, node, *this);
}

void cQNFPatternInsert::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                   int32_t& cursorOffset, iProgressReporter& reporter) {
    if (!hasSearch(TextPattern, start, finish))
        return;
    const int32_t oldFinish = finish;
    {
        RunScope run(*this, reporter, start, finish);
        const Runemill::NativePattern pattern = compilePattern(*TextPattern);
        std::shared_ptr<osMemoryBlock> matches;
        int32_t count = 0;
        // matches holds start and end offsets, two per match. A negative stop is a failure;
        // stopping short of finish is accepted, unlike in extractRange, because inserting deletes
        // nothing that was left unsearched.
        const int32_t stop =
            Runemill::FindPatternAll(text, start, finish, pattern, matches, count, *this);
        if (stop < 0 || !matches || count <= 0)
            return;
        const int32_t oldSize = text.GetSize();
        if (!Runemill::InsertDualString(text, matches.get(), BeforeText, AfterText))
            Universals::ThrowError("Pattern Insert Error: the texts could not be inserted.");
        // Wrapping 12 and 3 in a12b3 with ( and ) grows the text from 5 to 9 bytes, so finish 5
        // becomes 9.
        finish += text.GetSize() - oldSize;
    }
    cursorOffset = AdjustOffset(text, oldFinish, finish, cursorOffset);
}
