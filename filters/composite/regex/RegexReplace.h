// The template-mode replace loop of the regular-expression filter, on one of two roads chosen
// before the search and left for building at most once. In place, the new text is written into the
// text's own bytes behind the search (InPlaceWriter), so the text is never held twice; building,
// the whole new text is built in a new block from the text before the range, each gap and each
// match's replacement, and the text after the range, and swapped in. A text is written in place
// while the new text is no longer than the text it replaced so far, the text is free (no other
// holder has it locked), the pattern looks back no further than the waiting room and the template
// has no more pieces than the room of one match's short copies takes; from a match whose
// replacement would run ahead of the search on, the new text is built, starting with what was
// written.
#pragma once

#include "filters/composite/regex/ReplaceTemplate.h"
#include "filters/composite/regex/pcreTools.h"

#include <vector>

class osMemoryBlock;

namespace regex {

enum class ReplaceRoad { NoMatch, InPlace, Built };

// Replaces the matches in [start, finish) of the text with the template's text for each, and
// answers the road taken (Built also when the text was written in place up to some match).
// buildOnly keeps to the building road. The yield object is asked every YieldMax matches; after
// a stop the matches replaced so far stay and the rest follows as it was. An error raised part
// way leaves the same on the in-place road, and the text as it was on the building road; a
// text that another holder has locked is refused, changing nothing, once a match is found.
ReplaceRoad replaceAll(osMemoryBlock& text, int32_t start, int32_t finish,
                       const pcreTools::CompiledPattern& compiled,
                       const std::vector<ReplaceTemplate::Element>& elements,
                       iYieldCallback& yieldObject, bool buildOnly = false);

} // namespace regex
