#include "core/text/binding/TranslationTable.h"

#include "core/text/binding/RunemillStrings.h"
#include "runemill.h"

namespace Runemill {

TranslationTable::TranslationTable(const std::string& from, const std::string& to) {
    int32_t fromCount = 0;
    int32_t toCount = 0;
    // An empty or unreadable string leaves its count at 0: no table.
    if (!StringToLongArray(from, From, fromCount, false) ||
        !StringToLongArray(to, To, toCount, false) || fromCount != toCount) {
        From.clear();
        To.clear();
        return;
    }
    utf8_SortMask(From.data(), To.data(), 0, fromCount);
}

} // namespace Runemill
