// A compiled text pattern or a word table as the string library reads it: the addresses of its
// records in order, and the owners that keep the records, and the characters and bytes they
// point to, alive and unmoved while the list lives. The packers of pattern parts and string
// pairs fill one: they append each record's address and hand over whatever owns its memory.
#pragma once

#include "runemill_wordtables.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Runemill {

template <class Record> struct NativeRecordList {
    std::vector<const Record*> Records;
    std::vector<std::shared_ptr<const void>> Owners;

    const Record* const* addresses() const { return Records.data(); }
    int32_t count() const { return int32_t(Records.size()); }
};

using NativePattern = NativeRecordList<PatternPartRecord>;
using NativeWordTable = NativeRecordList<LookupEntry>;

} // namespace Runemill
