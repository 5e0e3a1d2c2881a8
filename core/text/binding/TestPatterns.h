// For tests: compiled patterns and word tables built the way the packers of pattern parts and
// string pairs build them.
#pragma once

#include "core/text/binding/NativeRecordList.h"
#include "core/text/binding/RunemillStrings.h"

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

// Points the list at its own array of record addresses, kept with its other owners.
template <class Record>
void setAddresses(Runemill::NativeRecordList<Record>& list, std::vector<const Record*> records) {
    // The array is on the heap and shared, so Addresses stays valid when the list is returned by
    // value. Addresses is a bare pointer; the entry in Owners is what keeps the array alive.
    auto addresses = std::make_shared<std::vector<const Record*>>(std::move(records));
    list.Addresses = addresses->data();
    list.Count = int32_t(addresses->size());
    list.Owners.push_back(addresses);
}

inline Runemill::NativePattern testPattern(std::initializer_list<TestPart> parts) {
    Runemill::NativePattern pattern;
    std::vector<const PatternPartRecord*> records;
    for (const auto& part : parts) {
        auto characters = std::make_shared<std::vector<int32_t>>();
        int32_t count = 0;
        // An empty table stands for no characters.
        static_cast<void>(Runemill::StringToLongArray(part.table, *characters, count, true));
        // The record takes the address of the packed characters, so it is built after packing and
        // the vector must not be resized afterwards.
        auto record = std::make_shared<PatternPartRecord>(PatternPartRecord{
            characters->data(), count, part.minimum, part.maximum, uint8_t(part.match)});
        records.push_back(record.get());
        // The record points into characters and the address array points to the record, so the
        // pattern must own both for as long as it is used.
        pattern.Owners.insert(pattern.Owners.end(), {characters, record});
    }
    setAddresses(pattern, std::move(records));
    return pattern;
}

inline Runemill::NativeWordTable
testWordTable(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    Runemill::NativeWordTable table;
    std::vector<const LookupEntry*> entries;
    for (const auto& [find, replace] : pairs) {
        auto characters = std::make_shared<std::vector<int32_t>>();
        int32_t count = 0;
        // The characters keep their order here, since find is a word to match, whereas a part's
        // table is a set and is sorted.
        static_cast<void>(Runemill::StringToLongArray(find, *characters, count, false));
        auto bytes = std::make_shared<std::string>(replace);
        // The two lengths use different units: find is counted in characters and the replacement
        // in UTF-8 bytes, so "é" counts 1 as find and 2 as replace.
        auto entry = std::make_shared<LookupEntry>(
            LookupEntry{characters->data(), count, reinterpret_cast<const uint8_t*>(bytes->data()),
                        int32_t(bytes->size())});
        entries.push_back(entry.get());
        table.Owners.insert(table.Owners.end(), {characters, bytes, entry});
    }
    setAddresses(table, std::move(entries));
    return table;
}
