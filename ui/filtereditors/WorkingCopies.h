// The copies of a filter's symbol mask and text pattern that an editor's sub-editors change: deep,
// so that nothing reaches the filter before the editor is saved, and an empty one for a filter
// that holds none.
#pragma once

#include "filters/model/cSymbolMask.h"
#include "filters/model/cTextPattern.h"

#include <memory>

namespace WorkingCopies {

inline std::shared_ptr<cSymbolMask> Of(const std::shared_ptr<cSymbolMask>& mask) {
    return mask ? mask->Clone() : std::make_shared<cSymbolMask>();
}

inline std::shared_ptr<cTextPattern> Of(const std::shared_ptr<cTextPattern>& pattern) {
    return pattern ? pattern->Clone() : std::make_shared<cTextPattern>();
}

} // namespace WorkingCopies
