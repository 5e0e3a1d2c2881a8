/*
 * Holds the settings side of the find-and-replace filter: its defaults, two shortcuts that set
 * several fields at once, and copying and storage. CopyTo and both stream methods let the base
 * class go first and then walk one shared field table, so a field added there is copied, written
 * and read alike.
 */
#include "filters/text/cQNFReplaceText.h"

#include "filters/model/CopyTarget.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"
#include "filters/text/WordBreaks.h"

cQNFReplaceText::cQNFReplaceText() : SymbolMask(std::make_shared<cSymbolMask>()) {}

std::string cQNFReplaceText::GetProgressMessage() {
    return "Processing Replace Text Filter: " + GetName();
}

std::shared_ptr<cQNFilter> cQNFReplaceText::Clone() {
    auto clone = std::make_shared<cQNFReplaceText>();
    CopyTo(*clone);
    return clone;
}

void cQNFReplaceText::SetIsCaseSensitive(bool sensitive) {
    auto mask = std::make_shared<cSymbolMask>();
    if (!sensitive)
        mask->SetLowercase();
    SymbolMask = std::move(mask);
}

// Both flags are overwritten whichever way the switch goes, so SetNotBreak and SetEndBreak take
// effect only when called afterwards. Switching off empties the break set.
void cQNFReplaceText::SetWholeWord(bool wholeWord) {
    NotInBreakList = false;
    EndBreak = true;
    BreakTable = wholeWord ? std::string(kWordBreakCharacters) : std::string();
}

// The deduced return type requires this definition to stand above its callers.
auto cQNFReplaceText::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"breaktable", &cQNFReplaceText::BreakTable},
        Field{"symbolmask", &cQNFReplaceText::SymbolMask},
        Field{"findstring", &cQNFReplaceText::FindString},
        Field{"replacestring", &cQNFReplaceText::ReplaceString},
        Field{"endbreak", &cQNFReplaceText::EndBreak},
        Field{"notinbreaklist", &cQNFReplaceText::NotInBreakList},
    };
}

void cQNFReplaceText::CopyTo(cQNFilter& target) {
    cQNFilter::CopyTo(target);
    storedFields().Copy(*this, copyTarget<cQNFReplaceText>(target));
}

void cQNFReplaceText::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    cQNFilter::PropertiesToStream(streamer, node);
    storedFields().Write(streamer, node, *this);
}

void cQNFReplaceText::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    storedFields().Read(streamer, node, *this);
}
