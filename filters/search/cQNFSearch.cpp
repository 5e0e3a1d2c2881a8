/*
 * Names a search after its own strings and copies it either as its own kind or as the plain base
 * kind. Both setters store through the base class before rebuilding the name, so the name is made
 * from the new text.
 */
#include "filters/search/cQNFSearch.h"

#include "common/StringExt.h"

namespace {

constexpr int32_t kNameCharacters = 5;

// An empty or all-blank text gives an empty piece; "  hello world" is trimmed first and then cut
// to "hello".
std::string namePiece(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
    return StringExt::MidRange(trimmed, 1, kNameCharacters);
}

} // namespace

std::shared_ptr<cQNFilter> cQNFSearch::Clone() {
    auto clone = std::make_shared<cQNFSearch>();
    CopyTo(*clone);
    return clone;
}

void cQNFSearch::SetFindString(std::string find) {
    cQNFReplaceText::SetFindString(std::move(find));
    CreateName();
}

void cQNFSearch::SetReplaceString(std::string replace) {
    cQNFReplaceText::SetReplaceString(std::move(replace));
    CreateName();
}

void cQNFSearch::CreateName() {
    SetName(StringExt::MergeData("Replace ^0... with ^1...",
                                 {namePiece(GetFindString()), namePiece(GetReplaceString())}));
}

std::shared_ptr<cQNFilter> cQNFSearch::CloneAsSuper() {
    auto plain = std::make_shared<cQNFReplaceText>();
    CopyTo(*plain);
    return plain;
}

// No mask, or a mask without a lookup table, counts as case-sensitive.
bool cQNFSearch::GetIsCaseSensitive() const {
    const auto mask = GetSymbolMask();
    return !mask || !mask->HasLookupTable();
}
