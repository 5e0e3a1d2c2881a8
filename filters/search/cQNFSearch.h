// The filter behind a simple find and replace: a Replace Text filter named after its two strings,
// which answers the case and whole-word choices back to the dialog and turns into a plain Replace
// Text filter when the user keeps the search in the library. It is stored as a Replace Text
// filter and reads back as one.
#pragma once

#include "filters/text/cQNFReplaceText.h"

#include <memory>
#include <string>

class cQNFSearch : public cQNFReplaceText {
public:
    std::shared_ptr<cQNFilter> Clone() override;
    // Each setter renames the search from both strings.
    void SetFindString(std::string find) override;
    void SetReplaceString(std::string replace) override;

    bool GetWholeWord() const { return !GetBreakTable().empty(); }
    // "Replace F... with R..." from the first 5 characters of each string, blanks trimmed.
    void CreateName();
    // A plain Replace Text filter with this search's settings and name.
    std::shared_ptr<cQNFilter> CloneAsSuper();
    bool GetIsCaseSensitive() const;
};
