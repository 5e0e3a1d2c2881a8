// Elements of tagged text (XML, HTML or any text with open and close markers) found by plain
// text search, without parsing: the n-th element, the first element holding a text, and a dotted
// path of such steps ("r(1).item(2)", "r(1).item(name)"). Positions are 1-based characters, as in
// StringExt; every failure gives the empty text. The loops yield to the program's threads once
// per pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace TagProcessing {

// The n-th element: from its open marker to the first close marker after it, markers included
// when withMarkers is set, else only the text between them.
std::string ExtractNthElement(std::string_view text, std::string_view open, std::string_view close,
                              int32_t n, bool withMarkers);

// The first element whose span holds find, markers included; for nested elements of one marker
// the innermost one that holds it.
std::string ExtractElementContaining(std::string_view text, std::string_view open,
                                     std::string_view close, std::string_view find);

// The start of the last occurrence of the marker (occurrences not overlapping) that begins at
// or after start and ends by finish; the first occurrence when even that ends after finish; 0
// when there is none.
int32_t FindMarkerNearFinish(std::string_view text, int32_t start, int32_t finish,
                             std::string_view marker);

// Applies the steps of the path in turn: name(number) takes the number-th element "<name",
// name(text) the first element holding text ('42 searches for the text 42).
std::string ExtractXmlByPath(std::string_view xml, std::string_view path);

} // namespace TagProcessing
