/*
 * Keeps one constant table with a row per filter type and answers lookups in it. Both lookups walk
 * the rows from the first and hand back a pointer into the table itself, so the caller never owns
 * the result and it stays valid for the whole run. Nothing here changes after the start, and no
 * call has to come before another.
 */
#include "filters/model/FilterTypes.h"

#include "common/CaseFold.h"

#include <algorithm>

namespace {

using namespace FilterTypeId;

// An id says nothing about its row's position: BASIC Script has id 11 yet comes first, so the
// table can't be indexed by id. The names within a row may differ too: the type shown as Symbol
// Table is stored as "character table filter". A new row goes where its shown name sorts.
constexpr FilterType kFilterTypes[] = {
    {kBasicScript, "cQNFBasicScript", "BASIC Script", "basic script filter",
     "Use to write filters using the BASIC programming language."},
    {kBreakText, "cQNFBreakText", "Break Text", "break text filter",
     "Use to insert one or more characters into the text at regular intervals."},
    {kExtractData, "cQNFExtractData", "Extract Data", "extract data filter",
     "Use to extract data, which matches one or more patterns, from your text."},
    {kInsertText, "cQNFInsertText", "Insert Text", "insert text filter",
     "Use to insert, or delete, one or more characters at specified locations relative to the "
     "beginning, middle, or end of the selected text."},
    {kMultiFilter, "cQNFMultiFilter", "MultiFilter", "multifilter",
     "Use to group multiple filters into a single action."},
    {kPatternInsert, "cQNFPatternInsert", "Pattern Insert", "pattern insert filter",
     "Use to insert text around text matching a specific pattern."},
    {kRegularExpression, "cQNFRegularExpression", "Regular Expression", "regular expression filter",
     "Use to filter text using a Regular Expression."},
    {kReplacePattern, "cQNFReplacePattern", "Replace Pattern", "replace pattern filter",
     "Use to perform pattern search and replace."},
    {kReplaceText, "cQNFReplaceText", "Replace Text", "replace text filter",
     "Use to perform simple to advanced fixed-width search and replace."},
    {kSortPattern, "cQNFSortPattern", "Sort Pattern", "sort pattern filter",
     "Use to sort sections of text."},
    {kSymbolTable, "cQNFCharacterTable", "Symbol Table", "character table filter",
     "Use to rapidly map and replace one or more characters."},
    {kWordTable, "cQNFWordTable", "Word Table", "word table filter",
     "Use to search and replace a large number of similar, >1 character text items, such as "
     "escape codes."},
};

} // namespace

namespace FilterTypes {

std::span<const FilterType> All() {
    return kFilterTypes;
}

const FilterType* ById(int32_t typeId) {
    const auto found = std::ranges::find(kFilterTypes, typeId, &FilterType::TypeId);
    return found == std::end(kFilterTypes) ? nullptr : found;
}

// Compares whole names, so "Break Text Filter" finds the Break Text row while "break text" finds
// none.
const FilterType* ByXmlType(std::string_view xmlType) {
    const auto found = std::ranges::find_if(kFilterTypes, [&](const FilterType& type) {
        return CaseFold::Equal(type.XmlType, xmlType);
    });
    return found == std::end(kFilterTypes) ? nullptr : found;
}

} // namespace FilterTypes
