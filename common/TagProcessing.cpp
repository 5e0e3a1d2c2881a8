/*
 * Cuts elements out of tagged text by searching for their markers, without building a tree. A path
 * is split at its dots, and each step searches the text the step before it returned. A step with a
 * number goes to the search by index, another to the search by content, which uses the marker
 * search to narrow its result. Nothing found is the empty text, and it stays empty through the
 * remaining steps.
 */
#include "common/TagProcessing.h"

#include "common/CharacterText.h"
#include "common/StringExt.h"
#include "common/Universals.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace TagProcessing {

namespace {

// The whole text as a number ("2", " 3 ", "1.5", "1e1"); none otherwise.
std::optional<double> numberOf(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // from_chars accepts no leading plus sign, so it is taken off here.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "2a" is a text to search for; so are "inf" and
    // "nan", which from_chars would accept.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<std::string_view> splitAtDots(std::string_view path) {
    std::vector<std::string_view> steps;
    for (size_t start = 0;;) {
        const size_t dot = path.find('.', start);
        // Without a further dot the length is oversized and substr clips it to the rest of the
        // path.
        steps.push_back(path.substr(start, dot - start));
        if (dot == std::string_view::npos)
            return steps;
        start = dot + 1;
    }
}

std::string applyStep(const std::string& current, std::string_view step) {
    const size_t parenthesis = step.find('(');
    const std::string_view name = step.substr(0, parenthesis);
    std::string_view argument;
    if (parenthesis != std::string_view::npos) {
        argument = step.substr(parenthesis + 1);
        argument = argument.substr(0, argument.find('('));
        // Drops the closing parenthesis: "item(2)" gives the name "item" and the argument "2".
        if (!argument.empty())
            argument.remove_suffix(1);
    }
    // Left without ">" so that an element with attributes matches as well: "<i" opens "<i
    // id='x'>".
    const std::string open = std::string("<").append(name);
    const std::string close = std::string("</").append(name).append(">");
    if (const auto index = numberOf(argument)) {
        // An index beyond Int32 finds nothing; paths cannot hold a fraction, "." ends a step.
        if (std::fabs(*index) > 2147483647.0)
            return {};
        return ExtractNthElement(current, open, close, int32_t(std::trunc(*index)), true);
    }
    // "'42" loses its quote and is searched as the text 42, not taken as index 42. "'x'" holds no
    // number after the quote, so its quotes stay part of the search.
    if (argument.size() > 1 && argument.front() == '\'' && numberOf(argument.substr(1)))
        argument.remove_prefix(1);
    return ExtractElementContaining(current, open, close, argument);
}

} // namespace

std::string ExtractNthElement(std::string_view text, std::string_view open, std::string_view close,
                              int32_t n, bool withMarkers) {
    const int32_t start = StringExt::InStrNth(text, open, n);
    if (start == 0)
        return {};
    const CharacterText characters(text);
    const int32_t openLength = CharacterLength(open);
    // Takes the first close marker behind the open one without counting nested elements, so an
    // outer element ends at the inner close.
    const int32_t closeStart = characters.Find(close, start + openLength);
    if (closeStart == 0)
        return {};
    if (withMarkers)
        return std::string(characters.Mid(start, closeStart + CharacterLength(close) - 1));
    return std::string(characters.Mid(start + openLength, closeStart - 1));
}

std::string ExtractElementContaining(std::string_view text, std::string_view open,
                                     std::string_view close, std::string_view find) {
    const CharacterText characters(text);
    const int32_t openLength = CharacterLength(open);
    const int32_t closeLength = CharacterLength(close);
    const int32_t findLength = CharacterLength(find);
    for (int32_t position = 1; position < characters.Length();) {
        const int32_t openStart = characters.Find(open, position);
        if (openStart == 0)
            return {};
        const int32_t closeStart = characters.Find(close, openStart + openLength);
        if (closeStart == 0)
            return {};
        const int32_t finish = closeStart + closeLength - 1;
        // Searched from the open marker on, so a text inside the tag, such as an attribute, counts
        // as held by the element.
        const int32_t findStart = characters.Find(find, openStart);
        // In "<a><a>x</a></a>" the first span runs from 1 to 11 and holds "x" at 7. The last "<a"
        // in that span is at 4, so the result is cut from 4 to 11.
        if (findStart >= openStart && findStart != 0 && findStart + findLength - 1 <= finish)
            return std::string(
                characters.Mid(FindMarkerNearFinish(text, openStart, finish, open), finish));
        // The next span is sought behind this close marker, so each pass moves forward and the
        // loop ends.
        position = closeStart + closeLength;
        Universals::Yield();
    }
    return {};
}

int32_t FindMarkerNearFinish(std::string_view text, int32_t start, int32_t finish,
                             std::string_view marker) {
    const CharacterText characters(text);
    const int32_t markerLength = CharacterLength(marker);
    int32_t position = characters.Find(marker, start);
    if (position == 0)
        return 0;
    // Set before the loop, so that the first occurrence is the answer even when it ends after
    // finish.
    int32_t last = position;
    // Moves from marker to marker while they still end by finish; last then holds the latest one
    // that did.
    while (position > 0 && position + markerLength - 1 <= finish) {
        last = position;
        position = characters.Find(marker, position + markerLength);
        Universals::Yield();
    }
    return last;
}

std::string ExtractXmlByPath(std::string_view xml, std::string_view path) {
    std::string current(xml);
    for (const std::string_view step : splitAtDots(path)) {
        current = applyStep(current, step);
        Universals::Yield();
    }
    return current;
}

} // namespace TagProcessing
