// The Replace Text filter that tests of every layer set up as their plain library filter: one
// maker, so that each suite names only what its cases differ in.
#pragma once

#include "filters/text/cQNFReplaceText.h"

#include <memory>
#include <optional>
#include <string>

struct ReplaceTextSetup {
    std::string Name{};
    std::string Find{};
    std::string Replace{};
    std::string Category = "Misc";
    bool Favorite = false;
    bool UserModified = false;
    // Unset: the filter's own default.
    std::optional<bool> CaseSensitive{};
};

inline std::shared_ptr<cQNFReplaceText> MakeReplaceText(ReplaceTextSetup setup) {
    auto filter = std::make_shared<cQNFReplaceText>();
    filter->SetName(std::move(setup.Name));
    filter->SetFindString(std::move(setup.Find));
    filter->SetReplaceString(std::move(setup.Replace));
    filter->SetCategory(std::move(setup.Category));
    filter->SetIsFavorite(setup.Favorite);
    filter->SetIsUserModified(setup.UserModified);
    if (setup.CaseSensitive)
        filter->SetIsCaseSensitive(*setup.CaseSensitive);
    return filter;
}
