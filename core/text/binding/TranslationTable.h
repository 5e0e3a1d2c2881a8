// A translation table for one library call, made from the from and to strings of a symbol
// mask: usable only when both have the same number of characters, at least one. A usable
// table is sorted by its from side (the library looks characters up by bisection); an
// unusable one is empty and means "no translation".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Runemill {

class TranslationTable {
public:
    TranslationTable(const std::string& from, const std::string& to);

    bool usable() const { return !From.empty(); }
    const int32_t* from() const { return usable() ? From.data() : nullptr; }
    const int32_t* to() const { return usable() ? To.data() : nullptr; }
    int32_t count() const { return int32_t(From.size()); }

private:
    std::vector<int32_t> From;
    std::vector<int32_t> To;
};

} // namespace Runemill
