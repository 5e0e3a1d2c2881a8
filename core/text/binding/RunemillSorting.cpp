#include "core/text/binding/RunemillSorting.h"

#include "core/text/binding/LibraryCall.h"
#include "core/text/binding/RunemillSelections.h"
#include "core/text/binding/TranslationTable.h"
#include "runemill.h"

namespace Runemill {

namespace {

// The orders of the sorts that know the text's size, so the library refuses a range outside it;
// the list stays as it is.
template <class Export>
bool orderRanges(Export exportFunction, osMemoryBlock& text, osMemoryBlock& list,
                 const std::string& fromCharacters, const std::string& toCharacters,
                 std::vector<int32_t>& order) {
    const TranslationTable table(fromCharacters, toCharacters);
    BlockLock textLock(text);
    const BlockReadLock listLock(list);
    order.resize(listLock.text().size() / (size_t(kSelectionValues) * sizeof(int32_t)));
    return exportFunction(textAddress(textLock), text.GetSize(),
                          reinterpret_cast<const int32_t*>(listLock.text().data()), list.GetSize(),
                          table.from(), table.to(), table.count(), order.data());
}

} // namespace

bool SortSelections(osMemoryBlock& text, osMemoryBlock& selections,
                    const std::string& fromCharacters, const std::string& toCharacters) {
    const TranslationTable table(fromCharacters, toCharacters);
    BlockLock textLock(text);
    BlockLock listLock(selections);
    return utf8_SortSelectionsInText(textAddress(textLock), text.GetSize(),
                                     reinterpret_cast<int32_t*>(listLock.bytes().data()),
                                     selections.GetSize(), table.from(), table.to(), table.count());
}

bool SelectionOrder(osMemoryBlock& text, osMemoryBlock& selections,
                    const std::string& fromCharacters, const std::string& toCharacters,
                    std::vector<int32_t>& order) {
    return orderRanges(utf8_OrderSelectionsInText, text, selections, fromCharacters, toCharacters,
                       order);
}

bool KeyOrder(osMemoryBlock& text, osMemoryBlock& keys, const std::string& fromCharacters,
              const std::string& toCharacters, std::vector<int32_t>& order) {
    return orderRanges(utf8_OrderKeysInText, text, keys, fromCharacters, toCharacters, order);
}

bool FollowingOrder(osMemoryBlock& text, osMemoryBlock& starts, const std::string& fromCharacters,
                    const std::string& toCharacters, std::vector<int32_t>& order) {
    const TranslationTable table(fromCharacters, toCharacters);
    BlockLock textLock(text);
    const BlockReadLock startsLock(starts);
    const auto count = int32_t(startsLock.text().size() / sizeof(int32_t)) - 1;
    if (count < 0)
        return false;
    order.resize(size_t(count));
    return utf8_OrderFollowingInText(textAddress(textLock), text.GetSize(),
                                     reinterpret_cast<const int32_t*>(startsLock.text().data()),
                                     count, table.from(), table.to(), table.count(), order.data());
}

} // namespace Runemill
