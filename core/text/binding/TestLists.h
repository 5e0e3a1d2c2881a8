// For tests: selection lists made from and read back as Int32 values.
#pragma once

#include "core/text/osMemoryBlock.h"

#include <cstring>
#include <memory>
#include <vector>

inline std::shared_ptr<osMemoryBlock> listBlock(const std::vector<int32_t>& values) {
    // The block is sized in bytes, four for each value.
    auto list = std::make_shared<osMemoryBlock>(int32_t(values.size() * 4));
    if (!values.empty()) {
        std::memcpy(list->LockAddress(0), values.data(), values.size() * 4);
        list->Unlock();
    }
    return list;
}

inline std::vector<int32_t> valuesOf(osMemoryBlock& list) {
    // The division drops a trailing partial value: a list of 10 bytes reads as two values. An
    // empty list is not locked at all.
    std::vector<int32_t> values(size_t(list.GetSize()) / 4);
    if (!values.empty()) {
        std::memcpy(values.data(), list.LockAddress(0), values.size() * 4);
        list.Unlock();
    }
    return values;
}
