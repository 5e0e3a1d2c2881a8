// A replacement template of the regular-expression filter. "\\" is one backslash; a backslash
// and a run of digits refers to a group by number (\0 is the whole match, \12 is group 12, \1y
// is group 1 and a "y"); a backslash and a run of ASCII letters and digits that starts with a
// letter refers to a group by name (\my_name is the group "my" followed by "_name"); "&" not
// preceded by a backslash is the whole match; everything else is literal, so "\n" names a group
// and is never a line break. A reference to a group that does not exist or took no part in the
// match inserts nothing.
#pragma once

#include "BlockBuilder.h"
#include "MatchLoop.h"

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

    // The elements bound to a pattern's group numbers and names; singleBytes tells whether the
    // pattern may match inside a character (matchesSingleBytes).
    ReplaceTemplate(const std::vector<Element>& elements, const pcre* code, bool singleBytes);

private:
    // A literal (a range of literals_, maybe empty), then the groups that may supply the text (a
    // range of groups_, maybe empty, each a group of the pattern): the first one set in the match
    // does. Flat, as it runs once for every match.
    struct Piece {
        int32_t literalStart;
        int32_t literalLength;
        int32_t groupsStart;
        int32_t groupsEnd;
    };

public:
    // The template as plain pointers, taken once before the loop over the matches, valid while
    // the template lives. A byte appended may alias the template's own fields, which would then
    // be read again for every match; a local copy of these stays in registers.
    class Expansion {
    public:
        // Appends the replacement for one match in the subject's length bytes: ovector as
        // pcre_exec filled it, with room for every group of the pattern, rc its result. Inline,
        // so that the builder of the loop over the matches stays in its registers too.
        void BuildRegExReplace(const char* subject, int32_t length, const int* ovector, int rc,
                               BlockBuilder& result) const {
            for (const Piece* piece = pieces_; piece != piecesEnd_; ++piece) {
                // The literals are padded to be read kShortCopy bytes past any one's start.
                result.append(literals_ + piece->literalStart, piece->literalLength,
                              BlockBuilder::kShortCopy);
                for (int32_t i = piece->groupsStart; i < piece->groupsEnd; ++i) {
                    // Groups at or past rc took no part in the match; unset ones hold -1.
                    const int32_t group = groups_[i];
                    int32_t start = ovector[2 * group];
                    if (group >= rc || start < 0)
                        continue;
                    int32_t end = ovector[2 * group + 1];
                    if (singleBytes_) {
                        start = characterBoundary(subject, length, start);
                        end = characterBoundary(subject, length, end);
                    }
                    result.append(subject + start, end - start, length - start);
                    break;
                }
            }
        }

    private:
        friend class ReplaceTemplate;
        explicit Expansion(const ReplaceTemplate& owner)
            : pieces_(owner.pieces_.data()), piecesEnd_(pieces_ + owner.pieces_.size()),
              literals_(owner.literals_.data()), groups_(owner.groups_.data()),
              singleBytes_(owner.singleBytes_) {}

        const Piece* pieces_;
        const Piece* piecesEnd_;
        const char* literals_;
        const int32_t* groups_;
        bool singleBytes_;
    };

    Expansion expansion() const { return Expansion(*this); }

private:
    void addLiteral(const std::string& text);
    void addGroups(const std::vector<int32_t>& groups, int32_t captureCount);

    std::vector<Piece> pieces_;
    std::string literals_;
    std::vector<int32_t> groups_;
    bool singleBytes_;
};

} // namespace regex
