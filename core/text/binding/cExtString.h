// A search, replacement, translation or break string prepared for one call of the string
// library: its UTF-8 bytes, a literal/wildcard mask and its packed characters. Built complete
// by the constructor and never changed; the addresses it hands out stay valid while it lives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class cExtString {
public:
    // decodeMask: decode "*" wildcards and "\" escapes; sortArray: sort the packed characters.
    cExtString(const std::string& text, bool decodeMask, bool sortArray);

    std::string GetText() const { return Text; }
    std::vector<bool> GetMask() const { return Mask; }

    // Addresses for the library; null where there is nothing (no mask, an empty text).
    const uint8_t* GetTextAddr() const;
    const uint8_t* GetMaskAddr() const;
    const int32_t* GetArrayAddr() const;

    int32_t GetTextSize() const { return int32_t(Text.size()); }
    // The number of packed characters, which is what the library reads through the array.
    int32_t GetTextCount() const { return int32_t(ArrayBlock.size()); }

private:
    std::string Text;
    std::vector<bool> Mask;
    std::vector<uint8_t> MaskBlock;
    std::vector<int32_t> ArrayBlock;
};
