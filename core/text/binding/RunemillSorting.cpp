#include "core/text/binding/RunemillSorting.h"

#include "core/text/binding/LibraryCall.h"
#include "core/text/binding/TranslationTable.h"
#include "runemill.h"

namespace Runemill {

namespace {

template <class Export>
bool sortRecords(Export exportFunction, osMemoryBlock& text, osMemoryBlock& list,
                 int32_t recordValues, const std::string& fromCharacters,
                 const std::string& toCharacters) {
    const TranslationTable table(fromCharacters, toCharacters);
    BlockLock textLock(text);
    BlockLock listLock(list);
    return rangesInside(list, recordValues, 0, text.GetSize()) &&
           exportFunction(textAddress(textLock),
                          reinterpret_cast<int32_t*>(listLock.bytes().data()), list.GetSize(),
                          table.from(), table.to(), table.count());
}

} // namespace

bool SortSelections(osMemoryBlock& text, osMemoryBlock& selections,
                    const std::string& fromCharacters, const std::string& toCharacters) {
    return sortRecords(utf8_SortSelections, text, selections, 2, fromCharacters, toCharacters);
}

bool SortKeySelections(osMemoryBlock& text, osMemoryBlock& keySelections,
                       const std::string& fromCharacters, const std::string& toCharacters) {
    return sortRecords(utf8_SortKeySelections, text, keySelections, 4, fromCharacters,
                       toCharacters);
}

} // namespace Runemill
