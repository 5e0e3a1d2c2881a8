// The editor of Replace Pattern filters: the pattern-part table over a deep copy of the filter's
// text pattern, and the replace string. The filter receives the copy, its rows in the order
// shown, and the string only when the window is saved.
#pragma once

#include "ui/filtereditors/pattern/cPatternFilterEditor.h"

class cQNFReplacePattern;

class cReplacePatternEditor : public cPatternFilterEditor {
    Q_OBJECT

public:
    // The name and category, then the listed parts.
    bool VerifySave() override;

protected:
    void Layout() override;
    void MapToEditor() override;
    void MapToFilter() override;

private:
    cQNFReplacePattern& EditedFilter() const;

    cSymbolEditField* ef_ReplaceString = nullptr;
};
