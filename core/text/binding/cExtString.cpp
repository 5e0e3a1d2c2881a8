/*
 * Decodes the text first and packs the decoded result, so that mask and array describe the same
 * characters.
 */
#include "core/text/binding/cExtString.h"

#include "core/text/binding/LimitErrors.h"
#include "core/text/binding/RunemillStrings.h"

cExtString::cExtString(const std::string& text, bool decodeMask, bool sortArray) : Text(text) {
    // Packing returns false for an empty text, which would be reported below as a result too
    // large.
    if (Text.empty())
        return;
    if (decodeMask)
        Runemill::DecodeStringMask(Text, Mask);
    // std::vector<bool> has no address of plain elements to hand out, so the mask is copied to one
    // byte per character.
    MaskBlock.assign(Mask.begin(), Mask.end());
    int32_t count = 0;
    // Only a string longer than a text may hold has no array.
    if (!Runemill::StringToLongArray(Text, ArrayBlock, count, sortArray))
        Runemill::ThrowResultTooLarge();
}

const uint8_t* cExtString::GetTextAddr() const {
    return Text.empty() ? nullptr : reinterpret_cast<const uint8_t*>(Text.data());
}

const uint8_t* cExtString::GetMaskAddr() const {
    return MaskBlock.empty() ? nullptr : MaskBlock.data();
}

const int32_t* cExtString::GetArrayAddr() const {
    return ArrayBlock.empty() ? nullptr : ArrayBlock.data();
}
