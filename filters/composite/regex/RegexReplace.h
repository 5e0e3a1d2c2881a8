// The template-mode replace loop of the regular-expression filter: the whole new text is built
// once, in a new block, from the text before the range, each gap and each match's replacement,
// and the text after the range, so that the caller can swap it in without copying it back.
#pragma once

#include "core/text/binding/LibraryCall.h"
#include "filters/composite/regex/ReplaceTemplate.h"
#include "filters/composite/regex/pcreTools.h"

#include <vector>

namespace regex {

// Replaces the matches in [start, subject.finish) of the subject's whole text with the template's
// text for each. result receives the new text, and nothing when nothing matched. The yield
// object is asked every YieldMax matches; after a stop the matches replaced so far stay and the
// rest follows as it was.
void replaceAll(const pcreTools::Subject& subject, int32_t start,
                const pcreTools::CompiledPattern& compiled,
                const std::vector<ReplaceTemplate::Element>& elements, iYieldCallback& yieldObject,
                Runemill::NewHandle& result);

} // namespace regex
