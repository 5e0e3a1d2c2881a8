// A replacement template of the regular-expression filter. "\\" is one backslash; a backslash
// and a run of digits refers to a group by number (\0 is the whole match, \12 is group 12, \1y
// is group 1 and a "y"); a backslash and a run of ASCII letters and digits that starts with a
// letter refers to a group by name (\my_name is the group "my" followed by "_name"); "&" not
// preceded by a backslash is the whole match; everything else is literal, so "\n" names a group
// and is never a line break. A reference to a group that does not exist or took no part in the
// match inserts nothing.
#pragma once

#include "filters/composite/regex/BlockBuilder.h"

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

private:
    // One step of the expansion, flat as it runs for every match: a literal piece of at most
    // kShortCopy bytes, or the text of a group. Under (?J) a name may belong to several groups:
    // the first one set in the match supplies the text, so a reference to such a name lists the
    // groups after the first.
    struct Step {
        int32_t group;        // the group, or kLiteralStep
        int32_t literalStart; // a literal piece's bytes in literals_
        int32_t literalLength;
        int32_t othersStart; // a reference's further groups in groups_ (an empty range for most)
        int32_t othersEnd;
    };
    static constexpr int32_t kLiteralStep = -1;

public:
    // The number of pieces that one match's replacement is given in at most.
    int32_t stepCount() const { return int32_t(steps_.size()); }

    // The template as plain pointers, taken once before the loop over the matches, valid while
    // the template lives. A byte appended may alias the template's own fields, which would then
    // be read again for every match; a local copy of these stays in registers.
    class Expansion {
    public:
        // Gives output the replacement for one match, piece by piece in order: each literal
        // piece to output.literal(bytes, count), with count at most kShortCopy and kShortCopy
        // bytes readable from bytes, and each group's range in the subject to
        // output.range(start, end), which answers false to stop. ovector as pcre_exec filled
        // it (through MatchLoop, which keeps the groups off the inside of characters), with
        // room for every group of the pattern, rc its result. Answers false when output
        // stopped. Inline, so that the output of the loop over the matches stays in registers.
        template <class Output> bool expand(const int* ovector, int rc, Output& output) const {
            for (const Step* step = steps_; step != stepsEnd_; ++step) {
                if (step->group == kLiteralStep) {
                    output.literal(literals_ + step->literalStart, step->literalLength);
                    continue;
                }
                int32_t group = step->group;
                if (!isSet(group, ovector, rc)) {
                    group = firstSet(groups_ + step->othersStart, groups_ + step->othersEnd,
                                     ovector, rc);
                    if (group < 0)
                        continue;
                }
                if (!output.range(ovector[2 * group], ovector[2 * group + 1]))
                    return false;
            }
            return true;
        }

    private:
        friend class ReplaceTemplate;
        explicit Expansion(const ReplaceTemplate& owner)
            : steps_(owner.steps_.data()), stepsEnd_(steps_ + owner.steps_.size()),
              literals_(owner.literals_.data()), groups_(owner.groups_.data()) {}

        // Groups at or past rc took no part in the match; unset ones hold -1.
        static bool isSet(int32_t group, const int* ovector, int rc) {
            return group < rc && ovector[2 * group] >= 0;
        }
        // The first group of [first, last) set in the match, or -1.
        static int32_t firstSet(const int32_t* first, const int32_t* last, const int* ovector,
                                int rc) {
            for (; first != last; ++first)
                if (isSet(*first, ovector, rc))
                    return *first;
            return -1;
        }

        const Step* steps_;
        const Step* stepsEnd_;
        const char* literals_;
        const int32_t* groups_;
    };

    Expansion expansion() const { return Expansion(*this); }

private:
    void addLiterals(std::string_view text);
    void addReference(const std::vector<int32_t>& groups, int32_t captureCount,
                      std::string& literal);

    std::vector<Step> steps_;
    std::string literals_;
    std::vector<int32_t> groups_;
};

} // namespace regex
