// A replacement template of the regular-expression filter. "\\" is one backslash; a backslash
// and a run of digits refers to a group by number (\0 is the whole match, \12 is group 12, \1y
// is group 1 and a "y"); a backslash and a run of ASCII letters and digits that starts with a
// letter refers to a group by name (\my_name is the group "my" followed by "_name"); "&" not
// preceded by a backslash is the whole match; everything else is literal, so "\n" names a group
// and is never a line break. A reference to a group that does not exist or took no part in the
// match inserts nothing.
#pragma once

#include "BlockBuilder.h"

#include <pcre.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace regex {

class ReplaceTemplate {
public:
    enum Kind : int32_t { kLiteral = 0, kGroupNumber = 1, kGroupName = 2, kWholeMatch = 3 };

    struct Element {
        Kind kind;
        std::string text;   // the literal, or the group's name
        int32_t number = 0; // the group's number
        bool operator==(const Element&) const = default;
    };

    // The template's elements in order.
    static std::vector<Element> CompileReplaceString(std::string_view text);

    // The elements bound to a pattern's group numbers and names.
    ReplaceTemplate(const std::vector<Element>& elements, const pcre* code);

    // Appends the replacement for one match in the subject's length bytes: ovector as pcre_exec
    // filled it, rc its result.
    void BuildRegExReplace(const char* subject, int32_t length, const int* ovector, int rc,
                           BlockBuilder& result) const;

private:
    // A literal (a range of literals_), or the groups that may supply the text (a range of
    // groups_): the first one set in the match does. Flat, as it runs once for every match.
    struct Piece {
        int32_t literalStart;
        int32_t literalLength;
        int32_t groupsStart;
        int32_t groupsEnd;
    };

    void addLiteral(const std::string& text);
    void addGroups(const std::vector<int32_t>& groups);

    std::vector<Piece> pieces_;
    std::string literals_;
    std::vector<int32_t> groups_;
};

} // namespace regex
