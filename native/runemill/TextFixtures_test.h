// Test helpers shared by the search, pattern, replacement and word-table tests: compiled
// patterns, packed characters, text and list blocks built from strings and read back, and the
// one-character step that the fast scans are checked against.
#pragma once

#include "ReferenceUtf8_test.h"
#include "runemill.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

inline const uint8_t* bytes(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// The character at q as the searches read it: a sequence well formed before end, or a byte
// of its own; false at end.
inline bool readCharacter(const std::string& text, int32_t& q, int32_t end, int32_t& packed) {
    if (q >= end)
        return false;
    const int32_t length = referenceCharLength(bytes(text) + q, end - q);
    uint32_t value = 0;
    for (int32_t i = length - 1; i >= 0; --i)
        value = value << 8 | uint8_t(text[size_t(q + i)]);
    packed = int32_t(value);
    q += length;
    return true;
}

inline std::vector<int32_t> packedChars(const std::string& s) {
    std::vector<int32_t> out(s.size() + 1);
    int32_t n = 0;
    utf8_StringToLongArray(bytes(s), 0, int32_t(s.size()), nullptr, nullptr, 0, out.data(), &n);
    out.resize(size_t(n));
    return out;
}

// The Int32 values of a list block (empty for a null handle); the block is disposed.
inline std::vector<int32_t> takeValues(RmHandle list) {
    std::vector<int32_t> values(size_t(GetBlockSize(list)) / 4);
    if (list) {
        const auto* data = static_cast<const int32_t*>(LockBlock(list));
        values.assign(data, data + values.size());
        UnlockBlock(list);
        DisposeBlock(list);
    }
    return values;
}

inline RmHandle makeBlock(const void* data, size_t size) {
    RmHandle block = NewBlock(int32_t(size));
    if (size > 0) {
        std::memcpy(LockBlock(block), data, size);
        UnlockBlock(block);
    }
    return block;
}

inline RmHandle makeText(const std::string& text) {
    return makeBlock(text.data(), text.size());
}

inline RmHandle makeList(const std::vector<int32_t>& values) {
    return makeBlock(values.data(), values.size() * 4);
}

// The bytes of a text block; the block stays the caller's.
inline std::string blockText(RmHandle text) {
    const auto* data = static_cast<const char*>(LockBlock(text));
    std::string out(data, size_t(GetBlockSize(text)));
    UnlockBlock(text);
    return out;
}

// A compiled pattern whose parts are made from strings of characters.
class TestPattern {
public:
    TestPattern& part(const std::string& characters, int32_t minimum, int32_t maximum,
                      bool match = true) {
        auto table = std::make_unique<std::vector<int32_t>>(packedChars(characters));
        SortLongs(table->data(), 0, int32_t(table->size()));
        auto record = std::make_unique<PatternPartRecord>(PatternPartRecord{
            table->data(), int32_t(table->size()), minimum, maximum, uint8_t(match)});
        pointers_.push_back(record.get());
        tables_.push_back(std::move(table));
        records_.push_back(std::move(record));
        return *this;
    }
    RmPattern parts() const { return pointers_.data(); }
    int32_t count() const { return int32_t(pointers_.size()); }
    PatternPartRecord& record(size_t i) { return *records_[i]; }

private:
    std::vector<std::unique_ptr<std::vector<int32_t>>> tables_;
    std::vector<std::unique_ptr<PatternPartRecord>> records_;
    std::vector<const PatternPartRecord*> pointers_;
};

inline const std::string kDigits = "0123456789";
inline const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
