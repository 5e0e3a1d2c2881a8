// The template filters of the shipped set that editing commands fetch by name: a clone of the
// library's MultiFilter whose embedded Replace Text step the command sets; the library's own
// template is never changed. And the one rule by which a command puts typed or selected text
// into a find or replace string: literally.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class cQNFilter;
class cQNFReplaceText;

namespace TemplateFilters {

enum class Problem { None, Missing, Modified };

struct Template {
    std::shared_ptr<cQNFilter> Copy;
    // The step inside Copy's own chain; changing it changes what Copy applies.
    cQNFReplaceText* Step = nullptr;
};

// A clone of the library filter name and its embedded Replace Text step named step.
Problem Fetch(const std::string& name, const std::string& step, Template& found);

// The text with "*" and "\" escaped, so that a find string matches it and a replace string
// writes it as it stands.
std::string Literal(std::string_view text);

// The first character of text (a byte that begins no character counts as one).
std::string_view FirstCharacter(std::string_view text);

} // namespace TemplateFilters
