#include "core/text/binding/RunemillSorting.h"

#include "core/text/binding/LibraryCall.h"
#include "core/text/binding/TranslationTable.h"
#include "runemill.h"

namespace Runemill {

namespace {

// The sorts that know the text's size, so the library refuses a range outside it.
template <class Export>
bool sortRecords(Export exportFunction, osMemoryBlock& text, osMemoryBlock& list,
                 const std::string& fromCharacters, const std::string& toCharacters) {
    const TranslationTable table(fromCharacters, toCharacters);
    BlockLock textLock(text);
    BlockLock listLock(list);
    return exportFunction(textAddress(textLock), text.GetSize(),
                          reinterpret_cast<int32_t*>(listLock.bytes().data()), list.GetSize(),
                          table.from(), table.to(), table.count());
}

} // namespace

bool SortSelections(osMemoryBlock& text, osMemoryBlock& selections,
                    const std::string& fromCharacters, const std::string& toCharacters) {
    return sortRecords(utf8_SortSelectionsInText, text, selections, fromCharacters, toCharacters);
}

bool SortKeySelections(osMemoryBlock& text, osMemoryBlock& keySelections,
                       const std::string& fromCharacters, const std::string& toCharacters) {
    return sortRecords(utf8_SortKeySelectionsInText, text, keySelections, fromCharacters,
                       toCharacters);
}

} // namespace Runemill
