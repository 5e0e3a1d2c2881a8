/*
 * Translates characters through the symbol mask, either across the whole range or only inside the
 * matches of the text pattern. applyRange turns the mask into a from and a to string and picks the
 * path; translateMatches first collects the matches and then translates them in one call. Both
 * paths edit the text in place and may change its size, so finish is carried along and the cursor
 * is adjusted last.
 */
#include "filters/text/cQNFCharacterTable.h"

#include "common/Universals.h"
#include "core/text/binding/RunemillCharacters.h"
#include "core/text/binding/RunemillPatterns.h"
#include "core/text/binding/TranslationTable.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/CopyTarget.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"

// A new filter owns an empty mask and pattern, so callers can fill them in without setting objects
// first.
cQNFCharacterTable::cQNFCharacterTable()
    : SymbolMask(std::make_shared<cSymbolMask>()), TextPattern(std::make_shared<cTextPattern>()) {}

std::string cQNFCharacterTable::GetProgressMessage() {
    return "Processing Symbol Table Filter: " + GetName();
}

std::shared_ptr<cQNFilter> cQNFCharacterTable::Clone() {
    auto clone = std::make_shared<cQNFCharacterTable>();
    CopyTo(*clone);
    return clone;
}

auto cQNFCharacterTable::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"symbolmask", &cQNFCharacterTable::SymbolMask},
        Field{"textpattern", &cQNFCharacterTable::TextPattern},
    };
}

void cQNFCharacterTable::CopyTo(cQNFilter& target) {
    cQNFilter::CopyTo(target);
    storedFields().Copy(*this, copyTarget<cQNFCharacterTable>(target));
}

void cQNFCharacterTable::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    cQNFilter::PropertiesToStream(streamer, node);
    storedFields().Write(streamer, node, *this);
}

void cQNFCharacterTable::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    storedFields().Read(streamer, node, *this);
}

void cQNFCharacterTable::translateMatches(osMemoryBlock& text, int32_t start, int32_t& finish,
                                          const std::string& from, const std::string& to) {
    Runemill::NativePattern pattern;
    pattern.Addresses = TextPattern->GetAsCStructure(pattern.Count, pattern.Owners);
    std::shared_ptr<osMemoryBlock> matches;
    int32_t count = 0;
    // A failed search or one without matches leaves finish as it is; it does not fall back to
    // translating the whole range.
    if (Runemill::FindPatternAll(text, start, finish, pattern, matches, count, *this) < 0 ||
        count < 1 || !matches)
        return;
    int32_t sizeChange = 0;
    if (Runemill::MaskStringSelection(text, *matches, count, from, to, sizeChange, *this))
        finish += sizeChange;
}

void cQNFCharacterTable::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                    int32_t& cursorOffset, iProgressReporter& reporter) {
    // The mask may be null and is dereferenced below, so this check must come first.
    if (finish <= start || !SymbolMask)
        return;
    // Saved now because the translation moves finish in place, and the cursor adjustment needs
    // both values.
    const int32_t oldFinish = finish;
    std::string from, to;
    SymbolMask->GetAsMask(from, to);
    RunScope run(*this, reporter, start, finish);
    // A pattern without parts counts as no pattern. On the whole-range path, a table that is not
    // usable skips the translation without an error; only a failing MaskString throws.
    if (TextPattern && TextPattern->HasPattern())
        translateMatches(text, start, finish, from, to);
    else if (Runemill::TranslationTable(from, to).usable() &&
             !Runemill::MaskString(text, start, finish, from, to, *this))
        Universals::ThrowError("Character Table Error: the text could not be translated.");
    cursorOffset = AdjustOffset(text, oldFinish, finish, cursorOffset);
}
