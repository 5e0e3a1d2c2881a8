// For tests: compiled patterns and word tables built the way the packers of pattern parts and
// string pairs build them.
#pragma once

#include "NativeRecordList.h"
#include "RunemillStrings.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TestPart {
    std::string table;
    int32_t minimum;
    int32_t maximum;
    bool match;
};

inline Runemill::NativePattern testPattern(std::initializer_list<TestPart> parts) {
    Runemill::NativePattern pattern;
    for (const auto& part : parts) {
        auto characters = std::make_shared<std::vector<int32_t>>();
        int32_t count = 0;
        Runemill::StringToLongArray(part.table, *characters, count, true);
        auto record = std::make_shared<PatternPartRecord>(PatternPartRecord{
            characters->data(), count, part.minimum, part.maximum, uint8_t(part.match)});
        pattern.Records.push_back(record.get());
        pattern.Owners.push_back(characters);
        pattern.Owners.push_back(record);
    }
    return pattern;
}

inline Runemill::NativeWordTable
testWordTable(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    Runemill::NativeWordTable table;
    for (const auto& [find, replace] : pairs) {
        auto characters = std::make_shared<std::vector<int32_t>>();
        int32_t count = 0;
        Runemill::StringToLongArray(find, *characters, count, false);
        auto bytes = std::make_shared<std::string>(replace);
        auto entry = std::make_shared<LookupEntry>(
            LookupEntry{characters->data(), count, reinterpret_cast<const uint8_t*>(bytes->data()),
                        int32_t(bytes->size())});
        table.Records.push_back(entry.get());
        table.Owners.insert(table.Owners.end(), {characters, bytes, entry});
    }
    return table;
}
