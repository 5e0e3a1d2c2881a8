/*
 * Clones a library filter and finds the step to be set in it, and prepares text to be taken
 * literally.
 */
#include "ui/editor/window/TemplateFilters.h"

#include "app/application/Globals.h"
#include "common/Utf8Text.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/cFilterManager.h"

namespace TemplateFilters {

Problem Fetch(const std::string& name, const std::string& step, Template& found) {
    auto copy = Globals::FilterManager().GetFilterByName(name, true);
    if (!copy)
        return Problem::Missing;
    auto* multi = dynamic_cast<cQNFMultiFilter*>(copy.get());
    if (!multi)
        return Problem::Modified;
    auto* replace = dynamic_cast<cQNFReplaceText*>(multi->GetFilterByName(step, false).get());
    if (!replace)
        return Problem::Modified;
    // Reached only when both casts succeed, so found is untouched on a Problem. Step is a plain
    // pointer and is good only while Copy lives.
    found.Copy = std::move(copy);
    found.Step = replace;
    return Problem::None;
}

std::string Literal(std::string_view text) {
    std::string literal;
    literal.reserve(text.size());
    for (const char c : text) {
        // Turns a*b into a\*b.
        if (c == '*' || c == '\\')
            literal += '\\';
        literal += c;
    }
    return literal;
}

std::string_view FirstCharacter(std::string_view text) {
    if (text.empty())
        return text;
    char32_t code = 0;
    const size_t length = Utf8Text::Decode(text, code);
    // When nothing decodes, one byte is still taken, so the result is empty only for empty text.
    return text.substr(0, length == 0 ? 1 : length);
}

} // namespace TemplateFilters
