// Shared by the multi-filter tests: a small filter library that installs itself while it lives,
// Replace Text members made in one call, and the types' XML round trips.
#pragma once

#include "CaseFold.h"
#include "CompositeFilterTypes.h"
#include "TextFilterTestSupport.h"
#include "cProgressReporterStub.h"
#include "cQNFMultiFilter.h"
#include "cQNFReplaceText.h"
#include "iFilterLibrary.h"

#include <memory>
#include <string>
#include <vector>

class TestLibrary : public iFilterLibrary {
public:
    TestLibrary() { FilterLibrary::Install(this); }
    ~TestLibrary() override { FilterLibrary::Install(nullptr); }

    std::shared_ptr<cQNFilter> GetFilterByName(const std::string& name, bool clone) override {
        for (const auto& filter : Filters)
            if (CaseFold::Equal(filter->GetName(), name))
                return clone ? filter->Clone() : filter;
        return nullptr;
    }
    bool AddFilter(std::shared_ptr<cQNFilter> filter) override {
        Filters.push_back(std::move(filter));
        return true;
    }

    std::vector<std::shared_ptr<cQNFilter>> Filters;
};

inline std::shared_ptr<cQNFReplaceText>
replaceText(const std::string& name, const std::string& find, const std::string& replace) {
    auto filter = std::make_shared<cQNFReplaceText>();
    filter->SetName(name);
    filter->SetFindString(find);
    filter->SetReplaceString(replace);
    return filter;
}

template <class Multi = cQNFMultiFilter>
std::shared_ptr<Multi> multiFilter(const std::string& name, const VariantList& members) {
    auto filter = std::make_shared<Multi>();
    filter->SetName(name);
    filter->SetFilters(members);
    return filter;
}

inline void useCompositeFilterTypes() {
    static const bool registered = (useTextFilterTypes(), RegisterCompositeFilterTypes(), true);
    (void)registered;
}
