#include "filters/model/cFilterFactory.h"

#include "common/CaseFold.h"
#include "filters/model/cPatternPart.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/cSymbolMask.h"
#include "filters/model/cTextPattern.h"

#include <map>

namespace {

using Makers = std::map<std::string, cFilterFactory::FilterMaker>;

constexpr cFilterFactory::FilterType kFilterTypes[] = {
    {1, "cQNFBreakText", "Break Text", "break text filter"},
    {2, "cQNFCharacterTable", "Symbol Table", "character table filter"},
    {3, "cQNFExtractData", "Extract Data", "extract data filter"},
    {4, "cQNFInsertText", "Insert Text", "insert text filter"},
    {5, "cQNFMultiFilter", "MultiFilter", "multifilter"},
    {6, "cQNFPatternInsert", "Pattern Insert", "pattern insert filter"},
    {7, "cQNFReplacePattern", "Replace Pattern", "replace pattern filter"},
    {8, "cQNFReplaceText", "Replace Text", "replace text filter"},
    {9, "cQNFSortPattern", "Sort Pattern", "sort pattern filter"},
    {10, "cQNFWordTable", "Word Table", "word table filter"},
    {11, "cQNFBasicScript", "BASIC Script", "basic script filter"},
    {12, "cQNFRegularExpression", "Regular Expression", "regular expression filter"},
};

// Keyed by the folded type name. Filled while the program starts, before any XML is read.
Makers& filterMakers() {
    static Makers makers;
    return makers;
}

} // namespace

std::span<const cFilterFactory::FilterType> cFilterFactory::FilterTypes() {
    return kFilterTypes;
}

void cFilterFactory::RegisterFilterType(const std::string& xmlType, FilterMaker maker) {
    filterMakers()[CaseFold::Fold(xmlType)] = std::move(maker);
}

std::shared_ptr<cQNFilter> cFilterFactory::NewFilterByType(int32_t typeId) {
    if (typeId < 1 || typeId > int32_t(std::size(kFilterTypes)))
        return nullptr;
    const auto found = filterMakers().find(CaseFold::Fold(kFilterTypes[typeId - 1].XmlType));
    return found == filterMakers().end() ? nullptr : found->second();
}

Variant cFilterFactory::CreateInstance(const std::string& typeName) {
    const std::string name = CaseFold::Fold(typeName);
    if (name == "pattern part")
        return std::make_shared<cPatternPart>();
    if (name == "symbol mask")
        return std::make_shared<cSymbolMask>();
    if (name == "text pattern")
        return std::make_shared<cTextPattern>();
    const auto found = filterMakers().find(name);
    if (found == filterMakers().end())
        return Nil{};
    return found->second();
}
