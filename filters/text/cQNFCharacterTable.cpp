#include "cQNFCharacterTable.h"

#include "CopyTarget.h"
#include "RunemillCharacters.h"
#include "RunemillPatterns.h"
#include "XmlStreamer.h"
#include "osMemoryBlock.h"

namespace {

// The pattern in the form the binding's pattern searches read: its part records and the blocks
// that keep them alive for the call.
Runemill::NativePattern packed(const cTextPattern& pattern) {
    Runemill::NativePattern native;
    int32_t count = 0;
    NativeBlocks blocks;
    if (const RmPattern parts = pattern.GetAsCStructure(count, blocks))
        native.Records.assign(parts, parts + count);
    native.Owners.assign(blocks.begin(), blocks.end());
    return native;
}

} // namespace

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

void cQNFCharacterTable::CopyTo(cQNFilter& target) {
    cQNFilter::CopyTo(target);
    auto& copy = copyTarget<cQNFCharacterTable>(target);
    copy.SymbolMask = SymbolMask ? SymbolMask->Clone() : nullptr;
    copy.TextPattern = TextPattern ? TextPattern->Clone() : nullptr;
}

void cQNFCharacterTable::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    cQNFilter::PropertiesToStream(streamer, node);
    streamer.AppendData(node, "symbolmask", SymbolMask);
    streamer.AppendData(node, "textpattern", TextPattern);
}

void cQNFCharacterTable::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    if (auto mask = std::make_shared<cSymbolMask>(); streamer.GetData(node, "symbolmask", *mask))
        SymbolMask = std::move(mask);
    if (auto pattern = std::make_shared<cTextPattern>();
        streamer.GetData(node, "textpattern", *pattern))
        TextPattern = std::move(pattern);
}

void cQNFCharacterTable::translateMatches(osMemoryBlock& text, int32_t start, int32_t& finish,
                                          const std::string& from, const std::string& to) {
    const Runemill::NativePattern pattern = packed(*TextPattern);
    std::shared_ptr<osMemoryBlock> matches;
    int32_t count = 0;
    if (Runemill::FindPatternAll(text, start, finish, pattern, matches, count, *this) < 0 ||
        count < 1 || !matches)
        return;
    int32_t sizeChange = 0;
    if (Runemill::MaskStringSelection(text, *matches, count, from, to, sizeChange, *this))
        finish += sizeChange;
}

void cQNFCharacterTable::Apply(osMemoryBlock& text, int32_t& start, int32_t& finish,
                               int32_t& cursorOffset, iProgressReporter& reporter) {
    if (finish <= start || !SymbolMask)
        return;
    const int32_t oldFinish = finish;
    std::string from, to;
    SymbolMask->GetAsMask(from, to);
    RunScope run(*this, reporter, start, finish);
    if (TextPattern && TextPattern->HasPattern())
        translateMatches(text, start, finish, from, to);
    else
        Runemill::MaskString(text, start, finish, from, to, *this);
    cursorOffset = AdjustOffset(text, oldFinish, finish, cursorOffset);
}
