// The filter types, each listed once: its id (the number a new filter is made by), its class, the
// name the user sees, the XML name its filters are stored under, and the line of help the filter
// type selector shows. The rows are in the order the user is shown them, by name. The factory
// makes filters by these rows, the type selector lists them, and the window layer gives each id
// its editor; a test of each checks that it covers every row.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace FilterTypeId {

inline constexpr int32_t kBreakText = 1;
inline constexpr int32_t kSymbolTable = 2;
inline constexpr int32_t kExtractData = 3;
inline constexpr int32_t kInsertText = 4;
inline constexpr int32_t kMultiFilter = 5;
inline constexpr int32_t kPatternInsert = 6;
inline constexpr int32_t kReplacePattern = 7;
inline constexpr int32_t kReplaceText = 8;
inline constexpr int32_t kSortPattern = 9;
inline constexpr int32_t kWordTable = 10;
inline constexpr int32_t kBasicScript = 11;
inline constexpr int32_t kRegularExpression = 12;

} // namespace FilterTypeId

struct FilterType {
    int32_t TypeId;
    const char* ClassName;
    const char* UserType;
    const char* XmlType;
    const char* Help;
};

namespace FilterTypes {

// Every type, sorted by its name.
std::span<const FilterType> All();
// The type of that id; null for an id no type has.
const FilterType* ById(int32_t typeId);
// The type stored under that XML name, letter case ignored; null for a name no type has.
const FilterType* ByXmlType(std::string_view xmlType);

} // namespace FilterTypes
