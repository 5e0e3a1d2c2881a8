// Shared by the multi-filter tests: Replace Text members and multi-filters made in one call, and
// the filter types registered once.
#pragma once

#include "filters/composite/CompositeFilterTypes.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/text/ReplaceTextTestSupport.h"
#include "filters/text/TextFilterTestSupport.h"
#include "filters/text/cQNFReplaceText.h"

#include <memory>
#include <string>

// The member is named apart from its find text, so a test can look it up by name.
inline std::shared_ptr<cQNFReplaceText>
replaceText(const std::string& name, const std::string& find, const std::string& replace) {
    return MakeReplaceText({.Name = name, .Find = find, .Replace = replace});
}

template <class Multi = cQNFMultiFilter>
std::shared_ptr<Multi> multiFilter(const std::string& name, const VariantList& members) {
    auto filter = std::make_shared<Multi>();
    filter->SetName(name);
    // SetFilters clones the filter objects it is given, so later changes to the caller's objects
    // do not reach this MultiFilter; GetFilterByName(name, false) returns the member it really
    // holds.
    filter->SetFilters(members);
    return filter;
}

inline void useCompositeFilterTypes() {
    // The static runs the registrations on the first call only, text types first.
    static const bool registered = (useTextFilterTypes(), RegisterCompositeFilterTypes(), true);
    (void)registered;
}
