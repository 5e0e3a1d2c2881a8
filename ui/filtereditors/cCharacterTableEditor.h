// The editor of Symbol Table filters: besides the Info fields, two buttons that open the Symbol
// Mask Editor and the Pattern Editor on working copies of the filter's mask and pattern, which
// the filter receives only when this window is saved. The window has no symbol field and no
// menubar of its own: its Edit commands are window actions.
#pragma once

#include "ui/filtereditors/cFilterEditor.h"

#include <memory>

class cQNFCharacterTable;
class cSymbolMask;
class cTextPattern;

class cCharacterTableEditor : public cFilterEditor {
    Q_OBJECT

public:
    void pb_EditCaseMask_Action();
    void pb_EditPattern_Action();

protected:
    void Layout() override;
    void MapToEditor() override;
    void MapToFilter() override;

    std::shared_ptr<cSymbolMask> SymbolMask;
    std::shared_ptr<cTextPattern> TextPattern;

private:
    cQNFCharacterTable& EditedFilter() const;
};
