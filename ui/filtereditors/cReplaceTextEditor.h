// The editor of Replace Text filters (and of the search filter, which is one): the find, replace
// and break texts, the two break options and the symbol mask, edited on a working copy that
// reaches the filter only when the window is saved.
#pragma once

#include "ui/filtereditors/cFilterEditor.h"

#include <memory>

class QCheckBox;
class cQNFReplaceText;
class cSymbolMask;

class cReplaceTextEditor : public cFilterEditor {
    Q_OBJECT

public:
    void pb_CaseMask_Action();

protected:
    void Layout() override;
    void MapToEditor() override;
    void MapToFilter() override;

    std::shared_ptr<cSymbolMask> SymbolMask;

private:
    cQNFReplaceText& EditedFilter() const;

    cSymbolEditField* ef_Find = nullptr;
    cSymbolEditField* ef_Replace = nullptr;
    cSymbolEditField* ef_BreakList = nullptr;
    QCheckBox* cb_EndBreak = nullptr;
    QCheckBox* cb_NotBreak = nullptr;
};
