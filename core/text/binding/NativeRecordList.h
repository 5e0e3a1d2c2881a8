// A compiled text pattern or a word table as the string library reads it: the array of its
// record addresses in order with their count, and the owners that keep the array, the records
// and the characters and bytes they point to alive and unmoved while the list lives. A packer
// that appends what it allocates to a list of owners fills one directly, for example
//     NativePattern pattern;
//     pattern.Addresses = textPattern.GetAsCStructure(pattern.Count, pattern.Owners);
#pragma once

#include "runemill_wordtables.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Runemill {

template <class Record> struct NativeRecordList {
    const Record* const* Addresses = nullptr;
    int32_t Count = 0;
    std::vector<std::shared_ptr<const void>> Owners;
};

using NativePattern = NativeRecordList<PatternPartRecord>;
using NativeWordTable = NativeRecordList<LookupEntry>;

} // namespace Runemill
