#include "filters/text/cQNFReplaceText.h"

#include "filters/model/CopyTarget.h"
#include "filters/model/StoredObject.h"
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

void cQNFReplaceText::SetWholeWord(bool wholeWord) {
    NotInBreakList = false;
    EndBreak = true;
    BreakTable = wholeWord ? std::string(kWordBreakCharacters) : std::string();
}

void cQNFReplaceText::CopyTo(cQNFilter& target) {
    cQNFilter::CopyTo(target);
    auto& copy = copyTarget<cQNFReplaceText>(target);
    copy.BreakTable = BreakTable;
    copy.SymbolMask = SymbolMask ? SymbolMask->Clone() : nullptr;
    copy.FindString = FindString;
    copy.ReplaceString = ReplaceString;
    copy.EndBreak = EndBreak;
    copy.NotInBreakList = NotInBreakList;
}

void cQNFReplaceText::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    cQNFilter::PropertiesToStream(streamer, node);
    streamer.AppendData(node, "breaktable", BreakTable);
    streamer.AppendData(node, "symbolmask", SymbolMask);
    streamer.AppendData(node, "findstring", FindString);
    streamer.AppendData(node, "replacestring", ReplaceString);
    streamer.AppendData(node, "endbreak", EndBreak);
    streamer.AppendData(node, "notinbreaklist", NotInBreakList);
}

void cQNFReplaceText::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    for (auto [name, field] :
         {std::pair{"breaktable", &BreakTable}, std::pair{"findstring", &FindString},
          std::pair{"replacestring", &ReplaceString}})
        if (const Variant value = streamer.GetData(node, name); value.IsString())
            *field = value.StringBytes();
    for (auto [name, flag] :
         {std::pair{"endbreak", &EndBreak}, std::pair{"notinbreaklist", &NotInBreakList}})
        if (const Variant value = streamer.GetData(node, name); value.Is<bool>())
            *flag = value.Get<bool>();
    readStoredObject(streamer, node, "symbolmask", SymbolMask);
}
