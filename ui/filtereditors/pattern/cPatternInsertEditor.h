// The editor of Pattern Insert filters: the pattern-part table over a deep copy of the filter's
// text pattern, and the texts inserted before and after each match. The filter receives the
// copy, its rows in the order shown, and the two texts only when the window is saved.
#pragma once

#include "ui/filtereditors/pattern/cPatternFilterEditor.h"

class cQNFPatternInsert;

class cPatternInsertEditor : public cPatternFilterEditor {
    Q_OBJECT

public:
    // The name and category, then the listed parts.
    bool VerifySave() override;

protected:
    void Layout() override;
    void MapToEditor() override;
    void MapToFilter() override;

private:
    cQNFPatternInsert& EditedFilter() const;

    cSymbolEditField* ef_InsertBefore = nullptr;
    cSymbolEditField* ef_InsertAfter = nullptr;
};
