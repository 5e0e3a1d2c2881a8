// What the pattern filters share around one operation: whether a range and a pattern give
// anything to search, and a text pattern compiled for the string library.
#pragma once

#include "core/text/binding/NativeRecordList.h"
#include "filters/model/cTextPattern.h"

#include <cstdint>
#include <memory>

// An empty or inverted range, no pattern or a pattern without parts: nothing to search.
inline bool hasSearch(const std::shared_ptr<cTextPattern>& pattern, int32_t start, int32_t finish) {
    return finish > start && pattern && pattern->HasPattern();
}

// The pattern's records, kept alive by the blocks the packing made, as the binding takes them.
// A part that cannot be compiled raises an error before anything is searched.
inline Runemill::NativePattern compilePattern(const cTextPattern& pattern) {
    Runemill::NativePattern compiled;
    compiled.Addresses = pattern.GetAsCStructure(compiled.Count, compiled.Owners);
    return compiled;
}
