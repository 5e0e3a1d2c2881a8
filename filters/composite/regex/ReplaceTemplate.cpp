#include "filters/composite/regex/ReplaceTemplate.h"

#include <charconv>

namespace regex {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAsciiAlphaNumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c);
}

// A digit run too large for a group number names no group.
int32_t groupNumber(std::string_view digits) {
    int32_t number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() ? number : -1;
}

// The numbers of the groups called name, in the pattern's order (several under (?J)).
std::vector<int32_t> groupsNamed(const pcre* code, const std::string& name) {
    char* first = nullptr;
    char* last = nullptr;
    int entrySize = 0;
    if (pcre_fullinfo(code, nullptr, PCRE_INFO_NAMEENTRYSIZE, &entrySize) != 0 ||
        pcre_get_stringtable_entries(code, name.c_str(), &first, &last) <= 0)
        return {};
    std::vector<int32_t> groups;
    for (const char* entry = first; entry <= last; entry += entrySize)
        groups.push_back(int32_t(uint8_t(entry[0])) << 8 | uint8_t(entry[1]));
    return groups;
}

} // namespace

std::vector<ReplaceTemplate::Element> ReplaceTemplate::CompileReplaceString(std::string_view text) {
    std::vector<Element> elements;
    std::string literal;
    const auto closeLiteral = [&] {
        if (!literal.empty())
            elements.push_back({kLiteral, std::move(literal)});
        literal.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool escaped = c == '\\' && i + 1 < text.size();
        if (escaped && text[i + 1] == '\\') {
            literal += '\\';
            i += 2;
        } else if (escaped && isAsciiAlphaNumeric(text[i + 1])) {
            closeLiteral();
            // A reference that starts with a digit is a number and ends with the digits, so
            // "\1y" is group 1 and a "y"; one that starts with a letter is a name.
            const bool numbered = isDigit(text[i + 1]);
            size_t end = i + 1;
            while (end < text.size() &&
                   (numbered ? isDigit(text[end]) : isAsciiAlphaNumeric(text[end])))
                ++end;
            const std::string_view run = text.substr(i + 1, end - i - 1);
            if (numbered)
                elements.push_back({kGroupNumber, {}, groupNumber(run)});
            else
                elements.push_back({kGroupName, std::string(run)});
            i = end;
        } else if (c == '&' && (i == 0 || text[i - 1] != '\\')) {
            closeLiteral();
            elements.push_back({kWholeMatch, {}});
            ++i;
        } else {
            literal += c;
            ++i;
        }
    }
    closeLiteral();
    return elements;
}

ReplaceTemplate::ReplaceTemplate(const std::vector<Element>& elements, const pcre* code) {
    int captureCount = 0;
    pcre_fullinfo(code, nullptr, PCRE_INFO_CAPTURECOUNT, &captureCount);
    // A literal after a literal (where a reference to no group fell between) joins it.
    std::string literal;
    for (const Element& element : elements) {
        switch (element.kind) {
        case kLiteral:
            literal += element.text;
            break;
        case kGroupNumber:
            addReference({element.number}, captureCount, literal);
            break;
        case kGroupName:
            addReference(groupsNamed(code, element.text), captureCount, literal);
            break;
        case kWholeMatch:
            addReference({0}, captureCount, literal);
            break;
        }
    }
    addLiterals(literal);
    // Room to read the last piece as one fixed-size copy.
    literals_.append(size_t(BlockBuilder::kShortCopy), '\0');
}

void ReplaceTemplate::addLiterals(std::string_view text) {
    for (size_t at = 0; at < text.size(); at += BlockBuilder::kShortCopy) {
        const std::string_view piece = text.substr(at, BlockBuilder::kShortCopy);
        steps_.push_back({kLiteralStep, int32_t(literals_.size()), int32_t(piece.size()), 0, 0});
        literals_ += piece;
    }
}

void ReplaceTemplate::addReference(const std::vector<int32_t>& groups, int32_t captureCount,
                                   std::string& literal) {
    std::vector<int32_t> known;
    for (const int32_t group : groups)
        if (group >= 0 && group <= captureCount)
            known.push_back(group);
    // A reference to no group of the pattern inserts nothing.
    if (known.empty())
        return;
    addLiterals(literal);
    literal.clear();
    const int32_t othersStart = int32_t(groups_.size());
    groups_.insert(groups_.end(), known.begin() + 1, known.end());
    steps_.push_back({known.front(), 0, 0, othersStart, int32_t(groups_.size())});
}

} // namespace regex
